#include "paint/vkButtonLayout.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vk;

namespace {

using L = TvkGlyphLayout;
using A = TvkBlockAlignment;

// A 100 x 30 client at (10, 5); a 16 x 16 glyph and a 40 x 14 caption unless a case says otherwise.
struct TLayoutCase {
    const char* Name;
    L Layout;
    A Alignment;
    int Margin, Spacing;
    TPoint Glyph;      // relative to the client
    TPoint Caption;    // relative to the client
    int CaptionWidth = 40;
    bool RightToLeft = false;
    TSize GlyphSize{16, 16};
    TSize CaptionSize{40, 14};
};

std::ostream& operator<<(std::ostream& os, const TLayoutCase& c) { return os << c.Name; }

const TLayoutCase kCases[] = {
    // Left/right layouts: both parts centred across, (30 - 16 + 1) / 2 = 7 and (30 - 14 + 1) / 2 = 8.
    {"LeftLeftJustified", L::GlyphLeft, A::Left, 5, 4, {5, 7}, {25, 8}},
    {"LeftLeftJustifiedCaptionClipped", L::GlyphLeft, A::Left, 5, 4, {5, 7}, {25, 8}, 70, false, {16, 16}, {90, 14}},
    {"LeftRightJustified", L::GlyphLeft, A::Right, 5, 4, {35, 7}, {55, 8}},
    {"LeftCentred", L::GlyphLeft, A::Center, 5, 4, {20, 7}, {40, 8}},
    {"LeftCentredKeepsTheMargin", L::GlyphLeft, A::Center, 30, 4, {30, 7}, {50, 8}},
    {"RightLeftJustified", L::GlyphRight, A::Left, 5, 4, {49, 7}, {5, 8}},
    {"RightRightJustified", L::GlyphRight, A::Right, 5, 4, {79, 7}, {35, 8}},
    {"RightCentred", L::GlyphRight, A::Center, 5, 4, {64, 7}, {20, 8}},
    // Worked-out margin and spacing: (100 - 56) / 3 = 14 each.
    {"BothWorkedOut", L::GlyphLeft, A::Left, -1, -1, {14, 7}, {44, 8}},
    // Margin worked out: 2 unless centred; centred (100 - 60 + 1) / 2 = 20.
    {"MarginWorkedOutLeft", L::GlyphLeft, A::Left, -1, 4, {2, 7}, {22, 8}},
    {"MarginWorkedOutCentred", L::GlyphLeft, A::Center, -1, 4, {20, 7}, {40, 8}},
    // Spacing worked out: (100 - 5 - 16 - 40) / 2 = 19.
    {"SpacingWorkedOut", L::GlyphLeft, A::Left, 5, -1, {5, 7}, {40, 8}},
    // No caption: no spacing.
    {"NoCaptionNoSpacing", L::GlyphLeft, A::Center, 5, 4, {42, 7}, {58, 15}, 0, false, {16, 16}, {0, 0}},
    // Right to left swaps the sides.
    {"RightToLeftSwaps", L::GlyphLeft, A::Left, 5, 4, {49, 7}, {5, 8}, 40, true},
    // Top/bottom: centred along x, (100 - 16 + 1) / 2 = 42, (100 - 40 + 1) / 2 = 30; y from (30 - 16 - 2 - 14) / 2 = -1.
    {"TopAnyAlignment", L::GlyphTop, A::Left, 5, 2, {42, -1}, {30, 17}},
    {"BottomAnyAlignment", L::GlyphBottom, A::Right, 5, 2, {42, 15}, {30, -1}},
};

class CalcButtonLayoutTable : public testing::TestWithParam<TLayoutCase> {};

TEST_P(CalcButtonLayoutTable, PlacesGlyphAndCaption) {
    const TLayoutCase& c = GetParam();
    TButtonLayoutInput in;
    in.Client = Rect(10, 5, 110, 35);
    in.Glyph = c.GlyphSize;
    in.Caption = c.CaptionSize;
    in.RightToLeft = c.RightToLeft;
    in.Layout = c.Layout;
    in.Margin = c.Margin;
    in.Spacing = c.Spacing;
    in.Alignment = c.Alignment;
    const TButtonPlaces out = CalcButtonLayout(in);
    EXPECT_EQ(out.GlyphPos.X, c.Glyph.X + 10);
    EXPECT_EQ(out.GlyphPos.Y, c.Glyph.Y + 5);
    EXPECT_EQ(out.CaptionRect.Left, c.Caption.X + 10);
    EXPECT_EQ(out.CaptionRect.Top, c.Caption.Y + 5);
    EXPECT_EQ(out.CaptionRect.Width(), c.CaptionWidth);
    EXPECT_EQ(out.CaptionRect.Height(), c.CaptionSize.cy);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CalcButtonLayoutTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
