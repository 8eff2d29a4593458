#pragma once
// The skinned extended combo box: the closed box painted from the
// "COMBOBOX" section with the current item's picture and caption over an
// "EDIT" text area, and the skin's combo button. The system's inner combo
// paints the skin's image instead of its own face; the items of its open
// list are drawn in the skin's colours as the plain combo box draws them.

#include "controls/buttons/sPushButton.h"
#include "controls/edits/vkInnerWindowHook.h"
#include "framework/sBoundLabel.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclComboBoxEx.h"
#include "windows/wrappers/vkMainWnd.h"

#include <memory>

namespace vk {

class TsComboBoxEx : public TsSkinned<TComboBoxEx> {
    VK_CLASS(TsComboBoxEx, TsSkinned<TComboBoxEx>)
public:
    explicit TsComboBoxEx(TComponent* owner);
    ~TsComboBoxEx() override;

    TsBoundLabel& BoundLabel() { return boundLabel_; }
    TsDisabledKinds DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(TsDisabledKinds value);
    TRect ButtonRect() const;
    // The wrapper of the open list's scroll bars, or null.
    TvkMainWnd* ListWrapper() const { return listWrapper_.get(); }
    void WndProc(TMessage& message) override;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    int SkinState() const override;
    void PaintContent(TvkBitmap& cache, int state) override;

private:
    bool InnerComboMessage(TMessage& message, const std::function<void(TMessage&)>& inherited);
    bool InnerEditMessage(TMessage& message);
    bool DrawListItem(TMessage& message);
    bool Focused() const;
    void Changed();

    std::unique_ptr<TvkInnerWindowHook> comboHook_, editHook_;
    TvkWrapperPtr listWrapper_;
    TsBoundLabel boundLabel_;
    TCanvas faceCanvas_;
    bool droppedDown_ = false;
    TsDisabledKinds disabledKind_ = dkBlendedBit;
};

} // namespace vk
