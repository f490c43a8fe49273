// SPDX-License-Identifier: GPL-3.0-or-later
// The first levels teach one thing after another, and a newcomer learns each from a sign: for
// every kind of object such a level holds, a sign names it, and every way from the start to
// the first object of that kind passes one of those signs.
//
// The proof is a search with the kind's signs taken out of the map: if no object of the kind
// can then be reached, every way to one passes a sign. That search is generous to the player
// (doors open, lasers off, other light walls blown, one-way tiles in every direction, every
// transporter taken), so what it cannot reach is out of reach in play as well.

#include "LevelMap.h"

#include <string>
#include <vector>

namespace virelda::levelcheck {

struct SignlessKind {
    std::string kind; // "Bomben und leichte Wände"
    std::string text; // German, for the designer: what is wrong and where
};

// The kinds of objects of the level met before their sign; empty when the level is fair.
std::vector<SignlessKind> kindsMetBeforeTheirSign(const LevelMap& map, int startX, int startY);

// The same for level bytes, loaded with the game's own loader.
std::vector<SignlessKind> kindsMetBeforeTheirSign(std::string_view levelBytes);

} // namespace virelda::levelcheck
