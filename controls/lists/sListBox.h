#pragma once
// The skinned list box: owner-drawn so that every item shows the skin, the
// part of its section under the item, the "SELECTION" section under the
// selected ones; its frame and scroll bars painted by the skin as well.
// The same handling serves the check list box (sCheckListBox).

#include "controls/buttons/sPushButton.h"
#include "controls/lists/vkListSkin.h"
#include "controls/lists/vkTypeAhead.h"
#include "controls/panels/sLabel.h"
#include "framework/sBoundLabel.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclCheckListBox.h"
#include "vcl/vclListBox.h"
#include "vcl/vclText.h"

namespace vk {

// How a skinned list box draws one item: into a bitmap of the item's size
// that starts as the control's cached image under the item.
class TvkListItemPainter {
public:
    TvkListItemPainter(TListBox& list, TsCommonData& data, IvkSkinnedPainter& painter, TvkListFrame& frame)
        : list_(list), data_(data), painter_(painter), frame_(frame) {}
    // content paints what lies before the text (a check box), into the item
    // or through dc (which holds the item's bitmap), and returns the text's
    // left edge.
    using TContent = std::function<int(TvkBitmap& item, HDC dc, TRect rect)>;
    // font starts as the list's; an item may write in a font of its own.
    using TItemFont = std::function<void(TFont& font)>;
    void Draw(int index, const TRect& rect, TOwnerDrawState state, const TContent& content,
              const TItemFont& itemFont = {});
    // The section under the items is painted again before the next item.
    void Invalidate() { dirty_ = true; }

private:
    TListBox& list_;
    TsCommonData& data_;
    IvkSkinnedPainter& painter_;
    TvkListFrame& frame_;
    TCanvas canvas_;
    // The control's section over its parent at the window's size: what
    // shows under every item. The frame's wrapper keeps its own cached image.
    TvkBitmap background_;
    bool dirty_ = true;
};

template <class Base>
class TsCustomListBox : public TsSkinned<Base> {
public:
    explicit TsCustomListBox(TComponent* owner)
        : TsSkinned<Base>(owner), frame_(*this, *this->SkinData(), TvkWrapperKind::Edit),
          items_(*this, *this->SkinData(), *this, frame_), boundLabel_(*this->SkinData(), &MakeEditLabel) {
        this->SkinData()->ControlKind = 8;
        this->SkinData()->SetSkinSection("EDIT");
        this->SkinData()->BoundLabel = &boundLabel_;
        this->SetControlStyle(this->ControlStyle() & ~csOpaque);
    }
    ~TsCustomListBox() override { this->SkinData()->BoundLabel = nullptr; }

    int AutoCompleteDelay = 500;
    TsDisabledKinds DisabledKind = dkBlendedBit;
    bool AutoHideScroll() const { return autoHideScroll_; }
    void SetAutoHideScroll(bool value) {
        if (value == autoHideScroll_)
            return;
        autoHideScroll_ = value;
        if (this->HandleAllocated())
            this->RecreateWnd();
    }
    TsBoundLabel& BoundLabel() { return boundLabel_; }
    // The wrapper painting frame and scroll bars.
    TvkScrollWnd* Bars() const { return frame_.Bars(); }

    void WndProc(TMessage& message) override {
        switch (message.Msg) {
        // The list paints its items itself, each from the cached image.
        case WM_PAINT:
        case WM_PRINTCLIENT:
            items_.Invalidate();
            Base::WndProc(message);
            return;
        case WM_ERASEBKGND:
            Base::WndProc(message);
            return;
        case WM_CHAR:
            // A space starts no search: it stays the key that checks an item.
            if (AutoCompleteDelay > 0 && message.WParam >= 32 && this->Count() > 0 &&
                (message.WParam != ' ' || typeAhead_.Continues(GetTickCount(), std::uint32_t(AutoCompleteDelay)))) {
                TypeAhead(wchar_t(message.WParam));
                message.Result = 0;
                return;
            }
            break;
        case CN_DRAWITEM:
            // A skinned item shows its focus itself: the whole item is drawn
            // again rather than a frame inverted over it.
            if (this->SkinData()->IsSkinnedNow() && !this->OnDrawItem) {
                const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
                const TOwnerDrawScope scope(this->Canvas(), item, this->Font(), this->Color());
                if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS))
                    DrawItem(scope.Index(), scope.ItemRect(), scope.State());
                message.Result = 1;
                return;
            }
            break;
        default:
            break;
        }
        TsSkinned<Base>::WndProc(message);
    }

protected:
    std::optional<TsDisabledKinds> DisabledLook() const override { return DisabledKind; }
    void CreateParams(TCreateParams& params) override {
        Base::CreateParams(params);
        // A standard list is drawn here, item by item.
        if (!(params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
            params.Style |= LBS_OWNERDRAWFIXED;
        if (!autoHideScroll_)
            params.Style |= LBS_DISABLENOSCROLL | WS_VSCROLL;
    }
    void CreateWnd() override {
        Base::CreateWnd();
        frame_.Attach();
    }
    void DestroyWnd() override {
        frame_.Detach();
        Base::DestroyWnd();
    }
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override {
        if (!this->SkinData()->IsSkinnedNow()) {
            Base::DrawItem(index, rect, state);
            return;
        }
        items_.Draw(
            index, rect, state, [this, index](TvkBitmap& item, HDC dc, TRect r) { return ItemContent(item, dc, index, r); },
            [this, index](TFont& font) { ItemFont(index, font); });
    }
    // What comes before an item's text; returns the text's left edge.
    virtual int ItemContent(TvkBitmap& item, HDC dc, int index, TRect rect) {
        (void)item, (void)dc, (void)index;
        return rect.Left;
    }
    // The font an item's text is written in; the list's unless changed here.
    virtual void ItemFont(int index, TFont& font) { (void)index, (void)font; }

private:
    // Keys typed within AutoCompleteDelay of each other find the item
    // their text starts.
    void TypeAhead(wchar_t key) {
        const wchar_t typed[2] = {key, 0};
        const int found = typeAhead_.Type(Narrow(typed), GetTickCount(), std::uint32_t(AutoCompleteDelay), this->Count(),
                                          [this](int index) { return this->Items().Get(index); });
        if (found < 0 || found == this->ItemIndex())
            return;
        this->SetItemIndex(found);
        this->Click();
    }

    TvkListFrame frame_;
    TvkTypeAhead typeAhead_;
    TvkListItemPainter items_;
    TsBoundLabel boundLabel_;
    bool autoHideScroll_ = true;
};

class TsListBox : public TsCustomListBox<TListBox> {
    VK_CLASS(TsListBox, TsCustomListBox<TListBox>)
public:
    explicit TsListBox(TComponent* owner) : TsCustomListBox<TListBox>(owner) {}
};

} // namespace vk
