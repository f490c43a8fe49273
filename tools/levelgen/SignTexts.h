// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The German texts of a generated level's signs: short hints in the tone of the shipped
// levels. A sign that introduces a kind of object names it with a word the first-sign check
// knows, so that the check proves the player read about it before meeting it.

#include "GeneratorRandom.h"
#include "ObjectKinds.h"

#include <string>
#include <vector>

namespace virelda::levelgen {

// One sign that explains every kind of `kinds` (one or two of them), or greets the player
// at the start when `kinds` is empty.
std::string introductionSign(const std::vector<ObjectKind>& kinds, bool atStart, GeneratorRandom& random);

// A hint on the way to the next gate of a kind the player already knows.
std::string hintSign(ObjectKind kind, GeneratorRandom& random);

// Beside a bomb: it is the only one for its wall.
std::string bombWarning(GeneratorRandom& random);

} // namespace virelda::levelgen
