#pragma once
// The status bar: a superclass of the system status window, docked at the
// bottom. Panels split it from the left (the last one takes the rest); a
// simple panel shows one text over the whole bar; owner-drawn panels paint
// through OnDrawPanel.

#include "vcl/vclClasses.h"
#include "vcl/vclLabel.h"
#include "vcl/vclWinControl.h"

#include <memory>
#include <vector>

namespace vk {

enum class TStatusPanelStyle { psText, psOwnerDraw };
enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusBar;

// A panel of a status bar: an item of the bar's Panels collection, so its
// Index, moves and removal come from the collection.
class TStatusPanel : public TCollectionItem {
    VK_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}
    TStatusBar* StatusBar() const;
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
    std::string DisplayName() const override { return text_.empty() ? ClassName() : text_; }

private:
    std::string text_;
    int width_ = 50;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TStatusPanelStyle style_ = TStatusPanelStyle::psText;
    TStatusPanelBevel bevel_ = TStatusPanelBevel::pbLowered;
};

// The panels of a status bar; a change reaches the bar's window.
class TStatusPanels : public TOwnedCollection {
    VK_CLASS(TStatusPanels, TOwnedCollection)
public:
    explicit TStatusPanels(TStatusBar* bar);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Insert(int index) { return static_cast<TStatusPanel*>(TCollection::Insert(index)); }
    TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TStatusBar* bar_;
};

class TStatusBar : public TWinControl {
    VK_CLASS(TStatusBar, TWinControl)
public:
    explicit TStatusBar(TComponent* owner);
    void Dispatch(TMessage& message) override;

    int PanelCount() const { return panels_.Count(); }
    TStatusPanels& Panels() { return panels_; }
    TStatusPanel& Panels(int index) { return *panels_.Items(index); }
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
    friend class TStatusPanels;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void UpdatePanels();
    void UpdatePanel(int index);

private:
    TStatusPanels panels_{this};
    bool simplePanel_ = false;
    std::string simpleText_;
    bool sizeGrip_ = true;
    TControlCanvas canvas_;
};

} // namespace vk
