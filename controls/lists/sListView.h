#pragma once
// The skinned list view: its frame and scroll bars from the skin, its
// column headers painted here from "COLHEADER" (or "BUTTON") in their
// pressed, hot or normal state with the sort arrow of the scroll buttons,
// and selected items over the skin's "SELECTION" section.

#include "controls/lists/vkHeaderPaint.h"
#include "controls/lists/vkListSkin.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclListView.h"

namespace vk {

class TsListView : public TsSkinned<TListView> {
    VK_CLASS(TsListView, TsSkinned<TListView>)
public:
    explicit TsListView(TComponent* owner);

    TvkScrollWnd* Bars() const { return frame_.Bars(); }
    // The system's header window inside, or null.
    HWND HeaderWindow();
    // The section the headers are painted with, or -1.
    int HeaderSection() const { return header_.Section(); }

    void WndProc(TMessage& message) override;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    bool ItemDraw(TMessage& message);

    TvkListFrame frame_;
    TvkHeaderPainter header_;
};

} // namespace vk
