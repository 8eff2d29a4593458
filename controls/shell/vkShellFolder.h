#pragma once
// One item of the shell's namespace as the shell controls hold it: its
// relative and absolute lists, the folder it lives in, its own folder when it
// is one, its depth below the control's root and its detail texts. Also the
// published choices the shell controls share: roots, object types, extensions.

#include "vcl/vclShell.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

enum class TvkRootFolder {
    rfDesktop, rfMyComputer, rfNetwork, rfRecycleBin, rfAppData, rfCommonDesktopDirectory, rfCommonPrograms,
    rfCommonStartMenu, rfCommonStartup, rfControlPanel, rfDesktopDirectory, rfFavorites, rfFonts, rfInternet,
    rfPersonal, rfPrinters, rfPrintHood, rfPrograms, rfRecent, rfSendTo, rfStartMenu, rfStartup, rfTemplates
};
// The published name of a root ("rfDesktop") and the special folder it stands for.
std::string RootFolderName(TvkRootFolder root);
int RootFolderCsidl(TvkRootFolder root);
// True when text names a root; its value in root.
bool FindRootFolder(const std::string& text, TvkRootFolder& root);

enum TvkShellObjectType : unsigned { otFolders = 1, otNonFolders = 2, otHidden = 4 };
using TvkShellObjectTypes = unsigned;
// The enumeration flags of a set of object types.
DWORD ShellEnumFlags(TvkShellObjectTypes types);

enum class TvkShowExtension { seSystem, seShow, seHide };

enum TvkShellProperty : unsigned {
    spCopy = 1, spDelete = 2, spLink = 4, spMove = 8, spRename = 16, spDropTarget = 32, spPropSheet = 64
};
enum TvkShellCapability : unsigned {
    scGhosted = 1, scLink = 2, scReadOnly = 4, scShare = 8, scFileSystem = 16, scFileSysAncestor = 32,
    scRemovable = 64, scValidate = 128
};

// True when name matches one of the ";"-separated patterns of mask ("?" one
// character, "*" any run, letters compared without case).
bool MatchesMask(const std::string& name, const std::string& mask);

class TvkShellFolder {
public:
    // The item of an absolute list (the desktop for a list of no items);
    // null when the shell does not know it.
    static std::unique_ptr<TvkShellFolder> FromAbsolute(LPCITEMIDLIST absolute, int level = 0);
    // An item of this folder, one level deeper.
    std::unique_ptr<TvkShellFolder> Child(TItemIdList relative);
    TvkShellFolder(const TvkShellFolder&) = delete;
    TvkShellFolder& operator=(const TvkShellFolder&) = delete;

    LPITEMIDLIST RelativeIdList() const { return relative_.Get(); }
    LPITEMIDLIST AbsoluteIdList() const { return absolute_.Get(); }
    // The folder this item is listed in; null for the desktop.
    IShellFolder* ParentShellFolder() const { return parentFolder_.Get(); }
    // The item's own folder, or null when it is none.
    IShellFolder* ShellFolder();
    int Level() const { return level_; }
    bool IsDesktop() const { return !parentFolder_; }

    std::string DisplayName(TvkShowExtension show = TvkShowExtension::seSystem);
    // The parsing name: the full path of a file-system item.
    std::string PathName();
    // The path, or empty outside the file system.
    std::string FileSystemPath() const { return PathOfList(absolute_.Get()); }
    // With a file name and without foldersOnly, a ".zip" counts as no folder.
    bool IsFolder(const std::string& fileName = {}, bool foldersOnly = false);
    bool HasSubFolders();
    bool IsFileSystem() { return Attributes(SFGAO_FILESYSTEM) != 0; }
    unsigned Properties();
    unsigned Capabilities();
    int ImageIndex(bool open, bool large) const { return SystemImageIndex(absolute_.Get(), open, large); }
    // The detail text of column n (0 is the name); cached until Refresh.
    std::string Details(int column);
    void ClearDetails() { details_.clear(); }
    // Runs a context-menu verb of the item ("open", "properties").
    bool ExecuteVerb(const std::string& verb, HWND owner, int show = SW_SHOWNORMAL);
    // < 0, 0, > 0 in the parent folder's order.
    int Compare(const TvkShellFolder& other) const;

private:
    TvkShellFolder() = default;
    ULONG Attributes(ULONG mask);

    TComPtr<IShellFolder> parentFolder_;
    TItemIdList relative_, absolute_;
    TComPtr<IShellFolder> folder_;
    bool folderBound_ = false;
    int level_ = 0;
    std::vector<std::string> details_;
    std::vector<bool> detailKnown_;
};

// The absolute list a control's Root names (a root name or a path), or empty.
TItemIdList ResolveShellRoot(const std::string& root);

} // namespace vk

namespace vk {

// A failure to resolve a control's Root when the previous one fails as well.
class EShellRootError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes value as the new Root of a shell control (root holds the current
// one). A value that does not resolve shows "Error Setting Path : value" and
// leaves root as it was; when the old root does not resolve either, root is
// cleared and EShellRootError carries the message. True when root changed.
bool ChangeShellRoot(std::string& root, const std::string& value);

// The root node's caption for a Root: the folder's own name for a path
// ("C:" for a drive), the shell's display name for a special folder.
std::string ShellRootCaption(const std::string& root, TvkShellFolder& folder);

} // namespace vk
