// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelText.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace virelda {
namespace {

// Decodes strict UTF-8 (no overlong forms, no surrogates). False when the bytes are not UTF-8.
bool decodeUtf8(std::string_view bytes, std::u32string& out, bool replaceInvalid)
{
    // With replaceInvalid false, out holds a partial decoding when false is returned.
    out.clear();
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // The lead byte gives the sequence length, its payload bits and the least code point a
        // sequence of that length may encode; a continuation byte or 0xF8 and above as lead leaves
        // len 0 and fails.
        if ((b0 & 0xE0) == 0xC0) {
            len = 2, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4, cp = b0 & 0x07, min = 0x10000;
        }
        // A sequence cut off by the end of the bytes fails as well.
        bool ok = len > 0 && i + std::size_t(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        // min rejects overlong forms: C0 80 decodes to 0, below 0x80, and fails.
        ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) {
            if (!replaceInvalid)
                return false;
            // Only the lead byte is replaced; each following continuation byte then fails on its
            // own, so one broken three-byte sequence can give three U+FFFD.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(len);
    }
    return true;
}

bool hasNonAscii(std::string_view bytes)
{
    // Pure ASCII reads the same either way, so it is sent to the table path.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// The code points of the 256 byte values, asked of iconv once. The five byte values that
// code page 1252 leaves undefined come out as the control characters of the same number,
// as Windows does. Without a converter at all, Latin-1 is the nearest guess.
std::array<char32_t, 256> makeCp1252Table()
{
    std::array<char32_t, 256> table{};
    // Identity by default, so ASCII and every byte iconv cannot map keep their own value.
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = char32_t(b);
    // iconv_open returns (iconv_t)-1 on failure.
    iconv_t cd = iconv_open("UTF-32LE", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return table;
    for (int b = 0x80; b < 256; ++b) {
        char byte = char(b);
        unsigned char le[4] = {};
        char* in = &byte;
        std::size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(le);
        std::size_t outLeft = sizeof le;
        // Resets the converter state before each byte, so one failed byte cannot affect the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Accepted only when exactly one 32-bit code point came out, assembled from its
        // little-endian bytes.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 0)
            table[std::size_t(b)] =
                char32_t(le[0]) | char32_t(le[1]) << 8 | char32_t(le[2]) << 16 | char32_t(le[3]) << 24;
    }
    iconv_close(cd);
    return table;
}

// A byte at a time through a table: a level file of many megabytes still loads at once.
std::u32string decodeCp1252(std::string_view bytes)
{
    // Built once on the first call; later calls only index the table.
    static const std::array<char32_t, 256> table = makeCp1252Table();
    // Always one code point per byte, so the text has the same length as the bytes.
    std::u32string out(bytes.size(), U'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = table[static_cast<unsigned char>(bytes[i])];
    return out;
}

void appendUtf8(std::string& out, char32_t cp)
{
    // Values that are no code point are written as U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        // E.g. U+00E4: 0xE4 >> 6 is 3, giving 0xC3, and 0xE4 & 0x3F is 0x24, giving 0xA4.
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::u32string decodeLevelText(std::string_view bytes)
{
    std::u32string text;
    // Only text that has non-ASCII bytes and is entirely valid UTF-8 is read as UTF-8; a single
    // bad sequence sends the whole file to code page 1252.
    if (hasNonAscii(bytes) && decodeUtf8(bytes, text, false)) {
        // A leading byte order mark is dropped so that it does not become part of the first
        // record.
        if (!text.empty() && text.front() == 0xFEFF)
            text.erase(0, 1);
        return text;
    }
    // Decodes any bytes, so decodeLevelText never fails.
    return decodeCp1252(bytes);
}

std::u32string fromUtf8(std::string_view utf8)
{
    std::u32string text;
    // With replacement on, decoding never stops early.
    decodeUtf8(utf8, text, true);
    return text;
}

std::string toUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text)
        appendUtf8(out, cp);
    return out;
}

std::string toCp1252(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The converter is opened once for each call and closed at its end.
    iconv_t cd = iconv_open("CP1252", "UTF-32LE");
    for (char32_t cp : text) {
        // ASCII is copied without asking iconv.
        if (cp < 0x80) {
            out.push_back(char(cp));
            continue;
        }
        char result = '?';
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            unsigned char le[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8),
                                   static_cast<unsigned char>(cp >> 16), static_cast<unsigned char>(cp >> 24)};
            char* in = reinterpret_cast<char*>(le);
            std::size_t inLeft = 4;
            char byte = 0;
            char* outPtr = &byte;
            std::size_t outLeft = 1;
            // The state is reset for each character, as in makeCp1252Table.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // outLeft 0 means exactly one byte was produced; otherwise result stays '?'. If the
            // converter could not be opened, every non-ASCII character becomes '?'.
            if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 0)
                result = byte;
        }
        out.push_back(result);
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    return out;
}

} // namespace virelda
