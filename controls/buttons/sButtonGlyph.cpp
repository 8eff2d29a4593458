#include "controls/buttons/sButtonGlyph.h"

#include "paint/vkZudevDraw.h"
#include "vcl/vclImageList.h"

#include <algorithm>

namespace vk {
namespace {

bool AnyOpaque(const TvkBitmap& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* row = picture.Row32(y);
        for (int x = 0; x < picture.Width(); ++x)
            if ((row[x] >> 24) == 255)
                return true;
    }
    return false;
}

bool HasGlyph(const TsGlyphSource& s) { return s.Glyph && !s.Glyph->Empty(); }

bool HasImage(const TsGlyphSource& s) {
    return s.Images && s.ImageIndex >= 0 && s.ImageIndex < s.Images->Count();
}

// Blend and gray for the look: a disabled picture counts as at least half
// see-through when it blends, and is gray when it grays; in the normal state
// the button's own Blend and Grayed apply.
TZudevDrawOptions OptionsOf(const TsGlyphLook& look) {
    TZudevDrawOptions options;
    options.Reflection = look.Reflected;
    if (!look.Enabled) {
        if (look.DisabledKind & dgBlended)
            options.BlendPercent = std::max(50, look.Blend);
        options.Grayed = (look.DisabledKind & dgGrayed) != 0;
    } else if (look.State == 0) {
        options.BlendPercent = std::clamp(look.Blend, 0, 100);
        options.Grayed = look.Grayed;
    }
    return options;
}

} // namespace

TSize ButtonGlyphSize(const TsGlyphSource& s) {
    if (HasGlyph(s)) {
        const int frames = std::max(1, s.NumGlyphs);
        return TSize{s.Glyph->Width() / frames, s.Glyph->Height()};
    }
    if (HasImage(s))
        return TSize{s.Images->Width(), s.Images->Height()};
    return TSize{0, 0};
}

void PaintButtonGlyph(TvkBitmap& target, TPoint at, const TsGlyphSource& s, const TsGlyphLook& look) {
    if (HasGlyph(s)) {
        const TvkBitmap& glyph = s.Glyph->Image();
        const int frames = std::max(1, s.NumGlyphs);
        const TSize size = ButtonGlyphSize(s);
        // A 32-bit glyph without a single opaque pixel carries no real alpha:
        // it is drawn the classic way, with its transparent colour.
        const bool alpha = glyph.PixelFormat() == TPixelFormat::pf32bit && AnyOpaque(glyph);
        if (alpha) {
            const int frame = std::min(look.State, frames - 1);
            ZudevDraw(Bounds(at.X, at.Y, size.cx, size.cy), Bounds(frame * size.cx, 0, size.cx, size.cy), target, glyph,
                      OptionsOf(look));
            return;
        }
        TButtonGlyphLook classic;
        classic.Frames = frames;
        classic.State = look.State;
        classic.Down = look.Down;
        classic.Enabled = look.Enabled;
        classic.Blend = look.Enabled && look.State == 0 ? look.Blend : 0;
        classic.DisabledKind = look.DisabledKind;
        DrawButtonGlyph(glyph, target, Bounds(at.X, at.Y, size.cx, size.cy), classic);
        return;
    }
    if (!HasImage(s))
        return;
    TBitmap picture;
    if (!s.Images->GetBitmap(s.ImageIndex, picture) || picture.Empty())
        return;
    const TRect whole = Rect(0, 0, picture.Width(), picture.Height());
    ZudevDraw(Bounds(at.X, at.Y, picture.Width(), picture.Height()), whole, target, picture.Image(), OptionsOf(look));
}

} // namespace vk
