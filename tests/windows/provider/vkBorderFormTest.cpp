/*
 * Tests the extended-border companion window and the fade applied while a form is dragged. The
 * TBorderedSkins fixture writes a "Bordered" skin with an EXBORDER picture into the temporary skin
 * folder and switches it on. The border tests then check that the companion tracks the form, that
 * its picture follows activation, and that it disappears when the form, manager or skin rules it
 * out. Most steps call Pump after a window change so the companion can catch up before it is
 * checked.
 */
#include "windows/provider/vkBorderForm.h"

#include "FormSkins.h"
#include "ProviderFixtures.h"
#include "paint/vkPicture.h"
#include "vcl/vclApplication.h"
#include "windows/provider/vkMoveBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// The border picture: an inactive and an active frame of 40 x 40, flat.
constexpr TColor kExInactive = 0x405060, kExActive = 0x60A0E0;
constexpr int kFormOffset = 2;

// Each pixel gets full alpha so the picture is opaque. The skin colour is passed through SwapRB
// before it is stored, and the bitmap is PNG-encoded into a byte string for tmp.Write.
std::string ExBorderPicture() {
    TvkBitmap bmp = NewBitmap32(80, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            bmp.Row32(y)[x] = 0xFF000000u | SwapRB(x < 40 ? kExInactive : kExActive);
    const auto bytes = WritePng(bmp);
    return std::string(bytes.begin(), bytes.end());
}

// The flat form skins plus "Bordered", the same with extended borders; the
// manager has them on.
struct TBorderedSkins : TFormSkins {
    TBorderedSkins() {
        // The options combine the flat skin's options with a GLOBALINFO section that sets
        // FORMOFFSET from kFormOffset and points EXBORDER at EXBORDER.PNG.
        tmp.Write("skins/Bordered/Options.dat",
                  FormSkinOptions(kFlatColors.TitleActive) + "[GLOBALINFO]\r\nFORMOFFSET=" + std::to_string(kFormOffset) +
                      "\r\nBORDERMODE=0\r\nEXBORDER=!EXBORDER.PNG!2!0!0!12!12!12!12!1\r\n");
        tmp.Write("skins/Bordered/MASTER.BMP", FormMaster());
        tmp.Write("skins/Bordered/EXBORDER.PNG", ExBorderPicture());
        // Both switches are needed for a companion; the NoCompanion test shows that turning either
        // off removes it.
        manager->SetExtendedBorders(true);
        manager->SetSkinName("Bordered");
    }
};

// Grows r outward by each side of by, for example {10,10,110,60} by {5,4,5,6} gives {5,6,115,66}.
RECT Inflated(RECT r, TRect by) { return RECT{r.left - by.Left, r.top - by.Top, r.right + by.Right, r.bottom + by.Bottom}; }

// The first visible window below w in Z order.
HWND VisibleBelow(HWND w) {
    // Walks down the Z order, skipping hidden windows, and returns null when nothing visible lies
    // below.
    HWND next = GetWindow(w, GW_HWNDNEXT);
    while (next && !IsWindowVisible(next))
        next = GetWindow(next, GW_HWNDNEXT);
    return next;
}

// RECT has no operator==, so the fields are compared one by one.
bool Same(RECT a, RECT b) { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; }

// Each test gets its own skins object, and with it a fresh skin folder and manager.
class ExtendedBorders : public testing::Test {
protected:
    TBorderedSkins skins;
};

TEST_F(ExtendedBorders, TheCompanionSurroundsTheFormByTheShadowMarginsAndFollowsIt) {
    TSkinnedForm shown(TFormBorderStyle::bsSizeable);
    TvkBorderForm& borders = shown.provider->Borders();
    const HWND form = shown.Handle();
    ASSERT_NE(borders.Companion(), nullptr);
    // The shadow margins the manager computed from the skin's border item.
    const TRect shadow = skins.manager->Skin().ShadowMargins;
    ASSERT_GT(shadow.Left, 0);
    EXPECT_EQ(borders.Margins().Left, shadow.Left);
    EXPECT_EQ(borders.Margins().Bottom, shadow.Bottom);
    // An ASSERT inside the lambda only leaves the lambda, so later steps still run and report.
    const auto check = [&](const char* step) {
        const HWND companion = borders.Companion();
        ASSERT_NE(companion, nullptr) << step;
        EXPECT_TRUE(IsWindowVisible(companion)) << step;
        const RECT f = WindowRectOf(form), c = WindowRectOf(companion);
        EXPECT_TRUE(Same(c, Inflated(f, shadow)))
            << step << ": " << c.left << "," << c.top << " " << c.right << "," << c.bottom;
        // Z order is checked only right after the form is first shown.
        if (std::string(step) == "shown") {
            EXPECT_EQ(VisibleBelow(form), companion) << "directly behind the form";
        }
        // Wherever it stands, the companion leaves the form's place clear.
        const TRect shadowed = borders.Margins();
        // Alpha is the top byte. The picture is transparent inside the form's area, five pixels
        // past the margins, and opaque in the shadow at column 1, and it is as wide as the
        // companion.
        EXPECT_EQ(borders.Picture().Row32(shadowed.Top + 5)[shadowed.Left + 5] >> 24, 0u) << step;
        EXPECT_NE(borders.Picture().Row32(shadowed.Top + 5)[1] >> 24, 0u) << step;
        EXPECT_EQ(borders.Picture().Width(), c.right - c.left) << step;
    };
    check("shown");
    shown.form->SetBounds(200, 160, 320, 240);
    Pump(80);
    check("moved");
    shown.form->SetBounds(200, 160, 400, 300);
    Pump(80);
    check("sized");
    ShowWindow(form, SW_MAXIMIZE);
    Pump(80);
    check("maximized");
    ShowWindow(form, SW_RESTORE);
    Pump(80);
    check("restored");
    ShowWindow(form, SW_MINIMIZE);
    Pump(80);
    // A minimized form has no companion at all, and restoring it brings one back that must fit
    // again.
    EXPECT_EQ(borders.Companion(), nullptr) << "nothing shows around a minimized form";
    ShowWindow(form, SW_RESTORE);
    Pump(80);
    check("restored from minimized");
}

TEST_F(ExtendedBorders, ThePictureIsTheSkinsBorderInTheFormsActivation) {
    TSkinnedForm shown(TFormBorderStyle::bsSizeable);
    TvkBorderForm& borders = shown.provider->Borders();
    ASSERT_FALSE(borders.Picture().Empty());
    // Samples column 2 at mid-height, inside the shadow margin, where the flat frame colour shows.
    const auto edge = [&] { return PixelOf(borders.Picture(), 2, borders.Picture().Height() / 2); };
    const bool wasActive = shown.provider->FormActive();
    EXPECT_EQ(edge(), wasActive ? kExActive : kExInactive);
    // Sends the opposite state (FALSE deactivates, TRUE activates) so the picture must switch
    // frames.
    SendMessageW(shown.Handle(), WM_NCACTIVATE, wasActive ? FALSE : TRUE, 0);
    Pump(20);
    ASSERT_EQ(shown.provider->FormActive(), !wasActive);
    EXPECT_EQ(edge(), wasActive ? kExInactive : kExActive);
}

TEST_F(ExtendedBorders, NoCompanionWhenTheFormOrTheSkinDoesNotAllowIt) {
    struct Case {
        const char* what;
        std::function<void(TSkinnedForm&)> setUp;
    };
    const std::vector<Case> cases{
        {"the form does not allow it", [](TSkinnedForm& f) { f.provider->SetAllowExtBorders(false); }},
        {"the manager has them off", [this](TSkinnedForm&) { skins.manager->SetExtendedBorders(false); }},
        {"the skin has no EXBORDER", [this](TSkinnedForm&) { skins.manager->SetSkinName("Flat"); }},
        {"the skin is removed", [this](TSkinnedForm&) { skins.manager->SetActive(false); }},
    };
    // Everything is switched back on before each case, because the previous case turned one
    // setting off.
    for (const Case& c : cases) {
        skins.manager->SetActive(true);
        skins.manager->SetExtendedBorders(true);
        skins.manager->SetSkinName("Bordered");
        TSkinnedForm shown(TFormBorderStyle::bsSizeable);
        const HWND before = shown.provider->Borders().Companion();
        ASSERT_NE(before, nullptr) << c.what;
        c.setUp(shown);
        // The later resize must not bring the companion back.
        shown.form->SetBounds(130, 130, 330, 250); // any later change keeps it away
        Pump(20);
        EXPECT_EQ(shown.provider->Borders().Companion(), nullptr) << c.what;
        // The old companion is destroyed, not merely hidden.
        EXPECT_FALSE(IsWindow(before)) << c.what;
    }
    // Reset again, since the last case deactivated the manager; a borderless form never gets a
    // companion.
    skins.manager->SetActive(true);
    skins.manager->SetExtendedBorders(true);
    skins.manager->SetSkinName("Bordered");
    TSkinnedForm borderless(TFormBorderStyle::bsNone);
    EXPECT_EQ(borderless.provider->Borders().Companion(), nullptr);
}

TEST(MoveBlend, TheStepFollowsTheBlendValueAndTime) {
    struct Case {
        BYTE value;
        unsigned time;
        int step;
    };
    // For the same value, times of 12, 120 and 1000 give steps of 85, 9 and 1; value 0 with time
    // 240 gives 13.
    for (const Case c : {Case{170, 1000, 1}, Case{170, 12, 85}, Case{170, 120, 9}, Case{0, 240, 13}})
        EXPECT_EQ(MoveBlendStep(c.value, c.time), c.step) << int(c.value) << " " << c.time;
}

// The move loop is ended from inside by releasing the button once the fade
// has had its ticks.
TEST(MoveBlend, DraggingTheTitleLowersTheOpacityAndRestoresItAfter) {
    TFormSkins skins;
    TvkBlendOnMoving& effect = skins.manager->AnimEffects.BlendOnMoving;
    effect.Active = true;
    effect.Time = 60;
    effect.BlendValue = 150;
    TSkinnedForm shown(TFormBorderStyle::bsSizeable);
    std::vector<int> seen;
    const HWND w = shown.Handle();
    // Records every opacity set during the move and posts a button release once the target 150 is
    // reached, or after 21 samples, which ends the modal move loop.
    MoveBlendProbe() = [&](HWND form, BYTE opacity) {
        seen.push_back(opacity);
        if (opacity == 150 || seen.size() > 20)
            PostMessageW(form, WM_LBUTTONUP, 0, 0);
    };
    // A guard: the loop ends even if no tick comes.
    const UINT_PTR guard = SetTimer(nullptr, 0, 1500, [](HWND, UINT, UINT_PTR id, DWORD) {
        // Killed first so it fires only once.
        KillTimer(nullptr, id);
        // The window holding the capture is the one in the move loop, and Escape cancels that
        // loop.
        if (HWND f = GetCapture())
            PostMessageW(f, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    // Starts the title-bar move loop; SendMessageW returns only after that loop ends.
    SendMessageW(w, WM_NCLBUTTONDOWN, HTCAPTION, shown.At(60, 8));
    KillTimer(nullptr, guard);
    // The probe captures locals by reference, so it is cleared before they go out of scope.
    MoveBlendProbe() = nullptr;
    ASSERT_FALSE(seen.empty());
    // The first tick takes one step of 21 down from 255.
    EXPECT_EQ(seen.front(), 255 - 21);
    EXPECT_EQ(seen.back(), 150);
    // A sorted reversed range means the opacities never rose during the fade.
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYERED) << "opaque again after the move";
}

} // namespace
