// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of objects a generated level may hold, as the command line and the editor's
// dialog name them.

#include <optional>
#include <string>
#include <string_view>

namespace virelda::levelgen {

enum class ObjectKind { Doors, Bombs, Lasers, OneWay, Transporters, Darkness };
inline constexpr ObjectKind kAllObjectKinds[] = {ObjectKind::Doors,  ObjectKind::Bombs,        ObjectKind::Lasers,
                                                 ObjectKind::OneWay, ObjectKind::Transporters, ObjectKind::Darkness};

using KindSet = unsigned; // one bit per kind

inline constexpr KindSet kindBit(ObjectKind kind)
{
    return 1u << unsigned(kind);
}
inline constexpr KindSet AllKinds = (1u << 6) - 1;

inline bool hasKind(KindSet set, ObjectKind kind)
{
    return (set & kindBit(kind)) != 0;
}

// "doors", "bombs", "lasers", "oneway", "transporters", "darkness"
const char* kindName(ObjectKind kind);
// German, for the editor: "Türen und Schlüssel"
const char* kindTitle(ObjectKind kind);

// A comma-separated list of names, "all" or "none"; nothing when a name is unknown.
std::optional<KindSet> parseKinds(std::string_view list);
std::string kindsText(KindSet kinds);

} // namespace virelda::levelgen
