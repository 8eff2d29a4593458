// Caption accelerators: the character after a lone '&', "&&" for the
// ampersand itself, matched without regard to case in any script, and the
// controls that act on them.
#include "StdControlsFixture.h"

#include "vcl/vclCheckBox.h"
#include "vcl/vclGroupBox.h"
#include "vcl/vclLabel.h"
#include "vcl/vclText.h"

#include <gtest/gtest.h>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TStdForm;

// Each row pairs a caption with a typed character and whether IsAccel should match it. Only a lone
// '&' marks an accelerator, and "&&" stands for the ampersand itself. In "&&x&y" the x follows
// "&&" and is plain text, while the y follows a lone '&'. A '&' at the end of a caption, or a
// caption that is only '&', has nothing after it to mark.
TEST(Accelerator, TheCharacterAfterALoneAmpersandInAnyCase) {
    struct Case {
        const char* caption;
        wchar_t typed;
        bool matches;
    } cases[] = {
        {"&Файл", L'ф', true},
        {"&Файл", L'Ф', true},
        {"&Файл", L'а', false},
        {"&Файл", L'f', false},
        {"Пр&авка", L'А', true},
        {"&Über", L'ü', true},
        {"&Open", L'o', true},
        {"&Open", L'O', true},
        {"Save && exit", L's', false},
        {"Save && exit", L'e', false},
        {"Save && exit", L'&', false},
        {"&&x&y", L'x', false},
        {"&&x&y", L'y', true},
        {"&&x&y", L'Y', true},
        {"trailing&", L'g', false},
        {"&", L'&', false},
        {"", L'a', false},
        {"no accelerator", L'n', false},
    };
    // The failure message prints the typed character as a number, since a wide character would not
    // print readably through the stream.
    for (const Case& c : cases)
        EXPECT_EQ(IsAccel(c.typed, c.caption), c.matches) << c.caption << " / " << int(c.typed);
    // AcceleratorOf returns the marked character as the caption writes it, not folded to one case.
    // Here that is lower-case 'y', while "&Файл" gives upper-case 'Ф'.
    EXPECT_EQ(AcceleratorOf("&&x&y"), L'y');
    // Zero stands for "no accelerator", as in a caption whose only ampersand is the escaped "&&".
    EXPECT_EQ(AcceleratorOf("Save && exit"), 0);
    EXPECT_EQ(AcceleratorOf("&Файл"), L'Ф');
}

// Each kind of control that answers its caption's accelerator, through the
// form's dialog characters.
TEST(Accelerator, ControlsAnswerCyrillicCaptionsAndIgnoreLiteralAmpersands) {
    TStdForm form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(120, 10, 100, 21);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetCaption("&Файл");
    label->SetBounds(10, 10, 100, 17);
    // The label cannot take focus itself, so its accelerator is expected to move focus to this
    // edit.
    label->SetFocusControl(edit);

    auto* check = new TCheckBox(&form);
    check->SetParent(&form);
    check->SetCaption("&&x&y");
    check->SetBounds(10, 40, 100, 21);

    auto* saveAndExit = new TCheckBox(&form);
    saveAndExit->SetParent(&form);
    saveAndExit->SetCaption("Save && exit");
    saveAndExit->SetBounds(10, 70, 120, 21);

    auto* group = new TGroupBox(&form);
    group->SetParent(&form);
    group->SetCaption("&Вид");
    group->SetBounds(10, 100, 200, 80);
    auto* inGroup = new TEdit(&form);
    inGroup->SetParent(group);
    inGroup->SetBounds(10, 30, 100, 21);
    // The group box's accelerator is expected to focus this edit, its only child.
    inGroup->SetTabStop(true);
    Pump();

    // Perform returns non-zero when some control on the form claimed the character, so `typed`
    // reports whether anything answered.
    auto typed = [&](wchar_t c) { return form.Perform(CM_DIALOGCHAR, c, 0) != 0; };

    // Lower-case 'ф' matches the upper-case 'Ф' written in the label's caption.
    EXPECT_TRUE(typed(L'ф'));
    Pump();
    EXPECT_TRUE(edit->Focused()) << "the label focuses its control";

    EXPECT_FALSE(typed(L'x')) << "the x of && is plain text";
    EXPECT_FALSE(check->Checked());
    // Upper-case 'Y' matches the lower-case y that follows the lone '&', and clicking the check
    // box checks it.
    EXPECT_TRUE(typed(L'Y'));
    EXPECT_TRUE(check->Checked());

    EXPECT_FALSE(typed(L's'));
    EXPECT_FALSE(typed(L'e'));
    // The escaped ampersand is not an accelerator either, so the box stays unchecked.
    EXPECT_FALSE(typed(L'&'));
    EXPECT_FALSE(saveAndExit->Checked());

    EXPECT_TRUE(typed(L'В'));
    Pump();
    EXPECT_TRUE(inGroup->Focused()) << "the group box focuses its first control";
}

} // namespace
