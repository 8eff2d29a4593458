// Actions: execute and update order, enabled and checked rules, groups, and
// clients (a button, a menu item) that follow the action.
#include "DemoForm.h"

#include "vcl/vclActions.h"
#include "vcl/vclImageList.h"
#include "vcl/vclMenus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::TDemoForm;

TEST(Action, ListHandlersRunFirstAndMayStopTheAction) {
    TActionList list(nullptr);
    auto* action = new TAction(nullptr);
    action->SetActionList(&list);
    std::vector<std::string> log;
    bool listHandles = false;
    list.OnExecute = [&](TBasicAction* a, bool& handled) {
        EXPECT_EQ(a, action);
        log.push_back("list execute");
        handled = listHandles;
    };
    list.OnUpdate = [&](TBasicAction*, bool&) { log.push_back("list update"); };
    action->OnExecute = [&](TObject*) { log.push_back("execute"); };
    action->OnUpdate = [&](TObject*) { log.push_back("update"); };

    EXPECT_TRUE(action->Execute());
    listHandles = true;
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(log, (std::vector<std::string>{"list update", "update", "list execute", "execute", "list update",
                                             "update", "list execute"}));

    // A disabled action (after its update) does not run.
    log.clear();
    action->OnUpdate = [&](TObject*) { action->SetEnabled(false); };
    EXPECT_FALSE(action->Execute());
    EXPECT_EQ(log, (std::vector<std::string>{"list update"}));
    EXPECT_EQ(action->Index(), 0);

    // The list forgets a freed image list.
    auto* images = new TImageList(nullptr);
    list.SetImages(images);
    delete images;
    EXPECT_EQ(list.Images(), nullptr);
    // The list frees the actions it still holds.
}

TEST(Action, AutoCheckAndGroupsKeepOneChecked) {
    TActionList list(nullptr);
    TAction* a[3];
    for (auto*& action : a) {
        action = new TAction(nullptr);
        action->SetActionList(&list);
        action->SetGroupIndex(1);
        action->AutoCheck = true;
        action->OnExecute = [](TObject*) {};
    }
    a[2]->SetGroupIndex(0); // not in the group
    a[2]->SetChecked(true);
    a[0]->Execute();
    EXPECT_TRUE(a[0]->Checked());
    a[1]->Execute();
    EXPECT_FALSE(a[0]->Checked()) << "one action of a group is checked";
    EXPECT_TRUE(a[1]->Checked());
    EXPECT_TRUE(a[2]->Checked()) << "other groups are left alone";
    a[2]->Execute();
    EXPECT_FALSE(a[2]->Checked()) << "auto-check toggles";
}

TEST(Action, ButtonAndMenuItemFollowTheAction) {
    TDemoForm form(nullptr);
    auto* list = new TActionList(&form);
    auto* save = new TAction(&form);
    save->SetActionList(list);
    save->SetCaption("&Save");
    save->SetHint("Saves the file");
    save->SetChecked(true);
    save->SetShortCut(ShortCut('S', ssCtrl));
    int runs = 0;
    save->OnExecute = [&](TObject*) { ++runs; };

    TPopupMenu menu(&form);
    auto* item = new TMenuItem(&form);
    menu.Items().Add(item);

    form.Ok->SetAction(save);
    item->SetAction(save);
    form.Show();

    // Linking copies the action's properties.
    EXPECT_EQ(form.Ok->Caption(), "&Save");
    EXPECT_EQ(form.Ok->Hint(), "Saves the file");
    EXPECT_EQ(item->Caption(), "&Save");
    EXPECT_TRUE(item->Checked());
    EXPECT_EQ(item->ShortCut(), ShortCut('S', ssCtrl));
    wchar_t text[32] = {};
    GetWindowTextW(form.Ok->Handle(), text, 32);
    EXPECT_STREQ(text, L"&Save");

    // Later changes reach every client.
    save->SetCaption("Save &as");
    save->SetEnabled(false);
    save->SetChecked(false);
    EXPECT_EQ(form.Ok->Caption(), "Save &as");
    EXPECT_FALSE(form.Ok->Enabled());
    EXPECT_FALSE(IsWindowEnabled(form.Ok->Handle()));
    EXPECT_FALSE(item->Enabled());
    EXPECT_FALSE(item->Checked());

    // Clicks run the action, while it is enabled.
    item->Click();
    EXPECT_EQ(runs, 0);
    save->SetEnabled(true);
    SendMessageW(form.Ok->Handle(), BM_CLICK, 0, 0);
    item->Click();
    EXPECT_EQ(runs, 2);

    // The idle update asks the action, and the clients follow.
    save->OnUpdate = [&](TObject*) { save->SetEnabled(false); };
    form.UpdateActions();
    EXPECT_FALSE(form.Ok->Enabled());

    // A freed action leaves its clients working and unlinked.
    delete save;
    EXPECT_EQ(form.Ok->Action(), nullptr);
    EXPECT_EQ(item->Action(), nullptr);
    item->Click();
}

} // namespace
