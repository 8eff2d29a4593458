#pragma once
// The skinned tab control: the page control's tabs and page area from the
// skin, without pages and without close buttons.

#include "controls/tabs/sTabLogic.h"
#include "vcl/vclTabControl.h"

namespace vk {

class TsTabControl : public TsSkinned<TTabControl>, private IvkTabHost {
    VK_CLASS(TsTabControl, TsSkinned<TTabControl>)
public:
    explicit TsTabControl(TComponent* owner);

    TsTabLogic& TabLogic() { return logic_; }
    TsTabPainter& TabPainter() { return logic_.Painter(); }
    void WndProc(TMessage& message) override;

protected:
    int SkinState() const override { return 0; }
    void PaintBackground(TvkBitmap& cache, int) override { logic_.Painter().PaintCache(cache); }

private:
    TsTabLogic logic_;
};

} // namespace vk
