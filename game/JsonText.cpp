// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonText.h"

#include "LevelText.h"

#include <cstdio>

namespace virelda {

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : toUtf8(fromUtf8(text))) {
        const auto u = static_cast<unsigned char>(c);
        if (u == '"' || u == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

} // namespace virelda
