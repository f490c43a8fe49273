// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorCheck.h"

#include "Fairness.h"

#include "GermanWords.h"
#include "LevelFile.h"
#include "TimeText.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <new>

namespace virelda::editor {
namespace {

// Appends the unit " s" to the levelcheck's German decimal form of the value.
std::string secondsText(double seconds)
{
    return levelcheck::germanDecimal(seconds) + " s";
}

// Splits whole seconds into minutes and the rest for timeText; for example, 125 seconds gives 2
// and 5.
std::string clockText(int seconds)
{
    return timeText(seconds / 60, seconds % 60);
}

// The cell a warning's line names in the file the editor wrote.
std::string warningText(const levelcheck::LevelWarning& warning, const LevelFileContents& written,
                        const LevelDesign& design)
{
    using levelcheck::WarningKind;
    // Stays empty when no written record carries the warning's line, so the messages that name a
    // cell then name none.
    std::string where;
    // Stays null when the record's cell holds no object in the design; the transporter messages
    // then show empty parentheses.
    const LevelObject* object = nullptr;
    // Only the first record with that line counts, because of the break.
    for (const LevelRecord& r : written.objects) {
        if (r.line == warning.line) {
            where = cellText(r.x, r.y);
            if (const auto& o = design.object(r.x, r.y))
                object = &*o;
            break;
        }
    }
    // Any kind that none of these cases handles falls through to the warning's own text after the
    // switch.
    switch (warning.kind) {
    case WarningKind::TransporterOutsideMap:
        return "Der Transporter bei " + where + " führt aus der Karte hinaus (" +
               (object ? cellText(object->warpX, object->warpY) : std::string()) + ").";
    case WarningKind::TransporterOntoWall:
        return "Der Transporter bei " + where + " führt auf eine Wand (" +
               (object ? cellText(object->warpX, object->warpY) : std::string()) + ").";
    case WarningKind::NoLevelTime:
        return "Die Levelzeit fehlt.";
    case WarningKind::UnknownToken:
        return "Unbekanntes Kürzel bei " + where + ".";
    case WarningKind::OutsideMap:
        return "Ein Eintrag liegt außerhalb der Karte.";
    case WarningKind::SameCell:
        return "Zwei Einträge auf " + where + ".";
    case WarningKind::SignCut:
        return "Der Schildtext bei " + where + " ist länger als 100 Zeichen.";
    case WarningKind::SignEndsAtComma:
        return "Der Schildtext bei " + where + " endet an einem Komma.";
    case WarningKind::NoStart:
        return "Das Level hat keinen Start.";
    case WarningKind::NoExit:
        return "Das Level hat keinen Ausgang.";
    }
    return warning.text;
}

// Scans every cell of the LevelFileCells by LevelFileCells grid and stops at the first Exit tile.
bool hasExit(const LevelDesign& design)
{
    for (int y = 0; y < LevelFileCells; ++y)
        for (int x = 0; x < LevelFileCells; ++x)
            if (const auto& object = design.object(x, y); object && object->tile == Tile::Exit)
                return true;
    return false;
}

// A missing cancel flag counts as never cancelled.
bool cancelled(const levelcheck::CheckOptions& options)
{
    return options.limits.cancel && options.limits.cancel->load();
}

// Start and exit are checked before anything is written, so such a level never reaches the search,
// and `result.check` keeps its default.
EditorCheck check(const LevelDesign& design, const levelcheck::CheckOptions& options, bool withTraps,
                  std::atomic<bool>* lookingForTraps)
{
    using levelcheck::SolveResult;
    EditorCheck result;
    if (!design.start) {
        result.verdict = Verdict::NoStart;
        result.headline = "Kein Start: Setzen Sie mit \xE2\x80\x9EStart (S)\xE2\x80\x9C, wo die Figur beginnt.";
        return result;
    }
    if (!hasExit(design)) {
        result.verdict = Verdict::NoExit;
        result.headline = "Kein Ausgang: Ohne Ausgang (EX) lässt sich das Level nicht gewinnen.";
        return result;
    }

    // The search, the trap search and the warning lookup all use these same bytes, so a warning's
    // line number matches a record parsed back from them.
    const std::string bytes = writeLevel(design);
    // The quickest way, so that a way that does not fit proves the level too slow.
    levelcheck::CheckOptions quickest = options;
    // The search is set to quickest whatever the caller's options say.
    quickest.quickest = true;
    result.check = levelcheck::checkLevelData(bytes, quickest);
    const levelcheck::LevelCheck& c = result.check;
    const levelcheck::Solution& solution = c.search.solution;

    const levelcheck::Reason& reason = c.search.reason;
    for (const levelcheck::Position& p : reason.cells)
        result.reasonCells.push_back({p.x, p.y});
    // The cases are taken in order: undecided, unwinnable, rejected by the replay, fitting, too
    // slow, stopped early. Because the replay comes before the time test, a way the game does not
    // win is never reported as fitting.
    if (c.search.result == SolveResult::Unknown) {
        result.verdict = reason.kind == levelcheck::ReasonKind::Cancelled ? Verdict::Cancelled : Verdict::GaveUp;
        result.headline = levelcheck::reasonText(reason);
        if (result.headline.empty())
            result.headline = "Unbekannt: Die Suche hat nach " +
                              countText(long(c.search.statesExplored), "Zustand", "Zuständen") + " aufgegeben.";
    } else if (c.search.result == SolveResult::Unwinnable) {
        result.verdict = Verdict::Unwinnable;
        const std::string why = levelcheck::reasonText(reason);
        result.headline =
            why.empty() ? "Nicht lösbar: Vom Start aus ist der Ausgang nicht zu erreichen." : "Nicht lösbar. " + why;
    } else if (!c.rulesReplay.won) {
        result.verdict = Verdict::ReplayFailed;
        result.headline = "Prüfung fehlgeschlagen: Das Spiel gewinnt mit dem gefundenen Weg nicht";
        if (c.rulesReplay.divergedAt >= 0)
            result.headline += " (ab Tastendruck " + std::to_string(c.rulesReplay.divergedAt + 1) + ")";
        result.headline += ".";
    } else if (c.fits()) {
        result.verdict = Verdict::Fits;
        result.headline = "Lösbar in der Levelzeit.";
    } else if (c.search.shortest || c.search.leastSeconds > c.levelSeconds) {
        result.verdict = Verdict::TooSlow;
        result.headline = "Lösbar, aber zu knapp für die Levelzeit.";
    } else {
        // The way found does not fit, and the search stopped before a quicker one was ruled out.
        result.verdict = reason.kind == levelcheck::ReasonKind::Cancelled ? Verdict::Cancelled : Verdict::GaveUp;
        // Puts the best estimate, the proven lower bound and the level time side by side, so the
        // designer sees how wide the open range still is.
        result.headline = levelcheck::reasonText(reason) + " Der beste gefundene Weg braucht " +
                          secondsText(c.estimatedSeconds) + ", jeder Weg mindestens " +
                          secondsText(c.search.leastSeconds) + "; die Levelzeit ist " + std::to_string(c.levelSeconds) +
                          " s.";
    }

    // A route and its bomb cells exist only for a solved search.
    if (c.search.result == SolveResult::Solved) {
        // `route[i]` is where the figure stands before press i, so a bomb press at i records the
        // cell it was pressed on. The `i < route.size()` bound keeps the index in range if there
        // are fewer positions than presses.
        result.route.push_back(*design.start);
        for (const levelcheck::Position& p : solution.positions)
            result.route.push_back({p.x, p.y});
        for (std::size_t i = 0; i < solution.presses.size() && i < result.route.size(); ++i)
            if (solution.presses[i] == levelcheck::Press::Bomb)
                result.bombsSet.push_back(result.route[i]);
        // A budget that ran out after a win was found leaves the way found, the shortest unproven.
        const std::string atLeast = c.search.leastSeconds > 0
                                        ? secondsText(c.search.leastSeconds)
                                        : countText(c.search.pressesAtLeast, "Tastendruck", "Tastendrücke");
        const std::string way =
            wayName(c.search) + (c.search.shortest ? ": " : " (jeder Weg braucht mindestens " + atLeast + "): ");
        result.details.push_back(way + countText(long(solution.presses.size()), "Tastendruck", "Tastendrücke") + ", " +
                                 countText(solution.transports, "Transporterfahrt", "Transporterfahrten") + ", " +
                                 countText(solution.bombs, "Bombe", "Bomben") + ".");
        // `%g` drops trailing zeros: a pace of 4 prints as "4" and 4.5 as "4.5".
        char pace[16];
        std::snprintf(pace, sizeof pace, "%g", options.pace);
        // Rounds up to whole seconds before splitting, so 61.2 seconds shows as minute 1, second
        // 2.
        result.details.push_back("Geschätzte Zeit: " + clockText(int(std::ceil(c.estimatedSeconds))) + " (" +
                                 secondsText(c.estimatedSeconds) + " bei " + pace +
                                 " Tastendrücken je Sekunde), Levelzeit: " + clockText(c.levelSeconds) + " (" +
                                 std::to_string(c.levelSeconds) + " s).");
        // Points out a way that wins by the rules and fits on paper, yet loses once it is replayed
        // with the clock running.
        if (c.rulesReplay.won && c.estimatedSeconds <= c.levelSeconds && !c.timedReplay.won)
            result.details.push_back("Mit laufender Uhr nachgespielt, ist die Zeit vor dem Ausgang abgelaufen.");
    } else {
        result.details.push_back("Levelzeit: " + clockText(c.levelSeconds) + ".");
        // A search cut short has still proven how many presses any win takes at least; when
        // those alone take longer than the level time, the level cannot be won in time.
        const int needed = c.search.pressesAtLeast;
        // Example: a level time of 60 at pace 4 allows 240 presses, so a proven 250 presses
        // triggers the note, giving 62.5 seconds.
        if (c.search.result == SolveResult::Unknown && options.pace > 0 && needed > c.levelSeconds * options.pace)
            result.details.push_back("Schon jetzt steht fest: In der Levelzeit ist das Level nicht zu schaffen, "
                                     "denn jeder Weg braucht mindestens " +
                                     countText(needed, "Tastendruck", "Tastendrücke") + ", das sind " +
                                     secondsText(needed / options.pace) + ".");
    }

    // The flag is read only after the search, so a cancel that arrives at any point before here
    // skips the trap search entirely.
    if (withTraps && c.loaded && cancelled(options)) {
        result.details.push_back("Nach Sackgassen wurde nicht gesucht: Die Prüfung wurde abgebrochen.");
    } else if (withTraps && c.loaded) {
        // Tells the watching window that the solving search is over and the trap search has begun.
        if (lookingForTraps)
            *lookingForTraps = true;
        // The trap search gets the same bytes and the finished check result, with its options
        // derived from the caller's.
        const levelcheck::Fairness fairness = levelcheck::checkFairness(bytes, c, levelcheck::fairnessOptions(options));
        result.softLocks = fairness.softLocks.locks;
        result.softLocksComplete = fairness.softLocks.complete;
        result.softLockStop = fairness.softLocks.stoppedBy;
        result.softLockLimit = fairness.softLocks.limit;
        result.softLockEarlySeconds = fairness.softLocks.earlySeconds;
        if (fairness.firstPlayed && fairness.firstPlay.reachedExit)
            result.details.push_back("Erstes Spielen im Nebel (geschätzt, eher zu schnell): " +
                                     clockText(int(std::ceil(fairness.firstPlay.seconds))) + ", " +
                                     countText(fairness.firstPlay.presses, "Tastendruck", "Tastendrücke") + ".");
        else if (fairness.firstPlayed)
            result.details.push_back("Wer das Level zum ersten Mal spielt, findet den Weg im Nebel wohl nicht "
                                     "allein (festgefahren bei " +
                                     cellText(fairness.firstPlay.stuckAt.x, fairness.firstPlay.stuckAt.y) + ").");
    }

    // Parses the written bytes back so each warning's line can be mapped to a cell.
    const LevelFileContents written = parseLevelFile(bytes);
    for (const levelcheck::LevelWarning& warning : c.warnings)
        result.details.push_back(warningText(warning, written, design));
    return result;
}

// Leaves every field except the verdict and the headline at its default.
EditorCheck failed(const std::string& why)
{
    EditorCheck result;
    result.verdict = Verdict::CheckFailed;
    result.headline = "Prüfung fehlgeschlagen: " + why;
    return result;
}

// Catches everything `check` can throw. bad_alloc must be caught before std::exception, which it
// derives from, or the out-of-memory message would never be chosen.
EditorCheck guardedCheck(const LevelDesign& design, const levelcheck::CheckOptions& options, bool withTraps,
                         std::atomic<bool>* lookingForTraps)
{
    try {
        return check(design, options, withTraps, lookingForTraps);
    } catch (const std::bad_alloc&) {
        return failed("Der Speicher reichte nicht.");
    } catch (const std::exception& e) {
        return failed("Interner Fehler (" + std::string(e.what()) + ").");
    } catch (...) {
        return failed("Unbekannter Fehler.");
    }
}

} // namespace

// The wording depends only on whether the search proved its way the shortest.
std::string wayName(const levelcheck::SolveOutcome& search)
{
    return search.shortest ? "Schnellster Weg" : "Bester gefundener Weg, vielleicht nicht der schnellste";
}

// Passes no trap flag, so nothing reports the switch to the trap search.
EditorCheck checkDesign(const LevelDesign& design, const levelcheck::CheckOptions& options, bool withTraps)
{
    return guardedCheck(design, options, withTraps, nullptr);
}

// Builds fresh default options in which only the cancel flag and the progress hook point into
// `run`. The hook captures `run` by reference, so `run` must outlive the check. The trap search
// always runs here.
EditorCheck checkDesign(const LevelDesign& design, CheckRun& run)
{
    levelcheck::CheckOptions options;
    options.limits.cancel = &run.cancel;
    options.limits.progress = [&run](const levelcheck::SolveProgress& progress) {
        run.states = progress.states;
        run.pressesAtLeast = progress.pressesAtLeast;
        // The OR keeps `winFound` set once any report has found a win, even if later reports do
        // not repeat it.
        run.winFound = run.winFound || progress.winFound;
    };
    return guardedCheck(design, options, true, &run.lookingForTraps);
}

} // namespace virelda::editor
