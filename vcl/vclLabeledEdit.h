#pragma once
// An edit with a label of its own: the label sits on the edit's parent
// beside one of its sides and follows the edit's moves, visibility and
// enabling. The label is a sub-component owned by the edit.

#include "vcl/vclEdit.h"
#include "vcl/vclLabel.h"

namespace vk {

class TLabeledEdit;

enum class TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

// The label of a labeled edit; its focus control is the edit.
class TBoundLabel : public TCustomLabel {
    VK_CLASS(TBoundLabel, TCustomLabel)
public:
    explicit TBoundLabel(TLabeledEdit* edit);
    void Dispatch(TMessage& message) override;

private:
    TLabeledEdit* edit_;
};

class TLabeledEdit : public TEdit {
    VK_CLASS(TLabeledEdit, TEdit)
public:
    explicit TLabeledEdit(TComponent* owner);
    ~TLabeledEdit() override;
    void Dispatch(TMessage& message) override;

    // nullptr only once the label was freed on its own.
    TBoundLabel* EditLabel() const { return label_; }
    TLabelPosition LabelPosition() const { return labelPosition_; }
    void SetLabelPosition(TLabelPosition value);
    int LabelSpacing() const { return labelSpacing_; }
    void SetLabelSpacing(int value);

    void SetName(const std::string& name) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    // Puts the label beside the edit as LabelPosition and LabelSpacing say.
    void PlaceLabel();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TBoundLabel* label_ = nullptr;
    TLabelPosition labelPosition_ = TLabelPosition::lpAbove;
    int labelSpacing_ = 3;
};

} // namespace vk
