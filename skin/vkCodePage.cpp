/*
 * Converts between code page 1251 bytes and UTF-8, with one 64-entry table serving both directions
 * for bytes 0x80..0xBF. It tells the two encodings apart by checking for strict UTF-8.
 */
#include "skin/vkCodePage.h"

#include <array>
#include <cstdint>

namespace vk {

namespace {

// Unicode code points of bytes 0x80..0xBF; 0xC0..0xFF map to U+0410..U+044F.
// 0x98 is unassigned in the code page and kept as U+0098 so it round-trips.
constexpr std::array<char16_t, 64> kHigh{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Three ranges: ASCII passes as is, 0xC0..0xFF maps by offset, and 0x80..0xBF comes from the
// table.
char32_t ByteToCodePoint(unsigned char b) {
    if (b < 0x80) return b;
    if (b >= 0xC0) return char32_t(0x0410 + (b - 0xC0));
    return kHigh[b - 0x80];
}

// At most three bytes are written, which is enough for every value ByteToCodePoint returns, since
// all of them are below U+10000.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int extra;
        char32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The sequence must end inside the text: with i at 0, size 2 and extra 2, the check 2 >= 2
        // fails because index 2 is missing.
        if (i + std::size_t(extra) >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the continuation count: C0 80 decodes to 0, which is below 0x80, so
        // it is rejected.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

// Empty and ASCII-only text are valid UTF-8, so they count as Utf8.
TTextEncoding DetectEncoding(std::string_view bytes) {
    return IsValidUtf8(bytes) ? TTextEncoding::Utf8 : TTextEncoding::Cp1251;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    // Each byte becomes one to three bytes, so the reservation is a lower bound.
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += char(b);
            ++i;
            continue;
        }
        int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
        char32_t cp = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A byte that cannot lead a sequence, or a sequence cut off by the end of the text,
        // becomes one '?', and only that byte is consumed.
        if (extra == 0 || i + std::size_t(extra) >= text.size()) {
            out += '?';
            ++i;
            continue;
        }
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += std::size_t(extra) + 1;
        char mapped = '?';
        if (cp >= 0x0410 && cp <= 0x044F) {
            mapped = char(0xC0 + (cp - 0x0410));
        } else {
            // Other code points are looked up in the table, where index k stands for byte 0x80 +
            // k, so U+0098 goes back to 0x98. Anything not found, including every four-byte
            // sequence, becomes '?'.
            for (std::size_t k = 0; k < kHigh.size(); ++k)
                if (kHigh[k] == cp) {
                    mapped = char(0x80 + k);
                    break;
                }
        }
        out += mapped;
    }
    return out;
}

} // namespace vk
