#pragma once
// The drag bar: a caption strip that moves the control it belongs to (its
// form, by default) with the system's own move loop when it is pressed.

#include "controls/panels/sPanel.h"

namespace vk {

class TsDragBar : public TsPanel {
    VK_CLASS(TsDragBar, TsPanel)
public:
    explicit TsDragBar(TComponent* owner);

    // What a press moves; null: the form the bar is on.
    TWinControl* DraggedControl() const { return dragged_; }
    void SetDraggedControl(TWinControl* control);

    // The control a press moves now.
    TWinControl* MovedControl() const;
    // Off: a press is only a press (a title that does something else with it).
    bool MovesControl = true;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;

private:
    TWinControl* dragged_ = nullptr;
};

} // namespace vk
