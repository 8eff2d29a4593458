/*
 * Holds hint template data. Each TvkHintImage owns a 32-bit picture and two TvkBordersSizes, the
 * nine-part cut and the text inset, which refer back to the image for its size and notify it
 * through Changed. SetImage normalizes the picture and presets both to the middle; Set clips one
 * side against the image and its opposite, while SetAll stores values unclipped and silently. A
 * template bundles four images picked by the hint's direction, the collection finds templates by
 * case-insensitive name, and BuiltInHintTemplate builds one once from a program resource.
 */
#include "hints/vkHintTemplates.h"

#include "framework/vkPngGraphic.h"
#include "vcl/vclStreams.h"

#include <algorithm>
#include <cctype>

namespace vk {

// ---------------------------------------------------------------- borders

int TvkBordersSizes::Get(int index) const {
    // Out-of-range indices and stored negative values both read as 0, so callers never see a
    // negative side.
    if (index < 0 || index > 3)
        return 0;
    return std::max(0, values_[std::size_t(index)]);
}

void TvkBordersSizes::Set(int index, int value) {
    if (index < 0 || index > 3)
        return;
    // Top and Bottom share the height, Left and Right the width.
    const bool vertical = index == bsTop || index == bsBottom;
    const int extent = vertical ? owner_.ImageHeight() : owner_.ImageWidth();
    // index ^ 2 pairs Top with Bottom and Left with Right.
    const int opposite = index ^ 2;
    int& side = values_[std::size_t(index)];
    int& other = values_[std::size_t(opposite)];
    // Example: width 20, Left set to 30 is cut to 19, then Right to at most 20-19-1 = 0. On an
    // empty image both sides drop below 0 and read back as 0.
    side = std::min(value, extent - 1);
    other = std::min(other, extent - std::max(side, 0) - 1);
    owner_.Changed();
}

// Arguments follow the index order; no clipping and no Changed, so callers notify themselves.
void TvkBordersSizes::SetAll(int top, int left, int bottom, int right) { values_ = {top, left, bottom, right}; }

// ---------------------------------------------------------------- image

TvkHintImage::TvkHintImage() = default;

void TvkHintImage::SetImage(TvkBitmap picture) {
    // Other formats are read as 3 bytes per pixel, byte 2 going to bits 16-23, and given full
    // alpha.
    if (!picture.Empty() && picture.PixelFormat() != TPixelFormat::pf32bit) {
        TvkBitmap wide(picture.Width(), picture.Height(), TPixelFormat::pf32bit);
        for (int y = 0; y < picture.Height(); ++y) {
            const std::uint8_t* from = picture.ScanLine(y);
            std::uint32_t* to = wide.Row32(y);
            for (int x = 0; x < picture.Width(); ++x, from += 3)
                to[x] = 0xFF000000u | std::uint32_t(from[2]) << 16 | std::uint32_t(from[1]) << 8 | from[0];
        }
        picture = std::move(wide);
    }
    // Fully transparent pixels carry no colour: nothing bleeds from them when
    // an edge is stretched.
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint32_t* row = picture.Row32(y);
        for (int x = 0; x < picture.Width(); ++x)
            if ((row[x] >> 24) == 0)
                row[x] = 0;
    }
    image_ = std::move(picture);
    // Example: a 31x20 image gets Left and Right 15, Top and Bottom 9, which stay inside the image
    // as Set would require.
    const int w = (ImageWidth() - 1) / 2, h = (ImageHeight() - 1) / 2;
    borders_.SetAll(h, w, h, w);
    margins_.SetAll(h, w, h, w);
    // One notification after both presets, since SetAll does not notify.
    Changed();
}

void TvkHintImage::LoadImageFromStream(TStream& stream) {
    TPNGGraphic png;
    png.LoadFromStream(stream);
    SetImage(png.AlphaPicture());
}

void TvkHintImage::ClearImage() {
    image_ = TvkBitmap();
    borders_.SetAll(0, 0, 0, 0);
    margins_.SetAll(0, 0, 0, 0);
    Changed();
}

void TvkHintImage::Changed() {
    // The editor's handler may set sides again; one notification at a time.
    if (notifying_ || !OnChange)
        return;
    notifying_ = true;
    // notifying_ is reset on both paths so a throwing handler does not silence later changes.
    try {
        OnChange();
    } catch (...) {
        notifying_ = false;
        throw;
    }
    notifying_ = false;
}

void TvkHintImage::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TvkHintImage*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this)
        return;
    image_ = other->image_.Empty() ? TvkBitmap() : other->image_.Clone();
    borders_.Assign(other->borders_);
    margins_.Assign(other->margins_);
    BorderDrawModes = other->BorderDrawModes;
    // OnChange is not copied; this image's own listener hears the change.
    Changed();
}

// ---------------------------------------------------------------- template

TvkHintTemplate::TvkHintTemplate(TCollection* collection) : TCollectionItem(collection) {}

const TvkHintImage& TvkHintTemplate::ImageFor(int direction) const {
    const TvkHintImage* corner = direction == 1   ? &Img_LeftBottom
                                 : direction == 2 ? &Img_RightTop
                                 : direction == 3 ? &Img_RightBottom
                                                  : &ImageDefault;
    // Directions outside 1 to 3 use ImageDefault.
    return corner->Empty() ? ImageDefault : *corner;
}

void TvkHintTemplate::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TvkHintTemplate*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    name_ = other->name_;
    // Each image's Assign fires that image's own Changed.
    font_.Assign(&other->font_);
    ImageDefault.Assign(&other->ImageDefault);
    Img_LeftBottom.Assign(&other->Img_LeftBottom);
    Img_RightBottom.Assign(&other->Img_RightBottom);
    Img_RightTop.Assign(&other->Img_RightTop);
}

TvkHintTemplates::TvkHintTemplates(TPersistent* owner) : TCollection(ItemClass<TvkHintTemplate>(), owner) {}

int TvkHintTemplates::IndexOfName(const std::string& name) const {
    auto same = [](const std::string& a, const std::string& b) {
        // tolower gets unsigned char values, so bytes above 127 are not passed as negatives; with
        // duplicate names the first match wins.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
                   return std::tolower(x) == std::tolower(y);
               });
    };
    for (int i = 0; i < Count(); ++i)
        if (same(Items(i)->Name(), name))
            return i;
    return -1;
}

const TvkHintTemplate& BuiltInHintTemplate() {
    // The static is made once on first call; the template belongs to no collection.
    static const std::unique_ptr<TvkHintTemplate> builtIn = [] {
        auto made = std::make_unique<TvkHintTemplate>(nullptr);
        made->SetName("Built-in");
        // The program carries the picture; without it the hint shows its text alone.
        try {
            // Any std::exception while opening or decoding returns the template with an empty
            // ImageDefault, which PaintHintTemplate answers with zero margins and no picture.
            TResourceStream stream(GetModuleHandleW(nullptr), "VKHINT");
            made->ImageDefault.LoadImageFromStream(stream);
        } catch (const std::exception&) {
            return made;
        }
        // Set after loading because SetImage presets the cut to the middle; SetAll applies these
        // values unclipped.
        made->ImageDefault.BordersWidths().SetAll(7, 7, 15, 15);
        made->ImageDefault.ClientMargins().SetAll(7, 11, 14, 15);
        // Default-constructed modes stretch every edge and the centre.
        made->ImageDefault.BorderDrawModes = TvkBorderDrawModes{};
        return made;
    }();
    return *builtIn;
}

} // namespace vk
