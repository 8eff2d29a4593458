/*
 * Gives the plain combo edit default glyph 3 and a choosable text alignment; the alignment is a
 * window style applied in CreateParams, so a change recreates an existing window.
 */
#include "controls/edits/sComboEdit.h"

namespace vk {

TsComboEdit::TsComboEdit(TComponent* owner) : TsCustomComboEdit(owner) {
    DefaultGlyph = 3;
    GlyphMode().Invalidate();
}

void TsComboEdit::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TsComboEdit::CreateParams(TCreateParams& params) {
    TsCustomComboEdit::CreateParams(params);
    params.Style &= ~DWORD(ES_CENTER | ES_RIGHT);
    if (alignment_ == TAlignment::taCenter)
        params.Style |= ES_CENTER;
    else if (alignment_ == TAlignment::taRightJustify)
        params.Style |= ES_RIGHT;
}

} // namespace vk
