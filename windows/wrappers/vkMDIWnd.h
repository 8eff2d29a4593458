#pragma once
// The wrapper of an MDI form's client window: the area behind the children
// painted from the "MDIAREA" section (its border as the client's edge), the
// client's scroll bars from the skin.

#include "windows/wrappers/vkEditWnd.h"

namespace vk {

class TCustomForm;

class TvkMDIWnd : public TvkBaseWnd {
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
