#pragma once
// TvkSkin: one loaded skin — the section, image-item and pattern arrays, the
// master bitmap, the skin-wide values and the cached indices — with the
// lookups and derived colours that painters ask for. The skin manager owns
// one; the loader (vkSkinLoader.h) fills a fresh one and the manager swaps it
// in only when the load succeeded, so a failed load never damages the skin in
// use. A TvkSkin does not move: its image items point back at it.

#include "skin/vkSkinData.h"

#include <string_view>

namespace vk {

class TvkSkin {
public:
    TvkSkin();
    ~TvkSkin();
    TvkSkin(const TvkSkin&) = delete;
    TvkSkin& operator=(const TvkSkin&) = delete;

    // --- data
    TsGeneralDataArray Sections;
    TsMaskArray Masks;
    TsPatternArray Patterns;
    TvkBitmap MasterBitmap;
    TsSkinData SkinData;
    CachedSkinIndices Indices;
    // Extended (shadowed) borders: the shadow's width on each side, and the
    // templates for active and inactive forms. Empty unless computed.
    TRect ShadowMargins;
    TvkBitmap ShadowActive;
    TvkBitmap ShadowInactive;

    // --- lookups (exact, case-sensitive names; -1 when absent)
    // They answer from name indexes built by RebuildLookups() while the arrays
    // keep the sizes they had then, and search the arrays otherwise. Whoever
    // renames sections or items, or sets a PARENTCLASS, rebuilds them.
    int SectionIndexOf(std::string_view section) const;
    int MaskIndexOf(int sectionHint, std::string_view section, std::string_view property) const;
    int MaskIndexExact(std::string_view section, std::string_view property) const;
    int TextureIndexOf(int sectionHint, std::string_view section, std::string_view property) const;
    int PatternIndexOf(int sectionHint, std::string_view section, std::string_view property) const;
    bool IsValidSectionIndex(int index) const { return index >= 0 && index < int(Sections.size()); }
    bool IsValidMaskIndex(int index) const { return index >= 0 && index < int(Masks.size()); }

    // --- derived colours (system colours already turned into RGB)
    TColor GlobalColor() const;
    TColor GlobalFontColor() const;
    TColor EditColor() const;
    TColor EditFontColor() const;
    TColor SelectionColor(bool focused) const;
    TColor SelectionFontColor(bool focused) const;

    void RebuildLookups();

    // BorderItem and the four corner indices of every section but GLOBALINFO
    // (the lookups are rebuilt first).
    void ResolveSectionItems();
    // Every field of Indices, then the section items (the lookups are rebuilt
    // first).
    void FillCachedIndices();
    // ShadowMargins and the two shadow templates. extendedBorders: the manager
    // is active, wants extended borders and the platform has layered windows;
    // without them the margins are empty. defaultActive and
    // defaultInactive are the library's own pictures, used when the skin has
    // no EXBORDER item; composited: the desktop draws layered windows itself.
    void ComputeExtendedBorders(bool extendedBorders, const TvkBitmap* defaultActive,
                                const TvkBitmap* defaultInactive, bool composited);

    // Frees items (last to first), the master bitmap, the patterns, and
    // empties the section array.
    void Clear();

    // The picture an item is cut from: its own picture or the master bitmap.
    const TvkBitmap& ItemSource(const TsMaskData& item) const {
        return item.OwnPicture ? *item.OwnPicture : MasterBitmap;
    }

private:
    struct TLookups;
    const TLookups* FreshLookups() const;
    template <typename Match>
    int InheritedIndexOf(int sectionHint, std::string_view section, Match match) const;

    std::unique_ptr<TLookups> lookups_;
};

// The lookup that tolerates a missing manager.
inline int SectionIndexOf(const TvkSkin* skin, std::string_view section) {
    return skin ? skin->SectionIndexOf(section) : -1;
}

} // namespace vk
