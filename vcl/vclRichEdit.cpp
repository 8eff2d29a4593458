#include "vcl/vclRichEdit.h"

#include <richedit.h>

#include <stdexcept>

namespace vk {
namespace {

// The rich text class lives in its own library, loaded once for the process
// and kept: windows of its class may exist until the end.
void EnsureRichEditClass() {
    static const HMODULE library = LoadLibraryW(L"riched20.dll");
    if (!library)
        throw std::runtime_error("Cannot load the rich edit library");
}

} // namespace

TRichEdit::TRichEdit(TComponent* owner) : TMemo(owner) {}

void TRichEdit::CreateParams(TCreateParams& params) {
    EnsureRichEditClass();
    TMemo::CreateParams(params);
    params.BaseClassName = RICHEDIT_CLASSW;
}

void TRichEdit::CreateWnd() {
    TMemo::CreateWnd();
    // A rich edit reports changes only when asked to.
    SendMessageW(Handle(), EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
}

} // namespace vk
