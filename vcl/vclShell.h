#pragma once
// The shell's namespace as the component layer sees it: owned item-identifier
// lists, owning interface pointers, folders bound from lists, their items
// enumerated, display names, attributes, the system image lists and the
// special folders. Every name the shell hands out is taken as text of any
// length: no fixed buffer stands between a long name and us.

#include <windows.h>

#include <shlobj.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace vk {

// Item lists and interfaces held through this layer right now; a leak shows
// as a figure that keeps growing.
long LiveShellObjects();

namespace shell_detail {
void CountShellObject(long delta);
} // namespace shell_detail

// An owned interface pointer. Put() hands out the slot a shell call fills;
// the pointer is counted from the moment it is first used.
template <class T>
class TComPtr {
public:
    TComPtr() = default;
    // Adopts a reference the caller already holds.
    explicit TComPtr(T* adopted) : ptr_(adopted) {
        if (ptr_)
            shell_detail::CountShellObject(+1);
    }
    TComPtr(const TComPtr& other) : ptr_(other.Get()) {
        if (ptr_) {
            ptr_->AddRef();
            shell_detail::CountShellObject(+1);
        }
    }
    TComPtr(TComPtr&& other) noexcept : ptr_(other.Get()) { other.ptr_ = nullptr; }
    TComPtr& operator=(TComPtr other) noexcept {
        // other may come straight from a Put() not yet used: count it before it moves here.
        Settle();
        other.Settle();
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    ~TComPtr() { Reset(); }

    T* Get() const {
        Settle();
        return ptr_;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T** Put() {
        Reset();
        pending_ = true;
        return &ptr_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    void Reset() {
        Settle();
        if (ptr_) {
            ptr_->Release();
            shell_detail::CountShellObject(-1);
            ptr_ = nullptr;
        }
    }

private:
    void Settle() const {
        if (pending_) {
            pending_ = false;
            if (ptr_)
                shell_detail::CountShellObject(+1);
        }
    }
    T* ptr_ = nullptr;
    mutable bool pending_ = false;
};

// An owned item-identifier list, freed with CoTaskMemFree. An empty list
// (a null pointer) is "none"; the desktop's own list is a valid list of no items.
class TItemIdList {
public:
    TItemIdList() = default;
    static TItemIdList Adopt(LPITEMIDLIST list);
    static TItemIdList Copy(LPCITEMIDLIST list);
    // first followed by second; either may be null.
    static TItemIdList Combine(LPCITEMIDLIST first, LPCITEMIDLIST second);
    TItemIdList(TItemIdList&& other) noexcept : list_(other.Get()) { other.list_ = nullptr; }
    TItemIdList& operator=(TItemIdList&& other) noexcept;
    TItemIdList(const TItemIdList&) = delete;
    TItemIdList& operator=(const TItemIdList&) = delete;
    ~TItemIdList() { Reset(); }

    LPITEMIDLIST Get() const {
        Settle();
        return list_;
    }
    bool Empty() const { return Get() == nullptr; }
    TItemIdList Clone() const { return Copy(Get()); }
    LPITEMIDLIST* Put() {
        Reset();
        pending_ = true;
        return &list_;
    }
    void Reset();

private:
    void Settle() const;
    LPITEMIDLIST list_ = nullptr;
    mutable bool pending_ = false;
};

// COM on this thread for as long as it lives; undoes only what it did.
class TComApartment {
public:
    TComApartment();
    ~TComApartment();
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    bool initialized_ = false;
};

// ---- namespace operations; failures answer empty results, never throw
TComPtr<IShellFolder> DesktopFolder();
// The absolute list of a file-system path or of a parsing name; empty when
// the shell cannot parse it.
TItemIdList ParseShellPath(const std::string& path);
// The absolute list of a special folder (a CSIDL_ value), or empty.
TItemIdList SpecialFolderList(int csidl);
// The folder of item inside parent; the desktop itself for an empty relative list.
TComPtr<IShellFolder> BindToFolder(IShellFolder* parent, LPCITEMIDLIST relative);
// The folder of an absolute list.
TComPtr<IShellFolder> BindToAbsolute(LPCITEMIDLIST absolute);
// The items of a folder (relative lists), SHCONTF_ flags; at most limit of them.
std::vector<TItemIdList> EnumerateItems(IShellFolder* folder, HWND owner, DWORD flags, std::size_t limit = 100000);
// True when the folder enumerates at least one item with these flags.
bool HasItems(IShellFolder* folder, HWND owner, DWORD flags);
// The shell's name of an item (SHGDN_ flags); empty on failure.
std::string DisplayNameOf(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags);
// The SFGAO_ attributes of mask the item has.
ULONG AttributesOf(IShellFolder* folder, LPCITEMIDLIST item, ULONG mask);
// < 0, 0, > 0 in the folder's own order of its items (the name column).
int CompareShellItems(IShellFolder* folder, LPCITEMIDLIST a, LPCITEMIDLIST b);
// Renames an item; the new relative list, or empty on failure.
TItemIdList RenameShellItem(IShellFolder* folder, HWND owner, LPCITEMIDLIST item, const std::string& name);
// The file-system path of an absolute list, or empty.
std::string PathOfList(LPCITEMIDLIST absolute);
// The system image list (shared by the process, never freed) and an item's index in it.
HIMAGELIST SystemImageList(bool large);
int SystemImageIndex(LPCITEMIDLIST absolute, bool open, bool large);

} // namespace vk
