/*
 * Checks the skinned track bar, scroll bar, gauge and progress bar by reading single pixels of
 * each control's cached image, painted with the flat colours of RangesSkin.h. RangesOnAForm builds
 * the skins, then a shown form. Fresh forces a rebuild and paint, and At reads a pixel, giving
 * clNone outside the image. ScrollBarOnAForm adds a 200 by 17 bar ranged 0..100 and records every
 * scroll code its handler receives, so tests compare both positions and the sequence of codes.
 */
#include "controls/ranges/sGauge.h"
#include "controls/ranges/sProgressBar.h"
#include "controls/ranges/sScrollBar.h"
#include "controls/ranges/sTrackBar.h"

#include "RangesSkin.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclMessages.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

class RangesOnAForm : public testing::Test {
protected:
    // The skins member is constructed before SetUp runs and outlives the form, which TearDown
    // releases first.
    TRangesSkins skins;
    std::unique_ptr<TForm> form;

    void SetUp() override {
        // FadingDisabled is a shared flag, so TearDown sets it back to keep it from affecting
        // other tests.
        FadingDisabled = true;
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 480, 360);
        form->Show();
    }
    void TearDown() override {
        FadingDisabled = false;
        form.reset();
    }
    template <class T>
    T* Put(int x, int y, int w, int h) {
        // The form owns the control and frees it on reset; tests that delete a control themselves
        // do so before that.
        auto* control = new T(form.get());
        control->SetParent(form.get());
        control->SetBounds(x, y, w, h);
        return control;
    }
    // The control's cached image made again now.
    template <class T>
    const TvkBitmap& Fresh(T& control) {
        // Marks the background changed so the next paint rebuilds the cache. Windowed controls
        // redraw their own window; other controls are painted by the form with its children.
        control.SkinData()->BackgroundChanged = true;
        if constexpr (std::is_base_of_v<TWinControl, T>)
            RedrawWindow(control.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        else
            RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // Flushes batched GDI drawing so the bitmap holds every pixel before it is read.
        GdiFlush();
        // With no cache, this empty bitmap is returned, so At reports clNone rather than reading
        // through a null pointer.
        static const TvkBitmap none;
        const TvkBitmap* cache = control.SkinData()->Cache();
        return cache ? *cache : none;
    }
    static TColor At(const TvkBitmap& cache, int x, int y) {
        if (cache.Empty() || x < 0 || y < 0 || x >= cache.Width() || y >= cache.Height())
            return clNone;
        return PixelAt(cache, x, y);
    }
    // At least 1 by 1, so an empty source still gives a bitmap. Used to keep a snapshot, since
    // Fresh returns the live cache that later paints overwrite.
    static TvkBitmap Copy(const TvkBitmap& source) {
        TvkBitmap copy(std::max(1, source.Width()), std::max(1, source.Height()));
        CopyPixels(copy, Rect(0, 0, source.Width(), source.Height()), source, TPoint{0, 0});
        return copy;
    }
    static TPoint Centre(TRect r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
};

// ------------------------------------------------------------------ track bar

TEST_F(RangesOnAForm, TrackBarThumbIsPaintedWhereTheSliderPutsIt) {
    auto* bar = Put<TsTrackBar>(10, 10, 220, 45);
    struct Case {
        int min, max, pos;
    };
    // The last case is an empty range 4..4.
    const Case cases[] = {{0, 10, 0}, {0, 10, 10}, {0, 10, 5}, {4, 4, 4}};
    std::vector<int> centres;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.pos);
        bar->SetRange(c.min, c.max);
        bar->SetPosition(c.pos);
        const TRect thumb = bar->ThumbRect();
        ASSERT_FALSE(thumb.IsEmpty());
        const TvkBitmap& cache = Fresh(*bar);
        const TPoint mid = Centre(thumb);
        EXPECT_EQ(At(cache, mid.X, mid.Y), RangeItemColor(riThumb, 0));
        centres.push_back(mid.X);
    }
    const TRect channel = bar->ChannelRect();
    // Min at the channel's start, Max at its end, the middle between them,
    // and an empty range at the start.
    EXPECT_LT(centres[0], centres[2]);
    EXPECT_LT(centres[2], centres[1]);
    // The middle position is expected within 2 pixels of halfway between the ends.
    EXPECT_NEAR(centres[2], (centres[0] + centres[1]) / 2, 2);
    EXPECT_LE(centres[0], channel.Left + 16);
    EXPECT_GE(centres[1], channel.Right - 16);
    // The empty range is expected to put the thumb where position Min goes.
    EXPECT_NEAR(centres[3], centres[0], 1) << "channel " << channel.Left << ".." << channel.Right;
}

TEST_F(RangesOnAForm, TrackBarImageFollowsAMoveMadeInCode) {
    auto* bar = Put<TsTrackBar>(10, 10, 220, 45);
    bar->SetRange(0, 10);
    const TPoint before = Centre(bar->ThumbRect());
    Fresh(*bar);
    bar->SetPosition(10);
    // No forced rebuild: the move itself marks the image for painting.
    UpdateWindow(bar->Handle());
    const TvkBitmap& cache = *bar->SkinData()->Cache();
    const TPoint after = Centre(bar->ThumbRect());
    EXPECT_EQ(At(cache, after.X, after.Y), RangeItemColor(riThumb, 0));
    EXPECT_NE(At(cache, before.X, before.Y), RangeItemColor(riThumb, 0));
}

TEST_F(RangesOnAForm, TrackBarChannelAndVerticalThumbComeFromTheSkinItems) {
    struct Case {
        const char* skin;
        bool vertical;
        TColor thumb;
        bool channel;
    };
    const Case cases[] = {
        {"Ranges", false, RangeItemColor(riThumb, 0), true},
        {"Ranges", true, RangeItemColor(riThumbV, 0), true},
        {"NoThumbV", true, RangeItemColor(riThumb, 0), true},  // no vertical thumb: the horizontal one
        {"NoTrackItems", false, kTrackColor, false},           // colours alone: no channel, no thumb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skin << (c.vertical ? " vertical" : " horizontal"));
        skins.manager->SetSkinName(c.skin);
        // The skin is switched before the bar is created, so each bar starts from that case's
        // skin.
        auto* bar = Put<TsTrackBar>(10, 10, c.vertical ? 45 : 220, c.vertical ? 220 : 45);
        if (c.vertical) {
            bar->SetOrientation(TTrackBarOrientation::trVertical);
            // The bounds are set again after the orientation change so the bar ends up 45 by 220.
            bar->SetBounds(10, 10, 45, 220);
        }
        bar->SetRange(0, 10);
        bar->SetPosition(10);
        const TvkBitmap& cache = Fresh(*bar);
        const TPoint mid = Centre(bar->ThumbRect());
        EXPECT_EQ(At(cache, mid.X, mid.Y), c.thumb);
        // The channel picture's edge in its first quarter, far from the thumb at Max.
        const TRect ch = bar->ChannelRect();
        // across is the channel's thickness less 15, halved for the probe. The probe sits a
        // quarter of the way along, away from the thumb at Max.
        const int across = (c.vertical ? ch.Width() : ch.Height()) - 15;
        const TPoint probe = c.vertical ? TPoint{ch.Left + across / 2, ch.Top + ch.Height() / 4}
                                        : TPoint{ch.Left + ch.Width() / 4, ch.Top + across / 2};
        EXPECT_EQ(At(cache, probe.X, probe.Y) == RangeItemColor(riChannel, 0), c.channel)
            << std::hex << At(cache, probe.X, probe.Y) << std::dec << " at " << probe.X << "," << probe.Y << " channel "
            << ch.Left << "," << ch.Top << "," << ch.Right << "," << ch.Bottom;
        // Deleted so the next case makes a new bar under the next skin.
        delete bar;
    }
}

TEST_F(RangesOnAForm, TrackBarChannelShowsItsHotLookWhileTheMouseIsOver) {
    auto* bar = Put<TsTrackBar>(10, 10, 220, 45);
    bar->SetRange(0, 10);
    bar->SetPosition(10);
    const TRect ch = bar->ChannelRect();
    const TPoint probe{ch.Left + ch.Width() / 4, ch.Top + (ch.Height() - 15) / 2};
    // Reads the cache as it is, without Fresh, to show that entering and leaving repaint by
    // themselves; frame 1 is the hot look, frame 0 the normal one.
    const auto channelNow = [&] {
        GdiFlush();
        const TvkBitmap* cache = bar->SkinData()->Cache();
        return cache ? At(*cache, probe.X, probe.Y) : clNone;
    };
    EXPECT_EQ(At(Fresh(*bar), probe.X, probe.Y), RangeItemColor(riChannel, 0));
    // Entering and leaving repaint at once, without waiting for anything else.
    bar->Perform(CM_MOUSEENTER);
    EXPECT_EQ(channelNow(), RangeItemColor(riChannel, 1));
    bar->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(channelNow(), RangeItemColor(riChannel, 0));
}

TEST_F(RangesOnAForm, TrackBarTicksStandAtEveryStepOfTheFrequencyEitherWay) {
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        auto* bar = Put<TsTrackBar>(10, 10, vertical ? 60 : 260, vertical ? 260 : 60);
        if (vertical) {
            bar->SetOrientation(TTrackBarOrientation::trVertical);
            bar->SetBounds(10, 10, 60, 260);
        }
        bar->SetRange(0, 10);
        // Frequency 2 over 0..10 gives ticks at 0, 2, 4, 6, 8 and 10.
        bar->SetFrequency(2);
        bar->SetPosition(0);
        const TvkBitmap& cache = Fresh(*bar);
        const TRect thumb = bar->ThumbRect();
        // Along a line beside the thumb: one run of the tick picture per
        // tick, ending at the tick's place (the first may be cut at the edge).
        const int across = vertical ? thumb.Right + 3 : thumb.Bottom + 3;
        const int length = vertical ? cache.Height() : cache.Width();
        std::vector<int> runs;
        for (int i = 0; i < length; ++i) {
            const auto tickAt = [&](int at) {
                return at < length &&
                       (vertical ? At(cache, across, at) : At(cache, at, across)) == RangeItemColor(riTick, 0);
            };
            // A run's end is a tick-coloured pixel whose next pixel is not; tickAt is false past
            // the end, so a run reaching the edge still ends.
            if (tickAt(i) && !tickAt(i + 1))
                runs.push_back(i);
        }
        ASSERT_EQ(runs.size(), 6u) << "0, 2, 4, 6, 8 and 10";
        // Evenly spaced, to a pixel.
        for (std::size_t i = 2; i < runs.size(); ++i)
            EXPECT_NEAR(runs[i] - runs[i - 1], runs[1] - runs[0], 1);
        delete bar;
    }
}

TEST_F(RangesOnAForm, TrackBarThumbShowsPressedWhileTheButtonIsHeld) {
    auto* bar = Put<TsTrackBar>(10, 10, 220, 45);
    bar->SetRange(0, 10);
    const TPoint mid = Centre(bar->ThumbRect());
    SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mid.X, mid.Y));
    // State 2 is the pressed look, drawn from the thumb's frame 2.
    EXPECT_EQ(bar->ThumbState(), 2);
    const TPoint now = Centre(bar->ThumbRect());
    EXPECT_EQ(At(Fresh(*bar), now.X, now.Y), RangeItemColor(riThumb, 2));
    SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(mid.X, mid.Y));
    EXPECT_NE(bar->ThumbState(), 2);
}

// ------------------------------------------------------------------ scroll bar

class ScrollBarOnAForm : public RangesOnAForm {
protected:
    TsScrollBar* bar = nullptr;
    std::vector<TScrollCode> codes;

    void SetUp() override {
        RangesOnAForm::SetUp();
        bar = Put<TsScrollBar>(10, 10, 200, 17);
        bar->SetParams(0, 0, 100);
        bar->OnScroll = [this](TObject*, TScrollCode code, int&) { codes.push_back(code); };
    }
    // y 8 is the middle row of the 17-pixel-high bar.
    void Down(int x) { SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 8)); }
    void Move(int x) { SendMessageW(bar->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 8)); }
    void Up(int x) { SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, 8)); }
};

TEST_F(RangesOnAForm, DisabledBarsLookAsTheirDisabledKindSays) {
    // True when the red, green and blue bytes are equal.
    const auto gray = [](TColor c) { return (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF); };
    struct Case {
        const char* what;
        TsDisabledKinds kinds;
        bool asEnabled, grayed;
    };
    const Case cases[] = {
        {"kept", 0, true, false},
        {"faded", dkBlendedBit, false, false},
        {"grayed", dkGrayedBit, false, true},
    };
    auto* track = Put<TsTrackBar>(10, 10, 220, 45);
    auto* scroll = Put<TsScrollBar>(10, 80, 220, 17);
    const TPoint thumb = Centre(track->ThumbRect());
    const TColor thumbColour = At(Fresh(*track), thumb.X, thumb.Y);
    const TColor arrowColour = At(Fresh(*scroll), 4, 8);
    // Both baselines must be coloured, otherwise the gray checks below could not tell the kinds
    // apart.
    ASSERT_FALSE(gray(thumbColour));
    ASSERT_FALSE(gray(arrowColour));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        track->DisabledKind = c.kinds;
        scroll->DisabledKind = c.kinds;
        track->SetEnabled(false);
        scroll->SetEnabled(false);
        const TColor t = At(Fresh(*track), thumb.X, thumb.Y), a = At(Fresh(*scroll), 4, 8);
        EXPECT_EQ(t == thumbColour, c.asEnabled);
        EXPECT_EQ(a == arrowColour, c.asEnabled);
        EXPECT_EQ(gray(t), c.grayed);
        EXPECT_EQ(gray(a), c.grayed);
        track->SetEnabled(true);
        scroll->SetEnabled(true);
        // Re-enabling must bring the normal thumb back before the next case.
        EXPECT_EQ(At(Fresh(*track), thumb.X, thumb.Y), thumbColour);
    }
}

TEST_F(ScrollBarOnAForm, ASkinThatComesLaterGivesTheBarItsOwnWindowKeepingItsValues) {
    // Made with the skin inactive, the bar uses the platform's window.
    skins.manager->SetActive(false);
    auto* late = Put<TsScrollBar>(10, 60, 200, 17);
    late->SetParams(30, 0, 100);
    late->SetPageSize(10);
    ASSERT_FALSE(late->OwnWindow()) << "the platform's bar without a skin";
    skins.manager->SetActive(true);
    // Messages are processed so that work queued by turning the skin back on takes place before
    // the checks.
    Application().ProcessMessages();
    ASSERT_TRUE(late->OwnWindow());
    wchar_t name[64] = {};
    GetClassNameW(late->Handle(), name, 63);
    EXPECT_STREQ(name, L"TsScrollBar");
    EXPECT_EQ(late->Position(), 30);
    EXPECT_EQ(late->PageSize(), 10);
    EXPECT_EQ(At(Fresh(*late), 2, 8), kBtnLeft);
    // Switching between skins keeps the window it has.
    const HWND window = late->Handle();
    // The "Other" skin differs only in colour, and the bar is expected to keep the same HWND.
    skins.manager->SetSkinName("Other");
    Application().ProcessMessages();
    EXPECT_EQ(late->Handle(), window);
}

TEST_F(ScrollBarOnAForm, PaintsArrowsTrackAndThumbFromTheScrollSections) {
    ASSERT_TRUE(bar->OwnWindow());
    bar->SetPageSize(10);
    bar->SetPosition(50);
    const TvkBarGeometry g = bar->Geometry();
    ASSERT_TRUE(g.HasThumb());
    const TvkBitmap& cache = Fresh(*bar);
    // The 200-pixel bar has its left arrow at x 2 and its right arrow at x 197. With position 50,
    // the thumb splits the track into the Bar1 part before it and the Bar2 part after it.
    EXPECT_EQ(At(cache, 2, 8), kBtnLeft);
    EXPECT_EQ(At(cache, 197, 8), kBtnRight);
    EXPECT_EQ(At(cache, g.TrackStart() + 2, 8), kBar1H);
    EXPECT_EQ(At(cache, g.ThumbStart + g.ThumbSize / 2, 8), kSliderH);
    EXPECT_EQ(At(cache, g.TrackEnd() - 2, 8), kBar2H);

    auto* vertical = Put<TsScrollBar>(300, 10, 17, 200);
    vertical->SetKind(TScrollBarKind::sbVertical);
    vertical->SetBounds(300, 10, 17, 200);
    const TvkBitmap& v = Fresh(*vertical);
    EXPECT_EQ(At(v, 8, 2), kBtnTop);
    EXPECT_EQ(At(v, 8, 197), kBtnBottom);
    const TvkBarGeometry vg = vertical->Geometry();
    EXPECT_EQ(At(v, 8, vg.ThumbStart + vg.ThumbSize / 2), kSliderV);
}

TEST_F(ScrollBarOnAForm, ArrowsAndTrackStepAndTellEachStep) {
    const int arrow = bar->ArrowSize();
    // Middle of the right arrow: one line down to position 1, with the arrow shown pressed.
    Down(200 - arrow / 2);
    EXPECT_EQ(bar->Position(), 1);
    EXPECT_EQ(bar->PartState(bpSecondArrow), 2);
    Up(200 - arrow / 2);
    EXPECT_EQ((std::vector<TScrollCode>{TScrollCode::scLineDown, TScrollCode::scEndScroll}), codes);

    codes.clear();
    bar->SetPageSize(10);
    Down(arrow / 2);
    Up(arrow / 2);
    EXPECT_EQ(bar->Position(), 0);
    // With a page of 10, a press on the track past the thumb moves down a page, from 0 to 10.
    Down(190 - arrow); // the track after the thumb
    Up(190 - arrow);
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ((std::vector<TScrollCode>{TScrollCode::scLineUp, TScrollCode::scEndScroll, TScrollCode::scPageDown,
                                        TScrollCode::scEndScroll}),
              codes);
}

TEST_F(ScrollBarOnAForm, DraggingTheThumbTracksAndEndsWithItsPosition) {
    bar->SetPageSize(10);
    const TvkBarGeometry g = bar->Geometry();
    const int grab = g.ThumbStart + g.ThumbSize / 2;
    Down(grab);
    Move(grab + 1000); // far past the end: kept at the highest position
    // The highest position is 100 - 10 + 1 = 91, so a drag far past the end stops there.
    EXPECT_EQ(bar->Position(), 91);
    EXPECT_EQ(bar->PartState(bpThumb), 2);
    Up(grab + 1000);
    EXPECT_EQ(bar->Position(), 91);
    // Tracking during the drag, then the position and the end of scrolling on release.
    EXPECT_EQ((std::vector<TScrollCode>{TScrollCode::scTrack, TScrollCode::scPosition, TScrollCode::scEndScroll}),
              codes);
}

TEST_F(ScrollBarOnAForm, EmptyRangesAndPagesBeyondTheRangeNeitherMoveNorFail) {
    struct Case {
        int min, max, page;
    };
    // An empty range, a page larger than the range, and a zero range with a page of 1.
    for (const Case& c : {Case{5, 5, 0}, Case{0, 10, 11}, Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page);
        // Position and minimum are both set to c.min, as the first two arguments.
        bar->SetParams(c.min, c.min, c.max);
        bar->SetPageSize(c.page);
        // Each press is dragged 40 pixels; afterwards the position must still be Min and the bar
        // must still paint.
        for (int x : {100, 190, 30}) {
            Down(x);
            Move(x + 40);
            Up(x + 40);
        }
        EXPECT_EQ(bar->Position(), c.min);
        EXPECT_FALSE(Fresh(*bar).Empty());
    }
}

TEST_F(ScrollBarOnAForm, AHandlerMayFreeTheBarThatCalledIt) {
    // The handler frees the bar while the bar is handling the press, and the test expects it to
    // return without touching the freed bar.
    bar->OnScroll = [this](TObject*, TScrollCode, int&) {
        delete bar;
        bar = nullptr;
    };
    const HWND window = bar->Handle();
    // x 195 is inside the right arrow, so the press scrolls at once and calls the handler.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(195, 8));
    EXPECT_EQ(bar, nullptr);
    EXPECT_FALSE(IsWindow(window));
}

// ------------------------------------------------------------------ gauge

TEST_F(RangesOnAForm, GaugeShowsTheRoundedPercentageAndFillsItsShare) {
    auto* gauge = Put<TsGauge>(10, 10, 202, 30);
    gauge->SetAnimated(false);
    struct Case {
        int min, max, progress;
        const char* text;
        int filled; // pixels of the 200 inside
    };
    const Case cases[] = {
        {0, 100, 0, "0%", 0},   {0, 100, 50, "50%", 100}, {0, 100, 100, "100%", 200},
        {0, 200, 47, "24%", 47}, {5, 5, 5, "0%", 0}, // an empty range shows empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The maximum is raised first so that setting the new minimum never crosses the old
        // maximum, which would throw.
        gauge->SetMaxValue(100000);
        gauge->SetMinValue(c.min);
        gauge->SetMaxValue(c.max);
        gauge->SetProgress(c.progress);
        EXPECT_EQ(gauge->Text(), c.text);
        EXPECT_EQ(gauge->FilledRect().Width(), c.filled);
        const TvkBitmap& cache = Fresh(*gauge);
        // x 2 is filled once more than 2 pixels are; x 199 only when nearly all are.
        EXPECT_EQ(At(cache, 2, 3), c.filled > 2 ? kProgressH : kGaugeColor);
        EXPECT_EQ(At(cache, 199, 3), c.filled >= 199 ? kProgressH : kGaugeColor);
    }
}

TEST_F(RangesOnAForm, GaugeWritesItsTextOnlyWhenAsked) {
    auto* gauge = Put<TsGauge>(10, 10, 120, 30);
    gauge->SetAnimated(false);
    gauge->SetKind(TsGaugeKind::gkText);
    // Copied because the next Fresh overwrites the same cache.
    const TvkBitmap with = Copy(Fresh(*gauge));
    gauge->SetShowText(false);
    const TvkBitmap& without = Fresh(*gauge);
    int differ = 0;
    for (int y = 0; y < with.Height(); ++y)
        for (int x = 0; x < with.Width(); ++x)
            differ += At(with, x, y) != At(without, x, y);
    EXPECT_GT(differ, 10);
    EXPECT_EQ(At(without, 60, 15), kGaugeColor);
}

TEST_F(RangesOnAForm, GaugeBoundsRefuseACrossedRangeAndCarryTheProgress) {
    auto* gauge = Put<TsGauge>(10, 10, 120, 30);
    int changes = 0;
    gauge->OnChange = [&](TObject*) { ++changes; };
    try {
        gauge->SetMinValue(200);
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Value must be between -2147483647 and 99");
    }
    try {
        gauge->SetMaxValue(-1);
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Value must be between 1 and 2147483647");
    }
    // The refused values leave the bounds at 0..100.
    EXPECT_EQ(gauge->MinValue(), 0);
    EXPECT_EQ(gauge->MaxValue(), 100);
    gauge->SetProgress(500);
    // 500 is held at the maximum of 100, and only this change reaches OnChange.
    EXPECT_EQ(gauge->Progress(), 100);
    EXPECT_EQ(changes, 1);
    gauge->SetMaxValue(60);
    // Lowering the maximum to 60 pulls the progress down with it.
    EXPECT_EQ(gauge->Progress(), 60);
    gauge->SetMinValue(60); // Min = Max is allowed and shows empty
    EXPECT_EQ(gauge->Text(), "0%");
}

TEST_F(RangesOnAForm, GaugeLightSweepsAlongTheFilledPartAndStartsAgain) {
    auto* gauge = Put<TsGauge>(10, 10, 202, 30);
    gauge->SetProgress(100);
    Fresh(*gauge);
    // A snapshot without the light, to compare each lit step against along row 15.
    const TvkBitmap plain = Copy(*gauge->SkinData()->Cache());
    int shownSteps = 0;
    bool changedPixels = false;
    for (int i = 0; i < 101; ++i) {
        gauge->AnimationStep();
        if (gauge->LightShown()) {
            ++shownSteps;
            UpdateWindow(form->Handle());
            const TvkBitmap& now = *gauge->SkinData()->Cache();
            for (int x = 1; x < 201 && !changedPixels; ++x)
                changedPixels = At(now, x, 15) != At(plain, x, 15);
        }
    }
    EXPECT_GT(shownSteps, 0);
    EXPECT_TRUE(changedPixels);
    gauge->AnimationStep(); // past 2222 ms
    // One further step is expected to end the sweep and reset the light's position.
    EXPECT_EQ(gauge->LightPosition(), -300);
    // An empty bar shows no light.
    gauge->SetProgress(0);
    for (int i = 0; i < 30; ++i)
        gauge->AnimationStep();
    EXPECT_FALSE(gauge->LightShown());
}

// ------------------------------------------------------------------ progress bar

TEST_F(RangesOnAForm, ProgressBarFillsWholeBlocksAndEmptyRangesStayEmpty) {
    auto* bar = Put<TsProgressBar>(10, 10, 102, 20);
    ASSERT_EQ(bar->BlockSize(), 8);
    // 100 inner pixels of 8-pixel blocks with 2-pixel gaps.
    ASSERT_EQ(bar->BlockCount(), 9); // 100 pixels of 8-pixel blocks
    struct Case {
        int min, max, pos, filled;
    };
    for (const Case& c : {Case{0, 100, 0, 0}, Case{0, 100, 50, 5}, Case{0, 100, 100, 9}, Case{0, 0, 0, 0},
                          Case{7, 7, 7, 0}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.pos);
        bar->SetRange(c.min, c.max);
        bar->SetPosition(c.pos);
        EXPECT_EQ(bar->FilledBlocks(), c.filled);
        const TvkBitmap& cache = Fresh(*bar);
        // Block i starts at 1 + 2 + 10 i; the gap after it shows the section.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(At(cache, 3 + 10 * i + 4, 10), i < c.filled ? kProgressH : kGaugeColor) << "block " << i;
        EXPECT_EQ(At(cache, 12, 10), kGaugeColor);
    }
}

TEST_F(RangesOnAForm, ProgressBarSmallStepsDoNotRebuildItsImage) {
    auto* bar = Put<TsProgressBar>(10, 10, 102, 20);
    bar->SetPosition(50);
    Fresh(*bar);
    const int builds = bar->CacheBuilds();
    // 51 still fills 5 blocks, so the image is expected not to be rebuilt; 62 fills 6, so one
    // rebuild follows.
    bar->SetPosition(51); // still 5 blocks
    UpdateWindow(bar->Handle());
    EXPECT_EQ(bar->CacheBuilds(), builds);
    bar->SetPosition(62); // 6 blocks
    UpdateWindow(bar->Handle());
    EXPECT_EQ(bar->CacheBuilds(), builds + 1);
    // x 57 is the middle of block 5, the sixth block, filled after the move to 62.
    EXPECT_EQ(At(*bar->SkinData()->Cache(), 3 + 50 + 4, 10), kProgressH);
}

TEST_F(RangesOnAForm, ProgressBarSmoothAndMarqueeStyles) {
    auto* bar = Put<TsProgressBar>(10, 10, 102, 20);
    bar->SetSmooth(true);
    bar->SetPosition(50);
    const TvkBitmap& smooth = Fresh(*bar);
    EXPECT_EQ(At(smooth, 12, 10), kProgressH); // no gaps
    EXPECT_EQ(At(smooth, 49, 10), kProgressH);
    // Smooth fill at 50% ends near x 53, so x 49 is filled and x 53 is not.
    EXPECT_EQ(At(smooth, 53, 10), kGaugeColor);

    bar->SetSmooth(false);
    bar->SetStyle(TProgressBarStyle::pbstMarquee);
    const int first = bar->MarqueeBlock();
    bar->MarqueeStep();
    EXPECT_EQ(bar->MarqueeBlock(), first + 1);
    const TvkBitmap& run = Fresh(*bar);
    const int at = 3 + 10 * bar->MarqueeBlock() + 4;
    EXPECT_EQ(At(run, at, 10), kProgressH);
    // The marquee run is three blocks long, so x + 30 is past it.
    EXPECT_EQ(At(run, at + 30, 10), kGaugeColor); // the run is three blocks long
    for (int i = 0; i < 40; ++i)
        bar->MarqueeStep();
    // After 40 steps the run is expected to have wrapped, staying below BlockCount.
    EXPECT_LT(bar->MarqueeBlock(), bar->BlockCount());
}

} // namespace
