/*
 * Maps the published root names to special folders, the shell's attribute bits to the property and
 * capability sets, and ";"-separated masks to wildcard matches. TvkShellFolder keeps an item's
 * relative list, its absolute list and the folder it lives in. It binds its own folder only when
 * first asked, and reads attributes, names and details through that parent folder.
 * ResolveShellRoot turns a Root into an absolute list. ChangeShellRoot and ShellRootCaption build
 * on it for the controls' Root handling.
 */
#include "controls/shell/vkShellFolder.h"

#include "vcl/vclShellMenu.h"
#include "vcl/vclText.h"

#include <shlwapi.h>

#include <array>
#include <cwctype>
#include <filesystem>

namespace vk {

namespace {

struct TRootEntry {
    const char* name;
    int csidl;
};

// In the order of TvkRootFolder.
constexpr std::array<TRootEntry, 23> kRoots{{
    {"rfDesktop", CSIDL_DESKTOP},
    {"rfMyComputer", CSIDL_DRIVES},
    {"rfNetwork", CSIDL_NETWORK},
    {"rfRecycleBin", CSIDL_BITBUCKET},
    {"rfAppData", CSIDL_APPDATA},
    {"rfCommonDesktopDirectory", CSIDL_COMMON_DESKTOPDIRECTORY},
    {"rfCommonPrograms", CSIDL_COMMON_PROGRAMS},
    {"rfCommonStartMenu", CSIDL_COMMON_STARTMENU},
    {"rfCommonStartup", CSIDL_COMMON_STARTUP},
    {"rfControlPanel", CSIDL_CONTROLS},
    {"rfDesktopDirectory", CSIDL_DESKTOPDIRECTORY},
    {"rfFavorites", CSIDL_FAVORITES},
    {"rfFonts", CSIDL_FONTS},
    {"rfInternet", CSIDL_INTERNET},
    {"rfPersonal", CSIDL_PERSONAL},
    {"rfPrinters", CSIDL_PRINTERS},
    {"rfPrintHood", CSIDL_PRINTHOOD},
    {"rfPrograms", CSIDL_PROGRAMS},
    {"rfRecent", CSIDL_RECENT},
    {"rfSendTo", CSIDL_SENDTO},
    {"rfStartMenu", CSIDL_STARTMENU},
    {"rfStartup", CSIDL_STARTUP},
    {"rfTemplates", CSIDL_TEMPLATES},
}};

// The shell's attribute of each member of the property and capability sets, in their order.
constexpr std::array<ULONG, 7> kPropertyAttributes{SFGAO_CANCOPY,   SFGAO_CANDELETE,  SFGAO_CANLINK,  SFGAO_CANMOVE,
                                                   SFGAO_CANRENAME, SFGAO_DROPTARGET, SFGAO_HASPROPSHEET};
// Bit i of a set stands for entry i of its table: SFGAO_LINK at index 1 gives 1 << 1 = 2, which is
// scLink.
constexpr std::array<ULONG, 8> kCapabilityAttributes{SFGAO_GHOSTED,    SFGAO_LINK,          SFGAO_READONLY,
                                                     SFGAO_SHARE,      SFGAO_FILESYSTEM,    SFGAO_FILESYSANCESTOR,
                                                     SFGAO_REMOVABLE, SFGAO_VALIDATE};

// Maps the shell's bits to set bits by position: attributes holding only SFGAO_CANRENAME (index 4)
// give 16, which is spRename.
template <std::size_t N>
unsigned AttributeSet(ULONG attributes, const std::array<ULONG, N>& table) {
    unsigned set = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (attributes & table[i])
            set |= 1u << i;
    return set;
}

// The OR of the whole table, so Attributes asks the shell for exactly the bits the set can show.
template <std::size_t N>
ULONG AttributeMask(const std::array<ULONG, N>& table) {
    ULONG mask = 0;
    for (const ULONG attribute : table)
        mask |= attribute;
    return mask;
}

// Both names and patterns pass through here, so matching ignores case on both sides.
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = wchar_t(std::towlower(c));
    return text;
}

// Wildcard match without recursion: a "*" remembers where to resume, so
// patterns of many stars stay linear per retry instead of exponential.
bool MatchPattern(const std::wstring& name, const std::wstring& pattern) {
    // Trace of "ab.txt" against "*.txt": the star records starP 0 and starN 0. Then "." fails
    // against "a" and "b", and each failure resumes one name character later. At n 2 the rest
    // matches and p reaches 5, so the result is true.
    std::size_t n = 0, p = 0, starP = std::wstring::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::wstring::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the pattern's end match the empty rest, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

// From the last dot, dot included ("x.tar.gz" gives ".gz"). A dot inside a folder part, as in
// "C:\a.b\c", gives empty.
std::string Extension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return name.substr(dot);
}

// An empty tail never matches, so an item with no extension is never counted as ending in one.
bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    return !tail.empty() && text.size() >= tail.size() &&
           Lower(Widen(text.substr(text.size() - tail.size()))) == Lower(Widen(tail));
}

} // namespace

// kRoots is indexed by the enum's value, so its order must follow TvkRootFolder; there is no range
// check.
std::string RootFolderName(TvkRootFolder root) { return kRoots[std::size_t(root)].name; }
int RootFolderCsidl(TvkRootFolder root) { return kRoots[std::size_t(root)].csidl; }

// Exact, case-sensitive comparison: "rfdesktop" is no root name.
bool FindRootFolder(const std::string& text, TvkRootFolder& root) {
    for (std::size_t i = 0; i < kRoots.size(); ++i)
        if (text == kRoots[i].name) {
            root = TvkRootFolder(i);
            return true;
        }
    return false;
}

DWORD ShellEnumFlags(TvkShellObjectTypes types) {
    DWORD flags = 0;
    if (types & otFolders)
        flags |= SHCONTF_FOLDERS;
    if (types & otNonFolders)
        flags |= SHCONTF_NONFOLDERS;
    if (types & otHidden)
        flags |= SHCONTF_INCLUDEHIDDEN;
    return flags;
}

// Splits mask at ';' and trims spaces around each part, so "*.txt; *.doc" tries "*.txt" and
// "*.doc". Blank parts are skipped, so an empty mask matches nothing.
bool MatchesMask(const std::string& name, const std::string& mask) {
    const std::wstring lowerName = Lower(Widen(name));
    std::size_t start = 0;
    // The test is <= so the part after the last ';' is tried as well.
    while (start <= mask.size()) {
        std::size_t end = mask.find(';', start);
        if (end == std::string::npos)
            end = mask.size();
        std::string pattern = mask.substr(start, end - start);
        const std::size_t first = pattern.find_first_not_of(' ');
        const std::size_t last = pattern.find_last_not_of(' ');
        if (first != std::string::npos) {
            pattern = pattern.substr(first, last - first + 1);
            if (MatchPattern(lowerName, Lower(Widen(pattern))))
                return true;
        }
        start = end + 1;
    }
    return false;
}

// Root names come first, so a folder that happens to be called "rfDesktop" is never taken as a
// path.
TItemIdList ResolveShellRoot(const std::string& root) {
    TvkRootFolder special;
    if (FindRootFolder(root, special))
        return SpecialFolderList(RootFolderCsidl(special));
    if (root.empty())
        return {};
    std::wstring path = Widen(root);
    // A bare drive such as "C:" gets a backslash, so it names the drive's root and not that
    // drive's current folder.
    if (path.back() == L':')
        path += L'\\';
    // The full path comes in a buffer as long as the call says it needs.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return {};
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed)
        return {};
    full.resize(written);
    // The shell parses a name of something that is not there as well: only
    // what exists is a root.
    if (GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES)
        return {};
    return ParseShellPath(Narrow(full));
}

// An empty list is the desktop: its folder is bound at once and it has no parent. Any other list
// is split into its parent, which is bound, and its last id, which becomes the relative list.
std::unique_ptr<TvkShellFolder> TvkShellFolder::FromAbsolute(LPCITEMIDLIST absolute, int level) {
    if (!absolute)
        return nullptr;
    std::unique_ptr<TvkShellFolder> item(new TvkShellFolder());
    item->absolute_ = TItemIdList::Copy(absolute);
    item->level_ = level;
    if (absolute->mkid.cb == 0) {
        item->folder_ = DesktopFolder();
        item->folderBound_ = true;
        return item->folder_ ? std::move(item) : nullptr;
    }
    TItemIdList parent = TItemIdList::Copy(absolute);
    ILRemoveLastID(parent.Get());
    item->parentFolder_ = BindToAbsolute(parent.Get());
    item->relative_ = TItemIdList::Copy(ILFindLastID(absolute));
    if (!item->parentFolder_ || item->relative_.Empty())
        return nullptr;
    return item;
}

// The child is listed in this item's own folder, so an item that is no folder gives null.
std::unique_ptr<TvkShellFolder> TvkShellFolder::Child(TItemIdList relative) {
    IShellFolder* own = ShellFolder();
    if (!own || relative.Empty())
        return nullptr;
    std::unique_ptr<TvkShellFolder> item(new TvkShellFolder());
    own->AddRef();
    item->parentFolder_ = TComPtr<IShellFolder>(own);
    item->absolute_ = TItemIdList::Combine(absolute_.Get(), relative.Get());
    item->relative_ = std::move(relative);
    item->level_ = level_ + 1;
    return item;
}

// folderBound_ is set before binding, so a bind that fails, or an item that is no folder, is not
// tried again and keeps returning null.
IShellFolder* TvkShellFolder::ShellFolder() {
    if (!folderBound_) {
        folderBound_ = true;
        if (Attributes(SFGAO_FOLDER))
            folder_ = BindToFolder(parentFolder_.Get(), relative_.Get());
    }
    return folder_.Get();
}

// The desktop has no parent to ask: it reports only the folder, has-subfolder and
// file-system-ancestor bits of the mask, and every other bit is zero.
ULONG TvkShellFolder::Attributes(ULONG mask) {
    if (!parentFolder_)
        return mask & (SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR);
    return AttributesOf(parentFolder_.Get(), relative_.Get(), mask);
}

std::string TvkShellFolder::DisplayName(TvkShowExtension show) {
    if (!parentFolder_) {
        const TComPtr<IShellFolder> desktop = DesktopFolder();
        const std::string name = DisplayNameOf(desktop.Get(), absolute_.Get(), SHGDN_NORMAL);
        return name.empty() ? "?" : name;
    }
    // A name read in the folder that starts with "::{" is read again with the plain normal flag.
    std::string name = DisplayNameOf(parentFolder_.Get(), relative_.Get(), SHGDN_INFOLDER | SHGDN_NORMAL);
    if (name.rfind("::{", 0) == 0)
        name = DisplayNameOf(parentFolder_.Get(), relative_.Get(), SHGDN_NORMAL);
    // Folders and seSystem keep the shell's name. The other modes work on files only.
    if (show == TvkShowExtension::seSystem || IsFolder())
        return name;
    const std::string real = Extension(PathName());
    // With seShow, a name "report" for "C:\x\report.txt" becomes "report.txt", but only when the
    // file exists. With seHide, "report.txt" becomes "report", while ".profile" is kept whole
    // because its extension is all of it.
    if (show == TvkShowExtension::seShow) {
        if (!real.empty() && !EndsWithNoCase(name, real) && GetFileAttributesW(Widen(PathName()).c_str()) != INVALID_FILE_ATTRIBUTES)
            name += real;
    } else {
        const std::string shown = Extension(name);
        if (!shown.empty() && shown.size() < name.size())
            name.resize(name.size() - shown.size());
    }
    return name;
}

std::string TvkShellFolder::PathName() {
    if (!parentFolder_) {
        const TComPtr<IShellFolder> desktop = DesktopFolder();
        return DisplayNameOf(desktop.Get(), absolute_.Get(), SHGDN_FORPARSING);
    }
    return DisplayNameOf(parentFolder_.Get(), relative_.Get(), SHGDN_FORPARSING);
}

// The ".zip" rule applies only when a file name is given and foldersOnly is false. Otherwise the
// shell's folder bit decides.
bool TvkShellFolder::IsFolder(const std::string& fileName, bool foldersOnly) {
    if (!fileName.empty() && !foldersOnly && EndsWithNoCase(fileName, ".zip"))
        return false;
    return Attributes(SFGAO_FOLDER) != 0;
}

bool TvkShellFolder::HasSubFolders() { return Attributes(SFGAO_HASSUBFOLDER) != 0; }

unsigned TvkShellFolder::Properties() {
    return AttributeSet(Attributes(AttributeMask(kPropertyAttributes)), kPropertyAttributes);
}

unsigned TvkShellFolder::Capabilities() {
    return AttributeSet(Attributes(AttributeMask(kCapabilityAttributes)), kCapabilityAttributes);
}

// Columns 0 to 255. The vectors grow to column + 1, and each column asks the shell once: a failed
// read is remembered as empty text too.
std::string TvkShellFolder::Details(int column) {
    if (column < 0 || column > 255)
        return {};
    if (std::size_t(column) >= details_.size()) {
        details_.resize(std::size_t(column) + 1);
        detailKnown_.resize(std::size_t(column) + 1, false);
    }
    if (detailKnown_[std::size_t(column)])
        return details_[std::size_t(column)];
    detailKnown_[std::size_t(column)] = true;
    std::string text;
    TComPtr<IShellFolder2> folder2;
    if (parentFolder_ && SUCCEEDED(parentFolder_->QueryInterface(IID_IShellFolder2, folder2.PutVoid())) && folder2) {
        SHELLDETAILS detail{};
        if (SUCCEEDED(folder2->GetDetailsOf(relative_.Get(), UINT(column), &detail))) {
            LPWSTR wide = nullptr;
            if (SUCCEEDED(StrRetToStrW(&detail.str, relative_.Get(), &wide)) && wide) {
                text = Narrow(wide);
                CoTaskMemFree(wide);
            }
        }
    }
    details_[std::size_t(column)] = text;
    return text;
}

// False when no context menu can be built for the item or the verb fails.
bool TvkShellFolder::ExecuteVerb(const std::string& verb, HWND owner, int show) {
    TShellContextMenu menu(parentFolder_.Get(), relative_.Get(), owner);
    return menu.Valid() && menu.InvokeVerb(verb, show);
}

// Compares by relative lists in this item's parent folder, so both items must be listed in the
// same folder.
int TvkShellFolder::Compare(const TvkShellFolder& other) const {
    return CompareShellItems(parentFolder_.Get(), relative_.Get(), other.relative_.Get());
}

} // namespace vk

#include "controls/dialogs/sMessageDialogs.h"
#include "controls/dialogs/vkDialogStrings.h"

namespace vk {

namespace {
// Only the first "%s" is replaced, and a pattern without one comes back unchanged.
std::string FormatWithName(const std::string& pattern, const std::string& name) {
    std::string text = pattern;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}
} // namespace

// An unchanged value returns false without resolving anything, even when it would fail.
bool ChangeShellRoot(std::string& root, const std::string& value) {
    if (root == value)
        return false;
    if (!ResolveShellRoot(value).Empty()) {
        root = value;
        return true;
    }
    const std::string message = FormatWithName(DialogString(TvkDialogString::dsErrorSettingPath), value);
    // The old root is checked only after the new one failed. If it fails too, nothing valid is
    // left, so root is cleared before throwing.
    if (ResolveShellRoot(root).Empty()) {
        root.clear();
        throw EShellRootError(message);
    }
    ShowErrorMessage(message);
    return false;
}

// Trailing separators go but one character is kept: "C:\" gives "C:" and no slash remains, so "C:"
// is the caption. "C:\Users\" gives "Users".
std::string ShellRootCaption(const std::string& root, TvkShellFolder& folder) {
    TvkRootFolder special;
    if (FindRootFolder(root, special))
        return folder.DisplayName();
    std::string path = folder.FileSystemPath();
    if (path.empty())
        return folder.DisplayName();
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace vk
