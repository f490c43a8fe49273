// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reason.h"

#include "GermanWords.h"
#include "TimeText.h"

#include <cstdio>

namespace virelda::levelcheck {
namespace {

// "grüne", "rote und violette": the colours of a set, as adjectives before a plural.
std::string colourWords(unsigned colours, bool lasers)
{
    // Index c matches bit c of Reason::colours: keys green, red, violet for bits 1, 2, 4 and
    // lasers red, blue for bits 1, 2; the umlauts are written as UTF-8 byte escapes.
    static const char* const kKeyColours[] = {"gr\xC3\xBCne", "rote", "violette"};
    static const char* const kLaserColours[] = {"rote", "blaue"};
    std::vector<std::string> words;
    // Only the lowest two or three bits are read, so higher bits are ignored and colours 0 gives
    // an empty string.
    for (int c = 0; c < (lasers ? 2 : 3); ++c)
        if (colours & (1u << c))
            words.push_back(lasers ? kLaserColours[c] : kKeyColours[c]);
    std::string text;
    // The first word gets no separator, the last one " und ", the others ", ": keys 7 give "grüne,
    // rote und violette", keys 5 give "grüne und violette".
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " und " : ", ") + words[i];
    return text;
}

// Adds the lower bound on presses only when it is positive, so a stopped search with no known
// bound gets no clause.
std::string atLeast(int presses)
{
    return presses > 0 ? "; n\xC3\xB6tig sind mindestens " + countText(presses, "Tastendruck",
                                                                       "Tastendr\xC3\xBC"
                                                                       "cke")
                       : std::string();
}

} // namespace

std::string germanDecimal(double value)
{
    char buffer[32];
    // %.1f rounds to one place before every '.' is swapped for ',', so 2.46 becomes "2.5" and then
    // "2,5".
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    std::string text = buffer;
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

std::string budgetName(ReasonKind kind)
{
    // Only the three budgets and cancellation have a name; every other kind gives the empty
    // string.
    switch (kind) {
    case ReasonKind::StateBudget:
        return "states";
    case ReasonKind::TimeBudget:
        return "seconds";
    case ReasonKind::MemoryBudget:
        return "memory";
    case ReasonKind::Cancelled:
        return "cancelled";
    default:
        return {};
    }
}

std::string reasonText(const Reason& r)
{
    switch (r.kind) {
    case ReasonKind::None:
        return {};
    case ReasonKind::NoStart:
        return "Kein Start: Das Level legt nicht fest, wo die Figur beginnt.";
    case ReasonKind::NoExit:
        return "Kein Ausgang: Ohne Ausgang (EX) l\xC3\xA4sst sich das Level nicht gewinnen.";
    case ReasonKind::ExitShutIn:
        // ExitShutIn and StartShutIn describe the same relaxed map; they differ only in which end
        // the sentence is told from.
        return "Der Ausgang ist eingemauert: Selbst mit offenen T\xC3\xBCren, abgeschalteten Lasern und "
               "gesprengten leichten W\xC3\xA4nden f\xC3\xBChrt kein Weg vom Start zu ihm.";
    case ReasonKind::StartShutIn:
        return "Der Start ist eingemauert: Selbst mit offenen T\xC3\xBCren, abgeschalteten Lasern und "
               "gesprengten leichten W\xC3\xA4nden f\xC3\xBChrt von ihm kein Weg zum Ausgang.";
    case ReasonKind::KeyOutOfReach:
        return "Der Weg zum Ausgang braucht " + colourWords(r.colours, false) +
               " Schl\xC3\xBCssel, aber sie liegen hinter T\xC3\xBCren oder Lasern, die sich ohne sie nicht "
               "\xC3\xB6"
               "ffnen lassen.";
    case ReasonKind::NoKey:
        return "Der Weg zum Ausgang f\xC3\xBChrt durch " + colourWords(r.colours, false) +
               " T\xC3\xBCren, aber im Level liegt kein passender Schl\xC3\xBCssel.";
    case ReasonKind::SwitchOutOfReach:
        return "Der Weg zum Ausgang braucht " + colourWords(r.colours, true) +
               " Schalter, aber sie liegen hinter T\xC3\xBCren oder Lasern, die sich ohne sie nicht "
               "\xC3\xB6"
               "ffnen lassen.";
    case ReasonKind::NoSwitch:
        return "Der Weg zum Ausgang f\xC3\xBChrt durch " + colourWords(r.colours, true) +
               " Laser, aber im Level gibt es keinen passenden Schalter.";
    // available picks the singular or plural verb, and the cage clause appears only when caged is
    // positive; with needed 3, available 1, caged 0 the sentence ends "ist aber nur 1.".
    case ReasonKind::TooFewBombs:
        return "Zu wenig Bomben: Jeder Weg zum Ausgang f\xC3\xBChrt durch leichte W\xC3\xA4nde, die mindestens " +
               countText(r.needed, "Bombe", "Bomben") + " brauchen, erreichbar " +
               (r.available == 1 ? "ist aber nur " : "sind aber nur ") + std::to_string(r.available) +
               (r.caged > 0 ? " (" + countText(r.caged, "Bombe liegt", "Bomben liegen") +
                                  " in K\xC3\xA4"
                                  "figen aus leichten W\xC3\xA4nden, und jeden K\xC3\xA4"
                                  "fig zu \xC3\xB6"
                                  "ffnen kostet eine Bombe)"
                            : std::string()) +
               ".";
    // A positive seconds means the clock estimate with bomb and transporter waits was made and is
    // shown; otherwise the seconds come from needed / pace, a double division, so 25 presses at
    // pace 2.5 give "10,0 s". levelSeconds is split into minutes and seconds, 150 giving 2 and 30.
    case ReasonKind::TooLittleTime:
        // Weighed against the clock, the waits of bombs and transporters count too.
        if (r.seconds > 0)
            return "In der Levelzeit nicht zu schaffen: N\xC3\xB6tig sind mindestens " + germanDecimal(r.seconds) +
                   " s bei " + germanDecimal(r.pace) +
                   " Tastendr\xC3\xBC"
                   "cken je Sekunde, mit den Wartezeiten der Bomben und Transporter; die Levelzeit ist " +
                   timeText(r.levelSeconds / 60, r.levelSeconds % 60) + ".";
        return "In der Levelzeit nicht zu schaffen: N\xC3\xB6tig sind mindestens " +
               countText(r.needed, "Tastendruck",
                         "Tastendr\xC3\xBC"
                         "cke") +
               ", das sind " + germanDecimal(r.needed / r.pace) + " s bei " + germanDecimal(r.pace) +
               " Tastendr\xC3\xBC"
               "cken je Sekunde; die Levelzeit ist " +
               timeText(r.levelSeconds / 60, r.levelSeconds % 60) + ".";
    // NoRoute reports how many states the exhausted search tried, in the nominative plural; the
    // budget texts below use the dative plural after "von" and "nach".
    case ReasonKind::NoRoute:
        return "Vom Start aus ist der Ausgang nicht zu erreichen: Die Suche hat alle " +
               countText(long(r.states), "Zustand", "Zust\xC3\xA4nde") + " gepr\xC3\xBC" + "ft.";
    // limit is a double holding a state count here, cut to long for countText.
    case ReasonKind::StateBudget:
        return "Unbekannt: Die Suche hat ihre Grenze von " + countText(long(r.limit), "Zustand", "Zust\xC3\xA4nden") +
               " erreicht (nach " + germanDecimal(r.seconds) + " s)" + atLeast(r.needed) + ".";
    case ReasonKind::TimeBudget:
        return "Unbekannt: Die Suche hat ihre Zeitgrenze von " + germanDecimal(r.limit) + " s erreicht (nach " +
               countText(long(r.states), "Zustand", "Zust\xC3\xA4nden") + ")" + atLeast(r.needed) + ".";
    // limit holds megabytes for this kind; bytes is not part of the sentence.
    case ReasonKind::MemoryBudget:
        return "Unbekannt: Die Suche hat ihre Speichergrenze von " + germanCount(std::size_t(r.limit)) +
               " MB erreicht (nach " + countText(long(r.states), "Zustand", "Zust\xC3\xA4nden") + " und " +
               germanDecimal(r.seconds) + " s)" + atLeast(r.needed) + ".";
    case ReasonKind::Cancelled:
        return "Abgebrochen: Die Suche wurde nach " + countText(long(r.states), "Zustand", "Zust\xC3\xA4nden") +
               " angehalten" + atLeast(r.needed) + ".";
    }
    // Reached only for a value outside the enumerators, since each one returns inside the switch.
    return {};
}

} // namespace virelda::levelcheck
