// Masked edits (the mask rules and typing into one), rich edits, colour
// boxes and extended combo boxes.
#include "StdControlsFixture.h"

#include "vcl/vclColorBox.h"
#include "vcl/vclComboBoxEx.h"
#include "vcl/vclMaskEdit.h"
#include "vcl/vclRichEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

TEST(EditMask, ParsesPlacesLiteralsAndTheTwoFields) {
    struct Case {
        const char* mask;
        const char* empty;
        const char* value;
        const char* display;
        const char* text;
        bool complete;
    } cases[] = {
        // The date mask: literals kept, blank shown as a space, trailing optional blanks trimmed.
        {"!90/90/0000;1; ", "  /  /    ", "12/05/2024", "12/05/2024", "12/05/2024", true},
        {"90/90/0000;0;_", "__/__/____", "12052024", "12/05/2024", "12052024", true},
        {"90/90/0000;0;_", "__/__/____", "1205", "12/05/____", "1205", false},
        {">LL-000;1;*", "**-***", "ab-123", "AB-123", "AB-123", true},
        {"\\9\\0-00;1;_", "90-__", "90-42", "90-42", "90-42", true},
        {"ccc;0;_", "___", "", "___", "", true},
    };
    for (const Case& c : cases) {
        const TEditMask mask(c.mask);
        EXPECT_EQ(mask.EmptyText(), c.empty) << c.mask;
        const std::string display = mask.Display(c.value);
        EXPECT_EQ(display, c.display) << c.mask;
        EXPECT_EQ(mask.Value(display), c.text) << c.mask;
        EXPECT_EQ(mask.Complete(display), c.complete) << c.mask;
    }
    const TEditMask digits("00;1;_");
    char out = 0;
    EXPECT_FALSE(digits.Accepts(0, 'x', out));
    EXPECT_FALSE(digits.Accepts(5, '1', out)) << "past the end";
    EXPECT_TRUE(TEditMask("<L").Accepts(0, 'Q', out));
    EXPECT_EQ(out, 'q');
    EXPECT_EQ(TEditMask("").Length(), 0);
    EXPECT_EQ(TEditMask("-/-").NextEditable(0), -1) << "only literals";
}

TEST(MaskEdit, TypingFillsPlacesAndSkipsLiterals) {
    TStdForm form;
    auto* edit = new TMaskEdit(&form);
    edit->SetParent(&form);
    edit->SetEditMask("!90/90/0000;1;_");
    EXPECT_EQ(edit->EditText(), "__/__/____");
    EXPECT_FALSE(edit->IsValid());
    SendMessageW(edit->Handle(), EM_SETSEL, 0, 0);
    for (char c : std::string("12x05"))
        SendMessageW(edit->Handle(), WM_CHAR, WPARAM(c), 0);
    EXPECT_EQ(edit->EditText(), "12/05/____") << "x refused, the slash skipped";
    SendMessageW(edit->Handle(), WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(edit->EditText(), "12/0_/____");
    for (char c : std::string("62024"))
        SendMessageW(edit->Handle(), WM_CHAR, WPARAM(c), 0);
    EXPECT_EQ(edit->Text(), "12/06/2024");
    EXPECT_TRUE(edit->IsValid());
    SendMessageW(edit->Handle(), WM_CHAR, '9', 0);
    EXPECT_EQ(edit->Text(), "12/06/2024") << "no place left";

    edit->SetTextValue("01/02/2003");
    EXPECT_EQ(edit->EditText(), "01/02/2003");
    edit->SetEditMask("");
    EXPECT_FALSE(edit->IsMasked());
    EXPECT_EQ(edit->Text(), "01/02/2003") << "the text stays when the mask goes";
}

TEST(RichEdit, LinesAndChangesOverTheRichTextClass) {
    TStdForm form;
    auto* rich = new TRichEdit(&form);
    rich->SetParent(&form);
    wchar_t name[32] = {};
    GetClassNameW(rich->Handle(), name, 32);
    EXPECT_EQ(std::wstring(name), L"TRichEdit");
    int changes = 0;
    rich->OnChange = [&](TObject*) { ++changes; };
    rich->Lines().Add("one");
    rich->Lines().Add("two");
    EXPECT_EQ(rich->Lines().Count(), 2) << "lines split at the rich edit's CR";
    EXPECT_EQ(rich->Lines().Get(1), "two");
    EXPECT_GT(changes, 0) << "change notifications are on";
}

TEST(ColorBox, NamedColoursSelectionAndSwatches) {
    TStdForm form;
    auto* box = new TColorBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 10, 150, 22);
    EXPECT_EQ(box->ColorCount(), 16);
    box->SetSelected(clRed);
    EXPECT_EQ(box->Items().Get(box->ItemIndex()), "Red");
    EXPECT_EQ(box->Selected(), clRed);
    box->AddColor("Orange", TColor(0x0080FF));
    box->SetSelected(TColor(0x0080FF));
    EXPECT_EQ(box->Selected(), TColor(0x0080FF));
    box->SetSelected(TColor(0x123456));
    EXPECT_EQ(box->ItemIndex(), -1) << "a colour not in the list";
    box->SetSelected(clRed);
    TSnapshot shot(*box);
    EXPECT_GT(shot.Count(Rect(0, 0, 30, box->Height()), 0xFF0000u), 20) << "the red swatch";
}

} // namespace


namespace {

using namespace vk;

TEST(ComboBoxEx, ItemsWithImagesAndSelectionNotices) {
    vktest::TStdForm form;
    auto* box = new TComboBoxEx(&form);
    box->SetStyle(TComboBoxExStyle::csExDropDownList);
    box->AddItem("Before the window", 2);
    box->SetItemIndex(0);
    box->SetParent(&form);
    box->AddItem("Second", 1).SetIndent(1);
    EXPECT_EQ(SendMessageW(box->Handle(), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(box->ItemIndex(), 0);
    auto read = [&](int index) {
        wchar_t text[64] = {};
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_INDENT;
        item.iItem = index;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(box->Handle(), CBEM_GETITEMW, 0, LPARAM(&item));
        return std::tuple(std::wstring(text), item.iImage, item.iIndent);
    };
    EXPECT_EQ(read(0), std::tuple(std::wstring(L"Before the window"), 2, 0));
    EXPECT_EQ(read(1), std::tuple(std::wstring(L"Second"), 1, 1));
    box->Items(1).SetCaption("Renamed");
    EXPECT_EQ(std::get<0>(read(1)), L"Renamed");

    int selects = 0;
    box->OnSelect = [&](TObject*) { ++selects; };
    SendMessageW(box->ComboHandle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(selects, 1) << "the inner combo's notice, forwarded and reflected";

    box->SetStyle(TComboBoxExStyle::csExDropDown);
    EXPECT_EQ(SendMessageW(box->Handle(), CB_GETCOUNT, 0, 0), 2) << "items survive the new window";
    EXPECT_EQ(box->ItemIndex(), 1);
    box->DeleteItem(0);
    box->ClearItems();
    EXPECT_EQ(SendMessageW(box->Handle(), CB_GETCOUNT, 0, 0), 0);
    box->SetItemIndex(3);
    EXPECT_EQ(box->ItemIndex(), -1);
}

} // namespace
