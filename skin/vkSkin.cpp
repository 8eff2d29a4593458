/*
 * Answers a loaded skin's questions about item geometry, names and colours, and fills its cached
 * indices. Name lookups use hash indexes that RebuildLookups builds. FreshLookups accepts those
 * indexes only while the section, item and pattern arrays keep their sizes; otherwise each lookup
 * scans the arrays, and both paths return the first match. Inherited lookups follow each section's
 * ParentClass chain until one matches. FillCachedIndices rebuilds the indexes, stores section and
 * item indices in Indices, then resolves each section's border and corner items.
 * ComputeExtendedBorders reads Indices.ExBorderItem, so it relies on that fill having run first.
 */
#include "skin/vkSkin.h"

#include "skin/vkParentChains.h"
#include "skin/vkSystemColors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace vk {

// ------------------------------------------------------------------ geometry

namespace {

// A side of the item's rectangle as the skin gives it, worked out in 64 bits:
// an upside-down rectangle has no size.
std::int64_t Extent(int from, int to) { return std::max<std::int64_t>(0, std::int64_t(to) - from); }

// A nonzero count goes to MaskFrameWidth, so a negative count gives 0 rather than the whole width.
int FrameWidthAtLeastOne(const TsMaskData& m) {
    if (m.FrameCount != 0) return MaskFrameWidth(m);
    // A count of 0 reads as one frame here, so the margin is the whole width.
    return SaturateInt(Extent(m.ItemRect.Left, m.ItemRect.Right));
}

// The item's own side width wins, then its BorderWidth, then the fallback. For example, WL 0,
// BorderWidth 0, ItemRect 10..130 and FrameCount 3 give 120 / 3 = 40.
int Margin(int own, const TsMaskData& m, int fallback) {
    if (own > 0) return own;
    if (m.BorderWidth > 0) return m.BorderWidth;
    return fallback;
}

} // namespace

// Skins give the count and the rectangle as any values: a count below 1 has
// no frames, and the 64-bit quotient cannot trap (INT_MIN / -1).
int MaskFrameWidth(const TsMaskData& m) {
    // A count of 0 or any negative count yields 0, which also keeps the division below from ever
    // seeing zero.
    if (m.FrameCount < 1) return 0;
    // Example: Left 10, Right 130 and FrameCount 3 give 120 / 3 = 40 pixels per frame.
    return SaturateInt(Extent(m.ItemRect.Left, m.ItemRect.Right) / m.FrameCount);
}

// MaskRows counts the extra rows, so the height is split into MaskRows + 1 parts.
int MaskFrameHeight(const TsMaskData& m) {
    // -1 means no height; other negative counts of parts describe nothing.
    if (m.MaskRows < 0) return 0;
    // Example: Top 0, Bottom 60 and MaskRows 1 give 60 / 2 = 30. MaskRows 0 gives the full 60.
    return SaturateInt(Extent(m.ItemRect.Top, m.ItemRect.Bottom) / (m.MaskRows + 1));
}

// Horizontal margins fall back to one frame's width, and vertical margins fall back to one row's
// height.
int MaskMarginLeft(const TsMaskData& m) { return Margin(m.WL, m, FrameWidthAtLeastOne(m)); }
int MaskMarginTop(const TsMaskData& m) { return Margin(m.WT, m, MaskFrameHeight(m)); }
int MaskMarginRight(const TsMaskData& m) { return Margin(m.WR, m, FrameWidthAtLeastOne(m)); }
int MaskMarginBottom(const TsMaskData& m) { return Margin(m.WB, m, MaskFrameHeight(m)); }

// ------------------------------------------------------------------ lookups

namespace {

// is_transparent, together with std::equal_to<>, lets find() take a string_view without building a
// std::string key.
struct TNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <typename T>
using TByName = std::unordered_map<std::string, T, TNameHash, std::equal_to<>>;

// The first index recorded under a name, or -1.
int Found(const TByName<int>& map, std::string_view name) {
    const auto it = map.find(name);
    return it == map.end() ? -1 : it->second;
}

// (section, key) -> first index.
struct TItemIndex {
    // Two levels: the section name maps to a key map, and the key maps to an item index.
    TByName<TByName<int>> bySection;
    void Add(const std::string& section, const std::string& key, int index) {
        // try_emplace keeps the first index when a (section, key) pair repeats, so the hashed path
        // agrees with the linear scans, which also stop at the first match.
        bySection[section].try_emplace(key, index);
    }
    int Find(std::string_view section, std::string_view key) const {
        const auto it = bySection.find(section);
        // An unknown section and an unknown key both give -1.
        return it == bySection.end() ? -1 : Found(it->second, key);
    }
};

} // namespace

// The counts record the array sizes at build time; FreshLookups compares them to decide whether
// these indexes still apply.
struct TvkSkin::TLookups {
    std::size_t sectionCount = 0, maskCount = 0, patternCount = 0;
    TByName<int> sections;
    TItemIndex masks, textures, patterns;
    // Holds the index of the first section named by ParentClass. It is -1 when ParentClass is
    // empty, names the section itself, or names no section.
    std::vector<int> parents; // per section; -1 where its chain ends
};

TvkSkin::TvkSkin() = default;
TvkSkin::~TvkSkin() = default;

// Builds a complete new set and only then replaces the old one. Sections and items are recorded by
// their current names, so renames made later are not seen until the next rebuild.
void TvkSkin::RebuildLookups() {
    auto l = std::make_unique<TLookups>();
    l->sectionCount = Sections.size();
    l->maskCount = Masks.size();
    l->patternCount = Patterns.size();
    // try_emplace again keeps the first of several sections that share a name.
    for (std::size_t i = 0; i < Sections.size(); ++i) l->sections.try_emplace(Sections[i].SectionName, int(i));
    for (std::size_t i = 0; i < Masks.size(); ++i) {
        const TsMaskData& m = Masks[i];
        l->masks.Add(m.SectionName, m.KeyName, int(i));
        // Texture items go into both masks and textures, so MaskIndexOf finds them too.
        if (m.ItemKind == ikTexture) l->textures.Add(m.SectionName, m.KeyName, int(i));
    }
    for (std::size_t i = 0; i < Patterns.size(); ++i)
        l->patterns.Add(Patterns[i].SectionName, Patterns[i].KeyName, int(i));
    // parents gets exactly one entry per section, in section order, which ResolveSectionItems
    // relies on when it indexes by section.
    l->parents.reserve(Sections.size());
    for (const TsGeneralData& s : Sections)
        l->parents.push_back(s.ParentClass.empty() || s.ParentClass == s.SectionName ? -1
                                                                                       : Found(l->sections, s.ParentClass));
    lookups_ = std::move(l);
}

// Returns null when nothing has been built yet or when any of the three arrays has changed size
// since the build. Callers then scan the arrays directly.
const TvkSkin::TLookups* TvkSkin::FreshLookups() const {
    const TLookups* l = lookups_.get();
    return l && l->sectionCount == Sections.size() && l->maskCount == Masks.size() &&
                   l->patternCount == Patterns.size()
               ? l
               : nullptr;
}

int TvkSkin::SectionIndexOf(std::string_view section) const {
    if (const TLookups* l = FreshLookups()) return Found(l->sections, section);
    // The linear fallback returns the lowest matching index, the same result the hashed path
    // gives.
    for (std::size_t i = 0; i < Sections.size(); ++i)
        if (Sections[i].SectionName == section) return int(i);
    return -1;
}

int TvkSkin::MaskIndexExact(std::string_view section, std::string_view property) const {
    // An empty section or property always gives -1, even if some item carries empty names.
    if (section.empty() || property.empty()) return -1;
    if (const TLookups* l = FreshLookups()) return l->masks.Find(section, property);
    for (std::size_t i = 0; i < Masks.size(); ++i)
        if (Masks[i].SectionName == section && Masks[i].KeyName == property) return int(i);
    return -1;
}

// match(name) returns an index or -1. The walk tries the section, then its parent, its parent's
// parent and so on.
template <typename Match>
int TvkSkin::InheritedIndexOf(int sectionHint, std::string_view section, Match match) const {
    // sectionHint must be the index of the section being searched, because parents are read from
    // Sections[sectionHint], not looked up by name.
    if (sectionHint < 0 || section.empty()) return -1;
    // Parents are followed while they exist and differ from the section; the
    // step count bounds chains that run in a circle (A -> B -> A).
    for (std::size_t step = 0; step <= Sections.size(); ++step) {
        // The first try uses the caller's name. After a step, the name comes from the section the
        // hint now points to, so name and hint stay in step.
        const int found = match(section);
        if (found >= 0) return found;
        if (!IsValidSectionIndex(sectionHint)) return -1;
        const std::string& parent = Sections[std::size_t(sectionHint)].ParentClass;
        // Stops at a section with no parent, or with a parent named like the current section.
        if (parent.empty() || parent == section) return -1;
        // With several sections of the same name, the parent resolves to the first one.
        sectionHint = SectionIndexOf(parent);
        if (sectionHint < 0) return -1;
        // Example of a cycle: with two sections A -> B -> A, the loop bound gives at most three
        // match calls and then -1.
        section = Sections[std::size_t(sectionHint)].SectionName;
    }
    return -1;
}

// Every item kind counts here, including textures.
int TvkSkin::MaskIndexOf(int sectionHint, std::string_view section, std::string_view property) const {
    return InheritedIndexOf(sectionHint, section,
                            [&](std::string_view s) { return MaskIndexExact(s, property); });
}

int TvkSkin::TextureIndexOf(int sectionHint, std::string_view section, std::string_view property) const {
    // Fetched once before the walk and captured by reference, so every step of the chain uses the
    // same choice between index and scan.
    const TLookups* l = FreshLookups();
    return InheritedIndexOf(sectionHint, section, [&](std::string_view s) {
        // Only items whose ItemKind is ikTexture can match, on either path.
        if (l) return l->textures.Find(s, property);
        for (std::size_t i = 0; i < Masks.size(); ++i)
            if (Masks[i].ItemKind == ikTexture && Masks[i].SectionName == s && Masks[i].KeyName == property)
                return int(i);
        return -1;
    });
}

// Searches the pattern array, not the items, with the same inheritance rules.
int TvkSkin::PatternIndexOf(int sectionHint, std::string_view section, std::string_view property) const {
    const TLookups* l = FreshLookups();
    return InheritedIndexOf(sectionHint, section, [&](std::string_view s) {
        if (l) return l->patterns.Find(s, property);
        for (std::size_t i = 0; i < Patterns.size(); ++i)
            if (Patterns[i].SectionName == s && Patterns[i].KeyName == property) return int(i);
        return -1;
    });
}

// ------------------------------------------------------------------ colours

TColor TvkSkin::GlobalColor() const {
    // With no GLOBALINFO section, the system button-face colour is used. Both cases pass through
    // ColorToRGB.
    const int i = SectionIndexOf("GLOBALINFO");
    return ColorToRGB(i >= 0 ? Sections[std::size_t(i)].Color : PlatformSysColor(COLOR_BTNFACE_INDEX));
}

TColor TvkSkin::GlobalFontColor() const {
    const int i = SectionIndexOf("GLOBALINFO");
    // A missing GLOBALINFO yields clKeyColor itself; only a found colour goes through ColorToRGB.
    return i >= 0 ? ColorToRGB(Sections[std::size_t(i)].FontColor[0]) : clKeyColor;
}

TColor TvkSkin::EditColor() const {
    const int i = SectionIndexOf("GLOBALINFO");
    // The edit background is taken from GLOBALINFO's HotColor, not from an EDIT section.
    return ColorToRGB(i >= 0 ? Sections[std::size_t(i)].HotColor : PlatformSysColor(COLOR_WINDOW_INDEX));
}

TColor TvkSkin::EditFontColor() const {
    // Uses the EDIT section's normal-state font colour, or the system window-text colour.
    const int i = SectionIndexOf("EDIT");
    return ColorToRGB(i >= 0 ? Sections[std::size_t(i)].StateValues[0].FontColor
                             : PlatformSysColor(COLOR_WINDOWTEXT_INDEX));
}

TColor TvkSkin::SelectionColor(bool focused) const {
    const int i = SectionIndexOf("SELECTION");
    TColor c = -1;
    if (i >= 0) {
        const auto& s = Sections[std::size_t(i)];
        // The hot entry is used only when focused and the section declares more than one state.
        // Otherwise the normal entry is used.
        c = s.StateValues[focused && s.States > 1 ? 1 : 0].Color;
    }
    // -1 and clKeyColor both mean unset here, and either falls through to MENUITEM.
    if (c == -1 || c == clKeyColor) {
        const int m = SectionIndexOf("MENUITEM");
        const TColor hot = m >= 0 ? Sections[std::size_t(m)].HotColor : -1;
        // Example: with no SELECTION section and a MENUITEM HotColor of clWhite, the result is the
        // system highlight colour.
        c = (hot == clKeyColor || hot == clWhite || hot == -1) ? PlatformSysColor(COLOR_HIGHLIGHT_INDEX) : hot;
    }
    return ColorToRGB(c);
}

// Follows the same path as SelectionColor, but reads font colours, and white from MENUITEM is
// accepted.
TColor TvkSkin::SelectionFontColor(bool focused) const {
    const int i = SectionIndexOf("SELECTION");
    TColor c = -1;
    if (i >= 0) {
        const auto& s = Sections[std::size_t(i)];
        c = s.StateValues[focused && s.States > 1 ? 1 : 0].FontColor;
    }
    if (c == -1 || c == clKeyColor) {
        const int m = SectionIndexOf("MENUITEM");
        const TColor hot = m >= 0 ? Sections[std::size_t(m)].HotFontColor[0] : -1;
        // Reads MENUITEM's HotFontColor[0], the hot text colour. Only clKeyColor and -1 defer to
        // the system highlight-text colour.
        c = (hot == clKeyColor || hot == -1) ? PlatformSysColor(COLOR_HIGHLIGHTTEXT_INDEX) : hot;
    }
    return ColorToRGB(c);
}

// ------------------------------------------------------------------ cached indices

void TvkSkin::ResolveSectionItems() {
    // What MaskIndexOf(i, name of i, key) gives, for every section at once.
    RebuildLookups();
    // Safe to dereference, because RebuildLookups has just set lookups_.
    const auto& parents = lookups_->parents;
    // Returns, for each section, the index of the first item named key found along its chain, or
    // -1.
    const auto inherited = [&](const char* key) {
        std::vector<int> own(Sections.size());
        // own[i] is the item defined directly in section i, ignoring parents.
        for (std::size_t i = 0; i < Sections.size(); ++i) own[i] = MaskIndexExact(Sections[i].SectionName, key);
        // The predicate marks sections that have their own item. The result holds, per section, a
        // section index along its chain, or -1.
        std::vector<int> source = FirstAlongChains(parents, [&](int i) { return own[std::size_t(i)] >= 0; });
        // Converts each chosen section index into that section's own item index.
        for (int& s : source) s = s >= 0 ? own[std::size_t(s)] : -1;
        return source;
    };
    const auto border = inherited("BORDERSMASK"), topLeft = inherited("IMGTOPLEFT"),
               topRight = inherited("IMGTOPRIGHT"), btmLeft = inherited("IMGBTMLEFT"),
               btmRight = inherited("IMGBTMRIGHT");
    for (std::size_t i = 0; i < Sections.size(); ++i) {
        auto& s = Sections[i];
        // GLOBALINFO keeps whatever border and corner indices it already had.
        if (s.SectionName == "GLOBALINFO") continue;
        s.BorderItem = border[i];
        s.ImgTopLeft = topLeft[i];
        s.ImgTopRight = topRight[i];
        s.ImgBtmLeft = btmLeft[i];
        s.ImgBtmRight = btmRight[i];
    }
}

// Runs after the arrays are filled. Each stored index is narrowed to std::int16_t, except the
// combo fields, which are int32.
void TvkSkin::FillCachedIndices() {
    RebuildLookups();
    auto& c = Indices;
    // A value-initialised record sets every field back to -1, so anything not found below stays
    // -1.
    c = CachedSkinIndices{};
    const auto idx16 = [](int v) { return static_cast<std::int16_t>(v); };
    const auto item = [&](int hint, const char* section, const char* key) {
        return idx16(MaskIndexOf(hint, section, key));
    };

    // The GLOBALINFO items are looked up only when that section exists, with its own index as the
    // inheritance hint.
    c.GlobalInfoSection = idx16(SectionIndexOf("GLOBALINFO"));
    if (c.GlobalInfoSection >= 0) {
        const int g = c.GlobalInfoSection;
        c.BoxCheckedItem = item(g, "GLOBALINFO", "BOXCHECKED");
        c.BoxUncheckedItem = item(g, "GLOBALINFO", "BOXUNCHECKED");
        c.BoxGrayedItem = item(g, "GLOBALINFO", "BOXGRAYED");
        c.RadioCheckedItem = item(g, "GLOBALINFO", "RADIOCHECKED");
        c.RadioUncheckedItem = item(g, "GLOBALINFO", "RADIOUNCHECKED");
        c.RadioGrayedItem = item(g, "GLOBALINFO", "RADIOGRAYED");
        c.SmallCheckedItem = item(g, "GLOBALINFO", "SMALLCHECKED");
        c.SmallUncheckedItem = item(g, "GLOBALINFO", "SMALLUNCHECKED");
        c.SmallGrayedItem = item(g, "GLOBALINFO", "SMALLGRAYED");
        c.ExBorderItem = item(g, "GLOBALINFO", "EXBORDER");
    }

    // The combo border and the glyph are exact lookups, so they are not inherited from a parent
    // section.
    c.ComboBtnSection = SectionIndexOf("COMBOBTN");
    c.ComboBtnBorderItem = MaskIndexExact("COMBOBTN", "BORDERSMASK");
    c.ComboBtnTexture = TextureIndexOf(c.ComboBtnSection, "COMBOBTN", "PATTERN");
    c.ComboBtnHotTexture = TextureIndexOf(c.ComboBtnSection, "COMBOBTN", "HOTPATTERN");
    c.ComboBoxGlyph = MaskIndexExact("COMBOBOX", "GLYPHMASK");

    // Holds references into Indices, so copying a Tab in the loops still writes into c.
    struct Tab {
        const char* name;
        std::int16_t& section;
        std::int16_t& border;
    };
    // All four section indices are stored first, because the second pass passes them as hints.
    for (Tab t : {Tab{"TABTOP", c.TabTopSection, c.TabTopBorder}, Tab{"TABBOTTOM", c.TabBottomSection, c.TabBottomBorder},
                  Tab{"TABLEFT", c.TabLeftSection, c.TabLeftBorder}, Tab{"TABRIGHT", c.TabRightSection, c.TabRightBorder}})
        t.section = idx16(SectionIndexOf(t.name));
    // A tab whose section is missing gets -1, since a negative hint ends the lookup at once.
    for (Tab t : {Tab{"TABTOP", c.TabTopSection, c.TabTopBorder}, Tab{"TABBOTTOM", c.TabBottomSection, c.TabBottomBorder},
                  Tab{"TABLEFT", c.TabLeftSection, c.TabLeftBorder}, Tab{"TABRIGHT", c.TabRightSection, c.TabRightBorder}})
        t.border = item(t.section, t.name, "BORDERSMASK");

    struct Scroll {
        const char* name;
        std::int16_t& section;
        std::int16_t& border;
        std::int16_t& glyph;
        std::int16_t& texture;
        std::int16_t& hotTexture;
    };
    const Scroll scrolls[] = {
        {"SCROLLBTNTOP", c.ScrollBtnTopSection, c.ScrollBtnTopBorder, c.ScrollBtnTopGlyph, c.ScrollBtnTopTexture,
         c.ScrollBtnTopHotTexture},
        {"SCROLLBTNBOTTOM", c.ScrollBtnBottomSection, c.ScrollBtnBottomBorder, c.ScrollBtnBottomGlyph,
         c.ScrollBtnBottomTexture, c.ScrollBtnBottomHotTexture},
        {"SCROLLBTNLEFT", c.ScrollBtnLeftSection, c.ScrollBtnLeftBorder, c.ScrollBtnLeftGlyph, c.ScrollBtnLeftTexture,
         c.ScrollBtnLeftHotTexture},
        {"SCROLLBTNRIGHT", c.ScrollBtnRightSection, c.ScrollBtnRightBorder, c.ScrollBtnRightGlyph,
         c.ScrollBtnRightTexture, c.ScrollBtnRightHotTexture},
        {"SCROLLSLIDERV", c.ScrollSliderVSection, c.ScrollSliderVBorder, c.ScrollSliderVGlyph, c.ScrollSliderVTexture,
         c.ScrollSliderVHotTexture},
        {"SCROLLSLIDERH", c.ScrollSliderHSection, c.ScrollSliderHBorder, c.ScrollSliderHGlyph, c.ScrollSliderHTexture,
         c.ScrollSliderHHotTexture},
    };
    // Section indices are stored before the item lookups that use them as hints.
    for (const Scroll& s : scrolls) s.section = idx16(SectionIndexOf(s.name));
    for (const Scroll& s : scrolls) {
        s.border = item(s.section, s.name, "BORDERSMASK");
        // Glyphs are fetched only for present sections; otherwise they keep the -1 from the reset.
        if (s.section >= 0) s.glyph = item(s.section, s.name, "GLYPHMASK");
    }
    for (const Scroll& s : scrolls) {
        // These use MaskIndexOf, which accepts any item kind under these keys.
        s.texture = item(s.section, s.name, "PATTERN");
        s.hotTexture = item(s.section, s.name, "HOTPATTERN");
    }

    struct Bar {
        const char* name;
        std::int16_t& section;
        std::int16_t& border;
        std::int16_t& texture;
        std::int16_t& hotTexture;
    };
    const Bar bars[] = {
        {"SCROLLBAR1H", c.ScrollBar1HSection, c.ScrollBar1HBorder, c.ScrollBar1HTexture, c.ScrollBar1HHotTexture},
        {"SCROLLBAR1V", c.ScrollBar1VSection, c.ScrollBar1VBorder, c.ScrollBar1VTexture, c.ScrollBar1VHotTexture},
        {"SCROLLBAR2H", c.ScrollBar2HSection, c.ScrollBar2HBorder, c.ScrollBar2HTexture, c.ScrollBar2HHotTexture},
        {"SCROLLBAR2V", c.ScrollBar2VSection, c.ScrollBar2VBorder, c.ScrollBar2VTexture, c.ScrollBar2VHotTexture},
    };
    // The scrollbars follow the same two-pass order as the scroll buttons.
    for (const Bar& b : bars) b.section = idx16(SectionIndexOf(b.name));
    for (const Bar& b : bars) {
        b.border = item(b.section, b.name, "BORDERSMASK");
        b.texture = item(b.section, b.name, "PATTERN");
        b.hotTexture = item(b.section, b.name, "HOTPATTERN");
    }

    // This rebuilds the lookups once more and then fills each section's BorderItem and corner
    // images.
    ResolveSectionItems();
}

// ------------------------------------------------------------------ extended borders

namespace {

// One frame (column `frame`, first row) of an item as a new 32-bit picture.
TvkBitmap CopyFrame(const TvkBitmap& source, const TsMaskData& item, int frame) {
    // frame picks a column, and the copy always comes from the item's first row.
    const int fw = MaskFrameWidth(item), fh = MaskFrameHeight(item);
    // Example: Left 10, frame width 40 and frame 1 give left 50, so columns 50..89 are copied.
    const int left = item.ItemRect.Left + frame * fw, top = item.ItemRect.Top;
    // Returns an empty bitmap for a zero-size frame, for a source that is not 32-bit, or for a
    // frame that does not lie fully inside the source.
    if (fw <= 0 || fh <= 0 || source.PixelFormat() != TPixelFormat::pf32bit || left < 0 || top < 0 ||
        left + fw > source.Width() || top + fh > source.Height())
        return {};
    TvkBitmap out(fw, fh);
    for (int y = 0; y < fh; ++y)
        std::memcpy(out.Row32(y), source.Row32(top + y) + left, std::size_t(fw) * 4);
    return out;
}

void ClearWhiteWithZeroAlpha(TvkBitmap& bmp) {
    // Bitmaps in other formats, empty ones included, are left unchanged.
    if (bmp.PixelFormat() != TPixelFormat::pf32bit) return;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::uint32_t* row = bmp.Row32(y);
        // Only the exact value 0x00FFFFFF becomes 0; every other pixel keeps its value.
        for (int x = 0; x < bmp.Width(); ++x)
            if (row[x] == 0x00FFFFFFu) row[x] = 0;
    }
}

} // namespace

// The outputs are always reset first, so a call with extendedBorders false leaves empty margins
// and empty templates.
void TvkSkin::ComputeExtendedBorders(bool extendedBorders, const TvkBitmap* defaultActive,
                                     const TvkBitmap* defaultInactive, bool composited) {
    ShadowMargins = TRect{};
    ShadowActive = TvkBitmap{};
    ShadowInactive = TvkBitmap{};
    if (!extendedBorders) return;
    // Reads the index stored by FillCachedIndices, so that fill must have run for the skin's own
    // item to be found.
    const int ex = Indices.ExBorderItem;
    if (IsValidMaskIndex(ex)) {
        const TsMaskData& item = Masks[std::size_t(ex)];
        const int off = SkinData.FormOffset;
        // A nonzero BorderMode makes every side equal to FormOffset. Otherwise each side is the
        // item's margin reduced by FormOffset.
        if (SkinData.BorderMode != 0)
            ShadowMargins = TRect{off, off, off, off};
        else {
            // 64-bit: an item made by hand may carry margins near int's limits.
            const auto less = [off](int margin) {
                // Example: a margin of 20 and a FormOffset of 4 give 16. The subtraction is done
                // in 64 bits and clamped to the int range before narrowing.
                return int(std::clamp<std::int64_t>(std::int64_t(margin) - off, INT32_MIN, INT32_MAX));
            };
            ShadowMargins = TRect{less(MaskMarginLeft(item)), less(MaskMarginTop(item)), less(MaskMarginRight(item)),
                                  less(MaskMarginBottom(item))};
        }
        const TvkBitmap& src = ItemSource(item);
        // Frame 0 is the inactive template. Frame 1 is the active one when the item has more than
        // one frame; otherwise the active template is a copy of frame 0.
        ShadowInactive = CopyFrame(src, item, 0);
        ShadowActive = item.FrameCount > 1 ? CopyFrame(src, item, 1) : ShadowInactive.Clone();
    } else if (defaultActive && defaultInactive && !defaultActive->Empty() && !defaultInactive->Empty()) {
        const int extra = composited ? 1 : 0;
        // Example: composited gives margins 12, 11, 12, 13; without compositing they are 11, 10,
        // 11, 12.
        ShadowMargins = TRect{11 + extra, 10 + extra, 11 + extra, 12 + extra};
        ShadowActive = defaultActive->Clone();
        ShadowInactive = defaultInactive->Clone();
    }
    // Applied on every path, to the skin's item as well as to the library's pictures.
    ClearWhiteWithZeroAlpha(ShadowActive);
    ClearWhiteWithZeroAlpha(ShadowInactive);
}

// Items are removed from the back, then the master bitmap and patterns are released before the
// sections are emptied.
void TvkSkin::Clear() {
    while (!Masks.empty()) Masks.pop_back();
    MasterBitmap = TvkBitmap{};
    while (!Patterns.empty()) Patterns.pop_back();
    Sections.clear();
    // Dropping the indexes makes later lookups scan the arrays, which are now empty, until
    // RebuildLookups runs again.
    lookups_.reset();
}

} // namespace vk
