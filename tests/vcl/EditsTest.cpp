// Masked edits (the mask rules and typing into one), rich edits, colour
// boxes and extended combo boxes.
#include "StdControlsFixture.h"

#include "vcl/vclColorBox.h"
#include "vcl/vclComboBoxEx.h"
#include "vcl/vclImageList.h"
#include "vcl/vclMaskEdit.h"
#include "vcl/vclRichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

TEST(EditMask, ParsesPlacesLiteralsAndTheTwoFields) {
    // Each row runs one mask through EmptyText, Display, Value and Complete in turn, and Value
    // reads back the string Display produced, so a row checks the round trip rather than each call
    // alone.
    struct Case {
        const char* mask;
        const char* empty;
        const char* value;
        const char* display;
        const char* text;
        // Whether every required place in the display is filled: the "1205" row is false because
        // the four year places, all '0' in the mask, are still blank.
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
        // The mask text holds up to three ';'-separated fields: the pattern, a flag that the rows
        // show decides whether Value keeps the literals (1 gives "12/05/2024", 0 gives
        // "12052024"), and the character shown in blank places.
        const TEditMask mask(c.mask);
        EXPECT_EQ(mask.EmptyText(), c.empty) << c.mask;
        const std::string display = mask.Display(c.value);
        EXPECT_EQ(display, c.display) << c.mask;
        // Value is given the display, not c.value, so mask rules show up in it: for ">LL-000;1;*"
        // the input "ab-123" comes back as "AB-123" because '>' upper-cases the letters.
        EXPECT_EQ(mask.Value(display), c.text) << c.mask;
        EXPECT_EQ(mask.Complete(display), c.complete) << c.mask;
    }
    // Accepts takes a position in the shown text and a typed character, and reports the character
    // as stored through its out parameter: position 0 of "00" wants a digit, so 'x' is refused,
    // and position 5 lies beyond its two places.
    const TEditMask digits("00;1;_");
    char out = 0;
    EXPECT_FALSE(digits.Accepts(0, 'x', out));
    EXPECT_FALSE(digits.Accepts(5, '1', out)) << "past the end";
    EXPECT_TRUE(TEditMask("<L").Accepts(0, 'Q', out));
    EXPECT_EQ(out, 'q');
    // An empty mask has no places at all, and a mask made only of literals leaves NextEditable
    // nothing to move to, which it reports as -1.
    EXPECT_EQ(TEditMask("").Length(), 0);
    EXPECT_EQ(TEditMask("-/-").NextEditable(0), -1) << "only literals";
}

TEST(MaskEdit, TypingFillsPlacesAndSkipsLiterals) {
    TStdForm form;
    auto* edit = new TMaskEdit(&form);
    edit->SetParent(&form);
    // Of the places in "90/90/0000", six are '0' and so required; with them blank IsValid is false
    // until all six are typed.
    edit->SetEditMask("!90/90/0000;1;_");
    EXPECT_EQ(edit->EditText(), "__/__/____");
    EXPECT_FALSE(edit->IsValid());
    // Puts the caret on the first place so typing starts there; the characters are sent as WM_CHAR
    // to the window, so they go through the edit's own key handling.
    SendMessageW(edit->Handle(), EM_SETSEL, 0, 0);
    for (char c : std::string("12x05"))
        SendMessageW(edit->Handle(), WM_CHAR, WPARAM(c), 0);
    EXPECT_EQ(edit->EditText(), "12/05/____") << "x refused, the slash skipped";
    // After "1205" the caret sits at index 5; backspace blanks the place before it (index 4) and
    // leaves the caret there, so the next '6' refills that same place.
    SendMessageW(edit->Handle(), WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(edit->EditText(), "12/0_/____");
    for (char c : std::string("62024"))
        SendMessageW(edit->Handle(), WM_CHAR, WPARAM(c), 0);
    EXPECT_EQ(edit->Text(), "12/06/2024");
    EXPECT_TRUE(edit->IsValid());
    // With every place filled and the caret at the end, there is nowhere for the '9' to go, and it
    // is ignored.
    SendMessageW(edit->Handle(), WM_CHAR, '9', 0);
    EXPECT_EQ(edit->Text(), "12/06/2024") << "no place left";

    edit->SetTextValue("01/02/2003");
    EXPECT_EQ(edit->EditText(), "01/02/2003");
    // With the mask removed, IsMasked turns false and Text keeps the literals that were shown
    // under the mask.
    edit->SetEditMask("");
    EXPECT_FALSE(edit->IsMasked());
    EXPECT_EQ(edit->Text(), "01/02/2003") << "the text stays when the mask goes";
}

// The clipboard's text, or "<none>".
std::string ClipboardText() {
    std::string text = "<none>";
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* wide = static_cast<const wchar_t*>(GlobalLock(memory))) {
            text.clear();
            for (const wchar_t* p = wide; *p; ++p)
                text += char(*p);
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(const std::wstring& text) {
    // ASSERT_TRUE in a void helper ends only this helper on failure, not the calling test.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // One extra wchar_t holds the terminating null, which the copy below includes; once
    // SetClipboardData succeeds the system owns the block, so the helper never frees it.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* target = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, target);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// Equal start and end give a caret with no selection.
void Select(TMaskEdit& edit, int start, int end) { SendMessageW(edit.Handle(), EM_SETSEL, start, end); }

TEST(MaskEdit, PasteFillsPlacesAndRefusesWhatTheMaskForbids) {
    TStdForm form;
    auto* edit = new TMaskEdit(&form);
    edit->SetParent(&form);
    struct Case {
        const char* mask;
        const char* before; // the shown text before
        int selStart, selEnd;
        const wchar_t* pasted;
        const char* after;
        int caret;
    } cases[] = {
        // Digits flow over the literals; a value carrying its literals lines up with them.
        {"!90/90/0000;1;_", "__/__/____", 0, 0, L"12052024", "12/05/2024", 10},
        {"!90/90/0000;1;_", "__/__/____", 0, 0, L"12/05/2024", "12/05/2024", 10},
        // At the caret, over a selection that is blanked first.
        {"!90/90/0000;1;_", "11/22/3333", 3, 5, L"7", "11/7_/3333", 4},
        // A forbidden character refuses the whole paste: nothing changes.
        {"!90/90/0000;1;_", "11/22/3333", 0, 0, L"1a", "11/22/3333", 0},
        {"000;1;_", "___", 0, 0, L"1\u00e92", "___", 0},
        // Spaces leave places blank; what does not fit is dropped; case follows the mask.
        {">LL-000;1;_", "__-___", 0, 0, L"a -1234", "A_-123", 6},
        {">LL-000;1;_", "__-___", 0, 0, L"ab-1234", "AB-123", 6},
        // The text stops at a line break.
        {"cccc;1;_", "____", 0, 0, L"ab\r\ncd", "ab__", 2},
    };
    for (const Case& c : cases) {
        // Every case reuses the one edit, resetting its mask and shown text first, so no case
        // depends on the one before it.
        edit->SetEditMask(c.mask);
        edit->SetText(c.before);
        Select(*edit, c.selStart, c.selEnd);
        SetClipboardText(c.pasted);
        // Worked through the ">LL-000" case with "a -1234": 'a' becomes 'A', the space leaves the
        // second letter blank, '-' lines up with the literal, "123" fills the digits, '4' has no
        // place and is dropped, and the caret ends at 6.
        SendMessageW(edit->Handle(), WM_PASTE, 0, 0);
        // The failure message appends the clipboard text, showing what was pasted.
        EXPECT_EQ(edit->EditText(), c.after) << c.mask << " <- " << ClipboardText();
        EXPECT_EQ(edit->SelStart(), c.caret) << c.mask << " <- " << ClipboardText();
    }
    edit->SetEditMask(">LL-000;1;_");
    Select(*edit, 0, 0);
    SetClipboardText(L"xy-987");
    SendMessageW(edit->Handle(), WM_CHAR, 0x16, 0); // Ctrl+V
    EXPECT_EQ(edit->EditText(), "XY-987");
    EXPECT_TRUE(edit->Modified()) << "a paste is the user's edit";

    // From here the edit is read-only: paste, cut, typed characters, backspace and Delete must all
    // leave "XY-987" in place.
    edit->SetReadOnly(true);
    Select(*edit, 0, 0);
    SetClipboardText(L"ab-111");
    SendMessageW(edit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(edit->EditText(), "XY-987") << "a read-only edit takes no paste";
    Select(*edit, 0, 2);
    SendMessageW(edit->Handle(), WM_CUT, 0, 0);
    SendMessageW(edit->Handle(), WM_CHAR, 'q', 0);
    SendMessageW(edit->Handle(), WM_CHAR, VK_BACK, 0);
    SendMessageW(edit->Handle(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(edit->EditText(), "XY-987") << "nor cut, typing or erasing";
    // Selecting 0 to 2 and cutting puts "XY" on the clipboard even though the text is not changed.
    EXPECT_EQ(ClipboardText(), "XY") << "the cut still copies";
}

TEST(MaskEdit, CutAndCopyKeepTheMask) {
    TStdForm form;
    auto* edit = new TMaskEdit(&form);
    edit->SetParent(&form);
    struct Case {
        const char* mask;
        int selStart, selEnd;
        const char* copied;
        const char* afterCut;
    } cases[] = {
        // Literals kept in Text: copied as shown; a cut blanks the places, never the literals.
        {"!90/90/0000;1;_", 0, 10, "12/05/2024", "__/__/____"},
        {"!90/90/0000;1;_", 1, 4, "2/0", "1_/_5/2024"},
        // Literals not kept in Text: the copy leaves them out too.
        {"!90/90/0000;0;_", 0, 10, "12052024", "__/__/____"},
        {"!90/90/0000;0;_", 2, 7, "052", "12/__/_024"},
    };
    // Each case resets the text to "12/05/2024" and the clipboard to "old", so a copy or cut that
    // did nothing would show "old". With ";0;" and the selection 2..7 over "/05/2", the copy drops
    // the slashes to give "052", and the cut blanks places 3, 4 and 6 to give "12/__/_024".
    for (const Case& c : cases) {
        edit->SetEditMask(c.mask);
        edit->SetText("12/05/2024");
        SetClipboardText(L"old");
        Select(*edit, c.selStart, c.selEnd);
        SendMessageW(edit->Handle(), WM_COPY, 0, 0);
        EXPECT_EQ(ClipboardText(), c.copied) << c.mask << " " << c.selStart;
        EXPECT_EQ(edit->EditText(), "12/05/2024") << "copy changes nothing";
        SetClipboardText(L"old");
        Select(*edit, c.selStart, c.selEnd);
        SendMessageW(edit->Handle(), WM_CUT, 0, 0);
        EXPECT_EQ(ClipboardText(), c.copied) << c.mask << " " << c.selStart;
        EXPECT_EQ(edit->EditText(), c.afterCut) << c.mask << " " << c.selStart;
        // After a cut the caret stays at the start of the removed selection.
        EXPECT_EQ(edit->SelStart(), c.selStart);
    }

    // The keyboard's clipboard keys: Ctrl+C and Ctrl+X, Ctrl+Ins, Shift+Del and Shift+Ins.
    edit->SetEditMask("000-000;1;_");
    // With the second field 1, Text holds the hyphen, so "123-456" is taken as shown.
    edit->SetText("123-456");
    Select(*edit, 0, 3);
    // These keys arrive as WM_CHAR control codes, the way the keyboard delivers Ctrl+letter.
    SendMessageW(edit->Handle(), WM_CHAR, 0x03, 0);
    EXPECT_EQ(ClipboardText(), "123") << "Ctrl+C";
    Select(*edit, 4, 7);
    SendMessageW(edit->Handle(), WM_CHAR, 0x18, 0);
    EXPECT_EQ(ClipboardText(), "456") << "Ctrl+X";
    EXPECT_EQ(edit->EditText(), "123-___");

    // Ctrl+Ins, Shift+Del and Shift+Ins come as WM_KEYDOWN, so pressWith sets the modifier's high
    // bit (0x80, key down) in the thread's keyboard state for that one message; the original Shift
    // and Control bytes are saved and put back at the end.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE saved[2] = {keys[VK_SHIFT], keys[VK_CONTROL]};
    auto pressWith = [&](int modifier, WPARAM key) {
        keys[modifier] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(edit->Handle(), WM_KEYDOWN, key, 0);
        keys[modifier] = 0;
        SetKeyboardState(keys);
    };
    Select(*edit, 1, 2);
    pressWith(VK_CONTROL, VK_INSERT);
    EXPECT_EQ(ClipboardText(), "2") << "Ctrl+Ins";
    Select(*edit, 0, 1);
    pressWith(VK_SHIFT, VK_DELETE);
    EXPECT_EQ(ClipboardText(), "1") << "Shift+Del";
    EXPECT_EQ(edit->EditText(), "_23-___");
    Select(*edit, 4, 4);
    // Shift+Ins pastes the "1" left on the clipboard by Shift+Del, at index 4, giving "_23-1__".
    pressWith(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(edit->EditText(), "_23-1__") << "Shift+Ins";
    keys[VK_SHIFT] = saved[0];
    keys[VK_CONTROL] = saved[1];
    SetKeyboardState(keys);

    // A password is never copied out.
    edit->SetPasswordChar(L'*');
    // Once a password character is set, a copy leaves the clipboard as it was, still "old".
    SetClipboardText(L"old");
    Select(*edit, 0, 7);
    SendMessageW(edit->Handle(), WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "old");
}

TEST(MaskEdit, LeavingAnIncompleteEditRaisesAndKeepsTheFocus) {
    TStdForm form;
    auto* edit = new TMaskEdit(&form);
    edit->SetParent(&form);
    // The second edit gives the focus somewhere to go, so leaving the masked edit can be tried.
    edit->SetBounds(10, 10, 120, 21);
    edit->SetEditMask("!90/90/0000;1;_");
    auto* other = new TEdit(&form);
    other->SetParent(&form);
    other->SetBounds(10, 40, 120, 21);
    edit->SetTextValue("01/02/2003");
    edit->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), edit->Handle());

    std::vector<std::string> errors;
    // A refused exit is reported through Application().OnException; the handler records the
    // message and checks that the error is an EDBEditError.
    Application().OnException = [&](TObject*, const std::exception* e) {
        errors.push_back(e ? e->what() : "?");
        EXPECT_NE(dynamic_cast<const EDBEditError*>(e), nullptr);
    };
    int exits = 0;
    // Counts OnExit calls, to show that a refused exit raises none.
    edit->OnExit = [&](TObject*) { ++exits; };

    // A complete edit lets the focus go.
    other->SetFocus();
    // Moving the focus while every required place is filled raises no error and runs OnExit once.
    Pump();
    EXPECT_EQ(GetFocus(), other->Handle());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(exits, 1);

    // Clear the month: leaving now is an error, the focus stays, the first required blank is selected.
    edit->SetFocus();
    Pump();
    // Selecting both month places (3 to 5) and pressing backspace blanks them, making the text
    // incomplete.
    Select(*edit, 3, 5);
    SendMessageW(edit->Handle(), WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(edit->EditText(), "01/__/2003");
    other->SetFocus();
    Pump();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Invalid input value. Use escape key to abandon changes");
    EXPECT_EQ(GetFocus(), edit->Handle());
    EXPECT_EQ(form.ActiveControl(), edit);
    EXPECT_EQ(edit->SelStart(), 4) << "the month's second digit: its first is optional";
    EXPECT_EQ(edit->SelLength(), 1);
    EXPECT_EQ(exits, 1) << "no exit event for a refused exit";

    // Esc goes to the edit, not to the form, and brings back the text from before.
    EXPECT_EQ(edit->Perform(CM_WANTSPECIALKEY, VK_ESCAPE), 1);
    SendMessageW(edit->Handle(), WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(edit->EditText(), "01/02/2003");
    EXPECT_FALSE(edit->Modified());
    EXPECT_EQ(edit->Perform(CM_WANTSPECIALKEY, VK_ESCAPE), 0) << "nothing left to undo: Esc is the form's";
    other->SetFocus();
    Pump();
    EXPECT_EQ(GetFocus(), other->Handle());
    EXPECT_EQ(errors.size(), 1u);
    // Clears the handler so that later tests do not call into this test's lambdas.
    Application().OnException = nullptr;

    // An optional-only mask is always complete.
    TMaskEdit optional(nullptr);
    optional.SetEditMask("999;1;_");
    EXPECT_NO_THROW(optional.ValidateEdit());
}

TEST(RichEdit, LinesAndChangesOverTheRichTextClass) {
    TStdForm form;
    auto* rich = new TRichEdit(&form);
    rich->SetParent(&form);
    wchar_t name[32] = {};
    // Reads the window class the control registered, checking that it is named TRichEdit.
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
    // The box starts with 16 named colours.
    EXPECT_EQ(box->ColorCount(), 16);
    box->SetSelected(clRed);
    EXPECT_EQ(box->Items().Get(box->ItemIndex()), "Red");
    EXPECT_EQ(box->Selected(), clRed);
    // A colour added by name can then be selected by its value, like a built-in colour.
    box->AddColor("Orange", TColor(0x0080FF));
    box->SetSelected(TColor(0x0080FF));
    EXPECT_EQ(box->Selected(), TColor(0x0080FF));
    box->SetSelected(TColor(0x123456));
    EXPECT_EQ(box->ItemIndex(), -1) << "a colour not in the list";
    box->SetSelected(clRed);
    // Counts the red pixels in the leftmost 30-pixel strip of the painted box, where the selected
    // colour's swatch is drawn.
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
    // The item is added and selected before the box has a parent and a window; the count read back
    // after SetParent shows both were carried into the window.
    box->AddItem("Before the window", 2);
    box->SetItemIndex(0);
    box->SetParent(&form);
    // AddItem returns the new item, so its indent can be set in the same statement.
    box->AddItem("Second", 1).SetIndent(1);
    EXPECT_EQ(SendMessageW(box->Handle(), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(box->ItemIndex(), 0);
    // Reads an item straight from the window with CBEM_GETITEMW, so the check covers what the
    // control holds rather than the wrapper's own copy.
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
    // The Down key goes to the inner combo's window; the selection moves to item 1, and OnSelect
    // has to fire exactly once.
    SendMessageW(box->ComboHandle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(selects, 1) << "the inner combo's notice, forwarded and reflected";

    // Changing the style makes a new window, and both the items and the selected index must carry
    // over into it.
    box->SetStyle(TComboBoxExStyle::csExDropDown);
    EXPECT_EQ(SendMessageW(box->Handle(), CB_GETCOUNT, 0, 0), 2) << "items survive the new window";
    EXPECT_EQ(box->ItemIndex(), 1);
    box->DeleteItem(0);
    box->ClearItems();
    EXPECT_EQ(SendMessageW(box->Handle(), CB_GETCOUNT, 0, 0), 0);
    // An index past the end leaves no item selected, and ItemIndex reads -1.
    box->SetItemIndex(3);
    EXPECT_EQ(box->ItemIndex(), -1);
}

} // namespace

namespace {

using namespace vk;
using vktest::Pump;

// A 16x16 picture of one opaque colour (0xRRGGBB).
void AddFlatImage(TImageList& list, std::uint32_t rgb) {
    // The 0xFF top byte makes every pixel fully opaque; Row32 gives one row of 32-bit pixels to
    // fill.
    TBitmap picture(16, 16);
    for (int y = 0; y < 16; ++y)
        std::fill_n(picture.Image().Row32(y), 16, 0xFF000000u | rgb);
    list.Add(picture);
}

int CountPixels(TBitmap& bitmap, std::uint32_t rgb) {
    // GdiFlush finishes any GDI drawing still queued on the bitmap before its memory is read; the
    // mask below drops the alpha byte, so only the colour is compared.
    GdiFlush();
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            n += (bitmap.Image().Row32(y)[x] & 0xFFFFFFu) == rgb;
    return n;
}

TEST(ComboBoxEx, ImagesArePaintedInTheEditAndInTheDroppedList) {
    vktest::TStdForm form;
    TImageList images(&form, 16, 16);
    AddFlatImage(images, 0xFF0000u); // red
    AddFlatImage(images, 0x0000FFu); // blue
    AddFlatImage(images, 0x00FF00u); // green
    auto* box = new TComboBoxEx(&form);
    box->SetStyle(TComboBoxExStyle::csExDropDownList);
    box->SetParent(&form);
    box->SetBounds(10, 10, 160, 24);
    box->SetImages(&images);
    box->AddItem("Red", 0);
    // "Blue" uses image 1 (blue) normally and image 2 (green) as its selected image.
    box->AddItem("Blue", 1).SetSelectedImageIndex(2);
    box->AddItem("Plain", -1);
    box->SetItemIndex(0);
    Pump();

    // The edit shows the chosen item's image; the inner combo box paints it.
    auto editPixels = [&](std::uint32_t rgb) {
        // Prints the inner combo, non-client area and children included, into a bitmap first
        // filled with fuchsia, so the only pixels in the compared colours are ones the combo
        // painted.
        HWND combo = box->ComboHandle();
        RECT r{};
        GetWindowRect(combo, &r);
        TBitmap shot(r.right - r.left, r.bottom - r.top);
        shot.Canvas().Brush().SetColor(clFuchsia);
        shot.Canvas().FillRect(Rect(0, 0, shot.Width(), shot.Height()));
        SendMessageW(combo, WM_PRINT, WPARAM(shot.Canvas().Handle()), PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN);
        return CountPixels(shot, rgb);
    };
    // At least 192 red pixels (16 by 12) must appear, somewhat fewer than a full 16x16 image.
    EXPECT_GE(editPixels(0xFF0000u), 16 * 12) << "the red item's image in the edit";
    EXPECT_EQ(editPixels(0x0000FFu), 0);
    box->SetItemIndex(1);
    Pump();
    // With "Blue" chosen, the edit shows its green selected image, not its blue one.
    EXPECT_GE(editPixels(0x00FF00u), 16 * 12) << "the selected image of the chosen item";
    box->SetItemIndex(2);
    Pump();
    EXPECT_EQ(editPixels(0xFF0000u) + editPixels(0x0000FFu) + editPixels(0x00FF00u), 0)
        << "an item without an image shows none";

    // The dropped list shows every item's image; the current item (drawn blended
    // with the highlight) is the one without an image, so the others show pure.
    box->SetItemIndex(2);
    // The current item is "Plain", which has no image, so the red and blue images in the list are
    // drawn without the highlight over them.
    SendMessageW(box->ComboHandle(), CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(box->ComboHandle(), &info));
    ASSERT_TRUE(IsWindowVisible(info.hwndList));
    RECT listRect{};
    GetClientRect(info.hwndList, &listRect);
    TBitmap list(listRect.right, listRect.bottom);
    list.Canvas().Brush().SetColor(clFuchsia);
    list.Canvas().FillRect(Rect(0, 0, listRect.right, listRect.bottom));
    // WM_PRINTCLIENT paints the dropped list's client area into the bitmap, which has a fuchsia
    // background.
    SendMessageW(info.hwndList, WM_PRINTCLIENT, WPARAM(list.Canvas().Handle()), PRF_CLIENT | PRF_ERASEBKGND);
    const int red = CountPixels(list, 0xFF0000u), blue = CountPixels(list, 0x0000FFu);
    const int green = CountPixels(list, 0x00FF00u);
    // Exactly 256 pixels each: one full 16x16 image per item; green stays at 0 because "Blue" is
    // not the selected item.
    EXPECT_EQ(red, 16 * 16) << "the first item's image, once";
    EXPECT_EQ(blue, 16 * 16) << "the second item's image; its selected image only when selected";
    EXPECT_EQ(green, 0);
    // Closes the list again so that it does not stay open after the test.
    SendMessageW(box->ComboHandle(), CB_SHOWDROPDOWN, FALSE, 0);
    Pump();
}

} // namespace
