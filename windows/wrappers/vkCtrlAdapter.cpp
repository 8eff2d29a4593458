/*
 * Finds the controls of a form whose classes the skin manager lists and attaches skinning to them.
 * Scan walks owned components and placed child controls recursively and hands each one to
 * Consider. Labels are made transparent in the skin's font colour, with their old look remembered.
 * Speed buttons get a TvkGraphItem whose TvkSpeedButtonHandler hooks their messages, and windowed
 * controls get a TvkAdapterItem whose Hook creates the wrapper of the listed kind. The adapter
 * registers for free notification of the controls and labels it takes, so Notification drops their
 * entries as they go; the destructor clears all items and restores the labels.
 */
#include "windows/wrappers/vkCtrlAdapter.h"

#include "framework/sSkinText.h"
#include "framework/vkControlPaint.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/vkWrapperKinds.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclForm.h"
#include "vcl/vclLabel.h"
#include "vcl/vclSpeedButton.h"
#include "windows/wrappers/vkEditWnd.h"
#include "windows/wrappers/vkWrappers.h"

#include <algorithm>

namespace vk {

namespace {

// ControlKind given to the skin data of every item the adapter creates.
constexpr int kAdapterItemKind = 227;
// Controls tagged kLibraryTag are never taken; labels tagged kOwnColoursTag keep their colours.
constexpr std::intptr_t kLibraryTag = -98, kOwnColoursTag = 98;

// A control that answers the IsSkinned query with 1 is already skinned and is left alone.
bool AnswersSkinned(TControl* control) { return QueryControl(control, SkinCommand::IsSkinned) == 1; }

bool Windowed(TControl* control) { return dynamic_cast<TWinControl*>(control) != nullptr; }

bool HasHandle(TControl* control) {
    auto* w = dynamic_cast<TWinControl*>(control);
    return w && w->HandleAllocated();
}

} // namespace

// ---------------------------------------------------------------- speed buttons

TvkSpeedButtonHandler::TvkSpeedButtonHandler(TSpeedButton* button, TsCommonData& data)
    : button_(button), data_(data),
      hook_(std::make_unique<TvkWindowHook>(static_cast<TControl*>(button),
                                            TWndMethod::Of<&TvkSpeedButtonHandler::Proc>(this))) {
    // Invalidated at once so the next paint goes through the hook.
    button_->Invalidate();
}

TvkSpeedButtonHandler::~TvkSpeedButtonHandler() {
    // The hook is released first, so the invalidate below repaints the button through its own
    // procedure; a button being destroyed is not invalidated.
    hook_->Release();
    if (!button_->HasState(csDestroying))
        button_->Invalidate();
}

void TvkSpeedButtonHandler::Proc(TMessage& m) {
    try {
        if (m.Msg == WM_PAINT)
            data_.BackgroundChanged = true; // its state shows in the picture
        // Messages the shared skinned procedure does not handle go to the previous window
        // procedure.
        if (!SkinnedWndProc(*button_, data_, *this, m))
            hook_->CallPrevious(m);
    } catch (...) {
        // No exception may leave the window procedure; in that case the message reports 0.
        m.Result = 0;
    }
}

// Disabled wins over down, so a disabled button that is down draws as state 0. Otherwise bsDown,
// bsExclusive or Down() give 2, and hover seen by the button or by the skin data gives 1.
int TvkSpeedButtonHandler::SkinState() const {
    if (!button_->Enabled())
        return 0;
    const TButtonState state = button_->State();
    if (state == TButtonState::bsDown || state == TButtonState::bsExclusive || button_->Down())
        return 2;
    return button_->MouseInControl() || data_.MouseOver ? 1 : 0;
}

void TvkSpeedButtonHandler::PaintBackground(TvkBitmap& cache, int state) {
    PaintSectionOverParent(*button_, data_, cache, state);
}

// Unlike the bit button, a glyph without a caption is centred horizontally, while with a caption
// it starts 4 pixels in. A 16-wide frame in a 40-wide cache with no caption lands at x 12, or 13
// when pressed.
void TvkSpeedButtonHandler::PaintContent(TvkBitmap& cache, int state) {
    TRect text = Rect(0, 0, cache.Width(), cache.Height());
    TBitmap& glyph = button_->Glyph();
    if (!glyph.Empty()) {
        const int count = std::max(1, button_->NumGlyphs());
        const int w = glyph.Width() / count, h = glyph.Height();
        const int frame = !button_->Enabled() && count > 1 ? 1 : (state == 2 && count > 2 ? 2 : 0);
        const bool alone = button_->Caption().empty();
        const int x = alone ? (cache.Width() - w) / 2 : 4;
        // (state == 2) adds 1 as an integer, the pressed offset on both axes.
        CopyOpaquePixels(cache, glyph.Image(), x + (state == 2), (cache.Height() - h) / 2 + (state == 2),
                         ColorToRGB(glyph.TransparentColor()), Bounds(frame * w, 0, w, h));
        text.Left = x + w;
    }
    if (state == 2)
        text.Offset(1, 1);
    TvkMemoryDC dc(cache);
    TCanvas canvas;
    canvas.SetHandle(dc.Handle());
    // The button's font is copied onto the canvas, so the caption is written in the button's own
    // font.
    canvas.Font().Assign(&button_->Font());
    WriteControlText(canvas, button_->Caption(), button_->Enabled(), state != 0, data_,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE, text);
    canvas.SetHandle(nullptr);
}

// ---------------------------------------------------------------- items

TvkAdapterItem::TvkAdapterItem(TvkCtrlAdapter* adapter, TWinControl* control)
    : Control(control), SkinData(std::make_unique<TsCommonData>(control, true)), Adapter(adapter) {
    SkinData->ControlKind = kAdapterItemKind;
    // Its own colours, seen before any wrapper of it sets the skin's.
    color_ = control->Color();
    fontColor_ = control->Font().Color();
    // Only a manager other than the default one is bound to the skin data.
    if (RoZiroVudediz* manager = adapter->Manager(); manager && manager != DefaultManager())
        SkinData->SetSkinManager(manager);
}

TvkAdapterItem::~TvkAdapterItem() {
    // A wrapper whose message still runs keeps the skin data it paints from.
    if (Wrapper && Wrapper->InMessage())
        Wrapper->AdoptSkinData(std::move(SkinData));
    // The wrapper goes first, while the skin data it was given still exists, unless it adopted
    // that data above.
    Wrapper.reset();
}

void TvkAdapterItem::Hook() {
    // Hooking needs a live handle and a parent. Tagged or already skinned controls are skipped,
    // and so is everything when there is no manager.
    if (Control->Tag() == kLibraryTag || !Control->HandleAllocated() || !Control->Parent() || AnswersSkinned(Control))
        return;
    RoZiroVudediz* manager = Adapter->Manager();
    if (!manager)
        return;
    // The kind comes from the class list naming the control's class. Speed buttons are windowless
    // and belong to TvkGraphItem, so they are never wrapped here.
    const TvkWrapperKind kind = WrapperOfClassList(ClassListOf(manager->ThirdPartyClassLists(), Control->ClassName()));
    if (kind == TvkWrapperKind::None || kind == TvkWrapperKind::SpeedButton)
        return;
    // An empty or "UNKNOWN" section is replaced by the kind's default, so a section chosen by the
    // provider is kept.
    if (SkinData->SkinSection().empty() || SkinData->SkinSection() == "UNKNOWN")
        SkinData->SetSkinSection(DefaultSectionOfKind(kind));
    TvkWrapParams params;
    params.Window = Control->Handle();
    params.SkinData = SkinData.get();
    params.Manager = manager;
    params.Section = SkinData->SkinSection();
    params.RecalcFrame = true;
    Wrapper = CreateWrapper(kind, params);
    // Edit wrappers get the colours read in the constructor, before any wrapper could change them.
    if (auto* edit = dynamic_cast<TvkEditWnd*>(Wrapper.get()))
        edit->SetOriginalColors(color_, fontColor_);
}

TvkGraphItem::TvkGraphItem(TvkCtrlAdapter* adapter, TSpeedButton* control)
    : Control(control), SkinData(std::make_unique<TsCommonData>(control, true)), Adapter(adapter) {
    SkinData->ControlKind = kAdapterItemKind;
}

TvkGraphItem::~TvkGraphItem() { Handler.reset(); }

void TvkGraphItem::Hook() {
    // Hook runs once: an item that already has a handler is left as it is.
    if (Handler || Control->Tag() == kLibraryTag || !Control->Parent())
        return;
    if (SkinData->SkinSection().empty() || SkinData->SkinSection() == "UNKNOWN")
        SkinData->SetSkinSection(Control->Flat() ? "SPEEDBUTTON_SMALL" : "SPEEDBUTTON");
    Handler = std::make_unique<TvkSpeedButtonHandler>(Control, *SkinData);
}

// ---------------------------------------------------------------- adapter

TvkCtrlAdapter::TvkCtrlAdapter(TWinControl* form, std::function<RoZiroVudediz*()> manager,
                               const TvkAddItemEvent* onSkinItem)
    : TComponent(nullptr), form_(form), manager_(std::move(manager)), onSkinItem_(onSkinItem) {}

// Items are released before the labels get their look back.
TvkCtrlAdapter::~TvkCtrlAdapter() {
    Clear();
    GiveLabelsTheirLookBack();
}

void TvkCtrlAdapter::RememberLabel(TCustomLabel* label) {
    for (const TLabelLook& look : labels_)
        if (look.Label == label)
            return; // its own look is the one it had before the first skin
    // The adapter asks to hear of the label's end, so Notification can drop its entry before the
    // restore loop would touch it.
    labels_.push_back({label, label->Font().Color(), label->Transparent()});
    label->FreeNotification(this);
}

void TvkCtrlAdapter::GiveLabelsTheirLookBack() {
    for (const TLabelLook& look : labels_) {
        // Labels being destroyed are skipped: they are neither restored nor unregistered.
        if (look.Label->HasState(csDestroying))
            continue;
        look.Label->RemoveFreeNotification(this);
        look.Label->Font().SetColor(look.FontColor);
        look.Label->SetTransparent(look.Transparent);
    }
    labels_.clear();
}

TvkAdapterItem* TvkCtrlAdapter::ItemOf(const TControl* control) const {
    for (const auto& item : items_)
        if (item->Control == control)
            return item.get();
    return nullptr;
}

// canBeAdded starts true, so with no event, or an empty one, every component is accepted and
// section comes back unchanged.
bool TvkCtrlAdapter::AskProvider(TComponent* component, std::string& section) const {
    bool canBeAdded = true;
    if (onSkinItem_ && *onSkinItem_)
        (*onSkinItem_)(component, canBeAdded, section);
    return canBeAdded;
}

// Rejects null, tagged or dying controls, windowed ones without a handle, and those already
// skinned. Labels and frames are decided by the provider alone. Speed buttons need both a
// class-list entry and the provider's consent. Other controls need only the entry.
bool TvkCtrlAdapter::IsSupported(TControl* control) {
    if (!control || control->Tag() == kLibraryTag || control->HasState(csDestroying))
        return false;
    if (Windowed(control) && !HasHandle(control))
        return false;
    if (AnswersSkinned(control))
        return false;
    RoZiroVudediz* manager = Manager();
    const bool listed = manager && ClassListOf(manager->ThirdPartyClassLists(), control->ClassName()) >= 0;
    std::string section;
    if (dynamic_cast<TCustomLabel*>(control) || dynamic_cast<TCustomFrame*>(control))
        return AskProvider(control, section);
    if (dynamic_cast<TSpeedButton*>(control))
        return listed && AskProvider(control, section);
    return listed;
}

// Speed buttons take their section from Flat, so defaultSection only reaches windowed controls.
void TvkCtrlAdapter::AddNewItem(TControl* control, const std::string& defaultSection) {
    if (auto* button = dynamic_cast<TSpeedButton*>(control)) {
        AddGraphItem(button);
        return;
    }
    AddItem(control, defaultSection);
}

// The provider may veto the control or change its section. A new item registers for free
// notification once; an existing one is reused.
void TvkCtrlAdapter::AddItem(TControl* control, const std::string& sectionIn) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed || control->Tag() == kLibraryTag || !control->Parent() || AnswersSkinned(control))
        return;
    std::string section = sectionIn;
    if (!AskProvider(control, section))
        return;
    TvkAdapterItem* item = ItemOf(control);
    // A wrapper whose window is gone is dropped so that Hook below makes a new one.
    if (item && item->Wrapper && item->Wrapper->Destroyed())
        item->Wrapper.reset();
    if (!item) {
        items_.push_back(std::make_unique<TvkAdapterItem>(this, windowed));
        item = items_.back().get();
        control->FreeNotification(this);
    }
    // An empty section keeps the item's current one, so Hook's default can still apply.
    if (!section.empty())
        item->SkinData->SetSkinSection(section);
    if (!item->Wrapper && control->Parent())
        item->Hook();
}

void TvkCtrlAdapter::AddGraphItem(TSpeedButton* button) {
    if (!button || button->Tag() == kLibraryTag || !button->Parent())
        return;
    std::string section = button->Flat() ? "SPEEDBUTTON_SMALL" : "SPEEDBUTTON";
    if (!AskProvider(button, section))
        return;
    // A button already held is not added twice, but the provider has been asked again by this
    // point.
    for (const auto& item : graphItems_)
        if (item->Control == button)
            return;
    graphItems_.push_back(std::make_unique<TvkGraphItem>(this, button));
    button->FreeNotification(this);
    graphItems_.back()->SkinData->SetSkinSection(section);
    graphItems_.back()->Hook();
}

// Out-of-range indexes do nothing. Swapping with the last entry reorders the list: removing index
// 0 from A,B,C leaves C,B.
void TvkCtrlAdapter::RemoveItem(int index) {
    if (index < 0 || index >= Count())
        return;
    std::swap(items_[std::size_t(index)], items_.back());
    std::unique_ptr<TvkAdapterItem> gone = std::move(items_.back());
    items_.pop_back();
    // A control being destroyed is not unregistered.
    if (!gone->Control->HasState(csDestroying))
        gone->Control->RemoveFreeNotification(this);
}

// The walk runs backwards because RemoveItem moves the last item into the freed slot; a forward
// walk would skip that item.
void TvkCtrlAdapter::Clean() {
    for (int i = Count() - 1; i >= 0; --i)
        if (items_[std::size_t(i)]->Wrapper && items_[std::size_t(i)]->Wrapper->Destroyed())
            RemoveItem(i);
}

void TvkCtrlAdapter::Clear() {
    // The bulk-release scope covers every removal below.
    TvkBulkRelease bulk;
    while (!items_.empty())
        RemoveItem(Count() - 1);
    while (!graphItems_.empty()) {
        std::unique_ptr<TvkGraphItem> gone = std::move(graphItems_.back());
        graphItems_.pop_back();
        if (!gone->Control->HasState(csDestroying))
            gone->Control->RemoveFreeNotification(this);
    }
}

// Handles are gathered before any message is sent, and each is checked with IsWindow, because the
// messages can run handlers that destroy windows or change the items.
void TvkCtrlAdapter::Broadcast(TMessage& message) {
    std::vector<HWND> windows;
    for (const auto& item : items_)
        if (item->Wrapper && !item->Wrapper->Destroyed())
            windows.push_back(item->Wrapper->Handle());
    for (HWND window : windows)
        if (IsWindow(window))
            SendMessageW(window, message.Msg, message.WParam, message.LParam);
}

// Only removals matter. The control is already going, so its item is dropped without the
// unregistering that RemoveItem does, and matching graph items and remembered labels are erased as
// well.
void TvkCtrlAdapter::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // Backwards for the same swap-with-last reason as Clean.
    for (int i = Count() - 1; i >= 0; --i)
        if (items_[std::size_t(i)]->Control == component) {
            std::swap(items_[std::size_t(i)], items_.back());
            items_.pop_back(); // the control is going: nothing of it is touched
        }
    graphItems_.erase(std::remove_if(graphItems_.begin(), graphItems_.end(),
                                     [&](const auto& item) { return item->Control == component; }),
                      graphItems_.end());
    labels_.erase(std::remove_if(labels_.begin(), labels_.end(),
                                 [&](const TLabelLook& look) { return look.Label == component; }),
                  labels_.end());
}

// Labels skip the add paths. One tagged for its own colours is left alone; the font colour is
// changed only while the manager is active.
void TvkCtrlAdapter::Consider(TControl* control) {
    if (auto* label = dynamic_cast<TCustomLabel*>(control)) {
        if (control->Tag() == kOwnColoursTag || !IsSupported(control))
            return;
        // Labels show their parent through them, in the skin's text colour.
        RememberLabel(label);
        label->SetTransparent(true);
        if (RoZiroVudediz* manager = Manager(); manager && manager->Active())
            label->Font().SetColor(manager->Skin().GlobalFontColor());
        return;
    }
    if (!IsSupported(control))
        return;
    if (auto* button = dynamic_cast<TSpeedButton*>(control))
        AddGraphItem(button);
    else if (Windowed(control))
        AddItem(control, {});
}

void TvkCtrlAdapter::Scan(TWinControl* container) {
    RoZiroVudediz* manager = Manager();
    // scanning_ blocks re-entry, and nothing is scanned unless the manager's rules include
    // srThirdParty.
    if (scanning_ || !container || !manager || !(manager->SkinningRules & srThirdParty))
        return;
    scanning_ = true;
    // scanning_ is reset on both the normal and the exception path, so a failed scan does not
    // block later ones; the exception still propagates.
    try {
        // Items whose wrappers have lost their windows are removed before the walk.
        Clean();
        ScanChildren(container);
    } catch (...) {
        scanning_ = false;
        throw;
    }
    scanning_ = false;
}

// Owned components and placed children are both gathered, so a control can be considered twice;
// the add paths then find the existing entry instead of making a second one.
void TvkCtrlAdapter::ScanChildren(TWinControl* container) {
    std::vector<TControl*> controls;
    for (int i = 0; i < container->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(container->Components(i)))
            controls.push_back(c);
    for (int i = 0; i < container->ControlCount(); ++i)
        controls.push_back(container->Controls(i));
    std::vector<TWinControl*> deeper;
    for (TControl* control : controls) {
        Consider(control);
        // The walk descends only into windowed children that have a handle and children or
        // components of their own, each one once, and never into the container itself.
        if (auto* w = dynamic_cast<TWinControl*>(control);
            w && w != container && w->HandleAllocated() && (w->ComponentCount() > 0 || w->ControlCount() > 0) &&
            std::find(deeper.begin(), deeper.end(), w) == deeper.end())
            deeper.push_back(w);
    }
    // Recursion starts only after the whole level has been considered.
    for (TWinControl* w : deeper)
        ScanChildren(w);
}

} // namespace vk
