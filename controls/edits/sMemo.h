#pragma once
// The skinned memo and rich edit: the edit's skinned frame around the
// system's multi-line text. Their scroll bars stay the system's until the
// window wrappers skin them.

#include "controls/edits/sEditFrame.h"
#include "vcl/vclMemo.h"
#include "vcl/vclRichEdit.h"

namespace vk {

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

using TScrollCaretEvent = std::function<void(TObject* sender)>;

class TsMemo : public TsEditControl<TMemo> {
    VK_CLASS(TsMemo, TsEditControl<TMemo>)
public:
    explicit TsMemo(TComponent* owner);

    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase value);
    // After the caret moved (keys, clicks, text set); after a vertical scroll.
    TScrollCaretEvent OnScrollCaret;
    TNotifyEvent OnVScroll;

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    bool MultiLine() const override { return true; }

private:
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    DWORD caret_ = 0;
};

class TsRichEdit : public TsEditControl<TRichEdit> {
    VK_CLASS(TsRichEdit, TsEditControl<TRichEdit>)
public:
    explicit TsRichEdit(TComponent* owner) : TsEditControl<TRichEdit>(owner) { SkinData()->ControlKind = 7; }
    void WndProc(TMessage& message) override;

protected:
    bool MultiLine() const override { return true; }
    void CreateWnd() override;

private:
    // The rich text class takes no colours from its parent: they are set on it.
    void ApplyColours();
};

} // namespace vk
