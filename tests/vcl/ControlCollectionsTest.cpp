// The item lists of controls are collections: header sections, status-bar
// panels, list-view columns and extended combo items share Index, moves, insertion, deletion and
// update brackets, and their windows follow every change.
#include "StdControlsFixture.h"

#include "vcl/vclComboBoxEx.h"
#include "vcl/vclHeaderControl.h"
#include "vcl/vclListView.h"
#include "vcl/vclStatusBar.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::TStdForm;
using TTexts = std::vector<std::string>;

// Reads one header item's text through HDM_GETITEMW into a zeroed 64-character buffer, so an item
// the window does not fill comes back empty before Narrow converts it.
std::string HeaderItemText(HWND header, int index) {
    wchar_t text[64]{};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(header, HDM_GETITEMW, WPARAM(index), LPARAM(&item));
    return Narrow(text);
}

// A null handle counts as no items and sends nothing. The list view's columns are read through
// this too, via the header window it returns.
TTexts HeaderTexts(HWND header) {
    TTexts out;
    const int count = header ? int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i)
        out.push_back(HeaderItemText(header, i));
    return out;
}

// One control's collection, seen through its items' texts and its window's.
struct TControlCollection {
    // Label shown in SCOPED_TRACE and in failure messages.
    const char* what;
    // Returns the live collection by reference, so each call sees the state after the latest
    // change.
    std::function<TCollection&()> items;
    // setText and text cast the generic item to the control's own item type. The cast holds only
    // because each entry's items come from that same control.
    std::function<void(TCollectionItem&, const std::string&)> setText;
    std::function<std::string(TCollectionItem&)> text;
    // Reads the texts from the native window alone, never from the collection, so a change that
    // stays in the objects shows up as a mismatch.
    std::function<TTexts()> windowTexts;
};

// Creates one control of each kind with the form as owner and parent. The lambdas capture raw
// pointers, so the returned list is used only while the form lives.
std::vector<TControlCollection> Collections(TStdForm& form) {
    auto* header = new THeaderControl(&form);
    header->SetParent(&form);
    auto* status = new TStatusBar(&form);
    status->SetParent(&form);
    auto* view = new TListView(&form);
    view->SetParent(&form);
    // The list view's columns are read from its header window, which the report style shows.
    view->SetViewStyle(TViewStyle::vsReport);
    auto* combo = new TComboBoxEx(&form);
    combo->SetParent(&form);
    return {
        {"header sections", [header]() -> TCollection& { return header->Sections(); },
         [](TCollectionItem& i, const std::string& t) { static_cast<THeaderSection&>(i).SetText(t); },
         [](TCollectionItem& i) { return static_cast<THeaderSection&>(i).Text(); },
         [header] { return HeaderTexts(header->Handle()); }},
        {"status panels", [status]() -> TCollection& { return status->Panels(); },
         [](TCollectionItem& i, const std::string& t) { static_cast<TStatusPanel&>(i).SetText(t); },
         [](TCollectionItem& i) { return static_cast<TStatusPanel&>(i).Text(); },
         [status] {
             TTexts out;
             // A simple status bar shows one text without parts, so it reports no panel texts.
             if (SendMessageW(status->Handle(), SB_ISSIMPLE, 0, 0))
                 return out;
             // SB_GETPARTS with a zero count and a null array returns only the number of parts.
             const int parts = int(SendMessageW(status->Handle(), SB_GETPARTS, 0, 0));
             for (int i = 0; i < parts; ++i) {
                 wchar_t text[64]{};
                 SendMessageW(status->Handle(), SB_GETTEXTW, WPARAM(i), LPARAM(text));
                 out.push_back(Narrow(text));
             }
             return out;
         }},
        {"list columns", [view]() -> TCollection& { return view->Columns(); },
         [](TCollectionItem& i, const std::string& t) { static_cast<TListColumn&>(i).SetCaption(t); },
         [](TCollectionItem& i) { return static_cast<TListColumn&>(i).Caption(); },
         [view] { return HeaderTexts(reinterpret_cast<HWND>(SendMessageW(view->Handle(), LVM_GETHEADER, 0, 0))); }},
        {"combo items", [combo]() -> TCollection& { return combo->ItemsEx(); },
         [](TCollectionItem& i, const std::string& t) { static_cast<TComboExItem&>(i).SetCaption(t); },
         [](TCollectionItem& i) { return static_cast<TComboExItem&>(i).Caption(); },
         [combo] {
             TTexts out;
             // CB_GETCOUNT gives the item count. Each text then comes from CBEM_GETITEMW with only
             // CBEIF_TEXT asked for.
             const int count = int(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0));
             for (int i = 0; i < count; ++i) {
                 wchar_t text[64]{};
                 COMBOBOXEXITEMW item{};
                 item.mask = CBEIF_TEXT;
                 item.iItem = i;
                 item.pszText = text;
                 item.cchTextMax = 64;
                 SendMessageW(combo->Handle(), CBEM_GETITEMW, 0, LPARAM(&item));
                 out.push_back(Narrow(text));
             }
             return out;
         }},
    };
}

// Besides collecting texts, checks two invariants that every change must keep: each item's Index
// equals its position, and its Collection points back at the collection.
TTexts ItemTexts(const TControlCollection& c) {
    TTexts out;
    TCollection& items = c.items();
    for (int i = 0; i < items.Count(); ++i) {
        EXPECT_EQ(items.Items(i)->Index(), i) << c.what;
        EXPECT_EQ(items.Items(i)->Collection(), &items) << c.what;
        out.push_back(c.text(*items.Items(i)));
    }
    return out;
}

TEST(ControlCollections, IndexInsertDeleteMoveAndUpdateBracketsReachTheWindows) {
    TStdForm form;
    for (const TControlCollection& c : Collections(form)) {
        SCOPED_TRACE(c.what);
        TCollection& items = c.items();
        // Steps run in order on the same items, and each expects the result of all the steps
        // before it. "move forward" takes A out of A X B C and puts it at 2, giving X B A C. In
        // "move past the end", index 99 is clamped to the last place, so C from C X B A ends up
        // last.
        struct Step {
            const char* what;
            std::function<void()> run;
            TTexts expected; // the items', and then the window's
        } steps[] = {
            {"add", [&] { for (const char* t : {"A", "B", "C"}) c.setText(*items.Add(), t); }, {"A", "B", "C"}},
            {"insert", [&] { c.setText(*items.Insert(1), "X"); }, {"A", "X", "B", "C"}},
            {"move forward", [&] { items.Items(0)->SetIndex(2); }, {"X", "B", "A", "C"}},
            {"move back", [&] { items.Items(3)->SetIndex(0); }, {"C", "X", "B", "A"}},
            {"move past the end", [&] { items.Items(0)->SetIndex(99); }, {"X", "B", "A", "C"}},
            {"delete", [&] { items.Delete(1); }, {"X", "A", "C"}},
            {"free an item", [&] { delete items.Items(0); }, {"A", "C"}},
            {"rename", [&] { c.setText(*items.Items(1), "Z"); }, {"A", "Z"}},
        };
        for (const Step& s : steps) {
            s.run();
            EXPECT_EQ(ItemTexts(c), s.expected) << s.what;
            // After every step the objects and the window must hold the same texts.
            EXPECT_EQ(c.windowTexts(), s.expected) << s.what << ": the window";
        }

        // Inside an update bracket the window waits for its end, then takes it all.
        items.BeginUpdate();
        // From A Z, adding N gives A Z N. Moving N to 0 gives N A Z, and renaming item 1 gives N Q
        // Z, which the window shows only after EndUpdate.
        c.setText(*items.Add(), "N");
        items.Items(2)->SetIndex(0);
        c.setText(*items.Items(1), "Q");
        EXPECT_EQ(c.windowTexts(), (TTexts{"A", "Z"})) << "not yet";
        items.EndUpdate();
        EXPECT_EQ(c.windowTexts(), (TTexts{"N", "Q", "Z"}));

        // Ids are kept through moves and are never reused.
        const int id = items.Items(0)->ID();
        items.Items(0)->SetIndex(2);
        // FindItemID finds the item by its ID at its new place, 2.
        EXPECT_EQ(items.FindItemID(id), items.Items(2));
        items.Clear();
        EXPECT_EQ(items.Count(), 0);
        EXPECT_TRUE(c.windowTexts().empty());
        // Even though the collection was emptied, a new item's ID is above the remembered one.
        EXPECT_GT(items.Add()->ID(), id);
    }
}

} // namespace
