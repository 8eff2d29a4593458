// The shell layer on a folder tree of the test's own: a folder's items as the
// enumeration flags ask, names of any length as text, item lists and
// interfaces given back (the live count returns to where it was), change
// handles that fire, and a thread handed to itself that frees itself.
#include "vcl/vclShell.h"
#include "vcl/vclShellChange.h"
#include "vcl/vclThread.h"

#include "TempFolderTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>

using namespace vk;
using vktest::TTempFolderTree;

namespace {

// The names go into a set, so the order in which the enumeration returns them does not matter, and
// the same name seen twice counts once. Each name is the item's in-folder parsing name, which for
// a file system item is its file name.
std::set<std::string> ItemNames(const std::string& folderPath, DWORD flags) {
    const TItemIdList absolute = ParseShellPath(folderPath);
    const TComPtr<IShellFolder> folder = BindToAbsolute(absolute.Get());
    std::set<std::string> names;
    for (const TItemIdList& item : EnumerateItems(folder.Get(), nullptr, flags))
        names.insert(DisplayNameOf(folder.Get(), item.Get(), SHGDN_INFOLDER | SHGDN_FORPARSING));
    return names;
}

TEST(Shell, AFolderListsWhatTheFlagsAskFor) {
    const TComApartment com;
    const TTempFolderTree tree;
    // Only the two folders the tree makes at its root are listed. The folder inside alpha is a
    // level down and is not enumerated.
    EXPECT_EQ(ItemNames(tree.Root(), SHCONTF_FOLDERS), (std::set<std::string>{"alpha", "beta"}));
    // The four files the tree writes at its root; run.cmd is only listed here and never run.
    EXPECT_EQ(ItemNames(tree.Root(), SHCONTF_NONFOLDERS),
              (std::set<std::string>{"data.bin", "image.PNG", "notes.txt", "run.cmd"}));
    // The tree leaves beta empty, so asking for folders and files together still gives nothing.
    EXPECT_EQ(ItemNames(tree.Path(L"beta"), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS).size(), 0u);
    // A path that does not exist parses to an empty list instead of throwing.
    EXPECT_TRUE(ParseShellPath(tree.Path(L"no such folder")).Empty());
}

TEST(Shell, NamesAndPathsAreWholeWhateverTheirLength) {
    const TComApartment com;
    const TTempFolderTree tree;
    // The name is 200 'n' characters plus ".txt", 204 characters in all.
    const std::wstring longName = std::wstring(200, L'n') + L".txt";
    tree.Write(longName, "x");
    const TItemIdList absolute = ParseShellPath(tree.Path(longName));
    ASSERT_FALSE(absolute.Empty());
    EXPECT_EQ(PathOfList(absolute.Get()), tree.Path(longName));
    // ILRemoveLastID shortens the list it is given in place, so it works on a copy and absolute
    // keeps its last item for the calls below.
    TItemIdList parent = TItemIdList::Copy(absolute.Get());
    ILRemoveLastID(parent.Get());
    const TComPtr<IShellFolder> folder = BindToAbsolute(parent.Get());
    EXPECT_EQ(DisplayNameOf(folder.Get(), ILFindLastID(absolute.Get()), SHGDN_INFOLDER | SHGDN_FORPARSING),
              Narrow(longName));
    EXPECT_NE(AttributesOf(folder.Get(), ILFindLastID(absolute.Get()), SFGAO_FILESYSTEM), 0u);
    EXPECT_EQ(AttributesOf(folder.Get(), ILFindLastID(absolute.Get()), SFGAO_FOLDER), 0u);
}

TEST(Shell, ListsAndInterfacesAreGivenBack) {
    const TComApartment com;
    const TTempFolderTree tree;
    // Taken once the apartment and the tree exist, so only objects made inside the loop can move
    // the count.
    const long before = LiveShellObjects();
    for (int i = 0; i < 50; ++i) {
        const TItemIdList absolute = ParseShellPath(tree.Root());
        const TComPtr<IShellFolder> folder = BindToAbsolute(absolute.Get());
        // A second reference to the same folder, which must be given back as well.
        TComPtr<IShellFolder> copy = folder;
        for (TItemIdList& item : EnumerateItems(folder.Get(), nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS)) {
            const TItemIdList whole = TItemIdList::Combine(absolute.Get(), item.Get());
            // Moving leaves the element in the range empty, and the one object must still be freed
            // exactly once.
            TItemIdList moved = std::move(item);
            EXPECT_GE(SystemImageIndex(whole.Get(), false, false), 0);
        }
        // absolute, folder and copy are still alive here, so the count is above the starting one.
        EXPECT_GT(LiveShellObjects(), before);
    }
    // After fifty rounds nothing is left over, so no list or interface leaked in any round.
    EXPECT_EQ(LiveShellObjects(), before);
}

TEST(Shell, AChangeHandleFiresWhenAFileComes) {
    const TTempFolderTree tree;
    TChangeNotification watch(tree.Root(), false, FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_TRUE(watch.Valid());
    // A zero timeout only checks the state: before any change the handle must not be signalled.
    EXPECT_EQ(WaitForSingleObject(watch.Handle(), 0), DWORD(WAIT_TIMEOUT));
    tree.Write(L"new.txt", "new");
    // Creating a file changes a file name in the folder, so the handle must be signalled within 5
    // seconds.
    EXPECT_EQ(WaitForSingleObject(watch.Handle(), 5000), DWORD(WAIT_OBJECT_0));
    // A folder that does not exist gives an invalid handle instead of throwing.
    EXPECT_FALSE(TChangeNotification(tree.Path(L"missing"), false, FILE_NOTIFY_CHANGE_FILE_NAME).Valid());
}

// The destructor sets the shared flag, so the test can see the object was deleted. Execute returns
// as soon as the event is set, or after 5 seconds at most.
class TFlagThread : public TThread {
public:
    TFlagThread(std::atomic<bool>& freed, HANDLE go) : freed_(freed), go_(go) {}
    ~TFlagThread() override { freed_ = true; }

protected:
    void Execute() override { WaitForSingleObject(go_, 5000); }

private:
    std::atomic<bool>& freed_;
    HANDLE go_;
};

TEST(Shell, AThreadReleasedToItselfFreesItselfWhenItEnds) {
    for (const bool endsFirst : {false, true}) {
        SCOPED_TRACE(endsFirst ? "ended before the release" : "released while running");
        std::atomic<bool> freed{false};
        // The event is manual-reset. In the ends-first round it starts set, so Execute returns at
        // once.
        const HANDLE go = CreateEventW(nullptr, TRUE, endsFirst, nullptr);
        auto* thread = new TFlagThread(freed, go);
        thread->Start();
        if (endsFirst) {
            // Here the thread has already ended before it is released, which covers a release that
            // comes too late to run on the thread.
            ASSERT_TRUE(vktest::PumpUntil([&] { return thread->Finished(); }));
        }
        // In the running round the thread is still blocked on the event here, so the release comes
        // before the end.
        thread->ReleaseWhenDone();
        SetEvent(go);
        // Messages are pumped while waiting, for up to 5 seconds. The test never deletes the
        // thread itself, so only the thread can set the flag.
        EXPECT_TRUE(vktest::PumpUntil([&] { return freed.load(); }));
        CloseHandle(go);
    }
}

} // namespace
