// The provider's part in menus and MDI forms: the form's menus handed to
// the skin's menu painter, the MDI client wrapped, the window menu.

#include "windows/provider/sSkinProvider.h"

#include "skin/win32/sSkinManager.h"
#include "windows/menus/sMDIForm.h"
#include "windows/menus/sSkinMenus.h"

namespace vk {

void TsSkinProvider::UpdateMenusAndMDI(bool skinned) {
    TsSkinableMenus& painter = SkinableMenus();
    // The menu bar is the painter's only while the provider draws the frame.
    if (skinned && drawNonClientArea_) {
        painter.PrepareFormMenus(form_, true);
        painter.ClearCache();
    } else {
        painter.PrepareFormMenus(form_, false);
    }
    if (form_->FormStyle() != TFormStyle::fsMDIForm) {
        mdiForm_.reset();
        return;
    }
    if (!mdiForm_)
        mdiForm_ = std::make_unique<TsMDIForm>(form_, skinData_.get());
    mdiForm_->Update();
}

bool TsSkinProvider::MenuMessage(TMessage& m) {
    if (m.Msg == WM_INITMENUPOPUP) {
        // Before the menu measures its items: those the program added since
        // the skin came are the painter's too.
        if (Skinned() && drawNonClientArea_)
            SkinableMenus().HookNewItems(form_->Menu());
        CallOld(m);
        if (mdiForm_)
            mdiForm_->InitWindowMenu(reinterpret_cast<HMENU>(m.WParam));
        return true;
    }
    if (!mdiForm_)
        return false;
    // A menu's command (not an accelerator's, not a control's notification).
    return m.Msg == WM_COMMAND && HIWORD(m.WParam) == 0 && m.LParam == 0 &&
           mdiForm_->HandleCommand(LOWORD(m.WParam));
}

} // namespace vk
