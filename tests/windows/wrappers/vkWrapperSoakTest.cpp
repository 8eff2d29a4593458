// Skin switches over a form of wrapped standard controls keep the counts
// of windows, GDI objects and wrappers flat.

#include "../../vcl/ThreadWindows.h"
#include "WrappedForm.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

namespace vk::test {
namespace {

TEST(WrapperHandlesSoak, ThousandSkinSwitchesKeepWindowsGdiObjectsAndWrappersFlat) {
    TWrapperSkins skins;
    // Handles are counted here, not animation frames: the switches go without the blend.
    skins.manager->AnimEffects.SkinChanging.Active = false;
    TWrappedForm f;
    auto cycle = [&](int i) {
        skins.manager->SetSkinName(i % 2 ? "Other" : "Flat");
        if (i % 50 == 0)
            RedrawWindow(f.form->Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    };
    for (int i = 0; i < 4; ++i)
        cycle(i);
    const int gdi = LiveGdiObjects(), windows = vktest::ThreadWindows(), wrappers = LiveWrapperCount();
    ASSERT_GE(wrappers, 8);
    for (int i = 0; i < 1000; ++i)
        cycle(i);
    EXPECT_EQ(LiveGdiObjects(), gdi);
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    EXPECT_EQ(LiveWrapperCount(), wrappers);
}

} // namespace
} // namespace vk::test
