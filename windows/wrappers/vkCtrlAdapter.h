#pragma once
// The child-control adapter of a form provider: it finds the form's
// standard controls whose classes the manager lists as foreign, gives each
// its wrapper (by the first list naming its class), and speed buttons a
// handler of their own. The provider re-scans when children come and go.

#include "framework/sCommonData.h"
#include "framework/vkSkinnedControl.h"
#include "windows/wrappers/vkMainWnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk {

class TCustomLabel;

class RoZiroVudediz;
class TSpeedButton;
class TvkCtrlAdapter;

// Asked before a control is skinned: set canBeAdded false to leave it as it
// is; a section set here is the one its wrapper takes.
using TvkAddItemEvent = std::function<void(TComponent* item, bool& canBeAdded, std::string& skinSection)>;

// A speed button of the component layer painted from "SPEEDBUTTON" (or
// "SPEEDBUTTON_SMALL" when flat) through the shared handling of skinned
// controls; it has no window of its own.
class TvkSpeedButtonHandler : private IvkSkinnedPainter {
public:
    TvkSpeedButtonHandler(TSpeedButton* button, TsCommonData& data);
    ~TvkSpeedButtonHandler() override;

private:
    void Proc(TMessage& message);
    int SkinState() const override;
    void PaintBackground(TvkBitmap& cache, int state) override;
    void PaintContent(TvkBitmap& cache, int state) override;

    TSpeedButton* button_;
    TsCommonData& data_;
    std::unique_ptr<TvkWindowHook> hook_;
};

class TvkAdapterItem : public TPersistent {
    VK_CLASS(TvkAdapterItem, TPersistent)
public:
    TvkAdapterItem(TvkCtrlAdapter* adapter, TWinControl* control);
    ~TvkAdapterItem() override;
    // The wrapper made by the first foreign-class list naming the control.
    virtual void Hook();

    TWinControl* const Control;
    std::unique_ptr<TsCommonData> SkinData;
    TvkWrapperPtr Wrapper;
    TvkCtrlAdapter* const Adapter;

private:
    // The control's own colours, whichever wrapper it has now.
    TColor color_ = clWindow, fontColor_ = clWindowText;
};

class TvkGraphItem : public TPersistent {
    VK_CLASS(TvkGraphItem, TPersistent)
public:
    TvkGraphItem(TvkCtrlAdapter* adapter, TSpeedButton* control);
    ~TvkGraphItem() override;
    virtual void Hook();

    TSpeedButton* const Control;
    std::unique_ptr<TsCommonData> SkinData;
    std::unique_ptr<TvkSpeedButtonHandler> Handler;
    TvkCtrlAdapter* const Adapter;
};

// A component only to hear of its controls' end.
class TvkCtrlAdapter : public TComponent {
    VK_CLASS(TvkCtrlAdapter, TComponent)
public:
    // form: the container scanned first; manager: the serving manager as
    // the provider sees it now; onSkinItem: the provider's event (may be empty).
    TvkCtrlAdapter(TWinControl* form, std::function<RoZiroVudediz*()> manager, const TvkAddItemEvent* onSkinItem);
    ~TvkCtrlAdapter() override;

    virtual bool IsSupported(TControl* control);
    // Every supported control owned by or placed on container, recursively.
    void Scan(TWinControl* container);
    void AddNewItem(TControl* control, const std::string& defaultSection = {});
    void AddItem(TControl* control, const std::string& section);
    void AddGraphItem(TSpeedButton* button);
    // The item at index gone; the last item takes its place.
    void RemoveItem(int index);
    // Items whose wrappers have given up their windows are dropped.
    void Clean();
    // All items freed (their windows given back at once, without repaint).
    void Clear();
    // A message to the windows of all items.
    void Broadcast(TMessage& message);

    int Count() const { return int(items_.size()); }
    TvkAdapterItem* Items(int index) const { return items_.at(std::size_t(index)).get(); }
    int GraphCount() const { return int(graphItems_.size()); }
    TvkGraphItem* GraphItems(int index) const { return graphItems_.at(std::size_t(index)).get(); }
    // The item of control, or null.
    TvkAdapterItem* ItemOf(const TControl* control) const;
    RoZiroVudediz* Manager() const { return manager_ ? manager_() : nullptr; }
    // OnSkinItem's answer for component; section in and out.
    bool AskProvider(TComponent* component, std::string& section) const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ScanChildren(TWinControl* container);
    void Consider(TControl* control);
    // A label's own look, given back when the adapter goes (the skin was removed).
    struct TLabelLook {
        TCustomLabel* Label;
        TColor FontColor;
        bool Transparent;
    };
    void RememberLabel(TCustomLabel* label);
    void GiveLabelsTheirLookBack();

    TWinControl* form_;
    std::function<RoZiroVudediz*()> manager_;
    const TvkAddItemEvent* onSkinItem_;
    std::vector<std::unique_ptr<TvkAdapterItem>> items_;
    std::vector<std::unique_ptr<TvkGraphItem>> graphItems_;
    std::vector<TLabelLook> labels_;
    bool scanning_ = false;
};

} // namespace vk
