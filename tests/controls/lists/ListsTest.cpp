/*
 * Tests the skinned list controls (list boxes, check list boxes, trees, list views, header
 * controls and font list boxes) and the type-ahead helper. Each fixture test places controls on a
 * shown form, captures what a window paints into a bitmap through WM_PRINT or WM_PRINTCLIENT, and
 * checks pixels against the distinct colours that ListsSkin.h gives each section and glyph.
 * Switching between the "Lists", "Bare" and "Other" skins goes through the skin set's manager.
 * Where a case table runs over several skins, the test deletes each control before the next case,
 * so every case starts with a control made under that case's skin.
 */
#include "controls/lists/sCheckListBox.h"
#include "controls/lists/sFontListBox.h"
#include "controls/lists/sHeaderControl.h"
#include "controls/lists/sListBox.h"
#include "controls/lists/sListView.h"
#include "controls/lists/sTreeView.h"
#include "controls/lists/vkTypeAhead.h"

#include "ListsSkin.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclImageList.h"
#include "windows/wrappers/vkScrollBar.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <memory>

using namespace vk;
using namespace vk::test;

namespace {

// Each test gets a fresh set of skin folders and a new 520 x 420 form. Because TearDown resets the
// form before the members are destroyed, the skins outlive every control on it.
class ListsOnAForm : public testing::Test {
protected:
    TListsSkins skins;
    std::unique_ptr<TForm> form;

    void SetUp() override {
        // The flag is set before the form exists and cleared only in TearDown, so every control in
        // a test is created and painted with fading off.
        FadingDisabled = true;
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 520, 420);
        form->Show();
    }
    void TearDown() override {
        FadingDisabled = false;
        form.reset();
    }
    template <class T>
    T* Put(int x, int y, int w, int h) {
        // The form is both owner and parent of the control. A test can therefore delete a control
        // early and then check form->ControlCount().
        auto* control = new T(form.get());
        control->SetParent(form.get());
        control->SetBounds(x, y, w, h);
        return control;
    }
    // What a window paints into its client (or, with frame, the whole window).
    static TvkBitmap Picture(HWND window, bool frame = false) {
        // With frame, the window rect is moved to the origin. A window at (50, 60, 210, 210)
        // becomes (0, 0, 160, 150), which covers its border and scroll bars.
        RECT r{};
        if (frame)
            GetWindowRect(window, &r), OffsetRect(&r, -r.left, -r.top);
        else
            GetClientRect(window, &r);
        // A window with an empty client still gets a 1 x 1 bitmap rather than a zero-sized one.
        TvkBitmap bmp(std::max(1, int(r.right)), std::max(1, int(r.bottom)));
        // Pixels the window leaves unpainted keep this fill colour, which no skin section uses, so
        // they can't pass for a skin colour.
        FillPixels(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), 0x010203);
        TvkMemoryDC dc(bmp);
        if (frame)
            SendMessageW(window, WM_PRINT, WPARAM(dc.Handle()), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        else
            SendMessageW(window, WM_PRINTCLIENT, WPARAM(dc.Handle()), PRF_CLIENT | PRF_ERASEBKGND);
        // Batched GDI drawing is flushed into the bitmap before any pixel is read.
        GdiFlush();
        return bmp;
    }
    static TColor At(const TvkBitmap& bmp, int x, int y) {
        // A probe outside the bitmap returns clNone, so a misplaced coordinate fails the colour
        // comparison instead of reading out of range.
        if (x < 0 || y < 0 || x >= bmp.Width() || y >= bmp.Height())
            return clNone;
        return PixelAt(bmp, x, y);
    }
    static int Count(const TvkBitmap& bmp, TRect r, TColor color) {
        // The rect is clipped to the bitmap first. For example, (-5, 0, 10, 2) on a 160-wide
        // bitmap scans only x 0..9 and y 0..1, at most 20 pixels.
        int n = 0;
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, bmp.Height()); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, bmp.Width()); ++x)
                n += PixelAt(bmp, x, y) == color;
        return n;
    }
    TsListBox* FilledList(int items) {
        // Items are named "Item 0", "Item 1" and so on, in a 160 x 150 list at (10, 10).
        auto* list = Put<TsListBox>(10, 10, 160, 150);
        for (int i = 0; i < items; ++i)
            list->Items().Add("Item " + std::to_string(i));
        return list;
    }
};

// ------------------------------------------------------------------ list boxes

TEST_F(ListsOnAForm, ListBoxItemsShowTheSectionAndTheSelectionFromTheSkin) {
    struct Case {
        const char* skin;
        TColor selected;
        bool focusFrame;
    };
    // "Lists" has a SELECTION section, so the focused, selected item takes its hot colour. "Bare"
    // has none, so the item falls back to MENUITEM's hot colour and, as the last check expects,
    // gets a focus frame.
    for (const Case& c : {Case{"Lists", kSelectionHot, false}, Case{"Bare", kBareSelection, true}}) {
        SCOPED_TRACE(c.skin);
        skins.manager->SetSkinName(c.skin);
        // The skin change is pumped through before the list is created, so the list is built under
        // the new skin.
        Application().ProcessMessages();
        auto* list = FilledList(5);
        list->SetItemIndex(2);
        // The form is brought to the foreground first so that SetFocus really gives the list
        // focus, which the ASSERT then requires.
        SetForegroundWindow(form->Handle());
        list->SetFocus();
        Application().ProcessMessages();
        ASSERT_TRUE(list->Focused());
        const TvkBitmap bmp = Picture(list->Handle());
        const TRect item0 = list->ItemRect(0), item2 = list->ItemRect(2);
        // Each probe sits 3 pixels in from the item's right end at its vertical middle. Item 0 is
        // not selected, so it shows the EDIT section's colour.
        EXPECT_EQ(At(bmp, item0.Right - 3, (item0.Top + item0.Bottom) / 2), kEditColor);
        EXPECT_EQ(At(bmp, item2.Right - 3, (item2.Top + item2.Bottom) / 2), c.selected);
        // Without a selection section the focused item gets a dotted frame.
        EXPECT_EQ(Count(bmp, Rect(item2.Left, item2.Top, item2.Right, item2.Top + 1), c.selected) < item2.Width(),
                  c.focusFrame);
        // The list is deleted so that the next case builds a fresh one under its own skin.
        delete list;
    }
}

TEST_F(ListsOnAForm, ListBoxHandlerThatDrawsNothingLeavesTheSkinUnderTheItem) {
    auto* list = FilledList(5);
    int asked = 0;
    // The handler only counts calls and draws nothing.
    list->OnDrawItem = [&](TWinControl*, int, const TRect&, TOwnerDrawState) { ++asked; };
    list->SetItemIndex(1);
    const TvkBitmap bmp = Picture(list->Handle());
    EXPECT_GT(asked, 0);
    const TRect item1 = list->ItemRect(1);
    // Item 1 is selected, yet every pixel of its rect is expected to be the EDIT colour. With a
    // drawing handler set, the skin lays only the section under the item and draws no selection
    // colour there.
    EXPECT_EQ(Count(bmp, item1, kEditColor), item1.Width() * item1.Height());
}

TEST_F(ListsOnAForm, ListBoxScrollsWithSkinnedBars) {
    // Sixty items in a 150-pixel list are enough to need a vertical scroll bar.
    auto* list = FilledList(60);
    TvkScrollWnd* bars = list->Bars();
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->Bar(SB_VERT).Visible);
    const TRect bar = bars->BarRect(SB_VERT);
    ASSERT_FALSE(bar.IsEmpty());
    // The bars lie outside the client area, so the frame picture is taken.
    const TvkBitmap before = Picture(list->Handle(), true);
    // The arrows are the scroll buttons' glyphs over their sections.
    const TRect down = Rect(bar.Left, bar.Bottom - bars->Bar(SB_VERT).ArrowLength(), bar.Right, bar.Bottom);
    EXPECT_GT(Count(before, down, ListGlyphColor(lgArrowDown, 0)), 0);
    // The arrow glyph and the bottom button's section together must cover over half the button. A
    // 17 x 17 button, for example, needs more than 144 such pixels.
    EXPECT_GT(Count(before, down, kBtnBottom) + Count(before, down, ListGlyphColor(lgArrowDown, 0)),
              down.Width() * down.Height() / 2);
    const int thumbBefore = bars->Geometry(SB_VERT).ThumbStart;
    // Three pixels past the thumb's start the skin's vertical slider colour shows.
    EXPECT_EQ(At(before, (bar.Left + bar.Right) / 2, thumbBefore + 3), kSliderV);
    // A page down must move both TopIndex and the thumb; the second picture finds the slider at
    // the thumb's new place.
    SendMessageW(list->Handle(), WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_GT(list->TopIndex(), 0);
    const int thumbAfter = bars->Geometry(SB_VERT).ThumbStart;
    EXPECT_GT(thumbAfter, thumbBefore);
    const TvkBitmap after = Picture(list->Handle(), true);
    EXPECT_EQ(At(after, (bar.Left + bar.Right) / 2, thumbAfter + 3), kSliderV);
}

TEST_F(ListsOnAForm, CheckListBoxShowsTheSkinGlyphsAndTogglesOnThem) {
    auto* list = Put<TsCheckListBox>(10, 10, 160, 150);
    for (const char* text : {"off", "on", "grey"})
        list->Items().Add(text);
    list->SetAllowGrayed(true);
    list->SetChecked(1, true);
    list->SetState(2, TCheckBoxState::cbGrayed);
    int clicks = 0;
    list->OnClickCheck = [&](TObject*) { ++clicks; };
    const TvkBitmap bmp = Picture(list->Handle());
    // Each probe lands in the middle of the check box at the left of an item.
    const int box = TCheckListBox::CheckWidth();
    // The order follows the states set above: item 0 unchecked, item 1 checked, item 2 grayed.
    const TColor expected[] = {ListGlyphColor(lgBoxUnchecked, 0), ListGlyphColor(lgBoxChecked, 0),
                               ListGlyphColor(lgBoxGrayed, 0)};
    for (int i = 0; i < 3; ++i) {
        const TRect r = list->ItemRect(i);
        EXPECT_EQ(At(bmp, r.Left + box / 2, (r.Top + r.Bottom) / 2), expected[i]) << "item " << i;
    }
    // With AllowGrayed a click cycles unchecked, grayed, checked.
    const TRect r0 = list->ItemRect(0);
    // The client coordinates of item 0's box are packed the way mouse messages carry them.
    const LPARAM onBox = MAKELPARAM(r0.Left + box / 2, (r0.Top + r0.Bottom) / 2);
    const TColor cycle[] = {ListGlyphColor(lgBoxGrayed, 0), ListGlyphColor(lgBoxChecked, 0)};
    for (int click = 0; click < 2; ++click) {
        // A down-up pair on the box is one click, and the test expects exactly one OnClickCheck
        // call per pair.
        SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onBox);
        SendMessageW(list->Handle(), WM_LBUTTONUP, 0, onBox);
        EXPECT_EQ(clicks, click + 1);
        const TvkBitmap toggled = Picture(list->Handle());
        EXPECT_EQ(At(toggled, r0.Left + box / 2, (r0.Top + r0.Bottom) / 2), cycle[click]) << "click " << click;
    }
    // After the two clicks item 0 has gone unchecked, grayed, then checked, so Checked reports
    // true.
    EXPECT_TRUE(list->Checked(0));
    // Asking for the state of an index past the three items throws EStringListError.
    EXPECT_THROW(list->State(9), EStringListError);
}

// ------------------------------------------------------------------ trees and list views

TEST_F(ListsOnAForm, TreeDrawsItsLinesAndSelectedNodeFromTheSkin) {
    auto* tree = Put<TsTreeView>(10, 10, 200, 160);
    TTreeNode* root = tree->Items().Add(nullptr, "Root");
    TTreeNode* child = tree->Items().AddChild(root, "Child");
    tree->Items().AddChild(root, "Second");
    root->Expand(true);
    tree->SetSelected(child);
    tree->SetFocus();
    // The tree's line colour comes from the EDIT section's font colour.
    EXPECT_EQ(tree->LineColor(), kEditFont);
    const TvkBitmap bmp = Picture(tree->Handle());
    RECT text{};
    const HTREEITEM id = child->ItemId();
    // TVM_GETITEMRECT takes the item's handle in the first bytes of the RECT and writes the rect
    // back over it. TRUE asks for the text part only.
    std::memcpy(&text, &id, sizeof(id));
    ASSERT_TRUE(SendMessageW(tree->Handle(), TVM_GETITEMRECT, TRUE, LPARAM(&text)));
    // The pixel just inside the top-left of the selected node's text shows SELECTION's hot colour.
    EXPECT_EQ(At(bmp, text.left + 1, text.top), kSelectionHot);
    EXPECT_GT(Count(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), kEditFont), 0); // lines (and texts)
    ASSERT_NE(tree->Bars(), nullptr);
}

TEST_F(ListsOnAForm, ListViewPaintsHeadersAndSelectionFromTheSkin) {
    struct Case {
        const char* skin;
        TColor header;
    };
    // "Lists" paints headers with COLHEADER's colour. "Bare" has no COLHEADER, so the BUTTON
    // section's colour is expected instead.
    for (const Case& c : {Case{"Lists", kHeader}, Case{"Bare", kButtonColor}}) {
        SCOPED_TRACE(c.skin);
        skins.manager->SetSkinName(c.skin);
        auto* view = Put<TsListView>(10, 10, 300, 160);
        view->SetViewStyle(TViewStyle::vsReport);
        view->AddColumn("Name", 120);
        view->AddColumn("Size", 80);
        for (const char* name : {"one", "two", "three"})
            view->AddItem(name).SubItems().Add("1");
        view->Items(1).SetSelected(true);
        view->SetFocus();
        HWND header = view->HeaderWindow();
        ASSERT_NE(header, nullptr);
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        // The sort flag is added by read-modify-write, so the column's other format bits stay as
        // the view set them.
        SendMessageW(header, HDM_GETITEMW, 0, LPARAM(&item));
        item.fmt |= HDF_SORTDOWN;
        SendMessageW(header, HDM_SETITEMW, 0, LPARAM(&item));
        const TvkBitmap head = Picture(header);
        RECT first{};
        SendMessageW(header, HDM_GETITEMRECT, 0, LPARAM(&first));
        // The probe sits 4 pixels inside the first column's header.
        EXPECT_EQ(At(head, first.left + 4, first.top + 4), c.header);
        // The frame's key-coloured edges show the view's colour, never the key.
        EXPECT_EQ(Count(head, Rect(0, 0, head.Width(), head.Height()), clKeyColor), 0);
        // Descending: the bottom scroll button's arrow at the right end.
        EXPECT_GT(Count(head, Rect(first.left, first.top, first.right, first.bottom), ListGlyphColor(lgArrowDown, 0)), 0);
        // A descending column shows only the down arrow, never the up one.
        EXPECT_EQ(Count(head, Rect(first.left, first.top, first.right, first.bottom), ListGlyphColor(lgArrowUp, 0)), 0);
        // The strip after the last column is the header section too.
        EXPECT_EQ(At(head, head.Width() - 4, 4), c.header);
        // The body's selection colour is checked only for the skin that has a SELECTION section.
        if (std::string(c.skin) == "Lists") {
            const TvkBitmap body = Picture(view->Handle());
            // For LVM_GETITEMRECT the rect's left field carries LVIR_BOUNDS in, which asks for the
            // whole item's rect.
            RECT bounds{LVIR_BOUNDS, 0, 0, 0};
            ASSERT_TRUE(SendMessageW(view->Handle(), LVM_GETITEMRECT, 1, LPARAM(&bounds)));
            EXPECT_EQ(At(body, bounds.right - 3, bounds.top), kSelectionHot);
            RECT other{LVIR_BOUNDS, 0, 0, 0};
            SendMessageW(view->Handle(), LVM_GETITEMRECT, 0, LPARAM(&other));
            // Item 0 is not selected, so its right end must not show the selection's hot colour.
            EXPECT_NE(At(body, other.right - 3, other.top), kSelectionHot);
        }
        delete view;
    }
}

TEST_F(ListsOnAForm, HeaderControlPaintsSectionsPicturesAndArrowsFromTheSkin) {
    constexpr TColor kImage = 0x00A0B0, kOwnDrawn = 0x102030;
    // The image list holds one 12 x 12 picture filled with kImage, which the first section uses.
    TImageList images(nullptr, 12, 12);
    TBitmap picture;
    picture.SetSize(12, 12);
    FillPixels(picture.Image(), Rect(0, 0, 12, 12), kImage);
    images.Add(picture);
    struct Case {
        const char* skin;
        TColor section;
    };
    for (const Case& c : {Case{"Lists", kHeader}, Case{"Bare", kButtonColor}}) {
        SCOPED_TRACE(c.skin);
        skins.manager->SetSkinName(c.skin);
        auto* header = Put<TsHeaderControl>(10, 10, 400, 24);
        header->SetImages(&images);
        header->AddSection("Name", 120).SetImageIndex(0);
        header->AddSection("Size", 100).SetSortSymbol(THeaderSortSymbol::ssUp);
        THeaderSection& own = header->AddSection("Own", 80);
        own.SetStyle(THeaderSectionStyle::hsOwnerDraw);
        // The handler fills the whole rect it is given, so every pixel of the owner-drawn section
        // should be kOwnDrawn.
        header->OnDrawSection = [&](THeaderControl* sender, THeaderSection&, const TRect& rect, bool) {
            sender->Canvas().Brush().SetColor(kOwnDrawn);
            sender->Canvas().FillRect(rect);
        };
        const TvkBitmap head = Picture(header->Handle());
        // The sections span 0..120, 120..220 and 220..300. x = 60 lies in the first section, right
        // of its picture.
        EXPECT_EQ(At(head, 60, 4), c.section);
        // The picture at the first section's left, the sort arrow at the second's right.
        EXPECT_GT(Count(head, Rect(0, 0, 40, 24), kImage), 60);
        EXPECT_GT(Count(head, Rect(120, 0, 220, 24), ListGlyphColor(lgArrowUp, 0)), 0);
        EXPECT_EQ(Count(head, Rect(0, 0, 220, 24), ListGlyphColor(lgArrowDown, 0)), 0);
        // A section the program draws itself keeps its own pixels.
        EXPECT_EQ(At(head, 260, 12), kOwnDrawn);
        // The strip after the last section is the header's section too, and
        // no key-coloured pixel shows anywhere.
        EXPECT_EQ(At(head, 380, 4), c.section);
        EXPECT_EQ(Count(head, Rect(0, 0, head.Width(), head.Height()), clKeyColor), 0);
        delete header;
    }
    // Without a skin the system draws the sections: none of the skin's colours.
    skins.manager->SetActive(false);
    // This header is made after the skin is turned off, so it has never been skinned.
    auto* plain = Put<TsHeaderControl>(10, 10, 300, 24);
    plain->AddSection("Name", 120);
    const TvkBitmap head = Picture(plain->Handle());
    EXPECT_EQ(Count(head, Rect(0, 0, head.Width(), head.Height()), kHeader), 0);
    EXPECT_EQ(Count(head, Rect(0, 0, head.Width(), head.Height()), kButtonColor), 0);
}

TEST_F(ListsOnAForm, FontListBoxListsTheAcceptedFamiliesInItemsAsTallAsTheirFaces) {
    auto* fonts = Put<TsFontListBox>(10, 10, 200, 200);
    // A negative height sets the character height, here 22 pixels, in the usual GDI way.
    fonts->Font().SetHeight(-22);
    ASSERT_TRUE(fonts->HandleAllocated());
    const int all = fonts->Items().Count();
    ASSERT_GT(all, 0);
    // Each item is measured in its own face: never lower than the list's font.
    EXPECT_GE(int(SendMessageW(fonts->Handle(), LB_GETITEMHEIGHT, 0, 0)), 22);
    std::vector<std::string> asked;
    // The handler accepts the 1st, 3rd, 5th and so on of the families it is asked about. With all
    // = 7 it accepts 4, which is (7 + 1) / 2.
    fonts->OnValidateFont = [&](TObject*, const std::string& name, bool& accept) {
        asked.push_back(name);
        accept = asked.size() % 2 == 1;
    };
    fonts->SetItemIndex(0);
    const std::string first = fonts->Items().Get(0);
    // Reset lists the families again, asking the handler once for each.
    fonts->Reset();
    EXPECT_EQ(int(asked.size()), all);
    EXPECT_EQ(fonts->Items().Count(), (all + 1) / 2);
    // The chosen family stays chosen when it is listed again.
    EXPECT_EQ(fonts->Items().Get(fonts->ItemIndex()), first);
    // Only TrueType faces, when asked.
    asked.clear();
    fonts->OnValidateFont = nullptr;
    // Changing the filter lists the families again, and the TrueType filter can only keep as many
    // as before or fewer.
    fonts->SetFilterOptions(foTrueTypeFonts);
    EXPECT_LE(fonts->Items().Count(), all);
    // A handler may free the list: nothing touches it after.
    fonts->OnValidateFont = [fonts](TObject*, const std::string&, bool&) { delete fonts; };
    fonts->Reset();
    // The list is gone from the form, and Reset returned without touching it after the handler
    // freed it.
    EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(ListsOnAForm, ADisabledListsFrameLooksAsItsDisabledKindSays) {
    auto* list = FilledList(3);
    // Pixel (1, 1) lies just inside the window's frame.
    const TColor enabled = At(Picture(list->Handle(), true), 1, 1);
    for (const TsDisabledKinds kinds : {TsDisabledKinds(0), dkBlendedBit}) {
        SCOPED_TRACE(kinds);
        list->DisabledKind = kinds;
        list->SetEnabled(false);
        const TColor disabled = At(Picture(list->Handle(), true), 1, 1);
        // With no disabled kind the frame looks the same disabled; with dkBlendedBit it has to
        // change.
        EXPECT_EQ(disabled == enabled, kinds == 0);
        // The list is enabled again so that the next kind starts from the enabled look.
        list->SetEnabled(true);
    }
}

TEST(TypeAhead, KeysWithinTheDelayAddUpAndAPauseStartsAgain) {
    const std::vector<std::string> items = {"Apple", "apricot", "Banana", "Blueberry", "Ёлка"};
    // The callback gives Type an item's text by index.
    const auto text = [&](int i) { return items[std::size_t(i)]; };
    struct Step {
        const char* typed;
        std::uint32_t at;
        // The index Type should return, or -1 when no item starts with the keys typed so far.
        int found;
    };
    // A delay of 500; times in milliseconds, the last pair across the tick count's wrap.
    const Step steps[] = {
        {"b", 1000, 2}, {"L", 1200, 3},   // "bl": Blueberry, case aside
        {"a", 1800, 0}, {"P", 1900, 0},   // a pause: "ap" starts again
        {"r", 2000, 1},                   // "apr"
        {"x", 2100, -1}, {"b", 2700, 2},  // nothing starts "aprx"; after a pause "b"
        {"ё", 4000, 4}, {"Л", 4100, 4},   // Cyrillic, case aside
        {"a", 0xFFFFFF00u, 0}, {"p", 0x00000010u, 0}, {"r", 0x00000020u, 1},
    };
    TvkTypeAhead ahead;
    // Before any key there is no search that a later key could continue.
    EXPECT_FALSE(ahead.Continues(0, 500)) << "nothing typed yet";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        // Each key is judged against the previous key's time. For example, "L" at 1200 comes 200
        // ms after "b" at 1000, within 500, so the search is "bl". Across the wrap, 0x00000010 -
        // 0xFFFFFF00 in unsigned arithmetic is 0x110 = 272 ms, so "p" still continues "a".
        EXPECT_EQ(ahead.Type(step.typed, step.at, 500, int(items.size()), text), step.found);
    }
}

TEST_F(ListsOnAForm, TypingInAListBoxSelectsTheItemItsKeysStart) {
    auto* list = Put<TsListBox>(10, 10, 160, 150);
    for (const char* item : {"Apple", "Apricot", "Banana", "Blueberry"})
        list->Items().Add(item);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    // A one-minute delay makes every key in this test continue the search.
    list->AutoCompleteDelay = 60000;
    for (const wchar_t key : {L'b', L'l'})
        SendMessageW(list->Handle(), WM_CHAR, key, 0);
    EXPECT_EQ(list->ItemIndex(), 3);
    // "b" selects Banana and "l" moves on to Blueberry: two selection changes and two OnClick
    // calls.
    EXPECT_EQ(clicks, 2);
    // Without the delay the list's own one-key search stays.
    list->AutoCompleteDelay = 0;
    SendMessageW(list->Handle(), WM_CHAR, L'a', 0);
    ASSERT_GE(list->ItemIndex(), 0);
    EXPECT_EQ(list->Items().Get(list->ItemIndex())[0], 'A');
    // A handler may free the list it was told of ("blu" goes on from "bl").
    list->AutoCompleteDelay = 60000;
    // The handler frees the list while its key is still being handled.
    list->OnClick = [list](TObject*) { delete list; };
    SendMessageW(list->Handle(), WM_CHAR, L'u', 0);
    // The list is gone from the form, and nothing touched it after the handler ran.
    EXPECT_EQ(form->ControlCount(), 0);
}

} // namespace
