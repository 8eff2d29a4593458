/*
 * Keeps the inside of an MDI form skinned. Update wraps the form's client window in a TvkMDIWnd
 * while the skin data reports skinned, and leaves no wrapper otherwise. InitWindowMenu rebuilds
 * the window menu's child entries each time that menu is about to show. It builds owned TMenuItem
 * objects, hands them to the menu painter, and records each child's window in childWindows_ at the
 * same index as its item in childItems_. HandleCommand relies on that index pairing to turn a
 * clicked command back into its child window. The destructor takes the painter's handlers off any
 * items still listed.
 */
#include "windows/menus/sMDIForm.h"

#include "framework/sCommonData.h"
#include "skin/vkSkin.h"
#include "vcl/vclForm.h"
#include "vcl/vclText.h"
#include "windows/menus/sSkinMenus.h"
#include "windows/wrappers/vkMDIWnd.h"

#include <algorithm>

namespace vk {

namespace {

// The ids the MDI client gives the children's entries in the window menu
// (the first one is set when the form makes its client).
constexpr UINT kFirstChildId = 0xFF00, kLastChildId = 0xFFEF;

// Asks only for the item's type, by position. When the position does not exist, GetMenuItemInfoW
// fails and the result is false.
bool IsSeparator(HMENU menu, int position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoW(menu, UINT(position), TRUE, &info) && (info.fType & MFT_SEPARATOR);
}

} // namespace

// Keeps both pointers without owning either one.
TsMDIForm::TsMDIForm(TCustomForm* form, TsCommonData* data) : form_(form), data_(data) {}

// The painter's handlers are taken off before the unique_ptrs free the items, so the painter
// forgets their commands.
TsMDIForm::~TsMDIForm() {
    for (const auto& item : childItems_)
        SkinableMenus().PrepareLooseItem(item.get(), false);
}

// The downcast holds because Update only ever stores a TvkMDIWnd.
TvkMDIWnd* TsMDIForm::Wrapper() const { return static_cast<TvkMDIWnd*>(wrapper_.get()); }

void TsMDIForm::Update() {
    // Resetting first means every early return below leaves the form without a wrapper.
    wrapper_.reset();
    const HWND client = form_->HandleAllocated() ? form_->ClientHandle() : nullptr;
    if (!client || !data_->IsSkinnedNow(true))
        return;
    const TvkSkin* skin = data_->Skin();
    TvkWrapParams params;
    params.Window = client;
    params.Manager = data_->StoredSkinManager();
    // The client's own section only carries the skin protocol; the area is "MDIAREA".
    params.Section = skin && skin->SectionIndexOf("CHECKBOX") >= 0 ? "CHECKBOX" : "MDIAREA";
    TvkWrapperPtr wrapper(new TvkMDIWnd(params, form_));
    // The wrapper is kept only if Attach succeeds; otherwise it is freed when it leaves scope.
    if (wrapper->Attach()) {
        wrapper_ = std::move(wrapper);
        // Erases and repaints the frame and all children, so the area and its scroll bars show the
        // skin at once.
        RedrawWindow(client, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

void TsMDIForm::RepaintMenuBar() {
    if (!form_->HandleAllocated())
        return;
    data_->BackgroundChanged = true;
    // For WM_NCPAINT, a wParam of 1 stands for the whole window region, so the entire menu bar and
    // frame are repainted.
    SendMessageW(form_->Handle(), WM_NCPAINT, 1, 0);
}

bool TsMDIForm::InitWindowMenu(HMENU popup) {
    TMenuItem* windowMenu = form_->WindowMenu();
    // Any popup other than the form's own window menu is refused, and so is an empty window menu.
    if (!popup || !windowMenu || windowMenu->Count() == 0 || windowMenu->Handle() != popup)
        return false;
    // The platform's entries of the children and ours of the last time go.
    for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(popup, i);
        const bool ours = std::any_of(childItems_.begin(), childItems_.end(),
                                      [id](const auto& item) { return item->Command() == id; });
        if (ours || (id >= kFirstChildId && id <= kLastChildId))
            DeleteMenu(popup, UINT(i), MF_BYPOSITION);
    }
    // A separator the platform left at the end of the list goes too; one is added below.
    const int own = GetMenuItemCount(popup);
    for (const auto& item : childItems_)
        SkinableMenus().PrepareLooseItem(item.get(), false);
    childItems_.clear();
    childWindows_.clear();
    const int count = form_->MDIChildCount();
    // With no children, the menu keeps only its own entries and gets no separator, but true is
    // still returned because popup is the window menu.
    if (count == 0)
        return true;
    // A separator is inserted only when the last remaining entry is not already one.
    if (own > 0 && !IsSeparator(popup, own - 1)) {
        MENUITEMINFOW line{};
        line.cbSize = sizeof(line);
        line.fMask = MIIM_FTYPE;
        line.fType = MFT_SEPARATOR;
        InsertMenuItemW(popup, UINT(own), TRUE, &line);
    }
    TCustomForm* active = form_->ActiveMDIChild();
    TsSkinableMenus& painter = SkinableMenus();
    const bool skinned = data_->IsSkinnedNow(true);
    // In the order they were made (the client numbers them so), not in the
    // order of the screen, which changes with every activation.
    std::vector<TCustomForm*> children;
    for (int i = 0; i < count; ++i)
        children.push_back(form_->MDIChildren(i));
    // Sorting by dialog control id; stable_sort keeps equal ids in the form's order.
    std::stable_sort(children.begin(), children.end(), [](TCustomForm* a, TCustomForm* b) {
        return GetDlgCtrlID(a->Handle()) < GetDlgCtrlID(b->Handle());
    });
    for (int i = 0; i < count; ++i) {
        TCustomForm* child = children[std::size_t(i)];
        auto item = std::make_unique<TMenuItem>(nullptr);
        item->SetCaption(child->Caption());
        // The tag is the sorted index ORed with kMDIChildItemTag; for example, the third child
        // gets 2 | 0x200 = 0x202.
        item->SetTag(std::intptr_t(i) | kMDIChildItemTag);
        item->SetChecked(child == active);
        // The item is prepared and owner-drawn only while skinned; otherwise it is inserted as a
        // plain string.
        if (skinned)
            painter.PrepareLooseItem(item.get(), true);
        std::wstring text = Widen(item->Caption());
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_DATA | MIIM_STRING;
        info.fType = MFT_STRING | (skinned ? MFT_OWNERDRAW : 0);
        info.fState = child == active ? MFS_CHECKED : 0;
        info.wID = item->Command();
        info.dwItemData = item->Command();
        info.dwTypeData = text.data();
        // Each item is appended at the end, after the separator. InsertMenuItemW copies the
        // string, so text may go out of scope after the call.
        InsertMenuItemW(popup, UINT(GetMenuItemCount(popup)), TRUE, &info);
        // Pushed alongside the item, so that index i pairs a child window with its item.
        childWindows_.push_back(child->Handle());
        childItems_.push_back(std::move(item));
    }
    return true;
}

bool TsMDIForm::HandleCommand(UINT command) {
    for (std::size_t i = 0; i < childItems_.size(); ++i) {
        if (childItems_[i]->Command() != command)
            continue;
        const HWND child = childWindows_[i];
        // A child closed since the menu was built is skipped, but its command still counts as
        // handled.
        if (IsWindow(child) && form_->ClientHandle()) {
            // An iconic child is restored before it is activated.
            if (IsIconic(child))
                SendMessageW(form_->ClientHandle(), WM_MDIRESTORE, WPARAM(child), 0);
            SendMessageW(form_->ClientHandle(), WM_MDIACTIVATE, WPARAM(child), 0);
        }
        return true;
    }
    return false;
}

} // namespace vk
