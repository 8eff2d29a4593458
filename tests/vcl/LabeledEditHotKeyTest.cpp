// The labeled edit (its label follows the edit) and the hot-key field.
#include "StdControlsFixture.h"

#include "vcl/vclHotKey.h"
#include "vcl/vclLabeledEdit.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

TEST(LabeledEdit, TheLabelSitsBesideTheEditWhereverItGoes) {
    TStdForm form;
    auto* edit = new TLabeledEdit(&form);
    edit->SetParent(&form);
    edit->SetName("NameEdit");
    TBoundLabel* label = edit->EditLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->ClassName(), "TBoundLabel");
    // After SetName, a label with no caption of its own shows the edit's name.
    EXPECT_EQ(label->Caption(), "NameEdit") << "an unset label shows the edit's name";
    EXPECT_EQ(label->Parent(), &form);
    // The label names the edit as its focus control, and it shares the edit's parent.
    EXPECT_EQ(label->FocusControl(), edit);
    label->SetCaption("&Name:");
    edit->SetBounds(100, 60, 120, 21);
    EXPECT_EQ(label->Caption(), "&Name:");
    edit->SetName("Other");
    EXPECT_EQ(label->Caption(), "&Name:") << "a caption of its own stays";

    struct Case {
        TLabelPosition position;
        int spacing;
        int x, y; // expected label origin, from the label's size
    };
    // The label's size is taken once, for the caption "&Name:". For lpLeft with spacing 4 and lh =
    // 13, the label sits at 100 - lw - 4 and 60 + (21 - 13) / 2 = 64, centred on the 21-pixel
    // edit.
    const int lw = label->Width(), lh = label->Height();
    ASSERT_GT(lw, 0);
    const Case cases[] = {
        {TLabelPosition::lpAbove, 3, 100, 60 - lh - 3},
        {TLabelPosition::lpBelow, 5, 100, 60 + 21 + 5},
        {TLabelPosition::lpLeft, 4, 100 - lw - 4, 60 + (21 - lh) / 2},
        {TLabelPosition::lpRight, 2, 100 + 120 + 2, 60 + (21 - lh) / 2},
    };
    // Position is set before spacing, and the label must already sit right after the second
    // setter.
    for (const Case& c : cases) {
        edit->SetLabelPosition(c.position);
        edit->SetLabelSpacing(c.spacing);
        EXPECT_EQ(label->Left(), c.x) << int(c.position);
        EXPECT_EQ(label->Top(), c.y) << int(c.position);
    }
    // It follows a move of the edit and a longer caption.
    edit->SetLeft(150);
    // The last case left lpRight with spacing 2, so the label moves with the edit to 150 + 120 + 2
    // = 272.
    EXPECT_EQ(label->Left(), 150 + 120 + 2);
    edit->SetLabelPosition(TLabelPosition::lpLeft);
    label->SetCaption("A much longer caption:");
    EXPECT_GT(label->Width(), lw);
    // On the left, the label grows leftwards: its right edge stays at spacing before the edit's
    // left, 150.
    EXPECT_EQ(label->Left() + label->Width() + edit->LabelSpacing(), 150);

    // Visibility and enabled state are handed on to the label whenever they change on the edit.
    edit->Hide();
    EXPECT_FALSE(label->Visible());
    edit->Show();
    EXPECT_TRUE(label->Visible());
    edit->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(label->Enabled());

    // Another parent takes the label along.
    auto* panel = new TWinControl(&form);
    panel->SetParent(&form);
    edit->SetParent(panel);
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_EQ(edit->Text(), "");
    edit->SetText("typed");
    EXPECT_EQ(edit->Text(), "typed");
}

TEST(LabeledEdit, EitherCanBeFreedFirst) {
    TStdForm form;
    const int before = form.ControlCount();
    auto* edit = new TLabeledEdit(&form);
    edit->SetParent(&form);
    // The edit and its label each count as a control of the form.
    EXPECT_EQ(form.ControlCount(), before + 2);
    // Deleting the label alone clears the edit's pointer, and later moves and hides must work with
    // no label.
    delete edit->EditLabel();
    EXPECT_EQ(edit->EditLabel(), nullptr);
    edit->SetBounds(10, 10, 80, 21); // nothing to place
    edit->Hide();
    delete edit;
    EXPECT_EQ(form.ControlCount(), before);

    auto* second = new TLabeledEdit(&form);
    second->SetParent(&form);
    // Deleting an edit whose label is still alive removes the label too.
    delete second;
    EXPECT_EQ(form.ControlCount(), before) << "the label leaves with its edit";
}

TEST(HotKey, TheShortcutRulesAndChangesReachTheWindow) {
    TStdForm form;
    auto* key = new THotKey(&form);
    key->SetParent(&form);
    // The default hot key is Alt+A. The window's HKM_GETHOTKEY word holds the key code in its low
    // byte and HOTKEYF flags in its high byte.
    EXPECT_EQ(key->HotKey(), TShortCut(scAlt | 'A'));
    EXPECT_EQ(SendMessageW(key->Handle(), HKM_GETHOTKEY, 0, 0), MAKEWORD('A', HOTKEYF_ALT));

    struct Case {
        TShortCut shortCut;
        // The word the window should report. Ctrl+S is MAKEWORD('S', HOTKEYF_CONTROL) = 0x0253.
        WORD window;
    } cases[] = {
        {TShortCut(scCtrl | 'S'), MAKEWORD('S', HOTKEYF_CONTROL)},
        {TShortCut(scShift | scCtrl | VK_F5), MAKEWORD(VK_F5, HOTKEYF_SHIFT | HOTKEYF_CONTROL)},
        {TShortCut(scAlt | scShift | 'Q'), MAKEWORD('Q', HOTKEYF_ALT | HOTKEYF_SHIFT)},
        {TShortCut(VK_F12), MAKEWORD(VK_F12, 0)},
        {0, 0},
    };
    for (const Case& c : cases) {
        key->SetHotKey(c.shortCut);
        // The sc flags of the shortcut are turned into HOTKEYF flags; 0 clears the field.
        EXPECT_EQ(SendMessageW(key->Handle(), HKM_GETHOTKEY, 0, 0), c.window) << c.shortCut;
        // What the window holds reads back, also after the user set it.
        SendMessageW(key->Handle(), HKM_SETHOTKEY, c.window, 0);
        EXPECT_EQ(key->HotKey(), c.shortCut);
    }

    // Kept across a new window.
    key->SetHotKey(TShortCut(scCtrl | 'K'));
    // Invalid combinations are: no modifier, Shift alone and Alt alone. Ctrl+Alt is what replaces
    // them.
    key->SetInvalidKeys(hcNone | hcShift | hcAlt);
    key->SetModifiers(hkCtrl | hkAlt);
    // A new window must get back the hot key, the invalid combinations and the modifiers.
    key->RecreateWnd();
    EXPECT_EQ(key->HotKey(), TShortCut(scCtrl | 'K'));
    EXPECT_EQ(key->InvalidKeys(), hcNone | hcShift | hcAlt);
    EXPECT_EQ(key->Modifiers(), hkCtrl | hkAlt);

    // A key typed into the field: an invalid combination (none) gets the modifiers.
    int changes = 0;
    key->OnChange = [&](TObject*) { ++changes; };
    key->SetFocus();
    // The key message data holds a repeat count of 1 in bits 0 to 15 and the scan code in bits 16
    // to 23. The key-up form also sets bits 30 and 31 for a released key.
    SendMessageW(key->Handle(), WM_KEYDOWN, 'Z', 0x002C0001);
    SendMessageW(key->Handle(), WM_KEYUP, 'Z', 0xC02C0001);
    // At least one change is required, because the field may report more than one for a single
    // keystroke.
    EXPECT_GE(changes, 1);
    // Z with no modifier is a combination marked invalid, so the field gives it Ctrl+Alt.
    EXPECT_EQ(key->HotKey(), TShortCut(scCtrl | scAlt | 'Z'));
}

} // namespace
