#pragma once
// The title bar's parts: the system buttons' records, the user title
// buttons, the title icon, the added title text, and the rules that say
// which system buttons a form shows and which of them work.

#include "paint/vkTypes.h"
#include "vcl/vclBitmap.h"
#include "vcl/vclClasses.h"
#include "vcl/vclControl.h"
#include "vcl/vclForm.h"
#include "vcl/vclGraphics.h"

#include <functional>
#include <memory>
#include <string>

namespace vk {

class TvkSkin;

// Hit codes of the title buttons beyond the platform's own.
enum : int {
    htMDIClose = 101, htMDIRestore = 102, htMDIMinimize = 103,
    htUserButton = 1000 // + the button's index
};

// One system button of the title: its state, image and place in the cache.
struct TitleBarButton {
    int State = -1;      // 0 normal, 1 hot, 2 pressed; -1 no image
    int ImageIndex = -1; // image item of the skin
    TRect Rect;          // in the cached image
    bool HaveAlignment = false;
    int HitCode = 0;
};

// Which system buttons and system-menu items a form shows and enables.
struct TvkTitleRules {
    bool VisibleClose = false, VisibleMax = false, VisibleMin = false, VisibleHelp = false;
    bool EnabledMax = false, EnabledMin = false, EnabledRestore = false;
    bool RestoreItemVisible = false, SizeItemVisible = false, MoveItemEnabled = false, SizeItemEnabled = false;
};

struct TvkTitleFacts {
    bool HasSysMenu = true;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons BorderIcons = biSystemMenu | biMinimize | biMaximize;
    bool MDIChild = false;
    bool Minimized = false;
    bool Maximized = false;
};

TvkTitleRules TitleRulesOf(const TvkTitleFacts& facts);

class TsTitleButton : public TCollectionItem {
    VK_CLASS(TsTitleButton, TCollectionItem)
public:
    explicit TsTitleButton(TCollection* collection);
    void Assign(const TPersistent* source) override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    TBitmap& Glyph() { return glyph_; }
    const TBitmap& Glyph() const { return glyph_; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    // The display name; the class name when none was given.
    std::string Name() const { return name_.empty() ? std::string(ClassName()) : name_; }
    void SetName(const std::string& name) { name_ = name; }
    bool UseSkinData() const { return useSkinData_; }
    void SetUseSkinData(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int Index() const;

    TMouseEvent OnMouseDown, OnMouseUp;
    // State and place, kept by the provider (HitCode 1000 + index).
    TitleBarButton Bar;

private:
    void Changed();
    bool enabled_ = true, useSkinData_ = true, visible_ = true;
    TBitmap glyph_;
    std::string hint_, name_;
};

class TsTitleButtons : public TOwnedCollection {
    VK_CLASS(TsTitleButtons, TOwnedCollection)
public:
    explicit TsTitleButtons(TPersistent* owner);
    TsTitleButton* Add() { return static_cast<TsTitleButton*>(TCollection::Add()); }
    TsTitleButton* Button(int index) const { return static_cast<TsTitleButton*>(Items(index)); }
    // Told when a button's look or visibility changed.
    std::function<void()> OnChanged;

protected:
    void Update(TCollectionItem* item) override;
};

class TsTitleIcon : public TPersistent {
    VK_CLASS(TsTitleIcon, TPersistent)
public:
    TBitmap Glyph;
    int Width = 0, Height = 0; // 0: sized from the caption height
};

class TvkAddedTitle : public TPersistent {
    VK_CLASS(TvkAddedTitle, TPersistent)
public:
    TvkAddedTitle() { Font.SetColor(clNone); }
    TFont Font;
    std::string Text;
    bool ShowMainCaption = true;
};

// The system buttons' images for a form, looked up again on every skin
// change: minimize, maximize, close, help.
struct TvkTitleImages {
    int Min = -1, Max = -1, Close = -1, Help = -1, Restore = -1, UserButton = -1;
    bool Aligned = false; // the large buttons follow the skin's vertical alignment rule
    bool Large = false;
};
TvkTitleImages LookUpTitleImages(const TvkSkin& skin, TFormBorderStyle style, const TvkTitleRules& rules);

} // namespace vk
