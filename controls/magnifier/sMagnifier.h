#pragma once
// TsMagnifier: opens the magnifier window (one per process) that shows the
// screen under it enlarged, framed as a rectangle or a lens.

#include "controls/magnifier/vkMagnForm.h"
#include "vcl/vclComponent.h"

namespace vk {

class TPopupMenu;

class TsMagnifier : public TComponent {
    VK_CLASS(TsMagnifier, TComponent)
public:
    explicit TsMagnifier(TComponent* owner);
    ~TsMagnifier() override;

    int Scaling() const { return scaling_; }
    // Clamped to 2..16; an open window follows.
    void SetScaling(int value);
    int Width() const { return width_; }
    void SetWidth(int value);
    int Height() const { return height_; }
    void SetHeight(int value);
    TvkSizingMode SizingMode = TvkSizingMode::asmFreeAspectRatio;
    TvkMagnStyle Style = TvkMagnStyle::amsRectangle;
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown, OnMouseUp;
    TPosChangingEvent OnPosChanging;

    // Opens the window at a screen position (-1, -1: centred), or shows the
    // open one again in front.
    void Execute(int x = -1, int y = -1);
    void Hide();
    // The process's magnifier window, when made.
    static TvkMagnForm* Window();
    bool IsVisible() const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    int scaling_ = 2;
    int width_ = 280, height_ = 280;
    TPopupMenu* popupMenu_ = nullptr;
};

} // namespace vk
