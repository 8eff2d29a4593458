#pragma once
// The wrapper of an MDI form's client window: the area behind the children
// painted from the "MDIAREA" section. The client keeps its own edge, scroll
// bars and layout: it moves, sizes and arranges the children itself.

#include "windows/wrappers/vkMainWnd.h"

namespace vk {

class TCustomForm;

class TvkMDIWnd : public TvkMainWnd {
public:
    TvkMDIWnd(const TvkWrapParams& params, TCustomForm* form);
    TCustomForm* Form() const { return form_; }

protected:
    void WndProc(TMessage& message) override;
    void PaintBackground(TvkBitmap& cache, int state) override;
    int SkinState() const override { return 0; }

private:
    TCustomForm* form_;
};

} // namespace vk
