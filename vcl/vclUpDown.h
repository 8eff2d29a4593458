#pragma once
// The up-down control: a superclass of the system's spin buttons. It can be
// attached to a windowed control (Associate) whose text then shows Position.

#include "vcl/vclWinControl.h"

namespace vk {

enum class TUDOrientation { udHorizontal, udVertical };
enum class TUDAlignButton { udLeft, udRight };
enum class TUDBtnType { btNext, btPrev };

class TUpDown : public TWinControl {
    VK_CLASS(TUpDown, TWinControl)
public:
    explicit TUpDown(TComponent* owner);
    void Dispatch(TMessage& message) override;

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Position();
    // Clamped to Min..Max (whichever way round they are).
    void SetPosition(int value);
    int Increment() const { return increment_; }
    void SetIncrement(int value);
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation value);
    TUDAlignButton AlignButton() const { return alignButton_; }
    void SetAlignButton(TUDAlignButton value);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool value);
    bool ArrowKeys() const { return arrowKeys_; }
    void SetArrowKeys(bool value);
    bool Thousands() const { return thousands_; }
    void SetThousands(bool value);
    TWinControl* Associate() const { return associate_; }
    void SetAssociate(TWinControl* control);

    std::function<void(TObject*, TUDBtnType)> OnClick;
    // Asked before a button press moves Position; clear allow to refuse.
    std::function<void(TObject*, bool& allow)> OnChanging;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
    TUDOrientation orientation_ = TUDOrientation::udVertical;
    TUDAlignButton alignButton_ = TUDAlignButton::udRight;
    bool wrap_ = false;
    bool arrowKeys_ = true;
    bool thousands_ = true;
    TWinControl* associate_ = nullptr;
};

} // namespace vk
