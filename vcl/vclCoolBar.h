#pragma once
// The cool bar: a superclass of the system's rebar, a bar of bands the user
// can drag and resize, each holding a caption, a picture and one control.
// Bands are a collection; the window's bands follow it, and the user's
// moves come back into it.

#include "vcl/vclClasses.h"
#include "vcl/vclWinControl.h"

namespace vk {

class TCoolBar;
class TCustomImageList;

class TCoolBand : public TCollectionItem {
    VK_CLASS(TCoolBand, TCollectionItem)
public:
    explicit TCoolBand(TCollection* collection);
    ~TCoolBand() override;

    TCoolBar* CoolBar() const;
    // The control the band holds; it becomes a child of the bar.
    TWinControl* Control() const { return control_; }
    void SetControl(TWinControl* control);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    // The band's width as the bar lays it out now.
    int Width() const;
    void SetWidth(int value);
    int MinHeight() const { return minHeight_; }
    void SetMinHeight(int value);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int value);
    // Starts a new row.
    bool Break() const { return break_; }
    void SetBreak(bool value);
    // No gripper: the user cannot resize the band.
    bool FixedSize() const { return fixedSize_; }
    void SetFixedSize(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    std::string DisplayName() const override { return text_.empty() ? ClassName() : text_; }

private:
    friend class TCoolBar;
    TWinControl* control_ = nullptr;
    std::string text_;
    int width_ = 0;
    int minHeight_ = 25;
    int minWidth_ = 0;
    bool break_ = true;
    bool fixedSize_ = false;
    bool visible_ = true;
    int imageIndex_ = -1;
};

class TCoolBands : public TOwnedCollection {
    VK_CLASS(TCoolBands, TOwnedCollection)
public:
    explicit TCoolBands(TCoolBar* bar);
    TCoolBand* Add() { return static_cast<TCoolBand*>(TCollection::Add()); }
    TCoolBand* Items(int index) const { return static_cast<TCoolBand*>(TCollection::Items(index)); }
    // The band that holds a control, or nullptr.
    TCoolBand* FindBand(const TControl* control) const;

protected:
    void Update(TCollectionItem* item) override;

private:
    TCoolBar* bar_;
};

enum class TCoolBandBorderStyle { bsNone, bsSingle };

class TCoolBar : public TWinControl {
    VK_CLASS(TCoolBar, TWinControl)
public:
    explicit TCoolBar(TComponent* owner);
    ~TCoolBar() override;
    void Dispatch(TMessage& message) override;

    TCoolBands& Bands() { return bands_; }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* list);
    // The bar's height follows its rows of bands.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // Lines between bands.
    TCoolBandBorderStyle BandBorderStyle() const { return bandBorderStyle_; }
    void SetBandBorderStyle(TCoolBandBorderStyle value);
    // The user cannot move a band to another row or place.
    bool FixedOrder() const { return fixedOrder_; }
    void SetFixedOrder(bool value);
    bool ShowText() const { return showText_; }
    void SetShowText(bool value);
    // Bands run top to bottom.
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value);
    // How many bands the window shows now (hidden ones included).
    int WindowBandCount();

    // The user moved or resized a band.
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TCoolBand;
    friend class TCoolBands;
    // Makes the window's bands those of the collection, in its order.
    void UpdateBands();
    void UpdateWindowBands();
    void SendImages();
    UINT WindowBandStyle(int index);
    // The user's order, widths and breaks back into the collection.
    void ReadBands();
    void FitHeight();

    TCoolBands bands_{this};
    TCustomImageList* images_ = nullptr;
    bool autoSize_ = false;
    TCoolBandBorderStyle bandBorderStyle_ = TCoolBandBorderStyle::bsSingle;
    bool fixedOrder_ = false;
    bool showText_ = true;
    bool vertical_ = false;
    bool reading_ = false;
    bool fitting_ = false;
    bool updating_ = false;
};

} // namespace vk
