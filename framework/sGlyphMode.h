#pragma once
// The glyph of a combo-edit control's button: the control's own image list
// when its index is valid there, else the built-in glyph list; blend, gray
// look and hint are the button's own and pass through.

#include "framework/sZudevImageList.h"

#include <string>

namespace vk {

// The button a glyph mode sets up.
class IvkGlyphButton {
public:
    virtual ~IvkGlyphButton() = default;
    virtual int Blend() const = 0;
    virtual void SetBlend(int value) = 0;
    virtual bool Grayed() const = 0;
    virtual void SetGrayed(bool value) = 0;
    virtual std::string Hint() const = 0;
    virtual void SetHint(const std::string& value) = 0;
    virtual void SetButtonWidth(int value) = 0;
    virtual void SetGlyphCount(int value) = 0;
    virtual void Redraw() = 0;
};

// The control that owns a glyph mode.
class IvkGlyphModeOwner {
public:
    virtual ~IvkGlyphModeOwner() = default;
    // Nullptr while the button is missing or the control is loading or being destroyed.
    virtual IvkGlyphButton* GlyphButton() = 0;
    // Controls that show no picture on their button (the currency edit).
    virtual bool ShowsNoGlyph() const { return false; }
};

// The built-in glyphs of the combo-edit buttons: 48 x 16, three 16 x 16
// state frames each, in the order file, folder, date, combo, calculator.
// Made on first use from the program's raw-data resources "SF", "SR", "SD",
// "SE", "SC"; a missing resource leaves its place empty.
TsZudevImageList& DefaultGlyphList();

class TsGlyphMode : public TPersistent {
    VK_CLASS(TsGlyphMode, TPersistent)
public:
    explicit TsGlyphMode(IvkGlyphModeOwner& owner) : owner_(owner) {}
    void Assign(const TPersistent* source) override;

    int Blend() const;
    void SetBlend(int value);
    bool Grayed() const;
    void SetGrayed(bool value);
    std::string Hint() const;
    void SetHint(const std::string& value);

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int ImageIndexHot() const { return imageIndexHot_; }
    void SetImageIndexHot(int value);
    int ImageIndexPressed() const { return imageIndexPressed_; }
    void SetImageIndexPressed(int value);

    // True when the control's own Images hold ImageIndex.
    bool UsesOwnImages() const;
    // The list the glyph comes from.
    TCustomImageList& ListInUse() const;
    // Frames side by side in one picture of the list in use: its width over
    // its height when that divides evenly, else 1.
    int Count() const;
    // One frame's width (0 for controls that show no glyph) and height.
    int Width() const;
    int Height() const;

    // The button takes the glyph's width + 2 and its frame count, and is redrawn.
    void Invalidate();
    // The owner passes on its notifications: a freed image list is let go.
    void Notification(TComponent* component, TOperation operation);

private:
    IvkGlyphModeOwner& owner_;
    TCustomImageList* images_ = nullptr;
    int imageIndex_ = -1;
    int imageIndexHot_ = -1;
    int imageIndexPressed_ = -1;
};

} // namespace vk
