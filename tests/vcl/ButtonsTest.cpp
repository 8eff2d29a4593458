// Buttons: glyph layout, bitmap and speed buttons, check boxes, radio
// buttons, group boxes and radio groups over their system classes.
#include "StdControlsFixture.h"

#include "vcl/vclBitBtn.h"
#include "vcl/vclCheckBox.h"
#include "vcl/vclGroupBox.h"
#include "vcl/vclRadioButton.h"
#include "vcl/vclRadioGroup.h"
#include "vcl/vclSpeedButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::ClickAt;
using vktest::ClickControl;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

std::wstring WindowClass(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

TEST(ButtonLayout, GlyphAndCaptionPlacement) {
    struct Case {
        TButtonLayout layout;
        int margin, spacing;
        TSize glyph, text;
        TPoint glyphPos;
        TRect text_;
    } cases[] = {
        // Face 100x30. Centred pair: (100 - (16 + 4 + 40) + 1) / 2 = 20.
        {TButtonLayout::blGlyphLeft, -1, 4, {16, 16}, {40, 13}, {20, 7}, Bounds(40, 9, 40, 13)},
        {TButtonLayout::blGlyphRight, -1, 4, {16, 16}, {40, 13}, {64, 7}, Bounds(20, 9, 40, 13)},
        // Both -1: the free 44 pixels in three equal parts.
        {TButtonLayout::blGlyphLeft, -1, -1, {16, 16}, {40, 13}, {14, 7}, Bounds(44, 9, 40, 13)},
        // Fixed margin, spacing -1: caption centred in what the glyph leaves.
        {TButtonLayout::blGlyphLeft, 2, -1, {16, 16}, {40, 13}, {2, 7}, Bounds(39, 9, 40, 13)},
        {TButtonLayout::blGlyphTop, 0, 2, {16, 16}, {40, 12}, {42, 0}, Bounds(30, 18, 40, 12)},
        {TButtonLayout::blGlyphBottom, 0, 2, {16, 16}, {40, 12}, {42, 14}, Bounds(30, 0, 40, 12)},
        // No caption: no spacing, the glyph alone in the middle.
        {TButtonLayout::blGlyphLeft, -1, 4, {16, 16}, {0, 0}, {42, 7}, Bounds(58, 15, 0, 0)},
        // No glyph: the caption alone in the middle.
        {TButtonLayout::blGlyphLeft, -1, 4, {0, 0}, {40, 13}, {30, 15}, Bounds(30, 9, 40, 13)},
    };
    int index = 0;
    for (const Case& c : cases) {
        const auto r = CalcButtonLayout(TSize{100, 30}, c.glyph, c.text, c.layout, c.margin, c.spacing);
        EXPECT_EQ(r.GlyphPos.X, c.glyphPos.X) << "case " << index;
        EXPECT_EQ(r.GlyphPos.Y, c.glyphPos.Y) << "case " << index;
        EXPECT_EQ(r.TextBounds, c.text_) << "case " << index;
        ++index;
    }
}

TEST(ButtonGlyph, StatesWithoutTheirOwnFrameShowTheUpFrame) {
    TButtonGlyph glyph;
    TBitmap strip;
    vktest::FillGlyph(strip, 8, {clRed, clGreen, clBlue});
    glyph.SetGlyph(&strip);
    EXPECT_EQ(glyph.NumGlyphs(), 3) << "a strip of square frames tells its count";
    EXPECT_EQ(glyph.FrameSize().cx, 8);
    EXPECT_EQ(glyph.FrameIndex(TButtonState::bsDown), 2);
    EXPECT_EQ(glyph.FrameIndex(TButtonState::bsExclusive), 0);
    glyph.SetNumGlyphs(0);
    EXPECT_EQ(glyph.NumGlyphs(), 1) << "clamped, never a division by zero";
    EXPECT_EQ(glyph.FrameIndex(TButtonState::bsDisabled), 0);
    glyph.SetGlyph(nullptr);
    EXPECT_EQ(glyph.FrameSize().cx, 0);
}

TEST(BitBtn, OwnerDrawnButtonPaintsGlyphAndCaption) {
    TStdForm form;
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 120, 32);
    button->SetCaption("Paint");
    TBitmap glyph;
    vktest::FillGlyph(glyph, 16, {clRed, clBlue});
    button->SetGlyph(&glyph);
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(WindowClass(button->Handle()), L"TBitBtn");
    EXPECT_EQ(GetWindowLongW(button->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    Pump();

    TSnapshot shot(*button);
    const TRect text = button->LastTextRect();
    ASSERT_FALSE(text.IsEmpty()) << "the paint came through the reflected WM_DRAWITEM";
    // Glyph left of the caption, the up frame (red) only, its key pixel transparent.
    const TRect glyphArea = Rect(2, 2, text.Left, button->Height() - 2);
    EXPECT_EQ(shot.Count(glyphArea, 0xFF0000u), 16 * 16 - 1);
    EXPECT_EQ(shot.Count(glyphArea, 0x0000FFu), 0) << "the down frame is not shown";
    EXPECT_EQ(shot.Count(glyphArea, 0xFF00FFu), 0) << "the transparent colour is not drawn";

    button->SetLayout(TButtonLayout::blGlyphRight);
    TSnapshot right(*button);
    EXPECT_LT(button->LastTextRect().Right, button->Width() / 2 + 30);
    EXPECT_EQ(right.Count(Rect(button->LastTextRect().Right, 0, button->Width(), button->Height()), 0xFF0000u),
              16 * 16 - 1);
}

TEST(BitBtn, KindsGiveCaptionResultAndRole) {
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault, isCancel;
    } cases[] = {
        {TBitBtnKind::bkOK, "OK", mrOk, true, false},      {TBitBtnKind::bkCancel, "Cancel", mrCancel, false, true},
        {TBitBtnKind::bkYes, "&Yes", mrYes, true, false},  {TBitBtnKind::bkNo, "&No", mrNo, false, true},
        {TBitBtnKind::bkRetry, "&Retry", mrRetry, false, false}, {TBitBtnKind::bkAll, "&All", mrAll, false, false},
    };
    for (const Case& c : cases) {
        TBitBtn button(nullptr);
        button.SetKind(c.kind);
        EXPECT_EQ(button.Caption(), c.caption);
        EXPECT_EQ(button.ModalResult(), c.result) << c.caption;
        EXPECT_EQ(button.Default(), c.isDefault) << c.caption;
        EXPECT_EQ(button.Cancel(), c.isCancel) << c.caption;
    }

    TStdForm form;
    auto* ok = new TBitBtn(&form);
    ok->SetParent(&form);
    ok->SetKind(TBitBtnKind::bkOK);
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    form.Perform(CM_DIALOGKEY, VK_RETURN, 0);
    EXPECT_EQ(clicks, 1) << "Enter presses the default bitmap button";
    EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST(SpeedButton, GroupedButtonsReleaseEachOther) {
    TStdForm form;
    std::vector<TSpeedButton*> buttons;
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TSpeedButton(&form);
        b->SetParent(&form);
        b->SetBounds(10 + i * 30, 10, 25, 25);
        b->SetGroupIndex(1);
        b->OnClick = [&](TObject*) { ++clicks; };
        buttons.push_back(b);
    }
    auto downs = [&] {
        std::string s;
        for (auto* b : buttons)
            s += b->Down() ? '1' : '0';
        return s;
    };
    ClickControl(*buttons[1]);
    EXPECT_EQ(downs(), "010");
    EXPECT_EQ(buttons[1]->State(), TButtonState::bsExclusive);
    ClickControl(*buttons[2]);
    EXPECT_EQ(downs(), "001") << "pressing one releases the other";
    EXPECT_EQ(buttons[1]->State(), TButtonState::bsUp);
    ClickControl(*buttons[2]);
    EXPECT_EQ(downs(), "001") << "without AllowAllUp the last one stays down";
    EXPECT_EQ(clicks, 3);

    buttons[0]->SetAllowAllUp(true);
    EXPECT_TRUE(buttons[2]->AllowAllUp()) << "the group shares AllowAllUp";
    ClickControl(*buttons[2]);
    EXPECT_EQ(downs(), "000");

    buttons[0]->SetDown(true);
    EXPECT_EQ(downs(), "100") << "Down set in code";

    // A lone button does not stay down; a press it releases outside is no click.
    auto* lone = new TSpeedButton(&form);
    lone->SetParent(&form);
    lone->SetBounds(200, 10, 25, 25);
    lone->SetDown(true);
    EXPECT_FALSE(lone->Down());
    clicks = 0;
    lone->OnClick = [&](TObject*) { ++clicks; };
    SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(210, 20));
    EXPECT_EQ(lone->State(), TButtonState::bsDown);
    SendMessageW(form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 200));
    EXPECT_EQ(lone->State(), TButtonState::bsUp) << "dragged off, it rises";
    SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
    EXPECT_EQ(clicks, 0);
}

TEST(CheckBox, ClicksCycleTheStateAndTheWindowFollows) {
    TStdForm form;
    auto* box = new TCheckBox(&form);
    box->SetParent(&form);
    box->SetCaption("&Check");
    box->SetAllowGrayed(true);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(WindowClass(box->Handle()), L"TCheckBox");
    const TCheckBoxState cycle[] = {TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked, TCheckBoxState::cbUnchecked};
    for (TCheckBoxState expected : cycle) {
        SendMessageW(box->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(box->State(), expected);
        EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), LRESULT(expected));
    }
    EXPECT_EQ(clicks, 3);
    box->SetAllowGrayed(false);
    SendMessageW(box->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(box->State(), TCheckBoxState::cbChecked) << "without AllowGrayed grey is skipped";

    box->SetChecked(true);
    EXPECT_EQ(clicks, 4) << "no change, no click";
    box->SetAlignment(TAlignment::taLeftJustify);
    EXPECT_TRUE(GetWindowLongW(box->Handle(), GWL_STYLE) & BS_LEFTTEXT);
    EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED) << "the state survives a new window";
    box->SetWordWrap(true);
    EXPECT_TRUE(GetWindowLongW(box->Handle(), GWL_STYLE) & BS_MULTILINE);

    box->SetState(TCheckBoxState::cbUnchecked);
    form.Perform(CM_DIALOGCHAR, 'c', 0);
    EXPECT_TRUE(box->Checked()) << "the accelerator toggles the box";
}

TEST(RadioButton, CheckingOneUnchecksItsSiblingsOnly) {
    TStdForm form;
    auto* group = new TGroupBox(&form);
    group->SetParent(&form);
    auto make = [&](TWinControl* parent, int top) {
        auto* r = new TRadioButton(&form);
        r->SetParent(parent);
        r->SetTop(top);
        return r;
    };
    TRadioButton* a = make(&form, 150);
    TRadioButton* b = make(&form, 170);
    TRadioButton* inGroup = make(group, 30);
    inGroup->SetChecked(true);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    a->SetChecked(true);
    SendMessageW(b->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(SendMessageW(a->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(inGroup->Checked()) << "another parent is another group";
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(a->TabStop()) << "only the checked one is a tab stop";
}

TEST(GroupBox, ChildrenStartBelowTheCaption) {
    TStdForm form;
    auto* group = new TGroupBox(&form);
    group->SetParent(&form);
    group->SetCaption("Group");
    group->SetBounds(10, 10, 200, 120);
    auto* inner = new TCheckBox(&form);
    inner->SetParent(group);
    inner->SetAlign(TAlign::alClient);
    EXPECT_GT(inner->Top(), 8);
    EXPECT_LT(inner->Top(), 30);
    EXPECT_LT(inner->Top() + inner->Height(), group->Height());

    group->Font().SetSize(20);
    EXPECT_GT(inner->Top(), 25) << "a larger caption moves the client area down";
    TSnapshot shot(*group);
    EXPECT_EQ(shot.Count(Rect(0, 0, group->Width(), group->Height()), 0xFF00FFu), 0) << "the box paints all of itself";
}

TEST(RadioGroup, ItemsColumnsAndIndex) {
    TStdForm form;
    auto* group = new TRadioGroup(&form);
    group->SetParent(&form);
    group->SetBounds(10, 10, 240, 140);
    group->SetColumns(0);
    EXPECT_EQ(group->Columns(), 1) << "zero columns become one";
    group->SetItemIndex(0);
    EXPECT_EQ(group->ItemIndex(), -1) << "no items, no index";

    for (const char* s : {"One", "Two", "Three", "Four", "Five"})
        group->Items().Add(s);
    group->SetColumns(2);
    ASSERT_EQ(group->ButtonCount(), 5);
    EXPECT_EQ(group->Buttons(2)->Caption(), "Three");
    // Five items in two columns: three rows, filled top to bottom.
    EXPECT_EQ(group->Buttons(3)->Top(), group->Buttons(0)->Top());
    EXPECT_GT(group->Buttons(3)->Left(), group->Buttons(2)->Left());
    EXPECT_GT(group->Buttons(2)->Top(), group->Buttons(1)->Top());

    int clicks = 0;
    group->OnClick = [&](TObject*) { ++clicks; };
    SendMessageW(group->Buttons(3)->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(group->ItemIndex(), 3);
    EXPECT_EQ(clicks, 1);
    group->OnChanging = [](TObject*, int newIndex, bool& allow) { allow = newIndex != 1; };
    SendMessageW(group->Buttons(1)->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(group->ItemIndex(), 3) << "a refused change keeps the index";
    EXPECT_EQ(SendMessageW(group->Buttons(1)->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(group->Buttons(3)->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);

    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), -1) << "out of range means none";
    group->SetItemIndex(4);
    group->Items().Delete(4);
    EXPECT_EQ(group->ItemIndex(), 3) << "the index follows a shrinking list";
    group->Items().Clear();
    EXPECT_EQ(group->ButtonCount(), 0);
    EXPECT_EQ(group->ItemIndex(), -1);
    group->SetBounds(10, 10, 0, 0); // nothing to arrange, nothing to divide
}

} // namespace
