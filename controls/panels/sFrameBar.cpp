/*
 * Builds a bar of stacked titles, where each item of the TsTitles collection owns a flat title
 * button and, while open, a frame placed under it. Clicks on a button reach TitleClick(), which,
 * like OpenItem() and CloseItem(), only changes item states (closed, opening, open, closing) and
 * then calls ArrangeTitles(). Arrange() then walks the items from top to bottom, creating or
 * destroying frames and sliding them in or out over a few redrawn passes. Each item's life token,
 * a weak pointer to its life_, lets code that calls user handlers tell whether the item was
 * deleted meanwhile, and TFreeWatch does the same for the bar.
 */
#include "controls/panels/sFrameBar.h"

#include "controls/panels/sPanel.h"
#include "skin/vkSkin.h"
#include "vcl/vclApplication.h"

#include <algorithm>
#include <cmath>

namespace vk {

// ------------------------------------------------------------------ title button

TsBarTitleButton::TsBarTitleButton(TsFrameBar& bar, TsTitleItem& item) : TsSpeedButton(&bar), item_(&item) {
    SkinData()->ControlKind = 20;
    SetFlat(true);
    SetAlignment(TAlignment::taLeftJustify);
    SetMargin(5);
    SetSpacing(8);
}

int TsBarTitleButton::SkinState() const {
    if (!item_ || !item_->IsOpen())
        return TsSpeedButton::SkinState();
    // The open look: the title item's fourth frame where it has one, else hot.
    const TvkSkin* skin = SkinData()->Skin();
    const int mask = SkinData()->BorderMaskIndex;
    if (skin && skin->IsValidMaskIndex(mask) && skin->Masks[std::size_t(mask)].FrameCount >= 4)
        return 3;
    return 1;
}

// ------------------------------------------------------------------ items

TsTitleItem::TsTitleItem(TCollection* collection) : TCollectionItem(collection) {
    TsFrameBar* bar = Bar();
    if (!bar)
        return;
    button_ = new TsBarTitleButton(*bar, *this);
    // The bar's counter only grows, so each button name stays distinct even after items are
    // deleted.
    button_->SetName("sTitleButton" + std::to_string(++bar->titleNumber_));
    button_->SetCaption("");
    button_->SetImages(bar->Images());
    button_->SetParent(bar);
    // The click looks up the item's index when it happens, since items may have moved. The token
    // keeps a click that comes after the item's deletion from reaching the bar.
    button_->OnClick = [this, token = LifeToken()](TObject*) {
        if (token.expired())
            return;
        if (TsFrameBar* owner = Bar())
            owner->TitleClick(Index());
    };
}

TsTitleItem::~TsTitleItem() {
    // Every token expires first, so handlers and Arrange() passes that are still running see the
    // item as gone.
    life_.reset();
    TsFrameBar* bar = Bar();
    if (frame_) {
        if (bar)
            bar->RemoveFreeNotification(frame_);
        delete frame_;
        frame_ = nullptr;
    }
    // While the bar is being destroyed, the button is left to the bar as its owner. In either
    // case, the button's pointer back to this item is cleared.
    if (button_ && !(bar && bar->HasState(csDestroying))) {
        button_->item_ = nullptr;
        delete button_;
    } else if (button_) {
        button_->item_ = nullptr;
    }
}

TsFrameBar* TsTitleItem::Bar() const {
    auto* titles = dynamic_cast<TsTitles*>(Collection());
    return titles ? titles->Bar() : nullptr;
}

void TsTitleItem::SetCaption(const std::string& value) {
    caption_ = value;
    if (button_)
        button_->SetCaption(value);
}

void TsTitleItem::SetImageIndex(int value) {
    imageIndex_ = value;
    if (button_)
        button_->SetImageIndex(value);
}

void TsTitleItem::SetSkinSection(const std::string& value) {
    if (button_)
        button_->SkinData()->SetSkinSection(value);
}

void TsTitleItem::SetVisible(bool value) {
    visible_ = value;
    if (button_)
        button_->SetVisible(value);
    Changed(false);
}

void TsTitleItem::CreateFrame() {
    TsFrameBar* bar = Bar();
    if (frame_ || !bar)
        return;
    // The handler may delete this item, and the token shows afterwards whether it did.
    const std::weak_ptr<char> token = life_;
    TCustomFrame* frame = nullptr;
    if (OnCreateFrame) {
        OnCreateFrame(this, frame);
        if (token.expired()) {
            delete frame; // its item went meanwhile
            return;
        }
    } else {
        // Without a handler, a notice where the frame would be.
        frame = new TFrame(bar);
        frame->SetBounds(0, 0, 100, 150);
        auto* panel = new TsPanel(frame);
        panel->SetParent(frame);
        panel->SetAlign(TAlign::alClient);
        panel->SetBevelOuter(TPanelBevel::bvNone);
        panel->SetCaption("");
        panel->SkinData()->SetSkinSection("BARPANEL");
        auto* label = new TLabel(panel);
        label->SetParent(panel);
        label->SetAutoSize(false);
        label->SetAlign(TAlign::alClient);
        label->SetAlignment(TAlignment::taCenter);
        label->SetLayout(TTextLayout::tlCenter);
        label->SetWordWrap(true);
        label->SetTag(98);
        label->Font().SetColor(clRed);
        label->SetCaption("Frame creation\r\nevent has not been defined.");
    }
    // A handler that leaves frame null means the item has no frame, and Arrange() then lays out
    // only its title.
    if (!frame)
        return;
    frame_ = frame;
    // The frame's own height at creation becomes its full open height, which is 150 for the
    // default notice.
    frameHeight_ = std::max(0, frame->Height());
    bar->FreeNotification(frame);
    // The width follows the title button, or the bar's client width when there is no button.
    frame->SetBounds(frame->Left(), frame->Top(), button_ ? button_->Width() : bar->ClientWidth(), frameHeight_);
    frame->SetParent(bar);
}

bool TsTitleItem::DestroyFrame() {
    if (!frame_)
        return true;
    const std::weak_ptr<char> token = life_;
    TCustomFrame* frame = frame_;
    // The handler may set canDestroy to false, and the frame is then only hidden and kept, with
    // the call still returning true. The result is false only when the item itself was deleted
    // during the handler.
    bool canDestroy = true;
    if (OnFrameDestroy) {
        OnFrameDestroy(this, frame, canDestroy);
        if (token.expired())
            return false;
    }
    if (!canDestroy) {
        frame_->SetVisible(false);
        return true;
    }
    TsFrameBar* bar = Bar();
    if (bar)
        bar->RemoveFreeNotification(frame_);
    TCustomFrame* gone = frame_;
    // The pointer is cleared before the delete, so nothing that reaches the item during the
    // frame's destruction finds it.
    frame_ = nullptr;
    delete gone;
    return true;
}

TsTitles::TsTitles(TsFrameBar* bar) : TOwnedCollection(bar, ItemClass<TsTitleItem>()), bar_(bar) {}

void TsTitles::Update(TCollectionItem*) {
    // Any change to the collection re-lays the bar at once, except while the bar loads or is being
    // destroyed.
    if (bar_ && !bar_->HasState(csDestroying | csLoading))
        bar_->ArrangeTitles(true);
}

// ------------------------------------------------------------------ the bar

TsFrameBar::TsFrameBar(TComponent* owner) : TsScrollBox(owner) {
    SkinData()->ControlKind = 19;
    SetAlign(TAlign::alLeft);
    HorzScrollBar().SetVisible(false);
    VertScrollBar().SetTracking(true);
}

TsFrameBar::~TsFrameBar() {
    // Items go before the windows they place.
    items_.Clear();
}

void TsFrameBar::SetTitleHeight(int value) {
    titleHeight_ = std::max(0, value);
    ArrangeTitles(true);
}

void TsFrameBar::SetItemBorderWidth(int value) {
    borderWidth_ = std::max(0, value);
    ArrangeTitles(true);
}

void TsFrameBar::SetAllowAllOpen(bool value) {
    allowAllOpen_ = value;
    // AllowAllOpen and AutoFrameSize exclude each other, so turning one on turns the other off.
    if (value)
        autoFrameSize_ = false;
    ArrangeTitles(true);
}

void TsFrameBar::SetAutoFrameSize(bool value) {
    autoFrameSize_ = value;
    if (value) {
        allowAllOpen_ = false;
        // Auto-sized frames fill exactly the free height, so there is nothing to scroll.
        SetAutoScroll(false);
    }
    ArrangeTitles(true);
}

void TsFrameBar::SetImages(TCustomImageList* value) {
    images_ = value;
    for (int i = 0; i < items_.Count(); ++i)
        if (TsBarTitleButton* b = items_.Items(i)->TitleButton())
            b->SetImages(value);
}

void TsFrameBar::Notification(TComponent* component, TOperation operation) {
    TsScrollBox::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    if (component == images_)
        images_ = nullptr;
    for (int i = 0; i < items_.Count(); ++i)
        if (items_.Items(i)->frame_ == component) {
            items_.Items(i)->frame_ = nullptr;
            // A frame freed elsewhere leaves its item closed, without the closing animation.
            items_.Items(i)->state_ = TvkItemState::isClosed;
        }
}

void TsFrameBar::TitleClick(int index) {
    if (index < 0 || index >= items_.Count())
        return;
    TsTitleItem* item = items_.Items(index);
    const std::weak_ptr<char> token = item->LifeToken();
    const TFreeWatch watch(*this);
    if (item->OnClick)
        item->OnClick(item->TitleButton());
    // The handler may have freed the item or the bar.
    if (watch.Freed() || token.expired())
        return;
    // Only settled states change. A closed item starts opening and, unless all items may be open,
    // each other open item starts closing. An open item starts closing only when AllowAllClose is
    // on, and a click during an animation changes no state but still re-lays the bar.
    if (item->state_ == TvkItemState::isClosed) {
        item->state_ = TvkItemState::isOpening;
        if (!allowAllOpen_)
            for (int i = 0; i < items_.Count(); ++i)
                if (items_.Items(i) != item && items_.Items(i)->state_ == TvkItemState::isOpen)
                    items_.Items(i)->state_ = TvkItemState::isClosing;
    } else if (item->state_ == TvkItemState::isOpen && AllowAllClose) {
        item->state_ = TvkItemState::isClosing;
    }
    ArrangeTitles(false);
}

void TsFrameBar::OpenItem(int index, bool animated) {
    if (index < 0 || index >= items_.Count())
        return;
    TsTitleItem* item = items_.Items(index);
    if (item->state_ == TvkItemState::isOpen)
        return;
    item->state_ = TvkItemState::isOpening;
    if (!allowAllOpen_)
        for (int i = 0; i < items_.Count(); ++i)
            if (items_.Items(i) != item && items_.Items(i)->state_ == TvkItemState::isOpen)
                items_.Items(i)->state_ = TvkItemState::isClosing;
    // An animated open passes immediate = false, so ArrangeTitles() may run the stepped passes.
    ArrangeTitles(!animated);
}

void TsFrameBar::CloseItem(int index, bool animated) {
    if (index < 0 || index >= items_.Count() || items_.Items(index)->state_ != TvkItemState::isOpen)
        return;
    items_.Items(index)->state_ = TvkItemState::isClosing;
    ArrangeTitles(!animated);
}

void TsFrameBar::ArrangeTitles(bool immediate) {
    if (HasState(csDestroying))
        return;
    // Animation uses 3 steps, that is 4 passes with 10 ms pauses, and runs only when the bar is
    // visible and neither loading nor in design mode. Otherwise a single pass puts every item
    // straight into its end state.
    const bool animate = Animation && Visible() && !immediate && !HasState(csLoading | csDesigning);
    Arrange(animate ? 3 : 0);
}

void TsFrameBar::Arrange(int steps) {
    // The guard stops re-entry from handlers or collection updates that fire during the passes.
    if (arranging_ || HasState(csDestroying))
        return;
    arranging_ = true;
    const TFreeWatch watch(*this);
    const bool hints = Application().ShowHint();
    // Hints stay off during the passes and are restored before each return that follows.
    Application().SetShowHint(false);
    const int border = BorderExtra();
    if (autoFrameSize_)
        SetAutoScroll(false);
    // The free height is what auto-sized frames get: the client height, less each visible title
    // with its border, less one more border for each item that is opening or open. For example,
    // 300 high with three visible titles of 20 and border 2, one of them open, gives 300 - 3*22 -
    // 2 = 232.
    int freeHeight = ClientHeight();
    for (int k = 0; k < items_.Count(); ++k) {
        const TsTitleItem* item = items_.Items(k);
        if (!item->visible_)
            continue;
        freeHeight -= titleHeight_ + borderWidth_;
        if (item->state_ == TvkItemState::isOpen || item->state_ == TvkItemState::isOpening)
            freeHeight -= borderWidth_;
    }
    freeHeight = std::max(0, freeHeight);
    const int left = borderWidth_ + border;
    const int width = std::max(0, ClientWidth() - 2 * (borderWidth_ + border));
    int y = 0;
    for (int pass = 0; pass <= steps; ++pass) {
        const bool last = pass == steps;
        const bool redraw = HandleAllocated() && IsWindowVisible(Handle());
        // Drawing is held off while the children move and then done all at once, so each pass
        // shows as one picture.
        if (redraw)
            SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
        // Layout starts above the top by the scroll position, so the content scrolls with the bar.
        y = -VertScrollBar().Position();
        for (int k = 0; k < items_.Count(); ++k) {
            TsTitleItem* item = items_.Items(k);
            if (!item->visible_)
                continue;
            const std::weak_ptr<char> token = item->LifeToken();
            if (item->button_)
                item->button_->SetBounds(left, y, width, titleHeight_);
            y += titleHeight_;
            int shown = 0;
            switch (item->state_) {
            case TvkItemState::isOpen:
                item->CreateFrame();
                if (!token.expired() && autoFrameSize_)
                    item->frameHeight_ = freeHeight;
                if (!token.expired())
                    shown = item->frameHeight_;
                break;
            case TvkItemState::isClosing: {
                // Closing shrinks the shown part from h to 0. For example, h 150 over 3 steps
                // shows 150, 100, 50 and 0 in passes 0 to 3.
                const int h = item->frameHeight_;
                // With no steps the frame is gone at once: nothing to divide.
                shown = steps > 0 ? int(std::lround(double(h) * (steps - pass) / steps)) : 0;
                // Only the last pass removes the frame. If the item was deleted in the handler,
                // the break leaves the token check below to skip the item.
                if (last) {
                    if (!item->DestroyFrame())
                        break;
                    item->state_ = TvkItemState::isClosed;
                    y += borderWidth_;
                }
                break;
            }
            case TvkItemState::isOpening: {
                item->CreateFrame();
                if (token.expired())
                    break;
                // Opening adds Spacing above the frame, and its shown part grows through 0, 50,
                // 100 and 150 in the same example.
                y += Spacing;
                if (autoFrameSize_)
                    item->frameHeight_ = freeHeight;
                const int h = item->frameHeight_;
                shown = steps > 0 ? int(std::lround(double(h) * pass / steps)) : h;
                if (last)
                    item->state_ = TvkItemState::isOpen;
                break;
            }
            case TvkItemState::isClosed:
                item->DestroyFrame();
                break;
            }
            if (watch.Freed()) {
                Application().SetShowHint(hints);
                return;
            }
            if (token.expired()) {
                --k; // the item left the collection; the next one took its index
                continue;
            }
            if (TCustomFrame* frame = item->frame_) {
                // For example, with h 150 and shown 50, the frame's top is at y - 100 and its
                // region keeps rows 100 to 150, so it fills y to y + 50 just under the title.
                const int h = item->frameHeight_;
                // The frame slides out of its title: only its bottom part shows.
                frame->SetBounds(left, y - (h - shown), width, h);
                if (frame->HandleAllocated()) {
                    // The system takes ownership of a region given to SetWindowRgn, and a null
                    // region removes the clipping.
                    if (shown < h)
                        SetWindowRgn(frame->Handle(), CreateRectRgn(0, h - shown, width, h), FALSE);
                    else
                        SetWindowRgn(frame->Handle(), nullptr, FALSE);
                }
                // A frame stays visible while any of it shows, and while its item is open even at
                // height 0. A frame kept for a closed item is hidden.
                frame->SetVisible(shown > 0 || item->state_ == TvkItemState::isOpen);
                y += shown + borderWidth_;
            }
            y += borderWidth_;
        }
        if (redraw) {
            SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
            SkinData()->BackgroundChanged = true;
            RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        if (!last)
            Sleep(10);
    }
    // Adding the scroll position back gives the content height regardless of scrolling. The last
    // border is added, plus 2 pixels when there is a border extra.
    VertScrollBar().SetRange(std::max(0, y + VertScrollBar().Position() + borderWidth_ + 2 * (border ? 1 : 0)));
    lastPasses_ = steps + 1;
    Application().SetShowHint(hints);
    arranging_ = false;
}

void TsFrameBar::WndProc(TMessage& message) {
    TsScrollBox::WndProc(message);
    if (HasState(csDestroying))
        return;
    // A resize or a visibility change re-lays the bar at once, without animation.
    if (message.Msg == WM_SIZE || message.Msg == CM_VISIBLECHANGED)
        ArrangeTitles(true);
}

} // namespace vk
