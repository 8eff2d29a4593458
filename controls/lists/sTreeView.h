#pragma once
// The skinned tree view: its frame and scroll bars from the skin, its lines
// and text in the section's colours, the selected node over the skin's
// "SELECTION" section.

#include "controls/lists/vkListSkin.h"
#include "framework/sBoundLabel.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclTreeView.h"

namespace vk {

class TsTreeView : public TsSkinned<TTreeView> {
    VK_CLASS(TsTreeView, TsSkinned<TTreeView>)
public:
    explicit TsTreeView(TComponent* owner);
    ~TsTreeView() override;

    TsBoundLabel& BoundLabel() { return boundLabel_; }
    TvkScrollWnd* Bars() const { return frame_.Bars(); }
    // The colour the tree's lines are drawn in now.
    TColor LineColor() const;

    void WndProc(TMessage& message) override;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    bool CustomDraw(TMessage& message);
    void ApplyLineColor();

    TvkListFrame frame_;
    TsBoundLabel boundLabel_;
};

} // namespace vk
