/*
 * Recolours a loaded skin in place. Each public function applies a per-pixel change to the master
 * bitmap and to each distinct own picture of the items. It then applies a per-colour change to the
 * section colours and to the skin's shadow and border colours through RecolourSections.
 * RotateSkinHue can spare the title-button items selected by BIKeepHue. Items drawn from the
 * master bitmap have their rectangle copied out before the rotation and back after it. Items with
 * their own picture are kept out of OwnPicturesOnce.
 */
#include "skin/vkSkinRecolour.h"

#include "paint/vkColors.h"
#include "skin/vkGradientText.h"
#include "skin/vkSkin.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace vk {

namespace {

// Every colour a recolouring touches, each exactly once: the StateValues
// entries share their gradient arrays with the flat fields, so gradients are
// changed through the flat fields only.
template <typename Op>
void RecolourSections(TvkSkin& skin, Op op) {
    // -1 marks an unset entry in the font and state colours and is left as it is. The four main
    // section colours go through op unconditionally.
    const auto set = [&](TColor& c) {
        if (c != -1) c = op(c);
    };
    for (auto& s : skin.Sections) {
        s.Color = op(s.Color);
        s.HotColor = op(s.HotColor);
        s.GlowColor = op(s.GlowColor);
        s.HotGlowColor = op(s.HotGlowColor);
        for (TColor& c : s.FontColor) set(c);
        for (TColor& c : s.HotFontColor) set(c);
        for (auto& st : s.StateValues) {
            set(st.Color);
            set(st.FontColor);
            set(st.TCLeft);
            set(st.TCTop);
            set(st.TCRight);
            set(st.TCBottom);
            set(st.GlowColor);
        }
        // Only the first word-count/5 normal pieces change, never more than the array holds.
        // Example: 12 words give 2 pieces.
        const std::size_t normalPieces =
            std::min<std::size_t>(std::size_t(GradientWordCount(s.GradientData)) / 5, s.GradientArray.size());
        for (std::size_t i = 0; i < normalPieces; ++i) {
            s.GradientArray[i].Color1 = op(s.GradientArray[i].Color1);
            s.GradientArray[i].Color2 = op(s.GradientArray[i].Color2);
        }
        // A hot array sharing storage with the normal one has just been changed, so skipping it
        // avoids applying op twice.
        if (!s.HotGradientArray.SharesWith(s.GradientArray))
            for (auto& p : s.HotGradientArray) {
                p.Color1 = op(p.Color1);
                p.Color2 = op(p.Color2);
            }
    }
    skin.SkinData.Shadow1Color = op(skin.SkinData.Shadow1Color);
    skin.SkinData.BorderColor = op(skin.SkinData.BorderColor);
}

// A rectangle of the master bitmap set aside while the rest is rotated.
struct TSavedRect {
    int item;
    TvkBitmap pixels;
};

// Clips r to the bitmap. An empty clip or a bitmap that is not 32-bit gives an empty bitmap, which
// RotateSkinHue then does not restore.
TvkBitmap CopyOut(const TvkBitmap& src, const TRect& r) {
    const int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
    const int right = std::min(r.Right, src.Width()), bottom = std::min(r.Bottom, src.Height());
    if (right <= left || bottom <= top || src.PixelFormat() != TPixelFormat::pf32bit) return {};
    TvkBitmap out(right - left, bottom - top);
    for (int y = top; y < bottom; ++y) std::memcpy(out.Row32(y - top), src.Row32(y) + left, std::size_t(right - left) * 4);
    return out;
}

// Uses the same clipped origin as CopyOut, and the saved pixels already carry the clipped width
// and height.
void CopyBack(TvkBitmap& dst, const TRect& r, const TvkBitmap& pixels) {
    const int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
    for (int y = 0; y < pixels.Height(); ++y)
        std::memcpy(dst.Row32(top + y) + left, pixels.Row32(y), std::size_t(pixels.Width()) * 4);
}

// The own pictures of every item but those listed in `keep`, each once: items
// that name one file share its picture. A kept item that shares its picture
// with one that changes gets a copy of its own first.
std::vector<TvkBitmap*> OwnPicturesOnce(TvkSkin& skin, const std::vector<int>& keep) {
    const auto kept = [&](std::size_t i) { return std::find(keep.begin(), keep.end(), int(i)) != keep.end(); };
    std::unordered_set<TvkBitmap*> seen;
    std::vector<TvkBitmap*> pictures;
    for (std::size_t i = 0; i < skin.Masks.size(); ++i) {
        TvkBitmap* p = skin.Masks[i].OwnPicture.get();
        // seen makes each shared picture appear once, so a picture named by several items changes
        // only once.
        if (p && !kept(i) && seen.insert(p).second) pictures.push_back(p);
    }
    for (int i : keep) {
        auto& own = skin.Masks[std::size_t(i)].OwnPicture;
        // A clone is made only when the kept item's picture is also in the change list, so
        // changing the shared original leaves the kept copy as it was.
        if (own && seen.count(own.get())) own = std::make_shared<TvkBitmap>(own->Clone());
    }
    return pictures;
}

} // namespace

void RotateSkinHue(TvkSkin& skin, int d) {
    if (d == 0) return;
    std::vector<int> keep;
    std::vector<TSavedRect> saved;
    // BIKeepHue 0 keeps nothing, 1 keeps the close items plus the other title buttons, and any
    // other nonzero value keeps only the close items.
    const int keepHue = skin.SkinData.BIKeepHue;
    if (keepHue != 0) {
        static const char* const kClose[] = {"BICONCLOSE", "SICONCLOSE"};
        static const char* const kOthers[] = {"BICONMAX", "BICONMIN", "BICONNORM", "BICONHELP",
                                              "SICONMAX", "SICONMIN", "SICONNORM"};
        std::vector<std::string> keys(std::begin(kClose), std::end(kClose));
        if (keepHue == 1) keys.insert(keys.end(), std::begin(kOthers), std::end(kOthers));
        for (const std::string& key : keys) {
            const int i = skin.MaskIndexExact("GLOBALINFO", key);
            if (i >= 0) {
                const TsMaskData& item = skin.Masks[std::size_t(i)];
                if (item.OwnPicture)
                    keep.push_back(i);
                else
                    saved.push_back(TSavedRect{i, CopyOut(skin.MasterBitmap, item.ItemRect)});
            }
            // A glow variant is kept only when it has its own picture; a glow drawn from the
            // master bitmap is rotated.
            const int glow = skin.MaskIndexExact("GLOBALINFO", key + "GLOW0");
            if (glow >= 0 && skin.Masks[std::size_t(glow)].OwnPicture) keep.push_back(glow);
        }
    }
    // Must run after the CopyOut calls and before the CopyBack calls, so the saved rectangles hold
    // unrotated pixels.
    RotateHueOfBitmap(skin.MasterBitmap, d);
    for (const auto& s : saved)
        if (skin.IsValidMaskIndex(s.item) && !s.pixels.Empty())
            CopyBack(skin.MasterBitmap, skin.Masks[std::size_t(s.item)].ItemRect, s.pixels);
    for (TvkBitmap* picture : OwnPicturesOnce(skin, keep)) RotateHueOfBitmap(*picture, d);
    RecolourSections(skin, [d](TColor c) { return RotateHue(d, c); });
}

void ShiftSkinSaturation(TvkSkin& skin, int s) {
    // Example: s = -205 gives a = -3, and s = 101 gives 0, which returns early.
    const int a = s % 101; // C++ keeps the sign of s, as the rule wants
    if (a == 0) return;
    ShiftSaturationOfBitmap(skin.MasterBitmap, a);
    for (TvkBitmap* picture : OwnPicturesOnce(skin, {})) ShiftSaturationOfBitmap(*picture, a);
    RecolourSections(skin, [a](TColor c) { return ShiftSaturation(a, c); });
}

} // namespace vk
