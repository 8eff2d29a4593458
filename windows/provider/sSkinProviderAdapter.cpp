// The form provider's part in skinning the form's standard controls: its
// adapter, and the messages that tell of controls to add.

#include "windows/provider/sSkinProvider.h"

#include "skin/win32/sSkinManager.h"
#include "vcl/vclWinControl.h"

#include <commctrl.h>

namespace vk {

void TsSkinProvider::StartAdapter() {
    RoZiroVudediz* manager = skinData_->SkinManager();
    if (!manager || !(manager->SkinningRules & srThirdParty) || form_->HasState(csDestroying))
        return;
    if (!adapter_)
        adapter_ = std::make_unique<TvkCtrlAdapter>(
            form_, [data = skinData_.get()] { return data->SkinManager(); }, &OnSkinItem);
    adapter_->Scan(form_);
}

void TsSkinProvider::AdapterMessage(const TMessage& m) {
    if (!Skinned() || form_->HasState(csDestroying | csLoading))
        return;
    switch (m.Msg) {
    case WM_PARENTNOTIFY:
        if (LOWORD(m.WParam) == WM_CREATE)
            StartAdapter();
        return;
    case CM_CONTROLLISTCHANGE:
        // A control placed on the form: offered now, hooked once its window exists.
        if (m.LParam && adapter_)
            adapter_->AddNewItem(reinterpret_cast<TControl*>(m.WParam));
        return;
    case WM_NOTIFY:
        if (m.LParam && reinterpret_cast<const NMHDR*>(m.LParam)->code == UINT(TCN_SELCHANGE))
            StartAdapter(); // a page shown for the first time made its controls' windows
        return;
    default:
        if (IsSkinMessage(m) && CommandOf(m) == SkinCommand::AddToAdapter) {
            if (!m.LParam)
                StartAdapter();
            else if (adapter_)
                adapter_->AddNewItem(reinterpret_cast<TControl*>(m.LParam));
            else
                StartAdapter();
        }
        return;
    }
}

} // namespace vk
