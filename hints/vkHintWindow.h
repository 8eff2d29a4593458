#pragma once
// The alpha-blended hint window: a layered pop-up whose whole picture is
// rendered once per hint and handed to the platform with per-pixel alpha.
// TvkCustomHintWindow measures, places, fades in and draws from skin data;
// TvkPngHintWindow adds the nine-part template pictures. Both take their
// settings from the hint manager that is installed (TsDuridOzire::Current).

#include "paint/vkBitmap.h"
#include "vcl/vclBitmap.h"
#include "vcl/vclHintWindow.h"

#include <windows.h>

#include <string>

namespace vk {

class TsDuridOzire;
class TvkHintImage;
struct TvkHintShape;

// The platform offers layered windows with per-pixel alpha.
bool LayeredHintsAvailable();

class TvkCustomHintWindow : public THintWindow {
    VK_CLASS(TvkCustomHintWindow, THintWindow)
public:
    explicit TvkCustomHintWindow(TComponent* owner);
    ~TvkCustomHintWindow() override;

    TRect CalcHintRect(int maxWidth, const std::string& hint) override;
    void ActivateHint(const TRect& rect, const std::string& hint) override;
    void WndProc(TMessage& message) override;

    // The hint's picture with straight alpha, as last rendered.
    const TvkBitmap& Content() { return content_.Image(); }
    // The way the last hint opened (0 below-right ... 3 above-left).
    int Direction() const { return direction_; }
    // True while the hint is drawn from the skin's section.
    bool FromSkin() const { return skinSection_ >= 0; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override {}

    // The template's size for a content size (templates: margins added, at
    // least the picture); the base draws no template and adds nothing.
    virtual TSize TemplateSize(TSize content, int direction);
    // The picture of the chosen template into content_, the text rectangle
    // answered; the base leaves the bitmap clear.
    virtual TRect PaintTemplate(TvkBitmap& target);
    // The template picture in use, or nullptr.
    virtual const TvkHintImage* TemplateImage() const { return nullptr; }
    // The font the hint's text is written in.
    TFont& TextFont() { return font_; }

    TsDuridOzire* Manager() const;
    int direction_ = 0;

private:
    void ChooseLook();
    TSize ContentSize(const std::string& hint, int maxWidth);
    TSize SizeFor(TSize content);
    void Render(TSize size);
    void PaintFromSkin(TSize size);
    void DrawContent(TRect rect, bool skinText);
    void UpdateLayered(BYTE opacity);
    void SetShadow(bool on);
    void SetRegion(const TvkHintShape& shape);
    void RebuildRegion();

    TBitmap content_;
    TBitmap measure_;
    TvkBitmap layered_;
    TFont font_;
    TFont screenFont_;
    bool screenFontRead_ = false;
    bool hasRegion_ = false;
    bool rebuildingRegion_ = false;
    unsigned readingOrder_ = 0; // DT_RTLREADING when the hint's control reads right to left
    int shadow_ = -1; // the class's drop shadow as last set; -1 not known
    int skinSection_ = -1;
    std::string caption_;
    TSize contentSize_{};
};

class TvkPngHintWindow : public TvkCustomHintWindow {
    VK_CLASS(TvkPngHintWindow, TvkCustomHintWindow)
public:
    using TvkCustomHintWindow::TvkCustomHintWindow;

protected:
    TSize TemplateSize(TSize content, int direction) override;
    TRect PaintTemplate(TvkBitmap& target) override;
    const TvkHintImage* TemplateImage() const override { return image_; }

private:
    const TvkHintImage* image_ = nullptr;
};

} // namespace vk
