// List view groups: ids, headers and the items' places kept by the view,
// handed to the window and kept across a new window.
#include "ListViewFixture.h"

#include "vcl/vclListView.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vk;
using vktest::MakeReport;
using vktest::TStdForm;


// The group's header as the window has it, or "" when it has no such group.
std::string WindowHeader(TListView& view, int groupId) {
    wchar_t text[64] = {};
    LVGROUP info{};
    // cbSize tells the control which layout of LVGROUP is being passed; this layout includes the
    // header fields used here.
    info.cbSize = LVGROUP_V5_SIZE;
    info.mask = LVGF_HEADER;
    info.pszHeader = text;
    info.cchHeader = 64;
    // LVM_GETGROUPINFO gives -1 when the window has no group with this id, and the function then
    // returns the empty string.
    if (SendMessageW(view.Handle(), LVM_GETGROUPINFO, WPARAM(groupId), LPARAM(&info)) < 0)
        return "";
    return Narrow(text);
}

// Returns the group id that the window holds for the row at index. The mask asks for that field
// only.
int WindowGroupOf(TListView& view, int index) {
    LVITEMW item{};
    item.mask = LVIF_GROUPID;
    item.iItem = index;
    SendMessageW(view.Handle(), LVM_GETITEMW, 0, LPARAM(&item));
    return item.iGroupId;
}

TEST(ListViewGroups, GroupsAndTheirItemsSurviveANewWindow) {
    TStdForm form;
    TListView* view = MakeReport(form);
    TListGroup& fruit = view->AddGroup("Fruit");
    TListGroup& tools = view->AddGroup("Tools");
    // Ids are handed out from 0 in the order the groups are added.
    EXPECT_EQ(fruit.GroupID(), 0);
    EXPECT_EQ(tools.GroupID(), 1);
    tools.SetFooter("2 tools");
    tools.SetHeaderAlign(TAlignment::taCenter);
    tools.SetState(lgsCollapsible);
    view->AddItem("apple").SetGroupID(fruit.GroupID());
    view->AddItem("hammer").SetGroupID(tools.GroupID());
    // "loose" is never given a group, so it keeps -1, meaning no group.
    view->AddItem("loose");
    view->SetGroupView(true);

    // The checks that follow show that the view kept the groups' footer, alignment, state and
    // items through the new window and handed them to it again.
    view->SetMultiSelect(true); // a new window
    ASSERT_EQ(view->GroupCount(), 2);
    EXPECT_EQ(view->Groups(1).Footer(), "2 tools");
    EXPECT_EQ(view->Groups(1).HeaderAlign(), TAlignment::taCenter);
    EXPECT_EQ(view->Groups(1).State(), TListGroupStateSet(lgsCollapsible));
    EXPECT_EQ(view->Items(1).GroupID(), 1);
    EXPECT_EQ(view->Items(2).GroupID(), -1);
    EXPECT_TRUE(view->GroupView());
    // When the window shows no groups, only the window-side checks are skipped; the view's own
    // values have already been checked above.
    if (!view->GroupsShown())
        GTEST_SKIP() << "the system's list view shows no groups here";
    EXPECT_EQ(WindowHeader(*view, 1), "Tools");
    EXPECT_EQ(WindowGroupOf(*view, 0), 0);
    EXPECT_EQ(WindowGroupOf(*view, 1), 1);
}

TEST(ListViewGroups, IdsStayUniqueAndADeletedGroupLetsItsItemsGo) {
    TStdForm form;
    TListView* view = MakeReport(form);
    TListGroup& a = view->AddGroup("A");
    TListGroup& b = view->AddGroup("B");
    TListItem& item = view->AddItem("in b");
    item.SetGroupID(b.GroupID());
    // Asks for a's id 0, which is already taken.
    b.SetGroupID(a.GroupID());
    EXPECT_EQ(b.GroupID(), 1) << "an id another group has is refused";
    b.SetGroupID(-3);
    EXPECT_EQ(b.GroupID(), 1) << "as is a negative one";
    b.SetGroupID(10);
    EXPECT_EQ(b.GroupID(), 10);
    // The item had id 1. It moves to 10 together with b, with no call made on the item itself.
    EXPECT_EQ(item.GroupID(), 10) << "the items follow their group";
    EXPECT_EQ(view->FindGroup(10), &b);
    EXPECT_EQ(view->FindGroup(1), nullptr);
    // Ids 0 (a) and 10 (b) are taken, so the lowest free id is 1, which b left behind.
    EXPECT_EQ(view->AddGroup("C").GroupID(), 1) << "the first free id";
    view->DeleteGroup(b.Index());
    EXPECT_EQ(item.GroupID(), -1);
    EXPECT_EQ(view->GroupCount(), 2);
    view->DeleteGroup(5); // no such group: nothing happens
    EXPECT_EQ(view->GroupCount(), 2);
    // A negative id on an item is not kept; the item is left with no group (-1).
    item.SetGroupID(-7);
    EXPECT_EQ(item.GroupID(), -1);
}

// Groups are a collection: moved, inserted or freed through it, they keep
// their ids, and the items of a group freed on its own leave it too.
TEST(ListViewGroups, TheGroupsCollectionMovesInsertsAndFrees) {
    TStdForm form;
    TListView* view = MakeReport(form);
    TListGroup& a = view->AddGroup("A");
    TListGroup& b = view->AddGroup("B");
    // Insert(0) places a new group at index 0. Ids 0 and 1 are taken, so it gets 2, and a and b
    // each move down one place.
    TListGroup* c = view->Groups().Insert(0);
    EXPECT_EQ(c->GroupID(), 2) << "the first free id";
    EXPECT_EQ(c->Index(), 0);
    EXPECT_EQ(a.Index(), 1);
    EXPECT_EQ(view->Groups().Items(2), &b);
    // The order goes from c, a, b to b, c, a.
    b.SetIndex(0);
    EXPECT_EQ(view->Groups(0).Header(), "B");
    EXPECT_EQ(b.GroupID(), 1) << "a move keeps the id";
    TListItem& item = view->AddItem("in a");
    item.SetGroupID(a.GroupID());
    // Freeing the group directly, not through the view, still has to detach its items and remove
    // it from the collection.
    delete &a;
    EXPECT_EQ(item.GroupID(), -1);
    EXPECT_EQ(view->GroupCount(), 2);
    // FindGroup looks up an id, not an index; id 0 belonged to a.
    EXPECT_EQ(view->FindGroup(0), nullptr);
    view->Groups().Clear();
    EXPECT_EQ(view->GroupCount(), 0);
    // Once Clear has emptied the collection, no id is taken, so numbering starts at 0 again.
    EXPECT_EQ(view->AddGroup("D").GroupID(), 0);
}

} // namespace
