// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColourCheck.h"

#include "WindowTexts.h"

namespace virelda {

std::int64_t colourCount(int bitsPerPixel, int planes)
{
    // Clamping the shift to 0..48 keeps it inside 64 bits. For example, 16 bits and one plane give
    // 65536 colours, and 8 bits give 256.
    if (bitsPerPixel < 0)
        bitsPerPixel = 0;
    if (bitsPerPixel > 48)
        bitsPerPixel = 48;
    return std::int64_t(planes) * (std::int64_t(1) << bitsPerPixel);
}

QString colourQuestionText(std::int64_t colours)
{
    using namespace WindowText;
    // The question's two parts are joined by "\r\r\n".
    return text(ColourQuestionBefore) + QString::number(colours) + text(ColourQuestionAfter) +
           QStringLiteral("\r\r\n") + text(ColourQuestionAsk);
}

QString revisionText(int revision)
{
    // A negative number brings its own minus sign, so it gets no blank: 12 shows as " 12", and -3
    // as "-3".
    return WindowText::text(WindowText::Revision) + (revision < 0 ? QString() : QStringLiteral(" ")) +
           QString::number(revision);
}

} // namespace virelda
