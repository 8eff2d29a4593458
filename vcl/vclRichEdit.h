#pragma once
// The rich edit: a memo over the system's rich text class (version 2), with
// plain-text lines and change notifications switched on.

#include "vcl/vclMemo.h"

namespace vk {

class TRichEdit : public TMemo {
    VK_CLASS(TRichEdit, TMemo)
public:
    explicit TRichEdit(TComponent* owner);
    // Text as plain text (the default); rich text loading is not offered yet.
    bool PlainText() const { return true; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
};

} // namespace vk
