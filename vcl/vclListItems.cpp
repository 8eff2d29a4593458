/*
 * Gives list and combo boxes one TStrings over two stores. While the control's window exists, each
 * call becomes a message from the TListMessages table; otherwise the private list saved_ holds the
 * items and their objects. WindowDestroying copies the window's items into saved_ and sets
 * saving_, so later reads use the copy. WindowCreated pushes them back and empties saved_. Each
 * change calls OnInserted, OnDeleting or OnCleared, then Changed, which raises OnChange outside
 * update blocks only.
 */
#include "vcl/vclListItems.h"

#include "vcl/vclText.h"

namespace vk {

// The fields follow TListMessages in order: count, getText, getTextLen, add, insert, remove,
// reset, setData, getData.
const TListMessages kListBoxMessages{LB_GETCOUNT,     LB_GETTEXT,      LB_GETTEXTLEN,   LB_ADDSTRING,  LB_INSERTSTRING,
                                     LB_DELETESTRING, LB_RESETCONTENT, LB_SETITEMDATA, LB_GETITEMDATA};
const TListMessages kComboBoxMessages{CB_GETCOUNT,     CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_ADDSTRING,  CB_INSERTSTRING,
                                      CB_DELETESTRING, CB_RESETCONTENT, CB_SETITEMDATA, CB_GETITEMDATA};

TListControlItems::TListControlItems(TWinControl& control, const TListMessages& messages)
    : control_(control), messages_(messages) {
    saved_.Duplicates = TDuplicates::dupAccept; // lists show repeated lines
}

LRESULT TListControlItems::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(const_cast<TWinControl&>(control_).Handle(), msg, wParam, lParam);
}

void TListControlItems::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TListControlItems::Changed() {
    // Inside a BeginUpdate block nothing is raised; SetUpdateState calls this once when the block
    // ends.
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

// While saving_ is set, the count comes from saved_ even though the window still exists.
int TListControlItems::Count() const { return Live() ? int(Send(messages_.count)) : saved_.Count(); }

std::string TListControlItems::Get(int index) const {
    if (!Live())
        return saved_.Get(index);
    CheckIndex(index);
    // The length excludes the terminating null, so the buffer gets one extra element. A zero or
    // negative (error) length gives an empty string.
    const LRESULT length = Send(messages_.getTextLen, WPARAM(index));
    if (length <= 0)
        return {};
    std::wstring buffer(std::size_t(length) + 1, L'\0');
    const LRESULT got = Send(messages_.getText, WPARAM(index), LPARAM(buffer.data()));
    // Only the characters the window reports as copied are converted.
    return got > 0 ? Narrow(buffer.data(), int(got)) : std::string();
}

TObject* TListControlItems::ObjectAt(int index) const {
    if (!Live())
        return saved_.ObjectAt(index);
    CheckIndex(index);
    // The item data word holds the object pointer that PutObject stored.
    return reinterpret_cast<TObject*>(Send(messages_.getData, WPARAM(index)));
}

void TListControlItems::PutObject(int index, TObject* object) {
    if (!Live()) {
        saved_.PutObject(index, object);
        return;
    }
    CheckIndex(index);
    Send(messages_.setData, WPARAM(index), LPARAM(object));
}

int TListControlItems::Add(const std::string& s) {
    int index;
    if (Live()) {
        // The window answers with the place it chose, which in a sorted list need not be the end,
        // and that place is what is returned and reported.
        index = int(Send(messages_.add, 0, LPARAM(Widen(s).c_str())));
        if (index < 0)
            throw EStringListError("Out of memory while expanding memory stream");
    } else {
        index = saved_.Add(s);
    }
    if (OnInserted)
        OnInserted(index);
    Changed();
    return index;
}

void TListControlItems::Insert(int index, const std::string& s) {
    // An index equal to Count is allowed and appends the string.
    if (index < 0 || index > Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    if (Live()) {
        if (Send(messages_.insert, WPARAM(index), LPARAM(Widen(s).c_str())) < 0)
            throw EStringListError("Out of memory while expanding memory stream");
    } else {
        saved_.Insert(index, s);
    }
    if (OnInserted)
        OnInserted(index);
    Changed();
}

void TListControlItems::Delete(int index) {
    CheckIndex(index);
    // Runs while the item still exists, so a listener can read or free the data kept for it.
    if (OnDeleting)
        OnDeleting(index);
    if (Live())
        Send(messages_.remove, WPARAM(index));
    else
        saved_.Delete(index);
    Changed();
}

void TListControlItems::Clear() {
    if (Live())
        Send(messages_.reset);
    else
        saved_.Clear();
    if (OnCleared)
        OnCleared();
    Changed();
}

void TListControlItems::SetUpdateState(bool updating) {
    if (control_.HandleAllocated()) {
        // Redraw is off for the whole update block; turning it back on does not repaint, so the
        // control is invalidated.
        SendMessageW(control_.Handle(), WM_SETREDRAW, !updating, 0);
        if (!updating)
            control_.Invalidate();
    }
    if (!updating)
        Changed();
}

void TListControlItems::WindowCreated() {
    // Cleared first so that Count, Get and the rest address the window again.
    saving_ = false;
    // Add in the saved order, by index: a sorted window sorts them itself.
    for (int i = 0; i < saved_.Count(); ++i) {
        // Each item is added and its object is stored at the index the window returns, so the
        // object stays with its string even when the window moves it while sorting.
        const LRESULT at = Send(messages_.add, 0, LPARAM(Widen(saved_.Get(i)).c_str()));
        if (at >= 0)
            Send(messages_.setData, WPARAM(at), LPARAM(saved_.ObjectAt(i)));
    }
    // Emptied so that the window alone holds the items until the next WindowDestroying.
    saved_.Clear();
}

void TListControlItems::WindowDestroying() {
    std::vector<std::pair<std::string, TObject*>> items;
    // Read while saving_ is still false, so Count, Get and ObjectAt come from the window.
    const int count = Count();
    for (int i = 0; i < count; ++i)
        items.emplace_back(Get(i), ObjectAt(i));
    // From here on reads go to saved_, though the window exists until the control destroys it.
    saving_ = true;
    saved_.Clear();
    for (auto& [text, object] : items)
        saved_.AddObject(text, object);
}

} // namespace vk
