// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObjectKinds.h"

namespace virelda::levelgen {

// Each name here is the exact word parseKinds matches, so changing one changes what the command
// line accepts.
const char* kindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Doors:
        return "doors";
    case ObjectKind::Bombs:
        return "bombs";
    case ObjectKind::Lasers:
        return "lasers";
    case ObjectKind::OneWay:
        return "oneway";
    case ObjectKind::Transporters:
        return "transporters";
    case ObjectKind::Darkness:
        return "darkness";
    }
    // Reached only for a value outside the six enumerators, since every case returns.
    return "";
}

const char* kindTitle(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Doors:
        return "Türen und Schlüssel";
    case ObjectKind::Bombs:
        return "Bomben und leichte Wände";
    case ObjectKind::Lasers:
        return "Laser und Schalter";
    case ObjectKind::OneWay:
        return "Einbahnstraßen";
    case ObjectKind::Transporters:
        return "Transporter";
    case ObjectKind::Darkness:
        return "Dunkelheit";
    }
    return "";
}

std::optional<KindSet> parseKinds(std::string_view list)
{
    // "all" and "none" count only as the whole list, never as one item among commas.
    if (list == "all")
        return AllKinds;
    if (list == "none" || list.empty())
        return KindSet{0};
    KindSet kinds = 0;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // With no comma, substr takes the rest, so the last name needs no trailing comma.
        const std::string_view name = list.substr(0, comma);
        bool known = false;
        for (const ObjectKind kind : kAllObjectKinds)
            if (name == kindName(kind)) {
                kinds |= kindBit(kind);
                known = true;
            }
        // An empty name, as from ",doors" or "doors,,bombs", rejects the whole list.
        if (!known)
            return std::nullopt;
        // A trailing comma leaves an empty rest and ends the loop, so "doors," is accepted.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return kinds;
}

// Names follow the enum order, so parseKinds reads this text back as the same set.
std::string kindsText(KindSet kinds)
{
    std::string text;
    for (const ObjectKind kind : kAllObjectKinds)
        if (hasKind(kinds, kind)) {
            if (!text.empty())
                text += ',';
            text += kindName(kind);
        }
    return text.empty() ? "none" : text;
}

} // namespace virelda::levelgen
