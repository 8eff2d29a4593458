/*
 * Keeps a combo-edit button in step with its glyph. Each index or list setter stores a changed
 * value and calls Invalidate, which resizes and redraws the button from the list in use. Blend,
 * gray look and hint live only on the owner's button and are read and written through it. The
 * built-in list is made once and stands in whenever the control's own list lacks ImageIndex.
 */
#include "framework/sGlyphMode.h"

#include "paint/vkPicture.h"

#include <memory>

namespace vk {

TsZudevImageList& DefaultGlyphList() {
    // A function-local static is built on the first call and lives to the end of the program, so
    // every returned reference points into the same list.
    static const std::unique_ptr<TsZudevImageList> list = [] {
        auto glyphs = std::make_unique<TsZudevImageList>(nullptr, 48, 16);
        const HINSTANCE program = GetModuleHandleW(nullptr);
        for (const char* name : {"SF", "SR", "SD", "SE", "SC"}) {
            try {
                // Names are added in loop order, so a glyph's index is its place in this list of
                // names.
                glyphs->AddPngResource(program, name);
            } catch (const EInvalidGraphic&) {
                // An empty glyph keeps the numbering of the ones after it.
                glyphs->AddImageData(TsImageFormat::ifPNG, WritePng(TvkBitmap(48, 16, TPixelFormat::pf32bit)));
            }
        }
        return glyphs;
    }();
    return *list;
}

void TsGlyphMode::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TsGlyphMode*>(source)) {
        // Assigning a mode to itself would change nothing and is left before any redraw.
        if (other == this)
            return;
        // Fields are copied directly so the button is redrawn once, by the Invalidate below, not
        // once per setter; blend, gray look and hint are dropped when either control has no
        // button.
        images_ = other->images_;
        imageIndex_ = other->imageIndex_;
        imageIndexHot_ = other->imageIndexHot_;
        imageIndexPressed_ = other->imageIndexPressed_;
        SetBlend(other->Blend());
        SetGrayed(other->Grayed());
        SetHint(other->Hint());
        Invalidate();
        return;
    }
    TPersistent::Assign(source);
}

int TsGlyphMode::Blend() const {
    IvkGlyphButton* button = owner_.GlyphButton();
    return button ? button->Blend() : 0;
}

void TsGlyphMode::SetBlend(int value) {
    if (IvkGlyphButton* button = owner_.GlyphButton())
        button->SetBlend(value);
}

bool TsGlyphMode::Grayed() const {
    IvkGlyphButton* button = owner_.GlyphButton();
    return button && button->Grayed();
}

void TsGlyphMode::SetGrayed(bool value) {
    if (IvkGlyphButton* button = owner_.GlyphButton())
        button->SetGrayed(value);
}

std::string TsGlyphMode::Hint() const {
    IvkGlyphButton* button = owner_.GlyphButton();
    return button ? button->Hint() : std::string();
}

void TsGlyphMode::SetHint(const std::string& value) {
    if (IvkGlyphButton* button = owner_.GlyphButton())
        button->SetHint(value);
}

void TsGlyphMode::SetImages(TCustomImageList* value) {
    if (value == images_)
        return;
    images_ = value;
    Invalidate();
}

void TsGlyphMode::SetImageIndex(int value) {
    if (value == imageIndex_)
        return;
    imageIndex_ = value;
    Invalidate();
}

void TsGlyphMode::SetImageIndexHot(int value) {
    if (value == imageIndexHot_)
        return;
    imageIndexHot_ = value;
    Invalidate();
}

void TsGlyphMode::SetImageIndexPressed(int value) {
    if (value == imageIndexPressed_)
        return;
    imageIndexPressed_ = value;
    Invalidate();
}

bool TsGlyphMode::UsesOwnImages() const {
    return images_ && imageIndex_ >= 0 && imageIndex_ < images_->Count();
}

TCustomImageList& TsGlyphMode::ListInUse() const {
    return UsesOwnImages() ? *images_ : static_cast<TCustomImageList&>(DefaultGlyphList());
}

int TsGlyphMode::Count() const {
    const TCustomImageList& list = ListInUse();
    // Example: the built-in 48 x 16 list gives 48 / 16 = 3 frames; a 40 x 16 list does not divide
    // evenly and counts as one frame, as does a list of height 0, whose test also keeps the
    // division from running.
    return list.Height() > 0 && list.Width() % list.Height() == 0 ? list.Width() / list.Height() : 1;
}

int TsGlyphMode::Width() const { return owner_.ShowsNoGlyph() ? 0 : ListInUse().Width() / Count(); }

int TsGlyphMode::Height() const { return ListInUse().Height(); }

void TsGlyphMode::Invalidate() {
    IvkGlyphButton* button = owner_.GlyphButton();
    if (!button)
        return;
    // With the built-in list the button becomes 16 + 2 = 18 wide; a control that shows no glyph
    // gets 2.
    button->SetButtonWidth(Width() + 2);
    button->SetGlyphCount(Count());
    button->Redraw();
}

void TsGlyphMode::Notification(TComponent* component, TOperation operation) {
    // Forgetting the freed list makes ListInUse fall back to the built-in glyphs, and Invalidate
    // resizes the button for them.
    if (operation == TOperation::opRemove && component == images_) {
        images_ = nullptr;
        Invalidate();
    }
}

} // namespace vk
