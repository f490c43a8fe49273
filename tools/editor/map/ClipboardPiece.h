// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clipboard may hand the map: exactly the text that Kopieren and Ausschneiden put
// there, a level's time followed by its object records, one a line, as the level writer
// writes them. Anything else (a letter, a web page, random bytes) is not a piece of a level,
// even though the forgiving level loader would make objects of it.

#include <QString>

#include <optional>
#include <string>

namespace virelda::editor {

// The piece's bytes, ready for placePiece; nothing when the text is not such a piece or
// holds no object.
std::optional<std::string> clipboardPiece(const QString& text);

} // namespace virelda::editor
