// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipboardPiece.h"

#include "LevelFile.h"
#include "LevelText.h"
#include "LevelWriter.h"

namespace virelda::editor {
namespace {

// Line ends as a clipboard may turn them (CR LF or LF), and without the last one.
std::string plainLines(std::string text)
{
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

std::optional<std::string> clipboardPiece(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty() || std::size_t(utf8.size()) > MaxLevelFileSize)
        return std::nullopt;
    const std::string bytes(utf8.constData(), std::size_t(utf8.size()));
    // The piece read as a level and written again, as the copy put it on the clipboard: only
    // text that already was such records comes back the same.
    const LevelDesign piece = levelDesign(parseLevelFile(bytes));
    if (piece.objectCount() == 0)
        return std::nullopt;
    const std::string written = toUtf8(decodeLevelText(writeLevel(piece)));
    if (plainLines(written) != plainLines(bytes))
        return std::nullopt;
    return bytes;
}

} // namespace virelda::editor
