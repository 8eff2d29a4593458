/*
 * Wraps shell namespace calls so that each one returns an owned result, or an empty one on
 * failure. TItemIdList and TComPtr own what shell calls write through their Put slots. They count
 * a pointer only when it is first read or released, which keeps a live-object figure that a
 * growing number reveals. Folders are bound from lists and then queried for items, names,
 * attributes, order and icons. Every function checks for null input first.
 */
#include "vcl/vclShell.h"

#include "vcl/vclText.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

namespace vk {

namespace {
std::atomic<long>& liveObjects() {
    // A function-local static gives one counter that exists before any owner counts into it.
    static std::atomic<long> count{0};
    return count;
}
} // namespace

void shell_detail::CountShellObject(long delta) { liveObjects() += delta; }
long LiveShellObjects() { return liveObjects().load(); }

// ---- item lists

TItemIdList TItemIdList::Adopt(LPITEMIDLIST list) {
    // Put marks the slot pending, so the adopted list is counted when it is first read or freed.
    TItemIdList result;
    *result.Put() = list;
    return result;
}

// A null list copies to an empty result.
TItemIdList TItemIdList::Copy(LPCITEMIDLIST list) { return list ? Adopt(ILClone(list)) : TItemIdList(); }

TItemIdList TItemIdList::Combine(LPCITEMIDLIST first, LPCITEMIDLIST second) {
    if (!first)
        return Copy(second);
    if (!second)
        return Copy(first);
    return Adopt(ILCombine(first, second));
}

TItemIdList& TItemIdList::operator=(TItemIdList&& other) noexcept {
    if (this != &other) {
        Reset();
        list_ = other.Get();
        other.list_ = nullptr;
    }
    return *this;
}

// A pending slot is counted once, and only when the shell call actually filled it.
void TItemIdList::Settle() const {
    if (pending_) {
        pending_ = false;
        if (list_)
            shell_detail::CountShellObject(+1);
    }
}

void TItemIdList::Reset() {
    Settle();
    // Lists are freed with CoTaskMemFree, the allocator the shell uses for them.
    if (list_) {
        CoTaskMemFree(list_);
        shell_detail::CountShellObject(-1);
        list_ = nullptr;
    }
}

TComApartment::TComApartment() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE: already initialised here, still one more to undo.
    initialized_ = SUCCEEDED(result);
}

// Only a successful CoInitializeEx is undone.
TComApartment::~TComApartment() {
    if (initialized_)
        CoUninitialize();
}

// ---- namespace operations

TComPtr<IShellFolder> DesktopFolder() {
    TComPtr<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.Put())))
        desktop.Reset();
    return desktop;
}

TItemIdList ParseShellPath(const std::string& path) {
    TItemIdList list;
    const TComPtr<IShellFolder> desktop = DesktopFolder();
    if (!desktop || path.empty())
        return list;
    // ParseDisplayName writes into the buffer it is given: hand it a copy.
    std::wstring wide = Widen(path);
    ULONG eaten = 0;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), &eaten, list.Put(), nullptr)))
        list.Reset();
    return list;
}

TItemIdList SpecialFolderList(int csidl) {
    TItemIdList list;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, list.Put())))
        list.Reset();
    return list;
}

TComPtr<IShellFolder> BindToFolder(IShellFolder* parent, LPCITEMIDLIST relative) {
    TComPtr<IShellFolder> folder;
    if (!parent)
        return folder;
    // An empty relative list names the parent itself. The added reference balances the Release
    // done by the adopting TComPtr.
    if (!relative || relative->mkid.cb == 0) {
        parent->AddRef();
        return TComPtr<IShellFolder>(parent);
    }
    if (FAILED(parent->BindToObject(relative, nullptr, IID_IShellFolder, folder.PutVoid())))
        folder.Reset();
    return folder;
}

TComPtr<IShellFolder> BindToAbsolute(LPCITEMIDLIST absolute) {
    const TComPtr<IShellFolder> desktop = DesktopFolder();
    return BindToFolder(desktop.Get(), absolute);
}

std::vector<TItemIdList> EnumerateItems(IShellFolder* folder, HWND owner, DWORD flags, std::size_t limit) {
    std::vector<TItemIdList> items;
    if (!folder)
        return items;
    TComPtr<IEnumIDList> list;
    // S_FALSE: nothing to enumerate, and no enumerator either.
    if (folder->EnumObjects(owner, flags, list.Put()) != S_OK || !list)
        return items;
    // Items are fetched one at a time and the loop stops at the limit or when Next stops returning
    // S_OK.
    while (items.size() < limit) {
        TItemIdList item;
        ULONG fetched = 0;
        if (list->Next(1, item.Put(), &fetched) != S_OK || fetched == 0)
            break;
        items.push_back(std::move(item));
    }
    return items;
}

bool HasItems(IShellFolder* folder, HWND owner, DWORD flags) {
    // A limit of 1 stops after the first item.
    return !EnumerateItems(folder, owner, flags, 1).empty();
}

std::string DisplayNameOf(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags) {
    if (!folder || !item)
        return {};
    STRRET name{};
    if (FAILED(folder->GetDisplayNameOf(item, flags, &name)))
        return {};
    // StrRetToStrW allocates the whole name, however long, and frees the STRRET's own copy.
    LPWSTR text = nullptr;
    if (FAILED(StrRetToStrW(&name, item, &text)) || !text)
        return {};
    std::string result = Narrow(text);
    CoTaskMemFree(text);
    return result;
}

ULONG AttributesOf(IShellFolder* folder, LPCITEMIDLIST item, ULONG mask) {
    if (!folder || !item)
        return 0;
    // The attribute word goes in as the mask of bits asked for, and the answer is masked again so
    // only those bits return.
    ULONG attributes = mask;
    LPCITEMIDLIST items[] = {item};
    if (FAILED(folder->GetAttributesOf(1, items, &attributes)))
        return 0;
    return attributes & mask;
}

int CompareShellItems(IShellFolder* folder, LPCITEMIDLIST a, LPCITEMIDLIST b) {
    if (!folder || !a || !b)
        return 0;
    const HRESULT result = folder->CompareIDs(0, a, b);
    if (FAILED(result))
        return 0;
    // The order is in the code's low 16 bits; the short cast restores its sign, so 0xFFFF becomes
    // -1.
    return short(HRESULT_CODE(result));
}

TItemIdList RenameShellItem(IShellFolder* folder, HWND owner, LPCITEMIDLIST item, const std::string& name) {
    TItemIdList renamed;
    if (!folder || !item || name.empty())
        return renamed;
    const std::wstring wide = Widen(name);
    // SHGDN_INFOLDER: the new name is relative to the folder, not a full path.
    if (FAILED(folder->SetNameOf(owner, item, wide.c_str(), SHGDN_INFOLDER, renamed.Put())))
        renamed.Reset();
    return renamed;
}

std::string PathOfList(LPCITEMIDLIST absolute) {
    if (!absolute)
        return {};
    // The path comes allocated in full: no MAX_PATH buffer to outgrow. Items
    // outside the file system have none.
    PWSTR path = nullptr;
    if (FAILED(SHGetNameFromIDList(absolute, SIGDN_FILESYSPATH, &path)) || !path)
        return {};
    std::string result = Narrow(path);
    CoTaskMemFree(path);
    return result;
}

HIMAGELIST SystemImageList(bool large) {
    SHFILEINFOW info{};
    const TItemIdList desktop = SpecialFolderList(CSIDL_DESKTOP);
    const UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX | (large ? SHGFI_LARGEICON : SHGFI_SMALLICON);
    // With SHGFI_SYSICONINDEX the return value is the system image list handle, not a success
    // flag.
    return reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(reinterpret_cast<LPCWSTR>(desktop.Get()), 0, &info, sizeof(info), flags));
}

int SystemImageIndex(LPCITEMIDLIST absolute, bool open, bool large) {
    if (!absolute)
        return -1;
    SHFILEINFOW info{};
    const UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX | (large ? SHGFI_LARGEICON : SHGFI_SMALLICON) |
                       (open ? SHGFI_OPENICON : 0);
    // -1 marks no icon, because 0 is a valid index.
    if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(absolute), 0, &info, sizeof(info), flags))
        return -1;
    return info.iIcon;
}

} // namespace vk
