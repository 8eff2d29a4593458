#pragma once
// The skinned header control: its sections painted from "COLHEADER" (or
// "BUTTON") in their pressed, hot or normal state, with their pictures and
// sort arrows, as the list view's column headers are.

#include "controls/lists/vkHeaderPaint.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclHeaderControl.h"

namespace vk {

class TsHeaderControl : public TsSkinned<THeaderControl> {
    VK_CLASS(TsHeaderControl, TsSkinned<THeaderControl>)
public:
    explicit TsHeaderControl(TComponent* owner);

    // The section the sections are painted with, or -1.
    int HeaderSection() const { return painter_.Section(); }

    void WndProc(TMessage& message) override;

private:
    TvkHeaderPainter painter_;
};

} // namespace vk
