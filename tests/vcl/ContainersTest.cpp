// Containers and decoration: panels, scroll boxes, splitters, images,
// bevels, shapes and paint boxes.
#include "StdControlsFixture.h"

#include "vcl/vclBevel.h"
#include "vcl/vclImage.h"
#include "vcl/vclPaintBox.h"
#include "vcl/vclPanel.h"
#include "vcl/vclScrollBox.h"
#include "vcl/vclShape.h"
#include "vcl/vclSplitter.h"

#include <gtest/gtest.h>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

// Turns a colour, including system colours, into 0xRRGGBB, the layout Pixel is compared against.
// COLORREF keeps red in the low byte, so the bytes are reordered: red COLORREF 0x0000FF becomes
// 0xFF0000.
std::uint32_t Rgb(TColor color) {
    const COLORREF c = ColorToRGB(color);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Every panel made here sits at (10, 10) and is 200 by 120.
TPanel* MakePanel(TWinControl& parent, TColor color = clBtnFace) {
    auto* panel = new TPanel(&parent);
    panel->SetParent(&parent);
    panel->SetBounds(10, 10, 200, 120);
    panel->SetColor(color);
    return panel;
}

TEST(Panel, BevelsAndBorderInsetTheChildren) {
    TStdForm form;
    TPanel* panel = MakePanel(form);
    auto* child = new TPanel(&form);
    child->SetParent(panel);
    child->SetAlign(TAlign::alClient);
    // inset is the expected frame width on each side. For example, a lowered outer and raised
    // inner bevel of width 2 with a border of 3 gives 2 + 2 + 3 = 7. In the last case, a bevel of
    // 0 is raised to 1 and a border of -5 to 0, giving 1.
    struct Case {
        TPanelBevel outer, inner;
        int bevelWidth, borderWidth, inset;
    } cases[] = {
        {TPanelBevel::bvRaised, TPanelBevel::bvNone, 1, 0, 1},
        {TPanelBevel::bvNone, TPanelBevel::bvNone, 1, 0, 0},
        {TPanelBevel::bvLowered, TPanelBevel::bvRaised, 2, 3, 7},
        {TPanelBevel::bvSpace, TPanelBevel::bvNone, 0, -5, 1}, // widths bounded: bevel 1, border 0
    };
    for (const Case& c : cases) {
        panel->SetBevelOuter(c.outer);
        panel->SetBevelInner(c.inner);
        panel->SetBevelWidth(c.bevelWidth);
        panel->SetBorderWidth(c.borderWidth);
        EXPECT_EQ(panel->FrameWidth(), c.inset);
        // The child is client-aligned, so it fills the panel less the inset on every side.
        EXPECT_EQ(child->BoundsRect(), Rect(c.inset, c.inset, 200 - c.inset, 120 - c.inset));
    }
    panel->SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_TRUE(GetWindowLongW(panel->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The last case left an inset of 1 on each side, hence the 2.
    EXPECT_EQ(child->Width(), panel->ClientWidth() - 2) << "children follow the smaller client area";
}

TEST(Panel, PaintsRaisedAndLoweredEdgesAndItsFace) {
    TStdForm form;
    TPanel* panel = MakePanel(form, clYellow);
    for (TPanelBevel bevel : {TPanelBevel::bvRaised, TPanelBevel::bvLowered}) {
        panel->SetBevelOuter(bevel);
        TSnapshot shot(*panel);
        const bool raised = bevel == TPanelBevel::bvRaised;
        // The left column is checked at x = 0 and the right at x = 199. Raised puts the highlight
        // on the left, and lowered swaps the two colours.
        EXPECT_EQ(shot.Pixel(0, 50), Rgb(raised ? clBtnHighlight : clBtnShadow));
        EXPECT_EQ(shot.Pixel(199, 50), Rgb(raised ? clBtnShadow : clBtnHighlight));
        EXPECT_EQ(shot.Pixel(10, 10), 0xFFFF00u) << "the face in the panel's colour";
    }
}

TEST(Decoration, BevelShapeAndPaintBoxDrawOnTheirParent) {
    TStdForm form;
    // The panel has no bevel, so the snapshot shows the children at the panel's own coordinates.
    TPanel* panel = MakePanel(form, clWhite);
    panel->SetBevelOuter(TPanelBevel::bvNone);
    auto* bevel = new TBevel(&form);
    bevel->SetParent(panel);
    bevel->SetBounds(0, 0, 40, 40);
    auto* shape = new TShape(&form);
    shape->SetParent(panel);
    shape->SetBounds(50, 0, 60, 40);
    shape->SetShape(TShapeType::stCircle);
    shape->Brush().SetColor(clRed);
    shape->Pen().SetColor(clBlue);
    auto* box = new TPaintBox(&form);
    box->SetParent(panel);
    box->SetBounds(120, 0, 40, 40);
    int paints = 0;
    box->OnPaint = [&](TObject*) {
        ++paints;
        box->Canvas().Brush().SetColor(clLime);
        box->Canvas().FillRect(Rect(0, 0, 10, 10));
    };

    // The shape's control is 60 wide at x = 50. A 40-pixel circle centred in it spans x = 60 to
    // 100, so (80, 20) is inside and (60, 20) is on the outline.
    TSnapshot shot(*panel);
    EXPECT_EQ(shot.Pixel(0, 20), Rgb(clBtnShadow)) << "a lowered box is dark on the left";
    EXPECT_EQ(shot.Pixel(39, 20), Rgb(clBtnHighlight));
    EXPECT_EQ(shot.Pixel(20, 20), 0xFFFFFFu) << "and empty inside";
    // The circle is centred in the wider control: a 40 pixel circle from x = 60.
    EXPECT_EQ(shot.Pixel(80, 20), 0xFF0000u) << "the brush inside";
    EXPECT_EQ(shot.Pixel(51, 1), 0xFFFFFFu) << "outside the circle";
    EXPECT_EQ(shot.Pixel(60, 20), 0x0000FFu) << "the pen on the outline";
    // The paint box starts at x = 120, so its 10-pixel lime square covers (125, 5).
    EXPECT_EQ(shot.Pixel(125, 5), 0x00FF00u);
    EXPECT_GE(paints, 1);

    bevel->SetStyle(TBevelStyle::bsRaised);
    bevel->SetShape(TBevelShape::bsTopLine);
    TSnapshot line(*panel);
    // A raised top line has the highlight in row 0 and the shadow in row 1.
    EXPECT_EQ(line.Pixel(20, 0), Rgb(clBtnHighlight));
    EXPECT_EQ(line.Pixel(20, 1), Rgb(clBtnShadow));
    EXPECT_EQ(line.Pixel(0, 20), 0xFFFFFFu) << "a line has no sides";

    shape->Pen().SetWidth(0);
    shape->SetBounds(50, 0, 0, 0);
    // With zero size and pen width 0, the figure rectangle is empty.
    EXPECT_TRUE(shape->FigureRect().IsEmpty()) << "an empty shape draws nothing";
}

TEST(Image, PlacementOfThePicture) {
    // Each case places the picture in a 100 by 100 area. For example, centring a 40 by 20 picture
    // puts it at (30, 40). Stretching it in proportion scales it by 2.5 to 100 by 50, and centring
    // moves that down to y = 25. A 400 by 100 picture with proportional set is shrunk by 4 to 100
    // by 25. An empty picture gets the whole area.
    struct Case {
        TSize picture;
        bool stretch, proportional, center;
        TRect dest;
    } cases[] = {
        {{40, 20}, false, false, false, Rect(0, 0, 40, 20)},
        {{40, 20}, false, false, true, Bounds(30, 40, 40, 20)},
        {{40, 20}, true, false, false, Rect(0, 0, 100, 100)},
        {{40, 20}, true, true, true, Bounds(0, 25, 100, 50)},
        {{20, 40}, true, true, false, Bounds(0, 0, 50, 100)},
        // Proportional alone only shrinks a picture that does not fit.
        {{40, 20}, false, true, false, Rect(0, 0, 40, 20)},
        {{400, 100}, false, true, false, Bounds(0, 0, 100, 25)},
        {{0, 0}, true, true, true, Bounds(0, 0, 100, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageDestRect(c.picture, TSize{100, 100}, c.stretch, c.proportional, c.center), c.dest)
            << c.picture.cx << "x" << c.picture.cy << " " << c.stretch << c.proportional << c.center;
}

TEST(Image, ShowsItsPictureAndSizesToIt) {
    TStdForm form;
    TPanel* panel = MakePanel(form, clWhite);
    panel->SetBevelOuter(TPanelBevel::bvNone);
    auto* image = new TImage(&form);
    image->SetParent(panel);
    image->SetBounds(0, 0, 100, 100);
    image->SetCenter(true);
    TBitmap& bitmap = image->Picture().Bitmap();
    bitmap.SetSize(20, 10);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(Rect(0, 0, 20, 10));
    TSnapshot shot(*panel);
    // A 20 by 10 picture centred in 100 by 100 spans x = 40 to 60 and y = 45 to 55, so (50, 50) is
    // red and (35, 50) is not.
    EXPECT_EQ(shot.Pixel(50, 50), 0xFF0000u);
    EXPECT_EQ(shot.Pixel(35, 50), 0xFFFFFFu) << "centred, not at the origin";

    // AutoSize takes the bitmap's size.
    image->SetAutoSize(true);
    EXPECT_EQ(image->Width(), 20);
    EXPECT_EQ(image->Height(), 10);
}

TEST(Splitter, DragResizesTheNeighbourWithinMinSize) {
    TStdForm form;
    TPanel* host = MakePanel(form);
    host->SetBevelOuter(TPanelBevel::bvNone);
    host->SetBounds(0, 0, 300, 100);
    auto* left = new TPanel(&form);
    left->SetParent(host);
    left->SetAlign(TAlign::alLeft);
    left->SetWidth(100);
    auto* splitter = new TSplitter(&form);
    splitter->SetParent(host);
    splitter->SetLeft(100);
    splitter->SetMinSize(40);
    auto* rest = new TPanel(&form);
    rest->SetParent(host);
    rest->SetAlign(TAlign::alClient);
    ASSERT_EQ(splitter->Left(), 100);
    // The splitter resizes the left-aligned panel in front of it.
    ASSERT_EQ(splitter->FindControl(), left);
    int moved = 0;
    splitter->OnMoved = [&](TObject*) { ++moved; };

    // Presses one pixel inside the splitter, moves by dx and releases. All three messages go to
    // the host window in host coordinates.
    auto drag = [&](int dx) {
        const int x = splitter->Left() + 1;
        SendMessageW(host->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 50));
        SendMessageW(host->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, 50));
        SendMessageW(host->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x + dx, 50));
    };
    drag(50);
    EXPECT_EQ(left->Width(), 150);
    EXPECT_EQ(splitter->Left(), 150) << "the splitter follows its neighbour";
    // The rest starts at 153, which shows the splitter is 3 pixels wide.
    EXPECT_EQ(rest->Left(), 153);
    drag(500);
    // The left panel's width is capped at 300 - 3 - 40 = 257.
    EXPECT_EQ(left->Width(), 300 - 3 - 40) << "MinSize stays for the rest";
    drag(-500);
    // The drag the other way stops at MinSize.
    EXPECT_EQ(left->Width(), 40);
    EXPECT_EQ(moved, 3);

    // The handler replaces the proposed width with 77.
    splitter->OnCanResize = [](TObject*, int& size, bool&) { size = 77; };
    drag(10);
    EXPECT_EQ(left->Width(), 77) << "OnCanResize may change the size";
}

TEST(ScrollBox, RangesFollowTheChildrenAndScrollingMovesThem) {
    TStdForm form;
    auto* box = new TScrollBox(&form);
    box->SetParent(&form);
    // With no border, the client area matches the 200 by 100 bounds.
    box->SetBorderStyle(TBorderStyle::bsNone);
    box->SetBounds(10, 10, 200, 100);
    EXPECT_EQ(box->VertScrollBar().Range(), 0);
    // The range is 0, so the position is held at 0.
    box->VertScrollBar().SetPosition(50);
    EXPECT_EQ(box->VertScrollBar().Position(), 0) << "nothing to scroll";

    auto* distant = new TPanel(&form);
    distant->SetBounds(10, 300, 50, 50);
    distant->SetParent(box);
    // The range reaches the child's bottom edge: 300 + 50 = 350.
    EXPECT_EQ(box->VertScrollBar().Range(), 350);
    EXPECT_TRUE(box->VertScrollBar().IsScrollBarVisible());
    EXPECT_FALSE(box->HorzScrollBar().IsScrollBarVisible());
    EXPECT_TRUE(GetWindowLongW(box->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLongW(box->Handle(), GWL_STYLE) & WS_HSCROLL);

    // Scrolling to the bottom sets the position to the range minus the client height and moves the
    // child up by that amount.
    SendMessageW(box->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    const int bottom = 350 - box->ClientHeight();
    EXPECT_EQ(box->VertScrollBar().Position(), bottom);
    EXPECT_EQ(distant->Top(), 300 - bottom);
    EXPECT_EQ(GetScrollPos(box->Handle(), SB_VERT), bottom);
    SendMessageW(box->Handle(), WM_VSCROLL, SB_LINEUP, 0);
    // One line up moves the child back down by 8 pixels.
    EXPECT_EQ(distant->Top(), 300 - bottom + 8);
    EXPECT_EQ(box->VertScrollBar().Range(), 350) << "scrolling does not change the range";

    // At a height of 400, all 350 pixels fit, so the bar goes away and the child returns to 300.
    box->SetHeight(400);
    EXPECT_EQ(box->VertScrollBar().Position(), 0) << "room for all: back to the origin";
    EXPECT_EQ(distant->Top(), 300);
    EXPECT_FALSE(GetWindowLongW(box->Handle(), GWL_STYLE) & WS_VSCROLL);

    box->SetHeight(100);
    // Scrolls just enough to bring the whole child into the client area.
    box->ScrollInView(distant);
    EXPECT_GE(distant->Top(), 0);
    EXPECT_LE(distant->Top() + distant->Height(), box->ClientHeight());
}

} // namespace
