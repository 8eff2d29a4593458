#pragma once
// The library's PNG picture: a bitmap picture that keeps a PNG's alpha,
// draws it blended over what is already on the canvas (with an optional
// mirrored reflection below it), and makes icons of it. Registered with the
// picture formats for the extension "png".

#include "paint/vkPngCheck.h"
#include "vcl/vclBitmap.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace vk {

struct TIconDeleter {
    void operator()(HICON icon) const {
        if (icon)
            DestroyIcon(icon);
    }
};
// Owns one icon handle.
using TIconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDeleter>;

// An icon with alpha made from a 32-bit picture with straight alpha.
TIconHandle CreateAlphaIcon(const TvkBitmap& picture);
// An icon for displays without alpha icons: the picture blended over a solid
// colour, its fully transparent pixels masked out.
TIconHandle CreateIconOnColor(const TvkBitmap& picture, TColor background);

enum class TProgressStage { psStarting, psRunning, psEnding };
using TProgressEvent =
    std::function<void(TObject* sender, TProgressStage stage, int percentDone, const std::string& message)>;

// The message a PNG load error is reported with.
std::string PngLoadMessage(const TPngCheck& check);

class TPNGGraphic : public TBitmap {
    VK_CLASS(TPNGGraphic, TBitmap)
public:
    // A PNG file, checked whole before it is decoded; EInvalidGraphic with
    // one of the PNG load messages when it is no valid picture (the graphic
    // keeps what it had).
    void LoadFromStream(TStream& stream) override;
    // A PNG file of the picture, with alpha when it has it.
    void SaveToStream(TStream& stream) override;
    void Assign(const TPersistent* source) override;

    // Pictures with alpha are blended over the canvas; the others are drawn
    // as plain bitmaps.
    void Draw(TCanvas& canvas, const TRect& rect) override;

    bool HasAlpha() const { return hasAlpha_; }
    // The picture as 32 bits with straight alpha (opaque pictures get alpha 255).
    TvkBitmap AlphaPicture() const;
    // Drawing adds the picture mirrored below it, half its height.
    std::uint8_t Reflected() const { return reflected_; }
    void SetReflected(std::uint8_t value);

    TIconHandle MakeIcon() const;
    TIconHandle MakeIconOnColor(TColor background) const;

    TProgressEvent OnProgress;

private:
    void Progress(TProgressStage stage, int percent, const std::string& message);

    bool hasAlpha_ = false;
    std::uint8_t reflected_ = 0;
};

// Makes "png" files load as TPNGGraphic ("Portable network graphics
// (Vesperkit)"); the skinned layers call it when they start, any number of times.
void RegisterPngGraphic();

// Blends a 32-bit picture with straight alpha onto rect of the canvas: the
// canvas area is read back, the picture drawn into it and the result put
// back. A rect of another size than the picture stretches its colour
// whole-pixel-wise and its alpha smoothly. With reflection the area below
// (half the rect's height) receives the mirrored picture.
void DrawAlphaPicture(TCanvas& canvas, const TRect& rect, const TvkBitmap& picture, bool reflection);

} // namespace vk
