// The caption of a skinned button comes back from the text memo on a rebuild
// over the same background: the image must be the one writing the text
// gives, in every state, and every change of what the text depends on must
// write it again.

#include "controls/buttons/sButton.h"
#include "framework/vkTextMemo.h"
#include "paint/win32/vkGdiPaint.h"

#include "../../framework/SkinnedProbes.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

std::vector<std::uint32_t> PixelsOf(const TvkBitmap& bmp) {
    GdiFlush();
    std::vector<std::uint32_t> out;
    for (int y = 0; y < bmp.Height(); ++y)
        out.insert(out.end(), bmp.Row32(y), bmp.Row32(y) + bmp.Width());
    return out;
}

// The whole cached image rebuilt, as the benchmark does: the background
// marked changed, then print-client, which copies it whole to the target.
std::vector<std::uint32_t> Rebuilt(TsButton& button) {
    TvkBitmap target = NewBitmap32(button.Width(), button.Height());
    TvkMemoryDC dc(target);
    button.SkinData()->BackgroundChanged = true;
    SendMessageW(button.Handle(), WM_PRINTCLIENT, WPARAM(dc.Handle()), PRF_CLIENT);
    std::vector<std::uint32_t> image = PixelsOf(*button.SkinData()->Cache());
    EXPECT_TRUE(PixelsOf(target) == image) << "the copy is the cached image, byte for byte";
    return image;
}

class ButtonCaptionMemo : public testing::Test {
protected:
    TFlatSkins skins;
    std::unique_ptr<TForm> form;
    TsButton* button = nullptr;
    TsButton* elsewhere = nullptr; // keeps the focus: a focused button shows hot

    void SetUp() override {
        FadingDisabled = true;
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 320, 200);
        button = Placed(new TsButton(form.get()));
        elsewhere = new TsButton(form.get());
        elsewhere->SetParent(form.get());
        elsewhere->SetBounds(200, 120, 80, 32);
        form->Show();
        elsewhere->SetFocus();
        Application().ProcessMessages();
    }
    void TearDown() override {
        FadingDisabled = false;
        form.reset();
    }
    TsButton* Placed(TsButton* b) {
        b->SetParent(form.get());
        b->SetBounds(20, 30, 120, 32);
        return b;
    }
    // What a button never rebuilt before shows with the same settings.
    std::vector<std::uint32_t> FreshImage(const std::function<void(TsButton&)>& settings) {
        auto* fresh = Placed(new TsButton(form.get()));
        settings(*fresh);
        Application().ProcessMessages();
        // Its paint on showing may have kept the caption: written anew here.
        fresh->SkinData()->TextMemo().Clear();
        const int hits = fresh->SkinData()->TextMemo().Hits();
        auto image = Rebuilt(*fresh);
        EXPECT_EQ(fresh->SkinData()->TextMemo().Hits(), hits);
        elsewhere->SetFocus();
        delete fresh;
        return image;
    }
};

struct TStep {
    const char* What;
    std::function<void(TsButton&)> Settings; // everything from a new button on
};

TEST_F(ButtonCaptionMemo, RebuildsMatchWritingTheCaptionThroughEveryChange) {
    const auto caption = [](const char* text) { return [text](TsButton& b) { b.SetCaption(text); }; };
    const auto then = [](std::function<void(TsButton&)> a, std::function<void(TsButton&)> b) {
        return [a, b](TsButton& x) { a(x), b(x); };
    };
    const auto save = caption("Save");
    const auto hot = [](TsButton& b) { b.SkinData()->MouseOver = true; };
    const auto bigBold = [](TsButton& b) {
        b.Font().SetSize(12);
        b.Font().SetStyle(fsBold);
    };
    const auto shifted = [](TsButton& b) { b.SkinData()->SetHUEOffset(120); };
    const std::vector<TStep> steps = {
        {"normal", save},
        {"hot", then(save, hot)},
        {"focused: hot with the focus frame", then(save, [](TsButton& b) { b.SetFocus(); })},
        {"pressed", then(save, [](TsButton& b) { b.SetDown(true); })},
        {"normal again", save},
        {"another caption", caption("Open the file")},
        {"another font", then(caption("Open the file"), bigBold)},
        {"a hue shift", then(then(caption("Open the file"), bigBold), shifted)},
        {"hot with the shift", then(then(then(caption("Open the file"), bigBold), shifted), hot)},
        {"disabled", then(save, [](TsButton& b) { b.SetEnabled(false); })},
    };
    const std::vector<std::uint32_t> bare = FreshImage([](TsButton&) {});
    std::vector<std::uint32_t> previous;
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.What);
        // What it should show, from a new button (which may take the focus for a while).
        const std::vector<std::uint32_t> expected = FreshImage(step.Settings);
        // The button under test carries its memo from step to step: put back
        // what the steps change, then this step's settings.
        button->SetCaption("");
        button->Font().Assign(&form->Font());
        button->SkinData()->SetHUEOffset(0);
        button->SkinData()->MouseOver = false;
        button->SetDown(false);
        button->SetEnabled(true);
        elsewhere->SetFocus();
        step.Settings(*button);
        Application().ProcessMessages();
        ASSERT_EQ(expected.size(), bare.size());
        EXPECT_NE(expected, bare) << "the caption shows";
        if (!previous.empty()) {
            EXPECT_NE(expected, previous) << "each step looks different from the one before";
        }
        previous = expected;

        const std::vector<std::uint32_t> first = Rebuilt(*button);
        const int hits = button->SkinData()->TextMemo().Hits();
        const std::vector<std::uint32_t> second = Rebuilt(*button);
        EXPECT_EQ(button->SkinData()->TextMemo().Hits(), hits + 1) << "the second rebuild takes the memo";
        EXPECT_TRUE(first == expected) << "a rebuild after the change writes the caption anew";
        EXPECT_TRUE(second == expected) << "the caption from the memo is the written one";
    }
}

TEST_F(ButtonCaptionMemo, ANormalLookSeenBeforeComesBackAfterOtherStates) {
    button->SetCaption("Save");
    Rebuilt(*button);
    button->SkinData()->MouseOver = true;
    Rebuilt(*button);
    button->SetDown(true);
    Rebuilt(*button);
    button->SetDown(false);
    button->SkinData()->MouseOver = false;
    const int hits = button->SkinData()->TextMemo().Hits();
    const auto image = Rebuilt(*button);
    EXPECT_EQ(button->SkinData()->TextMemo().Hits(), hits + 1);
    EXPECT_TRUE(image == FreshImage([](TsButton& b) { b.SetCaption("Save"); }));
}

} // namespace
