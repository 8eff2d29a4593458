// vkskin render: paint one section of a skin, or every section in every
// state as a labelled contact sheet, into a 32-bit PNG.
#include "tools/vkskin/vkskinCommands.h"

#include "paint/sZudevGraph.h"
#include "paint/vkPicture.h"
#include "paint/vkSectionRender.h"
#include "skin/vkConvert.h"
#include "skin/vkFiles.h"
#include "skin/vkSkinManagerCore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace vk::tool {

namespace {

// Two forms are accepted: the single-section form needs SECTION and --size, while the sheet form
// takes no SECTION and lets --size default; the check after parsing enforces this.
constexpr const char* kUsage = "usage: vkskin render SKIN SECTION --size WxH [--state N] [--hue N] [--saturation N] "
                               "[--parent 0xBBGGRR] -o OUT.png\n"
                               "       vkskin render SKIN --sheet [--size WxH] [--hue N] [--saturation N] "
                               "[--parent 0xBBGGRR] -o OUT.png";

// Sizes a picture may have; a contact sheet holds many of them.
constexpr int kMaxRenderSide = 4096;
// A section with more than 8 states shows only its first 8 cells on the sheet; the 8192 side cap
// drops whole rows and cells that would not fit.
constexpr int kMaxSheetStates = 8;
constexpr int kMaxSheetSide = 8192;

// A 5 x 7 pixel font for the sheet's labels: section names are upper-case
// letters, digits and a few signs. Each glyph is seven rows of five bits.
struct TGlyph {
    char Char;
    // Row 0 is the top row of the glyph; only the low five bits of each row are read, value 16 is
    // the leftmost column and 1 the rightmost.
    std::uint8_t Rows[7];
};
constexpr TGlyph kFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'_', {0, 0, 0, 0, 0, 0, 31}},       {'-', {0, 0, 0, 31, 0, 0, 0}},       {'.', {0, 0, 0, 0, 0, 12, 12}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'?', {14, 17, 1, 2, 4, 0, 4}},
};

// Lower-case letters are folded to upper case before a linear search of kFont; any other character
// with no entry gets the last entry.
const TGlyph& GlyphOf(char c) {
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    for (const TGlyph& g : kFont)
        if (g.Char == c)
            return g;
    // The fallback depends on '?' being the last entry of kFont; appending glyphs after it would
    // change what unknown characters draw.
    return kFont[std::size(kFont) - 1]; // '?'
}

// Writes pixels straight through a TvkFast32 view and draws nothing when it cannot attach. Each
// character advances 6 pixels (5 for the glyph, 1 gap); a space advances without drawing. Pixels
// outside the bitmap are skipped, and the colour is ORed with 0xFF000000 so every drawn pixel is
// opaque.
void DrawLabel(TvkBitmap& bmp, int x, int y, const std::string& text, TColor color) {
    TvkFast32 f;
    if (!f.Attach(bmp))
        return;
    for (char c : text) {
        if (c != ' ') {
            const TGlyph& g = GlyphOf(c);
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g.Rows[row] & (16 >> col)) {
                        const int px = x + col, py = y + row;
                        if (px >= 0 && py >= 0 && px < f.Width && py < f.Height)
                            f.SetPixel(px, py, color | TColor(0xFF000000));
                    }
        }
        x += 6;
    }
}

// Splits at the first lower-case 'x': "96x32" gives 96 and 32. A missing 'x', a non-number, or a
// side outside 1..4096 returns nullopt, so "96X32" is rejected.
std::optional<TSize> ParseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    const auto w = TryStrToInt(text.substr(0, x)), h = TryStrToInt(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxRenderSide || *h > kMaxRenderSide)
        return std::nullopt;
    return TSize{*w, *h};
}

// A leading 0x or 0X becomes '$' before TryStrToInt reads the text; values outside 0..0xFFFFFF are
// refused, so no alpha byte can come in through --parent.
std::optional<TColor> ParseColor(std::string text) {
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0)
        text = "$" + text.substr(2);
    const auto v = TryStrToInt(text);
    if (!v || *v < 0 || *v > 0xFFFFFF)
        return std::nullopt;
    return TColor(*v);
}

// Every section in every state it has, one row per section under its name.
TvkBitmap ContactSheet(const TvkSkin& skin, TSize cell, TColor parent) {
    // kLabel is the 7 glyph rows plus a 4-pixel gap above the cell pictures.
    constexpr int kPad = 6, kLabel = 7 + 4;
    int states = 1;
    for (const TsGeneralData& s : skin.Sections)
        states = std::max(states, std::clamp(int(s.States), 1, kMaxSheetStates));
    const int rowHeight = kLabel + cell.cy + kPad;
    // Example with the default 96x32 cell and at most 3 states: width = 6 + 3 * (96 + 6) = 312;
    // rowHeight = 11 + 32 + 6 = 49, so 10 sections give height 6 + 10 * 49 = 496.
    const int width = std::min(kMaxSheetSide, kPad + states * (cell.cx + kPad));
    const int height = std::min(kMaxSheetSide, kPad + int(skin.Sections.size()) * rowHeight);
    TvkBitmap sheet = NewBitmap32(std::max(width, 2), std::max(height, 2));
    FillPixels(sheet, Rect(0, 0, sheet.Width(), sheet.Height()), 0xFFFFFF);
    const TColor ink = 0x202020;
    for (std::size_t i = 0; i < skin.Sections.size(); ++i) {
        const TsGeneralData& s = skin.Sections[i];
        const int y = kPad + int(i) * rowHeight;
        // Once the next row would cross the capped height, the loop stops and the remaining
        // sections are left off the sheet.
        if (y + rowHeight > sheet.Height())
            break;
        DrawLabel(sheet, kPad, y, s.SectionName, ink);
        for (int state = 0; state < std::clamp(int(s.States), 1, kMaxSheetStates); ++state) {
            const int x = kPad + state * (cell.cx + kPad);
            // A cell that would cross the capped width is dropped together with every later state
            // of that section.
            if (x + cell.cx > sheet.Width())
                break;
            // States stop at 7, so the number is always one digit; x + cell.cx - 6 places that
            // single glyph at the cell's top-right corner.
            DrawLabel(sheet, x + cell.cx - 6, y, std::to_string(state), 0x808080);
            // Each state is rendered on its own at the full cell size against the parent colour,
            // then copied row by row under the label band, 4 bytes per pixel.
            const TvkBitmap picture = RenderSection(skin, int(i), cell, state, parent);
            for (int row = 0; row < cell.cy; ++row)
                std::memcpy(sheet.Row32(y + kLabel + row) + x, picture.Row32(row), std::size_t(cell.cx) * 4);
        }
    }
    return sheet;
}

} // namespace

int RunRender(TArgs args) {
    std::string skinArg, section, out;
    std::optional<TSize> size;
    std::optional<TColor> parent;
    int state = 0, hue = 0, saturation = 0;
    bool sheet = false;
    // Options that take a value match only when a value follows. Otherwise the argument falls to
    // the positional branches: the first non-option argument is SKIN, the second SECTION, and
    // anything further is a usage error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--sheet") {
            sheet = true;
        } else if ((a == "--state" || a == "--hue" || a == "--saturation") && hasValue) {
            const auto v = TryStrToInt(args[++i]);
            // --state, --hue and --saturation share this one parse; the conditional expression on
            // the next line picks which variable receives the number.
            if (!v) return Fail(1, "'" + args[i] + "' is not a number");
            (a == "--state" ? state : a == "--hue" ? hue : saturation) = *v;
        } else if (a == "--size" && hasValue) {
            size = ParseSize(args[++i]);
            if (!size) return Fail(1, "--size takes WxH, each 1.." + std::to_string(kMaxRenderSide));
        } else if (a == "--parent" && hasValue) {
            parent = ParseColor(args[++i]);
            if (!parent) return Fail(1, "--parent takes a colour 0xBBGGRR");
        } else if (a == "-o" && hasValue) {
            out = args[++i];
        } else if (a.rfind("--", 0) != 0 && skinArg.empty()) {
            skinArg = a;
        } else if (a.rfind("--", 0) != 0 && section.empty()) {
            section = a;
        } else {
            return Fail(1, kUsage);
        }
    }
    // The sheet form must have no SECTION; the single form needs both SECTION and --size, which is
    // why *size is read below without a check.
    if (skinArg.empty() || out.empty() || (sheet ? !section.empty() : (section.empty() || !size)))
        return Fail(1, kUsage);

    std::unique_ptr<TvkSkinManagerCore> manager;
    // Hue and saturation go into OpenSkin so the skin loads already recoloured, with no common
    // sections; any nonzero status from OpenSkin is returned unchanged.
    if (const int status = OpenSkin({skinArg, hue, saturation, {}}, manager)) return status;
    const TvkSkin& skin = manager->Skin();
    // Without --parent, the skin's global colour is used as the parent colour.
    const TColor parentColor = parent ? *parent : skin.GlobalColor();

    TvkBitmap picture;
    if (sheet) {
        // The sheet uses 96x32 cells when no --size was given.
        picture = ContactSheet(skin, size ? *size : TSize{96, 32}, parentColor);
    } else {
        const int index = skin.SectionIndexOf(section);
        // SectionIndexOf gives a negative index for a name the skin lacks.
        if (index < 0) return Fail(2, "the skin has no section " + section);
        picture = RenderSection(skin, index, *size, state, parentColor);
    }
    const std::vector<std::uint8_t> png = WritePng(picture);
    // A write failure arrives as an exception and is turned into status 2 carrying its message.
    try {
        WriteFileBytes(Utf8Path(out), png.data(), png.size());
    } catch (const std::exception& e) {
        return Fail(2, e.what());
    }
    return 0;
}

} // namespace vk::tool
