/*
 * Checks that a skinned scroll box draws its vertical bar from the ranges test skin, answers the
 * skinned query itself, and scrolls its children when the skinned lower arrow is pressed through a
 * fake scroll input. Turning the manager off must give the platform's bar and turning it on the
 * skin's again. Pixels are read from the window DC, non-client area included, after a synchronous
 * frame redraw.
 */
#include "controls/panels/sScrollBox.h"
#include "framework/sFade.h"

#include "../../windows/wrappers/ScrollInputFake.h"
#include "../ranges/RangesSkin.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclLabel.h"
#include "windows/wrappers/vkScrollBar.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vk;
using namespace vk::test;

namespace {

TEST(ScrollBoxBars, TheBoxScrollsWithTheSkinsBarsAndThePlatformsWithoutASkin) {
    TRangesSkins skins;
    // The box's section from the bars' test skin.
    constexpr const char* kBoxSection = "SCROLLBAR1H";
    FadingDisabled = true;
    auto form = std::make_unique<TForm>(&Application());
    form->SetBounds(40, 40, 420, 360);
    form->Show();
    auto* box = new TsScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(10, 10, 200, 150);
    box->SkinData()->SetSkinSection(kBoxSection);
    // A child below below the box's height: the vertical bar shows.
    auto* below = new TLabel(form.get());
    below->SetParent(box);
    below->SetCaption("below below");
    below->SetBounds(10, 600, 80, 20);
    // Queued messages run so the box can lay out its bars before BarRect is read.
    Application().ProcessMessages();
    TvkScrollWnd* bars = box->Bars();
    ASSERT_NE(bars, nullptr);
    // Window coordinates, which match the window DC used by the pixel lambda below.
    const TRect bar = bars->BarRect(SB_VERT);
    ASSERT_FALSE(bar.IsEmpty());
    const auto pixel = [&](int x, int y) {
        RedrawWindow(box->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetWindowDC(box->Handle());
        // GetPixel's result is masked to its low three bytes to give a TColor.
        const TColor colour = TColor(GetPixel(dc, x, y) & 0xFFFFFF);
        ReleaseDC(box->Handle(), dc);
        return colour;
    };
    const int middle = (bar.Left + bar.Right) / 2;
    EXPECT_EQ(pixel(middle, bar.Top + 3), kBtnTop) << "the upper arrow";
    EXPECT_EQ(pixel(middle, bar.Bottom - 3), kBtnBottom) << "the lower arrow";
    EXPECT_EQ(box->Perform(SM_VESPERCMD, SkinWParam(SkinCommand::IsSkinned)), 1) << "the box answers itself";

    // A press on the lower arrow scrolls the box.
    TScrollInputFake input;
    // The fake supplies the cursor position, given below in screen coordinates over the lower
    // arrow.
    SetScrollInput(&input);
    RECT window{};
    GetWindowRect(box->Handle(), &window);
    input.cursor = POINT{window.left + middle, window.top + bar.Bottom - 3};
    const int top = below->Top();
    box->Perform(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(input.cursor.x, input.cursor.y));
    // The release ends the press begun by the non-client button-down.
    box->Perform(WM_LBUTTONUP, 0, 0);
    EXPECT_LT(below->Top(), top) << "the children moved up";
    // Real input is restored before the skin is switched off.
    SetScrollInput(nullptr);

    // The platform's bar without a skin, the skin's again with it.
    skins.manager->SetActive(false);
    Application().ProcessMessages();
    EXPECT_NE(pixel(middle, bar.Top + 3), kBtnTop);
    skins.manager->SetActive(true);
    Application().ProcessMessages();
    EXPECT_EQ(pixel(middle, bar.Top + 3), kBtnTop);
    // The form is freed while the skins declared before it still exist, and before fading is
    // re-enabled.
    form.reset();
    FadingDisabled = false;
}

} // namespace
