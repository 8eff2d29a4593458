// List and tree views show the control's Color and Font colour: the window
// keeps colours of its own, so they are handed to it whenever they change
// and again when it is made anew.
#include "ListViewFixture.h"

#include "vcl/vclTreeView.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vk;
using vktest::TStdForm;

struct TColourCase {
    const char* Name;
    std::function<TWinControl*(TStdForm&)> Make;
    UINT GetBackground, GetText;
    bool SystemColoursAsDefault; // the window answers -1 for "the system's colour"
};

TWinControl* MakeTree(TStdForm& form) {
    auto* tree = new TTreeView(&form);
    tree->SetParent(&form);
    tree->SetBounds(10, 10, 200, 200);
    return tree;
}

const TColourCase kCases[] = {
    {"list view", [](TStdForm& f) -> TWinControl* { return vktest::MakeReport(f); }, LVM_GETBKCOLOR, LVM_GETTEXTCOLOR, false},
    {"tree view", MakeTree, TVM_GETBKCOLOR, TVM_GETTEXTCOLOR, true},
};

TEST(ListColours, ListAndTreeViewsShowTheControlsColoursThroughARecreation) {
    for (const TColourCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        TStdForm form;
        TWinControl* view = c.Make(form);
        form.Show();
        const auto background = [&] { return TColor(view->Perform(c.GetBackground, 0, 0)); };
        const auto text = [&] { return TColor(view->Perform(c.GetText, 0, 0)); };
        view->SetColor(0x202020);
        view->Font().SetColor(0xE0E0E0);
        EXPECT_EQ(background(), TColor(0x202020));
        EXPECT_EQ(text(), TColor(0xE0E0E0));
        view->RecreateWnd();
        view->HandleNeeded();
        EXPECT_EQ(background(), TColor(0x202020)) << "a window made anew";
        EXPECT_EQ(text(), TColor(0xE0E0E0));
        view->SetColor(clWindow);
        view->Font().SetColor(clWindowText);
        const TColor systemDefault = static_cast<TColor>(-1);
        EXPECT_EQ(background(), c.SystemColoursAsDefault ? systemDefault : ColorToRGB(clWindow))
            << "the system's colour again";
        EXPECT_EQ(text(), c.SystemColoursAsDefault ? systemDefault : ColorToRGB(clWindowText));
    }
}

} // namespace
