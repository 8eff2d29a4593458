#pragma once
// The status bar: a superclass of the system status window, docked at the
// bottom. Panels split it from the left (the last one takes the rest); a
// simple panel shows one text over the whole bar; owner-drawn panels paint
// through OnDrawPanel.

#include "vcl/vclLabel.h"
#include "vcl/vclWinControl.h"

#include <memory>
#include <vector>

namespace vk {

enum class TStatusPanelStyle { psText, psOwnerDraw };
enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusBar;

class TStatusPanel {
public:
    explicit TStatusPanel(TStatusBar& bar) : bar_(bar) {}
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int Width() const { return width_; }
    void SetWidth(int value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TStatusPanelStyle Style() const { return style_; }
    void SetStyle(TStatusPanelStyle value);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel value);
    int Index() const;

private:
    TStatusBar& bar_;
    std::string text_;
    int width_ = 50;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TStatusPanelStyle style_ = TStatusPanelStyle::psText;
    TStatusPanelBevel bevel_ = TStatusPanelBevel::pbLowered;
};

class TStatusBar : public TWinControl {
    VK_CLASS(TStatusBar, TWinControl)
public:
    explicit TStatusBar(TComponent* owner);
    void Dispatch(TMessage& message) override;

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    TStatusPanel& Panels(int index) { return *panels_.at(std::size_t(index)); }
    TStatusPanel& AddPanel();
    void DeletePanel(int index);
    void ClearPanels();
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& text);
    bool SizeGrip() const { return sizeGrip_; }
    // Whether the window has the grip: SizeGrip on a sizeable form it sits on directly.
    bool ShowsSizeGrip() const;
    void SetSizeGrip(bool value);
    // The rectangle of a panel in client coordinates.
    TRect PanelRect(int index);

    TControlCanvas& Canvas() { return canvas_; }
    std::function<void(TStatusBar*, TStatusPanel&, const TRect&)> OnDrawPanel;

protected:
    friend class TStatusPanel;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void UpdatePanels();
    void UpdatePanel(int index);

private:
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
    bool simplePanel_ = false;
    std::string simpleText_;
    bool sizeGrip_ = true;
    TControlCanvas canvas_;
};

} // namespace vk
