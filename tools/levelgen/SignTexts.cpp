// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignTexts.h"

namespace virelda::levelgen {

namespace {

// Each under 50 characters, so that two fit on one sign.
std::vector<std::string> introductions(ObjectKind kind)
{
    // Each kind has its own short list of texts, and the caller picks one of them at random.
    switch (kind) {
    case ObjectKind::Doors:
        return {"Jede Tür braucht den Schlüssel ihrer Farbe.", "Such den Schlüssel für die Tür.",
                "Ohne den passenden Schlüssel bleibt die Tür zu."};
    case ObjectKind::Bombs:
        return {"Eine Bombe sprengt rissige Mauern weg.", "Mit B legst du eine Bombe. Spar sie dir auf!",
                "Rissige Mauern? Such eine Bombe!"};
    case ObjectKind::Lasers:
        return {"Laser schaltet der Schalter ihrer Farbe ab.", "Ein Schalter in Laserfarbe räumt den Weg frei.",
                "Irgendwo ist der Schalter für den Laser."};
    case ObjectKind::OneWay:
        return {"Einbahnstraßen nur in Pfeilrichtung!", "Achtung Einbahnstraße: es gibt kein Zurück!",
                "Einbahnstraßen lassen dich nicht zurück."};
    case ObjectKind::Transporters:
        return {"Ein Transporter bringt dich woanders hin.", "Der Transporter bringt dich weiter.",
                "Trau dich auf den Transporter!"};
    case ObjectKind::Darkness:
        return {"Im Dunkeln siehst du nichts.", "Vorsicht: hier wird es dunkel!"};
    }
    // This is reached only for a value outside the listed enumerators, and gives an empty list.
    return {};
}

// The static local is built once, on the first call. Every later pick reads the same vector by
// reference instead of rebuilding it.
const std::vector<std::string>& greetings()
{
    static const std::vector<std::string> texts = {"Finde den Ausgang!", "Los geht´s: der Ausgang wartet.",
                                                   "Hier beginnt das Labyrinth.", "Schnell: die Zeit läuft!"};
    return texts;
}

} // namespace

// Draws one random text for each kind, in the order of `kinds`, and joins them with single spaces.
// For example, {Doors, Bombs} gives a door text, a space, then a bomb text. A greeting is drawn
// only when `kinds` is empty and `atStart` is true. With an empty `kinds` and `atStart` false the
// result is the empty string.
std::string introductionSign(const std::vector<ObjectKind>& kinds, bool atStart, GeneratorRandom& random)
{
    std::string text;
    for (const ObjectKind kind : kinds) {
        // The space goes only between two texts, so the sign never starts with a blank.
        if (!text.empty())
            text += ' ';
        // introductions builds a new vector on every call; its texts are short, so two kinds still
        // fit on one sign.
        text += random.pick(introductions(kind));
    }
    // The greeting replaces nothing: it is drawn only when no introduction was added.
    if (text.empty() && atStart)
        text = random.pick(greetings());
    return text;
}

// Doors, bombs and lasers choose between two texts through `random`. One-way, transporter and
// darkness hints return a fixed text and draw nothing from `random`.
std::string hintSign(ObjectKind kind, GeneratorRandom& random)
{
    switch (kind) {
    case ObjectKind::Doors:
        return random.pick(std::vector<std::string>{"Der nächste Schlüssel liegt nicht weit.",
                                                    "Noch eine Tür: such ihren Schlüssel."});
    case ObjectKind::Bombs:
        return random.pick(std::vector<std::string>{"Weiter vorn wartet eine rissige Mauer.",
                                                    "Die nächste Bombe liegt hier irgendwo."});
    case ObjectKind::Lasers:
        return random.pick(
            std::vector<std::string>{"Ein Schalter muss hier irgendwo sein.", "Noch ein Laser: such seinen Schalter."});
    case ObjectKind::OneWay:
        return "Bald geht es nur noch in eine Richtung.";
    case ObjectKind::Transporters:
        return "Bald kommt noch ein Transporter.";
    case ObjectKind::Darkness:
        return "Taste dich durch das Dunkel.";
    }
    // Only a value outside the enumerators gets here; it yields an empty sign text.
    return {};
}

// Picks one of three warnings through `random`.
std::string bombWarning(GeneratorRandom& random)
{
    return random.pick(std::vector<std::string>{"Hier liegt eine Bombe. Verschwende sie nicht!",
                                                "Eine Bombe! Heb sie dir für die rissige Mauer auf.",
                                                "Nur eine Bombe für die Mauer: leg sie mit Bedacht."});
}

} // namespace virelda::levelgen
