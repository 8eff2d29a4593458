#include "paint/sGraphUtils.h"

#include "paint/vkColors.h"
#include "paint/vkGradient.h"
#include "paint/vkResample.h"

#include <algorithm>
#include <cstring>

namespace vk {
namespace {

bool Is32(const TvkBitmap& bmp) { return !bmp.Empty() && bmp.PixelFormat() == TPixelFormat::pf32bit; }

const TvkBitmap* ItemPicture(const TsMaskData& item) {
    if (item.OwnPicture)
        return item.OwnPicture.get();
    return item.OwnerManager ? &item.OwnerManager->MasterBitmap : nullptr;
}

// Plain copy of srcRect to (x, y), clipped to both bitmaps.
void CopyPlain(TvkBitmap& dst, const TvkBitmap& src, TRect s, int x, int y) {
    if (x < 0) { s.Left -= x; x = 0; }
    if (y < 0) { s.Top -= y; y = 0; }
    if (s.Left < 0) { x -= s.Left; s.Left = 0; }
    if (s.Top < 0) { y -= s.Top; s.Top = 0; }
    const int w = std::min({s.Width(), src.Width() - s.Left, dst.Width() - x});
    const int h = std::min({s.Height(), src.Height() - s.Top, dst.Height() - y});
    for (int row = 0; row < h; ++row)
        std::memcpy(dst.Row32(y + row) + x, src.Row32(s.Top + row) + s.Left, std::size_t(std::max(w, 0)) * 4);
}

// Places pieces of a slice over area from its top-left: whole pieces, then
// the last column and row cut to what is left.
template <class Copy> void Tile(TRect area, int sliceW, int sliceH, Copy copy) {
    if (sliceW <= 0 || sliceH <= 0)
        return;
    for (int y = area.Top; y < area.Bottom; y += sliceH)
        for (int x = area.Left; x < area.Right; x += sliceW)
            copy(x, y, std::min(sliceW, area.Right - x), std::min(sliceH, area.Bottom - y));
}

// Nine-slice margins shrunk for a rect smaller than the two of them.
void ShrinkMargins(int& a, int& b, int size) {
    if (size >= a + b)
        return;
    const int e = (a + b - size) / 2;
    a -= e;
    b -= e;
    if (size % 2 != 0)
        --b;
    a = std::max(a, 0);
    b = std::max(b, 0);
}

int ClampState(int state, int count) { return std::max(0, std::min(state, count - 1)); }

// Sizes that skin values produce are checked before a bitmap is made, so a
// damaged skin paints nothing instead of failing.
bool FitsBitmap(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxBitmapSide && h <= kMaxBitmapSide &&
           std::int64_t(TvkBitmap::StrideFor(w, TPixelFormat::pf32bit)) * h <= kMaxBitmapBytes;
}

} // namespace

// ---------------------------------------------------------------- masked pieces

void CopyMaskedPiece(TvkBitmap& dst, const TvkBitmap& src, TRect s, int maskRows, int x, int y,
                     const TCacheInfo& ci, bool takeParent) {
    if (!Is32(dst) || !Is32(src))
        return;
    if (x < 0) { s.Left -= x; x = 0; }
    if (y < 0) { s.Top -= y; y = 0; }
    s.Left = std::max(s.Left, 0);
    s.Top = std::max(s.Top, 0);
    const int w = std::min({s.Width(), src.Width() - s.Left, dst.Width() - x});
    const int h = std::min({s.Height(), src.Height() - s.Top - maskRows, dst.Height() - y});
    if (w <= 0 || h <= 0)
        return;
    const bool parent = ci.Ready && takeParent && ci.Bmp && Is32(*ci.Bmp);
    const std::uint32_t fill = SwapRB(std::uint32_t(ci.FillColor));
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* img = src.Row32(s.Top + row) + s.Left;
        const std::uint8_t* mask = src.ScanLine(s.Top + row + maskRows) + 4 * s.Left;
        std::uint32_t* d = dst.Row32(y + row) + x;
        const int py = y + row + ci.Y;
        for (int i = 0; i < w; ++i) {
            const bool key = img[i] == kKeyPixel;
            if (key && !(ci.Ready && !takeParent)) {
                if (parent) {
                    const int px = x + i + ci.X;
                    if (px >= 0 && py >= 0 && px < ci.Bmp->Width() && py < ci.Bmp->Height())
                        d[i] = ci.Bmp->Row32(py)[px] | 0xFF000000u;
                    else
                        d[i] |= 0xFF000000u;
                } else if (!ci.Ready && takeParent) {
                    d[i] = fill;
                }
                continue;
            }
            const std::uint8_t* sp = reinterpret_cast<const std::uint8_t*>(img + i);
            std::uint8_t* dp = reinterpret_cast<std::uint8_t*>(d + i);
            const std::uint8_t* m = mask + 4 * i;
            for (int ch = 0; ch < 3; ++ch)
                dp[ch] = MaskedBlend(sp[ch], dp[ch], m[ch]);
            if (parent)
                dp[3] = 255;
        }
    }
}

// ---------------------------------------------------------------- nine slices

void DrawSkinRect(TvkBitmap& bmp, TRect rect, const TCacheInfo& ci, const TsMaskData& item, int state,
                  bool takeParent) {
    if ((state == 0 && (item.FillMode & dmSkipState0)) || rect.Width() < 2 || rect.Height() < 2 ||
        !item.OwnerManager || !Is32(bmp) || item.FrameCount <= 0)
        return;
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture))
        return;
    int l = item.WL, r = item.WR, t = item.WT, b = item.WB;
    ShrinkMargins(l, r, rect.Width());
    ShrinkMargins(t, b, rect.Height());
    state = ClampState(state, item.FrameCount);
    const int w = MaskFrameWidth(item), h = MaskFrameHeight(item);
    const int cw = w - l - r, ch = h - t - b;
    if (cw < 0 || ch < 0)
        return;
    const int x0 = item.ItemRect.Left + state * w, top = item.ItemRect.Top;
    const TvkBitmap& src = *picture;
    const int maskRows = item.ItemRect.Height() / 2;
    const bool masked = item.MaskRows != 0;

    struct TPiece {
        TRect Src;  // the slice in the picture
        TRect Area; // where it goes
        bool Corner;
    };
    const TRect& R = rect;
    // The order of drawing matters where pieces overlap on small rects.
    const TPiece pieces[] = {
        {Bounds(x0, top, l, t), Bounds(R.Left, R.Top, l, t), true},
        {Bounds(x0, top + t, l, ch), Rect(R.Left, R.Top + t, R.Left + l, R.Bottom - b), false},
        {Bounds(x0 + l, top, cw, t), Rect(R.Left + l, R.Top, R.Right - r, R.Top + t), false},
        {Bounds(x0, top + h - b, l, b), Bounds(R.Left, R.Bottom - b, l, b), true},
        {Bounds(x0 + l, top + h - b, cw, b), Rect(R.Left + l, R.Bottom - b, R.Right - r, R.Bottom), false},
        {Bounds(x0 + w - r, top + h - b, r, b), Bounds(R.Right - r, R.Bottom - b, r, b), true},
        {Bounds(x0 + w - r, top, r, t), Bounds(R.Right - r, R.Top, r, t), true},
        {Bounds(x0 + w - r, top + t, r, ch), Rect(R.Right - r, R.Top + t, R.Right, R.Bottom - b), false},
    };
    auto drawPiece = [&](const TPiece& p) {
        if (p.Src.IsEmpty() || p.Area.IsEmpty())
            return;
        if (masked) {
            const TCacheInfo& pieceCI = p.Corner ? ci : EmptyCI;
            const bool pieceParent = p.Corner && takeParent;
            Tile(p.Area, p.Src.Width(), p.Src.Height(), [&](int x, int y, int pw, int ph) {
                CopyMaskedPiece(bmp, src, Bounds(p.Src.Left, p.Src.Top, pw, ph), maskRows, x, y, pieceCI, pieceParent);
            });
        } else if (p.Corner) {
            CopyKeyedRect(bmp, src, p.Area.Left, p.Area.Top, takeParent, ci, clKeyColor,
                          Rect(p.Src.Left, p.Src.Top, p.Src.Right - 1, p.Src.Bottom - 1));
        } else if (item.FillMode & dmStretch) {
            StretchColorOnColor(bmp, p.Area, src, p.Src);
        } else {
            Tile(p.Area, p.Src.Width(), p.Src.Height(), [&](int x, int y, int pw, int ph) {
                CopyPlain(bmp, src, Bounds(p.Src.Left, p.Src.Top, pw, ph), x, y);
            });
        }
    };
    for (const TPiece& p : pieces)
        drawPiece(p);
    if (item.FillMode & dmFillCentre)
        drawPiece({Bounds(x0 + l, top + t, cw, ch), Rect(R.Left + l, R.Top + t, R.Right - r, R.Bottom - b), false});
}

// ---------------------------------------------------------------- glyphs

void DrawSkinGlyph(TvkBitmap& bmp, TPoint p, int state, const TCacheInfo& ci, const TsMaskData& item, int mode) {
    if (!Is32(bmp) || item.FrameCount <= 0)
        return;
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture))
        return;
    state = ClampState(state, item.FrameCount);
    const int w = MaskFrameWidth(item), h = MaskFrameHeight(item);
    TRect src = Bounds(item.ItemRect.Left + state * w, item.ItemRect.Top, w, h);
    if (item.OwnPicture &&
        (picture->Width() < item.ItemRect.Right || picture->Height() < item.ItemRect.Bottom))
        return;
    if (!item.OwnPicture && item.MaskRows <= 0) {
        if (mode == 1)
            CopyKeyedRect(bmp, *picture, p.X, p.Y, true, ci, clKeyColor,
                          Rect(src.Left, src.Top, src.Right - 1, src.Bottom - 1));
        else
            BlendKeyedRect(bmp, p.X, p.Y, clKeyColor, 0.5, src, *picture);
        return;
    }
    if (item.MaskRows <= 0) {
        CopyOpaquePixels(bmp, *picture, p.X, p.Y, clKeyColor, src);
        return;
    }
    // The hidden first columns and rows of a point left of or above the bitmap.
    if (p.X < 0) { src.Left -= p.X; p.X = 0; }
    if (p.Y < 0) { src.Top -= p.Y; p.Y = 0; }
    const int maskRows = item.ItemRect.Height() / (item.MaskRows + 1);
    const int cw = std::min({src.Width(), bmp.Width() - p.X, picture->Width() - src.Left});
    const int chh = std::min({src.Height(), bmp.Height() - p.Y, picture->Height() - src.Top - maskRows});
    const int raise = mode == 1 ? 0 : 100;
    for (int row = 0; row < chh; ++row) {
        const std::uint32_t* img = picture->Row32(src.Top + row) + src.Left;
        const std::uint8_t* mask = picture->ScanLine(src.Top + row + maskRows) + 4 * src.Left;
        std::uint8_t* d = bmp.ScanLine(p.Y + row) + 4 * p.X;
        for (int i = 0; i < cw; ++i, d += 4) {
            const std::uint8_t* m = mask + 4 * i;
            if (img[i] == kKeyPixel || m[2] == 255)
                continue;
            const std::uint8_t* s = reinterpret_cast<const std::uint8_t*>(img + i);
            for (int ch = 0; ch < 3; ++ch)
                d[ch] = MaskedBlend(s[ch], d[ch], std::min(255, m[ch] + raise));
            d[3] = std::uint8_t(d[3] + (255 - m[2]) * (255 - d[3]) / 255);
        }
    }
}

// ---------------------------------------------------------------- textures

void FillTextureFrom(TvkBitmap& bmp, TRect& rect, const TvkBitmap& tile, TRect tileRect, int mode) {
    const TRect area = rect;
    if (!Is32(bmp) || !Is32(tile) || area.IsEmpty())
        return;
    tileRect = Rect(std::max(tileRect.Left, 0), std::max(tileRect.Top, 0), std::min(tileRect.Right, tile.Width()),
                    std::min(tileRect.Bottom, tile.Height()));
    const int w = tileRect.Width(), h = tileRect.Height();
    if (w <= 0 || h <= 0)
        return;
    auto tileOver = [&](TRect r) {
        Tile(r, w, h, [&](int x, int y, int pw, int ph) { CopyPlain(bmp, tile, Bounds(tileRect.Left, tileRect.Top, pw, ph), x, y); });
    };
    const TRect none{};
    switch (mode) {
    case fmStretched:
        StretchColorOnColor(bmp, area, tile, tileRect);
        rect = none;
        break;
    case fmTiledTop:
        tileOver(Rect(area.Left, area.Top, area.Right, std::min(area.Bottom, area.Top + h)));
        rect = Rect(area.Left, std::min(area.Bottom, area.Top + h), area.Right, area.Bottom);
        break;
    case fmTiledLeft:
        tileOver(Rect(area.Left, area.Top, std::min(area.Right, area.Left + w), area.Bottom));
        rect = Rect(std::min(area.Right, area.Left + w), area.Top, area.Right, area.Bottom);
        break;
    case fmStretchTop:
        StretchColorOnColor(bmp, Rect(area.Left, area.Top, area.Right, area.Top + h), tile, tileRect);
        rect = Rect(area.Left, std::min(area.Bottom, area.Top + h), area.Right, area.Bottom);
        break;
    case fmStretchLeft:
        StretchColorOnColor(bmp, Rect(area.Left, area.Top, area.Left + w, area.Bottom), tile, tileRect);
        rect = Rect(std::min(area.Right, area.Left + w), area.Top, area.Right, area.Bottom);
        break;
    case fmTiledBottom:
        tileOver(Rect(area.Left, std::max(area.Top, area.Bottom - h), area.Right, area.Bottom));
        rect = Rect(area.Left, area.Top, area.Right, std::max(area.Top, area.Bottom - h));
        break;
    case fmTiledRight:
        tileOver(Rect(std::max(area.Left, area.Right - w), area.Top, area.Right, area.Bottom));
        rect = Rect(area.Left, area.Top, std::max(area.Left, area.Right - w), area.Bottom);
        break;
    case fmTiledWhole: {
        // Whole rows only; the strip below the last whole row is not painted.
        const int rows = area.Height() / h;
        tileOver(Rect(area.Left, area.Top, area.Right, area.Top + rows * h));
        rect = none;
        break;
    }
    default: // 0, and the modes no skin uses
        tileOver(area);
        rect = none;
        break;
    }
}

void FillTexture(TvkBitmap& bmp, TRect& rect, const TsMaskData& item, int mode) {
    const TvkBitmap* picture = ItemPicture(item);
    if (picture)
        FillTextureFrom(bmp, rect, *picture, item.ItemRect, mode);
}

void FillMaskedTexture(TvkBitmap& bmp, TRect rect, const TCacheInfo& ci, int mode, const TsMaskData& item) {
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(bmp) || rect.IsEmpty() || (mode != fmTiled && mode != fmTiledWhole))
        return;
    const int w = MaskFrameWidth(item), h = item.ItemRect.Height() / 2;
    if (w <= 0 || h <= 0)
        return;
    const TRect src = Bounds(item.ItemRect.Left, item.ItemRect.Top, w, h);
    TRect area = rect;
    if (mode == fmTiledWhole) {
        area.Right = area.Left + area.Width() / w * w;
        area.Bottom = area.Top + area.Height() / h * h;
        // What whole tiles leave uncovered shows the parent.
        for (TRect strip : {Rect(area.Right, rect.Top, rect.Right, rect.Bottom), Rect(rect.Left, area.Bottom, area.Right, rect.Bottom)}) {
            if (strip.IsEmpty())
                continue;
            if (ci.Ready && ci.Bmp && ci.Bmp != &bmp)
                CopyPlain(bmp, *ci.Bmp, Bounds(strip.Left + ci.X, strip.Top + ci.Y, strip.Width(), strip.Height()), strip.Left, strip.Top);
            else if (!ci.Ready)
                FillPixels(bmp, strip, ci.FillColor);
        }
    }
    Tile(area, w, h, [&](int x, int y, int pw, int ph) {
        CopyMaskedPiece(bmp, *picture, Bounds(src.Left, src.Top, pw, ph), h, x, y, ci, false);
    });
}

// ---------------------------------------------------------------- section backgrounds

namespace {

struct TBackground {
    TColor Color = 0;
    int Transparency = 0;
    int ImagePercent = 0;
    int GradientPercent = 0;
    const TsGradPieces* Pieces = nullptr;
    const TsMaskData* TextureItem = nullptr;
    const TvkBitmap* Pattern = nullptr;

    bool HasTexture() const { return ImagePercent > 0 && (TextureItem || Pattern); }
    bool HasGradient() const { return GradientPercent > 0 && Pieces && !Pieces->empty(); }
};

TBackground ReadBackground(const TvkSkin& skin, int sectionIndex, TColor customColor, int hotTextureIndex,
                           int textureIndex, int state) {
    const TsGeneralData& s = skin.Sections[std::size_t(sectionIndex)];
    TBackground bg;
    if (customColor != clKeyColor) {
        bg.Color = customColor;
        return bg;
    }
    const TsGenState& v = s.StateValues[std::min(state, 1)];
    bg.Color = v.Color;
    bg.Transparency = std::clamp(int(v.Transparency), 0, 100);
    if (bg.Transparency == 100)
        return bg;
    bg.ImagePercent = std::clamp(int(v.ImagePercent), 0, 100);
    bg.GradientPercent = std::clamp(int(v.GradientPercent), 0, 100);
    bg.Pieces = &v.GradientArray.Pieces();
    const char* key = state > 0 ? "HOTPATTERN" : "PATTERN";
    const int given = state > 0 ? hotTextureIndex : textureIndex;
    if (skin.IsValidMaskIndex(given)) {
        // A texture with a mask part is drawn over the background, not as it.
        if (skin.Masks[std::size_t(given)].MaskRows < 1)
            bg.TextureItem = &skin.Masks[std::size_t(given)];
    } else {
        const int item = skin.MaskIndexOf(sectionIndex, s.SectionName, key);
        if (item >= 0)
            bg.TextureItem = &skin.Masks[std::size_t(item)];
    }
    if (!bg.TextureItem) {
        const int pattern = skin.PatternIndexOf(sectionIndex, s.SectionName, key);
        if (pattern >= 0 && skin.Patterns[std::size_t(pattern)].Picture)
            bg.Pattern = skin.Patterns[std::size_t(pattern)].Picture.get();
    }
    return bg;
}

void PaintGradientOrColor(TvkBitmap& bmp, TRect r, const TBackground& bg) {
    if (bg.Pieces && !bg.Pieces->empty())
        PaintGradient(bmp, r, *bg.Pieces);
    else
        FillPixels(bmp, r, bg.Color);
}

void PaintOpaqueBackground(TvkBitmap& bmp, TRect r, const TBackground& bg, const TCacheInfo& ci) {
    const int I = bg.ImagePercent, G = bg.GradientPercent;
    const bool firstIsBands = bg.Pieces && !bg.Pieces->empty() && ((*bg.Pieces)[0].Mode == 0 || (*bg.Pieces)[0].Mode == 1);
    if (I + G == 100 && I > 0 && I < 100 && bg.TextureItem && bg.TextureItem->FillMode == fmTiled && firstIsBands) {
        const TvkBitmap* picture = ItemPicture(*bg.TextureItem);
        if (picture) {
            PaintGradientWithTexture(bmp, r, *bg.Pieces, I * 255 / 100, bg.TextureItem->ItemRect, *picture);
            return;
        }
    }
    bool textured = false;
    if (I > 0) {
        TRect rest = r;
        if (bg.Pattern) {
            FillTextureFrom(bmp, rest, *bg.Pattern, Rect(0, 0, bg.Pattern->Width(), bg.Pattern->Height()), fmTiled);
            textured = true;
        } else if (bg.TextureItem) {
            if (bg.TextureItem->MaskRows >= 1) {
                FillPixels(bmp, r, bg.Color);
                FillMaskedTexture(bmp, r, ci, bg.TextureItem->FillMode, *bg.TextureItem);
                rest = TRect{};
            } else {
                FillTexture(bmp, rest, *bg.TextureItem, bg.TextureItem->FillMode);
            }
            textured = true;
        }
        if (!rest.IsEmpty())
            FillPixels(bmp, rest, bg.Color);
    }
    if (G > 0) {
        if (textured) {
            TvkBitmap layer = NewBitmap32(r.Width(), r.Height());
            PaintGradientOrColor(layer, Rect(0, 0, r.Width(), r.Height()), bg);
            BlendAreas(bmp, layer, std::uint8_t(std::clamp(I * 255 / 100, 0, 255)), TPoint{r.Left, r.Top},
                       Rect(0, 0, r.Width(), r.Height()));
        } else {
            PaintGradientOrColor(bmp, r, bg);
        }
    }
    if (I + G == 0)
        FillPixels(bmp, r, bg.Color);
    else if (I + G < 100)
        BlendColorIntoRect(bmp, Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1), I + G, bg.Color);
}

// The parent's background into rect: from the ready CacheInfo's bitmap at
// source, or the fill colour.
void PutParentBackground(TvkBitmap& bmp, TRect r, const TCacheInfo& ci, TPoint source) {
    if (ci.Ready && ci.Bmp) {
        if (ci.Bmp != &bmp && Is32(*ci.Bmp))
            CopyPlain(bmp, *ci.Bmp, Bounds(source.X, source.Y, r.Width(), r.Height()), r.Left, r.Top);
    } else {
        FillPixels(bmp, r, ci.FillColor);
    }
}

bool ValidSection(const TvkSkin* skin, int index) { return skin && skin->IsValidSectionIndex(index); }

} // namespace

void PaintSectionBackground(const TvkSkin* skin, int sectionIndex, const TCacheInfo& ci, TColor customColor,
                            int hotTextureIndex, int textureIndex, TvkBitmap& bmp, TPoint offset, TRect rect,
                            int state) {
    if (!ValidSection(skin, sectionIndex) || !Is32(bmp) || rect.IsEmpty())
        return;
    const TsGeneralData& section = skin->Sections[std::size_t(sectionIndex)];
    if (section.States < 1)
        return;
    state = ClampState(state, section.States);
    const TBackground bg = ReadBackground(*skin, sectionIndex, customColor, hotTextureIndex, textureIndex, state);
    const bool parentKnown = ci.Ready || ci.FillColor != clKeyColor;
    const TPoint parentAt{ci.X + offset.X, ci.Y + offset.Y};
    if (!parentKnown || bg.Transparency == 0) {
        PaintOpaqueBackground(bmp, rect, bg, ci);
    } else if (bg.Transparency == 100) {
        PutParentBackground(bmp, rect, ci, parentAt);
    } else if (bg.HasTexture() || bg.HasGradient() || ci.Ready) {
        TvkBitmap layer = NewBitmap32(rect.Width(), rect.Height());
        PaintOpaqueBackground(layer, Rect(0, 0, rect.Width(), rect.Height()), bg, EmptyCI);
        PutParentBackground(bmp, rect, ci, parentAt);
        BlendAreas(bmp, layer, std::uint8_t(std::clamp(bg.Transparency * 255 / 100, 0, 255)),
                   TPoint{rect.Left, rect.Top}, Rect(0, 0, rect.Width(), rect.Height()));
    } else {
        FillPixels(bmp, rect, MixColors(ci.FillColor, bg.Color, bg.Transparency / 100.0));
    }
    if (state == 0) {
        const int index = textureIndex >= 0 ? textureIndex : hotTextureIndex;
        if (skin->IsValidMaskIndex(index)) {
            const TsMaskData& item = skin->Masks[std::size_t(index)];
            if (item.MaskRows >= 1 && item.FillMode == fmTiledWhole) {
                TCacheInfo moved = ci;
                moved.X += offset.X;
                moved.Y += offset.Y;
                FillMaskedTexture(bmp, rect, moved, fmTiledWhole, item);
            }
        }
    }
}

void PaintSection(const TvkSkin* skin, int sectionIndex, const TCacheInfo& ci, int hotTextureIndex,
                  int textureIndex, TvkBitmap& bmp, TPoint offset, TRect rect, int state, bool takeParent) {
    if (!Is32(bmp) || rect.IsEmpty() || !ValidSection(skin, sectionIndex) || rect.Left < 0 || rect.Top < 0 ||
        rect.Right > bmp.Width() || rect.Bottom > bmp.Height())
        return;
    const TsGeneralData& section = skin->Sections[std::size_t(sectionIndex)];
    if (section.States < 1)
        return;
    state = ClampState(state, section.States);
    PaintSectionBackground(skin, sectionIndex, ci, clKeyColor, hotTextureIndex, textureIndex, bmp, offset, rect, state);
    const TCacheInfo self = MakeCacheInfo(bmp, 0, 0);
    auto corner = [&](int index, auto place) {
        if (!skin->IsValidMaskIndex(index))
            return;
        const TsMaskData& item = skin->Masks[std::size_t(index)];
        DrawSkinGlyph(bmp, place(item), state, self, item, 1);
    };
    corner(section.ImgTopLeft, [&](const TsMaskData&) { return TPoint{rect.Left, rect.Top}; });
    corner(section.ImgTopRight, [&](const TsMaskData& m) { return TPoint{rect.Right - MaskFrameWidth(m), rect.Top}; });
    corner(section.ImgBtmLeft, [&](const TsMaskData& m) { return TPoint{rect.Left, rect.Bottom - MaskFrameHeight(m)}; });
    corner(section.ImgBtmRight, [&](const TsMaskData& m) {
        return TPoint{rect.Right - MaskFrameWidth(m), rect.Bottom - MaskFrameHeight(m)};
    });
    if (skin->IsValidMaskIndex(section.BorderItem)) {
        TCacheInfo moved = ci;
        moved.X += offset.X;
        moved.Y += offset.Y;
        DrawSkinRect(bmp, rect, moved, skin->Masks[std::size_t(section.BorderItem)], state, takeParent);
    }
}

int PaintSectionByName(TvkBitmap& bmp, std::string_view section, std::string_view fallback, TColor color,
                       const TvkSkin* skin, int state) {
    int index = SectionIndexOf(skin, section);
    if (index < 0)
        index = SectionIndexOf(skin, fallback);
    if (index < 0)
        return -1;
    TCacheInfo ci;
    ci.FillColor = color;
    PaintSection(skin, index, ci, -1, -1, bmp, TPoint{}, Rect(0, 0, bmp.Width(), bmp.Height()), state, true);
    return index;
}

void PaintDisabledLook(TvkBitmap& bmp, TsDisabledKind kind, TColor backgroundColor, TPoint point,
                       const TCacheInfo& ci) {
    if (!Is32(bmp))
        return;
    if (kind == dkGrayed) {
        Grayscale(bmp);
        return;
    }
    if (ci.Ready && ci.Bmp) {
        const int x = point.X + ci.X, y = point.Y + ci.Y;
        BlendKeyedRect(bmp, 0, 0, clKeyColor, 0.4, Bounds(x, y, bmp.Width(), bmp.Height()), *ci.Bmp);
    } else {
        BlendColorIntoRect(bmp, Rect(0, 0, bmp.Width() - 1, bmp.Height() - 1), 50,
                           ci.FillColor != clKeyColor ? ci.FillColor : backgroundColor);
    }
}

// ---------------------------------------------------------------- nine parts

void DrawNineParts(TvkBitmap& dst, const TvkBitmap& src, TRect d, TRect s, const TNinePartModes& m) {
    if (!Is32(dst) || !Is32(src) || d.IsEmpty() || s.IsEmpty())
        return;
    const int l = m.MarginLeft, t = m.MarginTop, r = m.MarginRight, b = m.MarginBottom;
    const int L = std::min(l, m.LimitLeft), T = std::min(t, m.LimitTop), R = std::min(r, m.LimitRight),
              B = std::min(b, m.LimitBottom);
    const int sw = s.Width(), sh = s.Height();
    const int cx = std::max(0, sw - l - r), cy = std::max(0, sh - t - b);
    auto copy = [&](TRect from, int x, int y) { CopyPlain(dst, src, from, x, y); };
    // Corners as L-shaped bands: full margin along the outer edge, limited inside.
    copy(Bounds(s.Left, s.Top, l, T), d.Left, d.Top);
    if (T < t) copy(Bounds(s.Left, s.Top + T, L, t - T), d.Left, d.Top + T);
    copy(Bounds(s.Left, s.Bottom - B, l, B), d.Left, d.Bottom - B);
    if (B < b) copy(Bounds(s.Left, s.Bottom - b, L, b - B), d.Left, d.Bottom - b);
    copy(Bounds(s.Right - r, s.Top, r, T), d.Right - r, d.Top);
    if (T < t) copy(Bounds(s.Right - R, s.Top + T, R, t - T), d.Right - R, d.Top + T);
    copy(Bounds(s.Right - r, s.Bottom - B, r, B), d.Right - r, d.Bottom - B);
    if (B < b) copy(Bounds(s.Right - R, s.Bottom - b, R, b - B), d.Right - R, d.Bottom - b);

    auto part = [&](int mode, TRect area, TRect slice, bool repeatable) {
        if (area.IsEmpty() || slice.Width() < 0 || slice.Height() < 0)
            return;
        if (mode == 1) {
            StretchColorOnColor(dst, area, src, slice);
        } else if (mode == 0 && repeatable) {
            Tile(area, slice.Width(), slice.Height(), [&](int x, int y, int pw, int ph) {
                copy(Bounds(slice.Left, slice.Top, pw, ph), x, y);
            });
        }
    };
    part(m.Left, Rect(d.Left, d.Top + t, d.Left + L, d.Bottom - b), Bounds(s.Left, s.Top + t, L, cy), cy > 0);
    part(m.Top, Rect(d.Left + l, d.Top, d.Right - r, d.Top + T), Bounds(s.Left + l, s.Top, cx, T), cx > 0);
    part(m.Right, Rect(d.Right - R, d.Top + t, d.Right, d.Bottom - b), Bounds(s.Right - R, s.Top + t, R, cy), cy > 0);
    part(m.Bottom, Rect(d.Left + l, d.Bottom - B, d.Right - r, d.Bottom), Bounds(s.Left + l, s.Bottom - B, cx, B), cx > 0);
    if (m.Centre)
        part(m.CentreMode, Rect(d.Left + l, d.Top + t, d.Right - r, d.Bottom - b), Bounds(s.Left + l, s.Top + t, cx, cy),
             cx > 0 && cy > 0);
}

// ---------------------------------------------------------------- glow picture

TvkBitmap MakeGlowPicture(const TsMaskData& glowItem, TSize control, TRect visible, int margin, TPoint& origin) {
    const int ml = MaskMarginLeft(glowItem), mt = MaskMarginTop(glowItem), mr = MaskMarginRight(glowItem),
              mb = MaskMarginBottom(glowItem);
    int w = control.cx + ml + mr - 2 * margin;
    int h = control.cy + mt + mb - 2 * margin;
    origin = TPoint{-ml + margin, -mt + margin};
    if (!FitsBitmap(w, h))
        return {};
    TvkBitmap picture = NewBitmap32(w, h);
    for (int y = 0; y < h; ++y)
        std::memset(picture.ScanLine(y), 0, std::size_t(w) * 4);
    DrawSkinRect(picture, Rect(0, 0, w, h), EmptyCI, glowItem, 0, false);
    if (visible == Rect(0, 0, control.cx, control.cy))
        return picture;
    // Crop to the part of the control that can be seen.
    const int leftCut = visible.Left != 0 ? ml + visible.Left - margin : 0;
    const int topCut = visible.Top != 0 ? mt + visible.Top - margin : 0;
    int rightCut = 0, bottomCut = 0;
    if (visible.Right != control.cx)
        rightCut = leftCut != 0 ? w - leftCut - visible.Width() : control.cx + mr - visible.Width() - margin;
    if (visible.Bottom != control.cy)
        bottomCut = topCut != 0 ? h - topCut - visible.Height() : control.cy + mb - visible.Height() - margin;
    const int cw = w - leftCut - rightCut, chh = h - topCut - bottomCut;
    if (cw <= 0 || chh <= 0 || leftCut < 0 || topCut < 0)
        return {};
    TvkBitmap cropped = NewBitmap32(cw, chh);
    CopyPlain(cropped, picture, Bounds(leftCut, topCut, cw, chh), 0, 0);
    origin.X += leftCut;
    origin.Y += topCut;
    return cropped;
}

} // namespace vk

namespace vk {

// ---------------------------------------------------------------- regions of nine slices

namespace {

// Copies (or blends through the mask maskRows below) a piece without key test.
void CopyPieceNoKey(TvkBitmap& dst, const TvkBitmap& src, TRect s, int x, int y, int maskRows, bool masked) {
    if (!masked) {
        CopyPlain(dst, src, s, x, y);
        return;
    }
    CopyMaskedPiece(dst, src, s, maskRows, x, y, TCacheInfo{nullptr, 0, 0, clKeyColor, true}, false);
}

// A corner copied pixel by pixel: key pixels stay and become removed runs.
void CopyCorner(TvkBitmap& dst, const TvkBitmap& src, TRect s, int x, int y, int maskRows, bool masked,
                std::vector<TRect>& removed) {
    for (int row = 0; row < s.Height(); ++row) {
        const int dy = y + row, sy = s.Top + row;
        if (dy < 0 || dy >= dst.Height() || sy < 0 || sy + (masked ? maskRows : 0) >= src.Height())
            continue;
        int runStart = -1;
        for (int col = 0; col <= s.Width(); ++col) {
            const int dx = x + col, sx = s.Left + col;
            const bool inside = col < s.Width() && dx >= 0 && dx < dst.Width() && sx >= 0 && sx < src.Width();
            const bool key = inside && src.Row32(sy)[sx] == kKeyPixel;
            if (key && runStart < 0)
                runStart = dx;
            if (!key && runStart >= 0) {
                removed.push_back(Rect(runStart, dy, dx, dy + 1));
                runStart = -1;
            }
            if (!inside || key)
                continue;
            if (masked) {
                const std::uint8_t* sp = src.ScanLine(sy) + 4 * sx;
                const std::uint8_t* m = src.ScanLine(sy + maskRows) + 4 * sx;
                std::uint8_t* d = dst.ScanLine(dy) + 4 * dx;
                for (int ch = 0; ch < 3; ++ch)
                    d[ch] = MaskedBlend(sp[ch], d[ch], m[ch]);
            } else {
                dst.Row32(dy)[dx] = src.Row32(sy)[sx];
            }
        }
    }
}

} // namespace

void DrawSkinRectRegion(TvkBitmap& bmp, std::vector<TRect>& removed, bool centre, int state, const TsMaskData& item) {
    if (bmp.Width() < 2 || bmp.Height() < 2 || !Is32(bmp) || !item.OwnerManager)
        return;
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture))
        return;
    const int W = bmp.Width(), H = bmp.Height();
    int l = item.WL, r = item.WR, t = item.WT, b = item.WB;
    ShrinkMargins(l, r, W);
    ShrinkMargins(t, b, H);
    const int count = item.FrameCount < 1 ? 1 : item.FrameCount;
    const TRect itemRect = item.FrameCount < 1 ? Rect(0, 0, picture->Width(), picture->Height()) : item.ItemRect;
    state = ClampState(state, count);
    const int K = std::max<int>(item.MaskRows, 0);
    const int w = itemRect.Width() / count, h = itemRect.Height() / (K + 1);
    const int cw = std::max(0, w - item.WL - item.WR), ch = std::max(0, h - item.WT - item.WB);
    const int x0 = itemRect.Left + state * w, top = itemRect.Top;
    const bool masked = K == 1;
    const int maskRows = itemRect.Height() / 2;
    const TvkBitmap& src = *picture;

    CopyCorner(bmp, src, Bounds(x0, top, l, t), 0, 0, maskRows, masked, removed);
    CopyCorner(bmp, src, Bounds(x0, top + h - b, l, b), 0, H - b, maskRows, masked, removed);
    auto side = [&](TRect slice, TRect area) {
        if (slice.Width() <= 0 || slice.Height() <= 0 || area.IsEmpty())
            return;
        if ((item.FillMode & dmStretch) && K != 1) {
            StretchColorOnColor(bmp, area, src, slice);
        } else {
            Tile(area, slice.Width(), slice.Height(), [&](int x, int y, int pw, int ph) {
                CopyPieceNoKey(bmp, src, Bounds(slice.Left, slice.Top, pw, ph), x, y, maskRows, masked);
            });
        }
    };
    side(Bounds(x0, top + item.WT, l, ch), Rect(0, t, l, H - b));
    side(Bounds(x0 + item.WL, top, cw, t), Rect(l, 0, W - r, t));
    side(Bounds(x0 + item.WL, top + h - b, cw, b), Rect(l, H - b, W - r, H));
    side(Bounds(x0 + w - r, top + item.WT, r, ch), Rect(W - r, t, W, H - b));
    CopyCorner(bmp, src, Bounds(x0 + w - r, top + h - b, r, b), W - r, H - b, maskRows, masked, removed);
    CopyCorner(bmp, src, Bounds(x0 + w - r, top, r, t), W - r, 0, maskRows, masked, removed);
    if (centre && (item.FillMode & dmFillCentre))
        side(Bounds(x0 + item.WL, top + item.WT, cw, ch), Rect(l, t, W - r, H - b));
}

void RestoreKeyedCorner(TvkBitmap& dst, const TvkBitmap& src, TRect rect, int corner, const TvkSkin* skin,
                        int itemIndex, TRect srcRect) {
    if (!Is32(dst) || !Is32(src) || rect.IsEmpty())
        return;
    if (itemIndex == -1) {
        ReplaceKeyedPixels(dst, rect, src, TPoint{srcRect.Left, srcRect.Top});
        return;
    }
    if (!skin || !skin->IsValidMaskIndex(itemIndex))
        return;
    const TsMaskData& item = skin->Masks[std::size_t(itemIndex)];
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture))
        return;
    const bool right = corner == ckTopRight || corner == ckBottomRight;
    const bool bottom = corner == ckBottomLeft || corner == ckBottomRight;
    const int kx = item.ItemRect.Left + (right ? MaskFrameWidth(item) - item.WR : 0);
    const int ky = item.ItemRect.Top + (bottom ? MaskFrameHeight(item) - item.WB : 0);
    for (int row = 0; row < rect.Height(); ++row) {
        const int dy = rect.Top + row, sy = srcRect.Top + row, ty = ky + row;
        if (dy < 0 || dy >= dst.Height() || sy < 0 || sy >= src.Height() || ty < 0 || ty >= picture->Height())
            continue;
        for (int col = 0; col < rect.Width(); ++col) {
            const int dx = rect.Left + col, sx = srcRect.Left + col, tx = kx + col;
            if (dx < 0 || dx >= dst.Width() || sx < 0 || sx >= src.Width() || tx < 0 || tx >= picture->Width())
                continue;
            if ((picture->Row32(ty)[tx] & 0x00FFFFFFu) == kKeyPixel)
                dst.Row32(dy)[dx] = src.Row32(sy)[sx];
        }
    }
}

void CollectCornerKeyRuns(std::vector<TRect>& runs, int width, const TsMaskData& item, bool bottom, int rowOffset) {
    const TvkBitmap* picture = ItemPicture(item);
    if (!picture || !Is32(*picture) || item.FrameCount <= 0 || width <= 0)
        return;
    const int fw = MaskFrameWidth(item), fh = MaskFrameHeight(item);
    const int band = bottom ? item.WB : item.WT;
    const int y0 = item.ItemRect.Top + (bottom ? fh - item.WB : 0);
    struct TCornerBand {
        int SrcX, Width, DstX;
    } corners[2] = {{item.ItemRect.Left, item.WL, 0}, {item.ItemRect.Left + fw - item.WR, item.WR, width - item.WR}};
    for (int row = 0; row < band; ++row) {
        const int sy = y0 + row;
        if (sy < 0 || sy >= picture->Height())
            continue;
        for (const TCornerBand& c : corners) {
            int start = -1;
            for (int col = 0; col <= c.Width; ++col) {
                const int sx = c.SrcX + col;
                const bool key = col < c.Width && sx >= 0 && sx < picture->Width() &&
                                 c.DstX + col >= 0 && c.DstX + col < width &&
                                 (picture->Row32(sy)[sx] & 0x00FFFFFFu) == kKeyPixel;
                if (key && start < 0)
                    start = c.DstX + col;
                if (!key && start >= 0) {
                    runs.push_back(Rect(start, row + rowOffset, c.DstX + col, row + rowOffset + 1));
                    start = -1;
                }
            }
        }
    }
}

void PaintSectionPart(const TvkSkin* skin, int sectionIndex, int fullWidth, int fullHeight, TvkBitmap& bmp,
                      TPoint origin, TRect partRect, int state, bool takeParent, const TCacheInfo& ci,
                      int borderIndex) {
    if (!ValidSection(skin, sectionIndex) || !Is32(bmp) || partRect.IsEmpty() || !FitsBitmap(fullWidth, fullHeight))
        return;
    // The whole is painted once, so gradients and textures run over the full size.
    TvkBitmap whole = NewBitmap32(fullWidth, fullHeight);
    TCacheInfo shifted = ci;
    shifted.X += origin.X - partRect.Left;
    shifted.Y += origin.Y - partRect.Top;
    PaintSectionBackground(skin, sectionIndex, shifted, clKeyColor, -1, -1, whole, TPoint{},
                           Rect(0, 0, fullWidth, fullHeight), state);
    if (skin->IsValidMaskIndex(borderIndex))
        DrawSkinRect(whole, Rect(0, 0, fullWidth, fullHeight), shifted, skin->Masks[std::size_t(borderIndex)], state,
                     takeParent);
    CopyPlain(bmp, whole, partRect, origin.X, origin.Y);
}

void ContouredTextOnBitmap32(const TvkSkin* skin, int sectionIndex, bool hot, bool contour, TvkBitmap& bmp,
                             std::string_view text, TRect rect, const TvkFont& font, unsigned flags) {
    const TColor noContour[4] = {-1, -1, -1, -1};
    if (!ValidSection(skin, sectionIndex)) {
        ContouredTextOnBitmap32(bmp, text, rect, font, flags, font.Color, noContour);
        return;
    }
    const TsGeneralData& s = skin->Sections[std::size_t(sectionIndex)];
    const TsFontColors& colors = hot && s.States > 1 ? s.HotFontColor : s.FontColor;
    const TColor around[4] = {colors[1], colors[2], colors[3], colors[4]};
    ContouredTextOnBitmap32(bmp, text, rect, font, flags, colors[0], contour ? around : noContour);
}

} // namespace vk
