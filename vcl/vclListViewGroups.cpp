// The list view's groups: kept by the view, so they and the items' places in
// them survive a new window, and handed to the window while it exists.
#include "vcl/vclListView.h"

#include "vcl/vclText.h"

#include <algorithm>
#include <utility>

namespace vk {
namespace {

constexpr UINT kHeaderAlign[] = {LVGA_HEADER_LEFT, LVGA_HEADER_RIGHT, LVGA_HEADER_CENTER};
constexpr UINT kFooterAlign[] = {LVGA_FOOTER_LEFT, LVGA_FOOTER_RIGHT, LVGA_FOOTER_CENTER};

constexpr std::pair<TListGroupStateFlag, UINT> kGroupStates[] = {
    {lgsCollapsed, LVGS_COLLAPSED}, {lgsHidden, LVGS_HIDDEN},     {lgsNoHeader, LVGS_NOHEADER},
    {lgsCollapsible, LVGS_COLLAPSIBLE}, {lgsFocused, LVGS_FOCUSED}, {lgsSelected, LVGS_SELECTED}};

// The fields every version of the window knows; its strings live in the caller's buffers.
struct TGroupInfo {
    explicit TGroupInfo(const TListGroup& group) : header(Widen(group.Header())), footer(Widen(group.Footer())) {
        // The first version's size: the window takes it whatever version it is.
        info.cbSize = LVGROUP_V5_SIZE;
        info.mask = LVGF_HEADER | LVGF_FOOTER | LVGF_GROUPID | LVGF_ALIGN | LVGF_STATE;
        info.pszHeader = header.data();
        info.pszFooter = footer.data();
        info.iGroupId = group.GroupID();
        info.uAlign = kHeaderAlign[int(group.HeaderAlign())] | kFooterAlign[int(group.FooterAlign())];
        for (const auto& [flag, bit] : kGroupStates) {
            info.stateMask |= bit;
            if (group.State() & flag)
                info.state |= bit;
        }
    }
    std::wstring header, footer;
    LVGROUP info{};
};

} // namespace

// ------------------------------------------------------------------ TListGroup

void TListGroup::SetHeader(const std::string& text) {
    header_ = text;
    Changed(false);
}

void TListGroup::SetFooter(const std::string& text) {
    footer_ = text;
    Changed(false);
}

void TListGroup::SetState(TListGroupStateSet value) {
    state_ = value;
    Changed(false);
}

void TListGroup::SetHeaderAlign(TAlignment value) {
    headerAlign_ = value;
    Changed(false);
}

void TListGroup::SetFooterAlign(TAlignment value) {
    footerAlign_ = value;
    Changed(false);
}

TListGroup::TListGroup(TCollection* collection) : TCollectionItem(collection) {
    TListView* view = ListView();
    int id = 0;
    while (view && view->FindGroup(id))
        ++id;
    groupId_ = id;
}

TListGroup::~TListGroup() {
    // Still whole here (the collection hears of it only in the base's
    // destructor): its items leave it, however it is freed.
    TListView* view = ListView();
    if (view && !view->HasState(csDestroying))
        view->GroupRemoved(*this);
}

TListView* TListGroup::ListView() const {
    return Collection() ? static_cast<TListView*>(static_cast<TOwnedCollection*>(Collection())->Owner()) : nullptr;
}

void TListGroup::SetGroupID(int value) {
    // Ids name groups: one taken by another group (or negative) is refused.
    TListView* view = ListView();
    if (!view || value == groupId_ || value < 0 || view->FindGroup(value))
        return;
    const int old = groupId_;
    groupId_ = value;
    // Its items follow it to the new id.
    for (const auto& item : view->items_)
        if (item->groupId_ == old)
            item->groupId_ = value;
    if (!view->HandleAllocated() || view->OwnerData())
        return;
    SendMessageW(view->Handle(), LVM_REMOVEGROUP, WPARAM(old), 0);
    view->InsertGroupIntoWindow(*this);
    for (int i = 0; i < view->ItemCount(); ++i)
        if (view->items_[std::size_t(i)]->groupId_ == value)
            view->PlaceItemInGroup(i);
}

// ------------------------------------------------------------------ TListGroups

TListGroups::TListGroups(TListView* view) : TOwnedCollection(view, ItemClass<TListGroup>()), view_(view) {}

void TListGroups::Update(TCollectionItem* item) {
    if (view_->HasState(csDestroying))
        return;
    if (item)
        view_->UpdateGroup(static_cast<TListGroup&>(*item));
    else
        view_->SyncGroups();
}

// ------------------------------------------------------------------ the view's side

void TListView::SetGroupView(bool value) {
    groupView_ = value;
    if (HandleAllocated() && !ownerData_)
        SendMessageW(Handle(), LVM_ENABLEGROUPVIEW, value, 0);
}

TListGroup& TListView::AddGroup(const std::string& header) {
    groups_.BeginUpdate();
    TListGroup& group = *groups_.Add();
    group.header_ = header;
    groups_.EndUpdate();
    return group;
}

void TListView::DeleteGroup(int index) {
    if (index < 0 || index >= GroupCount())
        return;
    groups_.Delete(index);
}

void TListView::GroupRemoved(const TListGroup& group) {
    const int id = group.groupId_;
    // The window moves the group's items out of any group; ours say so too.
    for (const auto& item : items_)
        if (item->groupId_ == id)
            item->groupId_ = -1;
    if (HandleAllocated() && !ownerData_)
        SendMessageW(Handle(), LVM_REMOVEGROUP, WPARAM(id), 0);
}

void TListView::SyncGroups() {
    if (!HandleAllocated() || ownerData_)
        return;
    SendMessageW(Handle(), LVM_REMOVEALLGROUPS, 0, 0);
    for (int i = 0; i < GroupCount(); ++i)
        InsertGroupIntoWindow(*groups_.Items(i));
    for (int i = 0; i < ItemCount(); ++i)
        if (items_[std::size_t(i)]->groupId_ >= 0)
            PlaceItemInGroup(i);
}

TListGroup* TListView::FindGroup(int groupId) {
    for (int i = 0; i < GroupCount(); ++i)
        if (groups_.Items(i)->GroupID() == groupId)
            return groups_.Items(i);
    return nullptr;
}

bool TListView::GroupsShown() {
    return HandleAllocated() && !ownerData_ && SendMessageW(Handle(), LVM_ISGROUPVIEWENABLED, 0, 0) != 0;
}

void TListView::InsertGroupIntoWindow(const TListGroup& group) {
    if (!HandleAllocated() || ownerData_)
        return;
    TGroupInfo info(group);
    SendMessageW(Handle(), LVM_INSERTGROUP, WPARAM(-1), LPARAM(&info.info));
}

void TListView::UpdateGroup(const TListGroup& group) {
    if (!HandleAllocated() || ownerData_)
        return;
    TGroupInfo info(group);
    info.info.mask &= ~UINT(LVGF_GROUPID);
    SendMessageW(Handle(), LVM_SETGROUPINFO, WPARAM(group.GroupID()), LPARAM(&info.info));
}

void TListView::PlaceItemInGroup(int index) {
    if (!HandleAllocated() || ownerData_ || index < 0 || index >= static_cast<int>(items_.size()))
        return;
    LVITEMW info{};
    info.mask = LVIF_GROUPID;
    info.iItem = index;
    info.iGroupId = items_[std::size_t(index)]->groupId_ >= 0 ? items_[std::size_t(index)]->groupId_ : I_GROUPIDNONE;
    SendMessageW(Handle(), LVM_SETITEMW, 0, LPARAM(&info));
}

} // namespace vk
