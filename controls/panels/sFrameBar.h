#pragma once
// The frame bar: a column of titles, each opening a frame below it (made on
// demand by its item's OnCreateFrame) and closing it again, sliding in
// steps when animated. Items may be freed by their own handlers.

#include "controls/buttons/sSpeedButton.h"
#include "controls/panels/sScrollBox.h"
#include "vcl/vclClasses.h"
#include "vcl/vclForm.h"

#include <functional>
#include <memory>

namespace vk {

class TsFrameBar;
class TsTitleItem;

// The title of an item: a flat speed button in the "BARTITLE" section that
// shows its open look while its item is open.
class TsBarTitleButton : public TsSpeedButton {
    VK_CLASS(TsBarTitleButton, TsSpeedButton)
public:
    TsBarTitleButton(TsFrameBar& bar, TsTitleItem& item);
    TsTitleItem* Item() const { return item_; }

protected:
    int SkinState() const override;

private:
    friend class TsTitleItem;
    TsTitleItem* item_;
};

enum class TvkItemState { isClosed, isOpen, isClosing, isOpening };

using TCreateFrameEvent = std::function<void(TObject* sender, TCustomFrame*& frame)>;
using TFrameDestroyEvent = std::function<void(TObject* sender, TCustomFrame*& frame, bool& canDestroy)>;

class TsTitleItem : public TCollectionItem {
    VK_CLASS(TsTitleItem, TCollectionItem)
public:
    explicit TsTitleItem(TCollection* collection);
    ~TsTitleItem() override;

    TsFrameBar* Bar() const;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    void SetSkinSection(const std::string& value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int Tag = 0;
    TNotifyEvent OnClick;
    TCreateFrameEvent OnCreateFrame;
    TFrameDestroyEvent OnFrameDestroy;

    TsBarTitleButton* TitleButton() const { return button_; }
    TCustomFrame* Frame() const { return frame_; }
    TvkItemState State() const { return state_; }
    bool IsOpen() const { return state_ == TvkItemState::isOpen; }
    // Alive while the item lives: handlers may free it.
    std::weak_ptr<char> LifeToken() const { return life_; }

private:
    friend class TsFrameBar;
    void CreateFrame();
    // False when the frame's handler kept it.
    bool DestroyFrame();

    std::string caption_;
    int imageIndex_ = -1;
    bool visible_ = true;
    TsBarTitleButton* button_ = nullptr;
    TCustomFrame* frame_ = nullptr;
    int frameHeight_ = 0;
    TvkItemState state_ = TvkItemState::isClosed;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

class TsTitles : public TOwnedCollection {
    VK_CLASS(TsTitles, TOwnedCollection)
public:
    explicit TsTitles(TsFrameBar* bar);
    TsTitleItem* Add() { return static_cast<TsTitleItem*>(TCollection::Add()); }
    TsTitleItem* Items(int index) const { return static_cast<TsTitleItem*>(TCollection::Items(index)); }
    TsFrameBar* Bar() const { return bar_; }

protected:
    void Update(TCollectionItem* item) override;

private:
    TsFrameBar* bar_;
};

class TsFrameBar : public TsScrollBox {
    VK_CLASS(TsFrameBar, TsScrollBox)
public:
    explicit TsFrameBar(TComponent* owner);
    ~TsFrameBar() override;

    TsTitles& Items() { return items_; }
    int TitleHeight() const { return titleHeight_; }
    void SetTitleHeight(int value);
    int Spacing = 2;
    int ItemBorderWidth() const { return borderWidth_; }
    void SetItemBorderWidth(int value);
    bool AllowAllClose = false;
    bool AllowAllOpen() const { return allowAllOpen_; }
    void SetAllowAllOpen(bool value);
    bool AutoFrameSize() const { return autoFrameSize_; }
    void SetAutoFrameSize(bool value);
    bool Animation = true;
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);

    // As a click on the item's title does (its OnClick included).
    void TitleClick(int index);
    void OpenItem(int index, bool animated);
    void CloseItem(int index, bool animated);
    // Titles and frames placed again; immediate: in one pass.
    void ArrangeTitles(bool immediate = false);
    // Passes the last arrangement made (1 without animation).
    int LastPasses() const { return lastPasses_; }

    void WndProc(TMessage& message) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TsTitleItem;
    friend class TsTitles;
    int BorderExtra() const { return BorderStyle() == TBorderStyle::bsSingle ? 2 : 0; }
    void Arrange(int steps);

    TsTitles items_{this};
    int titleHeight_ = 28;
    int borderWidth_ = 2;
    bool allowAllOpen_ = false;
    bool autoFrameSize_ = false;
    TCustomImageList* images_ = nullptr;
    bool arranging_ = false;
    int lastPasses_ = 0;
    int titleNumber_ = 0;
};

} // namespace vk
