/*
 * Tests the skinned panel-family controls against the run-time "Panels" and "Divided" skins by
 * reading back pixels and comparing them with the section colours those skins define. Each test
 * places controls on a shown form, forces a synchronous repaint, and reads either the control's
 * skin cache or the form's screen pixels. PanelsTest owns the skins, whose manager is the default
 * and active, and the form; Put creates controls owned by the form and parented where asked.
 * FrameBarTest adds a three-item frame bar with animation off. A soak test switches skins a
 * thousand times over many controls and checks that GDI objects and windows do not grow.
 */
#include "controls/edits/sCurrEdit.h"
#include "controls/edits/sDateEdit.h"
#include "controls/panels/sColorsPanel.h"
#include "controls/panels/sDragBar.h"
#include "controls/panels/sFrameBar.h"
#include "controls/panels/sLabel.h"
#include "controls/panels/sLabelFX.h"
#include "paint/win32/vkGdiPaint.h"
#include "controls/panels/sPanel.h"
#include "controls/panels/sScrollBox.h"
#include "controls/panels/sSplitter.h"
#include "controls/panels/sStatusBar.h"
#include "controls/panels/sToolBar.h"
#include "controls/pickers/sMonthCalendar.h"

#include "../../vcl/ThreadWindows.h"
#include "PanelsSkin.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vk;
using namespace vk::test;

namespace {

class PanelsTest : public testing::Test {
protected:
    // Declared before form, so the skins outlive every control; TearDown frees the form first, and
    // the skins go when the fixture is destroyed.
    TPanelsSkins skins;
    std::unique_ptr<TForm> form;

    void SetUp() override {
        // Set before any control exists and cleared in TearDown, so it holds only for this test's
        // controls.
        FadingDisabled = true;
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(40, 40, 560, 400);
        form->Show();
    }
    void TearDown() override {
        form.reset();
        FadingDisabled = false;
    }
    // The form owns each control made here, so tests need not free them, but a test may delete one
    // early, as the first test does.
    template <class T>
    T* Put(TWinControl* parent, int x, int y, int w, int h) {
        auto* control = new T(form.get());
        control->SetParent(parent);
        control->SetBounds(x, y, w, h);
        return control;
    }
    // A pixel of a control's cached image, made again first.
    static TColor At(TControl& control, TsCommonData& data, int x, int y) {
        // Marking the background changed makes the next paint rebuild the cache instead of reusing
        // the old image.
        data.BackgroundChanged = true;
        // A windowed control repaints its own handle; a graphic control has none, so its parent
        // and the parent's children are repainted instead.
        if (auto* windowed = dynamic_cast<TWinControl*>(&control))
            RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        else
            RedrawWindow(control.Parent()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // Pending GDI calls are flushed so the bitmap holds the finished paint before its pixels
        // are read.
        GdiFlush();
        const TvkBitmap* cache = data.Cache();
        // No cache, an empty cache or a point outside it yields clNone, which never equals a
        // section colour, so the caller's EXPECT fails.
        if (!cache || cache->Empty() || x < 0 || y < 0 || x >= cache->Width() || y >= cache->Height())
            return clNone;
        return PixelAt(*cache, x, y);
    }
    static int CountColour(const TvkBitmap& bmp, TRect r, TColor colour) {
        int n = 0;
        // The rectangle is clipped to the bitmap, with Right and Bottom exclusive; Rect(40, 10,
        // 120, 50) on a 160x60 image covers 80x40 = 3200 pixels.
        for (int y = std::max(0, r.Top); y < std::min(bmp.Height(), r.Bottom); ++y)
            for (int x = std::max(0, r.Left); x < std::min(bmp.Width(), r.Right); ++x)
                n += PixelAt(bmp, x, y) == colour ? 1 : 0;
        return n;
    }
};

// Each kind of control is checked for its section colour near its bottom centre, three pixels
// above the lower edge, away from any caption.
TEST_F(PanelsTest, EachKindPaintsItsSection) {
    struct TCase {
        const char* what;
        std::function<TWinControl*()> make;
        TColor colour;
    } cases[] = {
        {"panel", [this] { return Put<TsPanel>(form.get(), 10, 10, 120, 60); }, kPanel},
        {"low panel",
         [this] {
             auto* p = Put<TsPanel>(form.get(), 10, 10, 120, 60);
             p->SkinData()->SetSkinSection("PANEL_LOW");
             return p;
         },
         kPanelLow},
        {"drag bar", [this] { return Put<TsDragBar>(form.get(), 10, 10, 120, 20); }, kDragBar},
        {"scroll box", [this] { return Put<TsScrollBox>(form.get(), 10, 10, 120, 60); }, kPanelLow},
        {"tool bar", [this] { return Put<TsToolBar>(form.get(), 0, 0, 120, 30); }, kToolBar},
        {"frame bar", [this] { return Put<TsFrameBar>(form.get(), 0, 0, 120, 200); }, kBar},
        {"month calendar", [this] { return Put<TsMonthCalendar>(form.get(), 10, 10, 200, 160); },
         kPanel},
    };
    // Cases without a cast of their own can only pass by deriving from one of the three classes
    // tried below; otherwise the ASSERT stops the test.
    for (auto& c : cases) {
        TWinControl* control = c.make();
        TsCommonData* skin = nullptr;
        if (auto* p = dynamic_cast<TsPanel*>(control))
            skin = p->SkinData();
        else if (auto* s = dynamic_cast<TsScrollBox*>(control))
            skin = s->SkinData();
        else if (auto* b = dynamic_cast<TsToolBar*>(control))
            skin = b->SkinData();
        ASSERT_NE(skin, nullptr) << c.what;
        ASSERT_TRUE(skin->IsSkinnedNow()) << c.what;
        EXPECT_EQ(At(*control, *skin, control->Width() / 2, control->Height() - 3), c.colour) << c.what;
        // Each control is freed before the next case so that cases with overlapping bounds never
        // share the form.
        delete control;
    }
}

TEST_F(PanelsTest, ACaptionAndOnPaintDrawIntoThePanelsImage) {
    auto* panel = Put<TsPanel>(form.get(), 10, 10, 160, 60);
    panel->SetCaption("WWWW");
    int painted = 0;
    panel->OnPaint = [&](TObject*) {
        ++painted;
        panel->Canvas().Brush().SetColor(0x00FF00);
        panel->Canvas().FillRect(Rect(0, 0, 4, 4));
    };
    // The 4x4 green fill covers (1,1), showing that OnPaint output lands in the cache on top of
    // the section's background.
    EXPECT_EQ(At(*panel, *panel->SkinData(), 1, 1), TColor(0x00FF00));
    EXPECT_GT(painted, 0);
    GdiFlush();
    // The central band of the panel must hold more than 10 caption pixels in the section's font
    // colour.
    EXPECT_GT(CountColour(*panel->SkinData()->Cache(), Rect(40, 10, 120, 50), kPanelFont), 10)
        << "the caption in the section's font colour";
}

TEST_F(PanelsTest, AColoursPanelShowsItsCellsAndPicksTheClickedOne) {
    auto* panel = Put<TsColorsPanel>(form.get(), 10, 10, 140, 60);
    // Entries are parsed as decimal, "$" hex and "0x" hex; the last one cannot be read at all.
    for (const char* c : {"255", "$00FF00", "0xFF0000", "not a colour"})
        panel->Colors.Add(c);
    int changes = 0;
    panel->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(panel->ItemCount(), 4);
    const TRect second = panel->ItemRect(1);
    // The expected left edge of the second cell is 33, written as 6 + 21 + 6; it must follow any
    // change to the cell size or spacing.
    EXPECT_EQ(second.Left, 6 + 21 + 6);
    EXPECT_EQ(At(*panel, *panel->SkinData(), second.Left + 5, second.Top + 5), TColor(0x00FF00));
    EXPECT_EQ(At(*panel, *panel->SkinData(), panel->ItemRect(2).Left + 5, 10), TColor(0xFF0000));
    EXPECT_EQ(At(*panel, *panel->SkinData(), panel->ItemRect(3).Left + 5, 10), TColor(0xFFFFFF)) << "unreadable: white";
    // (2,2) lies outside every cell, so it shows the panel section's own colour.
    EXPECT_EQ(At(*panel, *panel->SkinData(), 2, 2), kPanel);
    // A press three pixels inside the second cell selects it and fires OnChange exactly once.
    panel->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.Left + 3, second.Top + 3));
    EXPECT_EQ(panel->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    // Two pixels right of the second cell falls between cells, so the index stays as it was.
    panel->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.Right + 2, second.Top + 3));
    EXPECT_EQ(panel->ItemIndex(), 1) << "the gap between cells picks nothing";
    // Once Colors is empty there is no cell to pick, so SetItemIndex(0) leaves the old index in
    // place.
    panel->Colors.Clear();
    panel->SetItemIndex(0);
    EXPECT_EQ(panel->ItemIndex(), 1) << "no cell to pick";
}

// TextColor is the colour the label draws with; the font colour itself is never overwritten, as
// the second EXPECT in the loop shows.
TEST_F(PanelsTest, LabelsTakeTheSkinsColourUnlessTheyKeepTheirOwn) {
    auto* panel = Put<TsPanel>(form.get(), 10, 10, 200, 100);
    auto* fuchsia = Put<TsPanel>(form.get(), 220, 10, 200, 100);
    // The section's font colour is clFuchsia, which labels take to mean that no skin colour is
    // given.
    fuchsia->SkinData()->SetSkinSection("FUCHSIAPANEL");
    const TColor own = 0x123123;
    struct TCase {
        const char* what;
        TWinControl* parent;
        int tag;
        bool useSkin;
        TColor expected;
    } cases[] = {
        {"on a skinned panel", panel, 0, true, kPanelFont},
        {"Tag 98 keeps its own", panel, 98, true, own},
        {"UseSkinColor off", panel, 0, false, own},
        {"a clFuchsia font colour counts as none", fuchsia, 0, true, own},
    };
    for (const TCase& c : cases) {
        auto* label = new TsLabel(form.get());
        label->SetParent(c.parent);
        label->SetCaption("Label");
        label->SetTag(c.tag);
        label->UseSkinColor = c.useSkin;
        // The own colour is set last, after parent, tag and UseSkinColor, so the result cannot
        // come from an earlier setting.
        label->Font().SetColor(own);
        EXPECT_EQ(label->TextColor(), c.expected) << c.what;
        EXPECT_EQ(label->Font().Color(), own) << c.what << ": the label's own colour stays for later skins";
        delete label;
    }
    // Without a skin every label keeps its colour.
    skins.manager->SetActive(false);
    auto* label = new TsLabel(form.get());
    label->SetParent(panel);
    label->Font().SetColor(own);
    EXPECT_EQ(label->TextColor(), own);
}

TEST_F(PanelsTest, AnEffectsLabelDrawsItsTextOverAnOffsetSoftShadow) {
    constexpr TColor kBack = 0xF0F0F0, kText = 0x0000C0, kShade = 0xC00000;
    form->SetColor(kBack);
    // The effects label is graphic, so its pixels are copied from the form's window DC at the
    // label's position after a full, erasing, synchronous repaint.
    const auto picture = [&](TControl& label) {
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        TvkBitmap bmp(label.Width(), label.Height());
        TvkMemoryDC memory(bmp);
        HDC screen = GetDC(form->Handle());
        BitBlt(memory.Handle(), 0, 0, bmp.Width(), bmp.Height(), screen, label.Left(), label.Top(), SRCCOPY);
        ReleaseDC(form->Handle(), screen);
        GdiFlush();
        return bmp;
    };
    // The leftmost column that holds colour, or -1.
    const auto firstColumn = [](const TvkBitmap& bmp, TColor colour) {
        for (int x = 0; x < bmp.Width(); ++x)
            for (int y = 0; y < bmp.Height(); ++y)
                if (PixelAt(bmp, x, y) == colour)
                    return x;
        return -1;
    };
    auto* label = Put<TsLabelFX>(form.get(), 20, 150, 10, 10);
    label->Font().SetHeight(-32);
    label->Font().SetStyle(fsBold);
    label->SetCaption("III");
    label->SetKind(TsKind{TsKindType::ktCustom, kText});
    label->SetShadow(TsShadow{TsShadowMode::smNone, 0, 0, kShade});
    // Measured once caption, font, kind and a shadow-free setting are in place; this is the base
    // for the later size checks.
    const int plainWidth = label->Width(), plainHeight = label->Height();
    TvkBitmap bmp = picture(*label);
    EXPECT_GT(CountColour(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), kText), 20);
    EXPECT_EQ(CountColour(bmp, Rect(0, 0, bmp.Width(), bmp.Height()), kShade), 0) << "no shadow in smNone";

    // A hard shadow four pixels right and down: the label grows by as much.
    label->SetShadow(TsShadow{TsShadowMode::smCustom, 0, 4, kShade});
    EXPECT_EQ(label->Width(), plainWidth + 4);
    EXPECT_EQ(label->Height(), plainHeight + 4);
    bmp = picture(*label);
    const int text = firstColumn(bmp, kText), shade = firstColumn(bmp, kShade);
    ASSERT_GE(text, 0);
    ASSERT_GE(shade, 0);
    // Both are leftmost columns, so equal text shapes put the shadow exactly the four-pixel offset
    // to the right.
    EXPECT_EQ(shade, text + 4);

    // Blurred: the shadow fades into the background through colours of its own.
    label->SetShadow(TsShadow{TsShadowMode::smCustom, 4, 4, kShade});
    bmp = picture(*label);
    int between = 0;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) {
            const TColor c = PixelAt(bmp, x, y);
            // In 0x00BBGGRR, red is the low byte and blue the high one: a red below 0x80 with a
            // blue above 0xC0 marks blends of the blue shadow into the light background.
            between += c != kBack && c != kText && c != kShade && (c & 0xFF) < 0x80 && ((c >> 16) & 0xFF) > 0xC0;
        }
    EXPECT_GT(between, 20) << "softened by the blur";

    // ktStandard takes the font's colour, ktSkin the skin's like any skinned label.
    label->Font().SetColor(0x00A000);
    label->SetKind(TsKind{TsKindType::ktStandard, kText});
    EXPECT_EQ(label->FXTextColor(), TColor(0x00A000));
    label->SetKind(TsKind{TsKindType::ktSkin, kText});
    EXPECT_EQ(label->FXTextColor(), label->TextColor());
    // Shadow sizes beyond reason are bounded.
    label->SetShadow(TsShadow{TsShadowMode::smCustom, 100000, -100000, kShade});
    EXPECT_LT(label->Width(), plainWidth + 200);
}

TEST_F(PanelsTest, AStickyLabelKeepsItsPlaceBesideItsControl) {
    auto* control = Put<TsPanel>(form.get(), 100, 100, 80, 30);
    auto* label = new TsStickyLabel(form.get());
    label->SetParent(form.get());
    label->SetAutoSize(false);
    // AutoSize is off, so the label stays 40x16 and the expected positions below can be computed
    // from that size.
    label->SetBounds(0, 0, 40, 16);
    struct TCase {
        TAlignTo align;
        int x, y;
    } cases[] = {
        {TAlignTo::altLeft, 100 - 40 - 2, 100 + (30 - 16) / 2},
        {TAlignTo::altTop, 100, 100 - 16 - 2},
        {TAlignTo::altRight, 180 + 2, 100 + (30 - 16) / 2},
        {TAlignTo::altBottom, 100, 130 + 2},
    };
    // Attached before any alignment, so every SetAlignTo in the loop moves the label at once.
    label->SetAttachTo(control);
    for (const TCase& c : cases) {
        label->SetAlignTo(c.align);
        EXPECT_EQ(label->Left(), c.x) << int(c.align);
        EXPECT_EQ(label->Top(), c.y) << int(c.align);
    }
    // The control moves: the label follows; the label moves: the control follows.
    label->SetAlignTo(TAlignTo::altTop);
    control->SetBounds(150, 200, 80, 30);
    EXPECT_EQ(label->Left(), 150);
    EXPECT_EQ(label->Top(), 200 - 16 - 2);
    // Moving the label drags the control with it: with the label at top 20, the control's top is
    // 20 + 16 + 2 = 38.
    label->SetBounds(20, 20, 40, 16);
    EXPECT_EQ(control->Left(), 20);
    EXPECT_EQ(control->Top(), 20 + 16 + 2);
    // The control goes first: the label lets go of it.
    delete control;
    EXPECT_EQ(label->AttachTo(), nullptr);
}

TEST_F(PanelsTest, StatusPanelsAreFramedOrDividedAndTheGripDrawn) {
    // A sizeable border is what lets the bar show a size grip, which is asserted below.
    form->SetBorderStyle(TFormBorderStyle::bsSizeable);
    auto* bar = new TsStatusBar(form.get());
    bar->SetParent(form.get());
    for (const char* text : {"WWWWWW", "Second", "Third"})
        bar->AddPanel().SetText(text);
    bar->Panels(0).SetWidth(100);
    bar->Panels(1).SetWidth(100);
    ASSERT_TRUE(bar->SkinData()->IsSkinnedNow());
    const TRect p0 = bar->PanelRect(0);
    const int mid = bar->Height() / 2;
    // With the panel item, the item's frame is two pixels inside the panel's left edge, while the
    // edge column still shows the bar's section.
    EXPECT_EQ(At(*bar, *bar->SkinData(), p0.Left + 2, mid), kBorder0) << "the panel item along the panel's edge";
    EXPECT_EQ(At(*bar, *bar->SkinData(), p0.Left, mid), kStatus) << "one pixel in from the panel's rectangle";
    EXPECT_GT(CountColour(*bar->SkinData()->Cache(), p0, kStatusFont), 10) << "text in the section's font colour";
    ASSERT_TRUE(bar->ShowsSizeGrip());
    const TRect grip = bar->GripRect();
    EXPECT_EQ(At(*bar, *bar->SkinData(), grip.Right - 5, grip.Bottom - 5), kStatusFont) << "the grip's dots";

    // Without the panel item, the divider's border stands on the right edge of each panel but the last.
    skins.manager->SetSkinName("Divided");
    ASSERT_TRUE(bar->SkinData()->IsSkinnedNow());
    EXPECT_EQ(At(*bar, *bar->SkinData(), bar->PanelRect(0).Right, mid), kBorder0);
    // Twenty pixels left of the divider and six below the middle lies on the panel's plain face.
    EXPECT_EQ(At(*bar, *bar->SkinData(), bar->PanelRect(0).Right - 20, mid + 6), kStatus);

    // An owner-drawn panel paints into the cache through the bar's canvas.
    bar->Panels(1).SetStyle(TStatusPanelStyle::psOwnerDraw);
    // The handler is set after the style change; At's repaint is what calls it, and it fills the
    // panel's whole rectangle green.
    bar->OnDrawPanel = [](TStatusBar* sender, TStatusPanel&, const TRect& r) {
        sender->Canvas().Brush().SetColor(0x00FF00);
        sender->Canvas().FillRect(r);
    };
    const TRect p1 = bar->PanelRect(1);
    EXPECT_EQ(At(*bar, *bar->SkinData(), (p1.Left + p1.Right) / 2, mid), TColor(0x00FF00));
}

TEST_F(PanelsTest, ToolButtonsShowHotAndPressedLooks) {
    auto* bar = new TsToolBar(form.get());
    bar->SetParent(form.get());
    // Buttons are 40x30, so the face at the centre and the edge one pixel in from the left are
    // well apart.
    bar->SetButtonSize(40, 30);
    for (int i = 0; i < 3; ++i) {
        auto* b = new TToolButton(form.get());
        b->SetToolBar(bar);
    }
    // Only the third button is a check button, which SetDown turns on below.
    bar->Buttons(2)->SetStyle(TToolButtonStyle::tbsCheck);
    ASSERT_TRUE(bar->SkinData()->IsSkinnedNow());
    auto face = [&](int i) {
        const TRect r = bar->Buttons(i)->BoundsRect();
        return At(*bar, *bar->SkinData(), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    auto edge = [&](int i) {
        const TRect r = bar->Buttons(i)->BoundsRect();
        return At(*bar, *bar->SkinData(), r.Left + 1, (r.Top + r.Bottom) / 2);
    };
    EXPECT_EQ(face(0), kToolButton[0]);
    EXPECT_EQ(edge(0), kFrameOf[0]);
    // The toolbar's own hot-item message makes button 1 hot; ButtonState reports 1 for hot and 2
    // for pressed.
    SendMessageW(bar->Handle(), TB_SETHOTITEM, 1, 0);
    EXPECT_EQ(bar->ButtonState(1), 1);
    EXPECT_EQ(face(1), kToolButton[1]) << "hot";
    EXPECT_EQ(edge(1), kFrameOf[1]);
    // TB_PRESSBUTTON identifies the button by its command id, not by its index.
    SendMessageW(bar->Handle(), TB_PRESSBUTTON, WPARAM(bar->Buttons(0)->CommandId()), TRUE);
    EXPECT_EQ(bar->ButtonState(0), 2);
    EXPECT_EQ(edge(0), kFrameOf[2]) << "pressed";
    bar->Buttons(2)->SetDown(true);
    EXPECT_EQ(edge(2), kFrameOf[2]) << "checked shows pressed";

    // A button freed by its own click is gone from the bar, and the bar paints on.
    TToolButton* last = bar->Buttons(2);
    last->OnClick = [last](TObject*) { delete last; };
    // The click arrives as WM_COMMAND to the form with the bar's handle as lParam; the handler
    // deletes the button during that dispatch.
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(last->CommandId(), BN_CLICKED), LPARAM(bar->Handle()));
    EXPECT_EQ(bar->ButtonCount(), 2);
    // Painting again after the deletion must still give a cache pixel for the first button.
    EXPECT_EQ(face(0) != clNone, true);
}

TEST_F(PanelsTest, DraggingTheSplitterResizesItsControlAndShowsItHot) {
    auto* area = Put<TsPanel>(form.get(), 10, 10, 400, 200);
    auto* left = Put<TsPanel>(area, 0, 0, 100, 200);
    left->SetAlign(TAlign::alLeft);
    auto* splitter = new TsSplitter(form.get());
    splitter->SetParent(area);
    // Left 150 is overridden by alLeft, which puts the splitter right after the 100-pixel left
    // panel, as the ASSERT checks.
    splitter->SetLeft(150);
    splitter->SetAlign(TAlign::alLeft);
    Put<TsPanel>(area, 300, 0, 50, 200)->SetAlign(TAlign::alClient);
    ASSERT_EQ(splitter->Left(), left->Left() + 100);
    EXPECT_EQ(splitter->Width(), 6);
    EXPECT_EQ(At(*splitter, *splitter->SkinData(), 3, 100), kSplitter);
    // The middle of the 6-pixel splitter, in the area's client coordinates; the mouse messages
    // below go to the area at that point.
    const int x = splitter->Left() + 3;
    area->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 100));
    EXPECT_TRUE(splitter->Dragging());
    EXPECT_EQ(At(*splitter, *splitter->SkinData(), 3, 100), kSplitterHot) << "hot while dragged";
    // Moving 40 pixels right and releasing makes the left panel 100 + 40 = 140 wide, with the
    // splitter right after it.
    area->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 40, 100));
    area->Perform(WM_LBUTTONUP, 0, MAKELPARAM(x + 40, 100));
    EXPECT_FALSE(splitter->Dragging());
    EXPECT_EQ(left->Width(), 140);
    EXPECT_EQ(splitter->Left(), left->Left() + 140);
}

// The form a drag bar moves: it notes the move command instead of running the system's loop.
class TMoveTarget : public TPanel {
public:
    using TPanel::TPanel;
    // The wParam of the latest WM_SYSCOMMAND, or 0 if none has come.
    WPARAM Command = 0;
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_SYSCOMMAND) {
            Command = message.WParam;
            // Returning without calling the base keeps default processing from starting a modal
            // move, so Perform returns at once.
            return;
        }
        TPanel::WndProc(message);
    }
};

TEST_F(PanelsTest, ADragBarStartsTheMoveOfItsControlAndStillTellsTheClick) {
    auto* target = Put<TMoveTarget>(form.get(), 200, 100, 200, 150);
    auto* bar = new TsDragBar(form.get());
    bar->SetParent(target);
    // Once parented and given a control to drag, the bar defaults to a 20-pixel strip aligned to
    // the top, as checked below.
    bar->SetDraggedControl(target);
    EXPECT_EQ(bar->Align(), TAlign::alTop);
    EXPECT_EQ(bar->Height(), 20);
    int clicks = 0, ups = 0;
    bar->OnClick = [&](TObject*) { ++clicks; };
    bar->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    // Only a button-down is sent, yet click and mouse-up are each counted once, so the bar reports
    // them itself around the move command.
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(target->Command, WPARAM(61458));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 1);
}

// ------------------------------------------------------------------ frame bar

class FrameBarTest : public PanelsTest {
protected:
    TsFrameBar* bar = nullptr;
    void SetUp() override {
        PanelsTest::SetUp();
        bar = Put<TsFrameBar>(form.get(), 0, 0, 200, 360);
        // Without animation each opening or closing takes a single pass, which LastPasses reports.
        bar->Animation = false;
        for (const char* caption : {"First", "Second", "Third"})
            bar->Items().Add()->SetCaption(caption);
    }
    // A reference that is valid only while the item exists; after a Delete, index i refers to the
    // next item.
    TsTitleItem& Item(int i) { return *bar->Items().Items(i); }
};

TEST_F(FrameBarTest, TitlesOpenAndCloseTheirFramesOneAtATime) {
    EXPECT_EQ(Item(1).TitleButton()->Top(), 28 + 2) << "a closed item: its title and the gap after it";
    bar->TitleClick(0);
    EXPECT_EQ(bar->LastPasses(), 1) << "without animation, one pass";
    ASSERT_TRUE(Item(0).IsOpen());
    TCustomFrame* frame = Item(0).Frame();
    ASSERT_NE(frame, nullptr);
    // Without a handler the frame tells so, in red.
    TLabel* notice = nullptr;
    // The notice sits two levels down, in a child control of the frame; the last label found is
    // the one checked.
    for (int i = 0; i < frame->ControlCount(); ++i)
        if (auto* panel = dynamic_cast<TWinControl*>(frame->Controls(i)))
            for (int j = 0; j < panel->ControlCount(); ++j)
                if (auto* label = dynamic_cast<TLabel*>(panel->Controls(j)))
                    notice = label;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Caption(), "Frame creation\r\nevent has not been defined.");
    EXPECT_EQ(notice->Font().Color(), clRed);
    EXPECT_EQ(frame->Height(), 150);
    EXPECT_EQ(frame->Top(), 28 + 2);
    // Below the open frame: 28 + 2 for the first title, 150 for the frame, then 2 + 2 of gaps,
    // giving 184.
    EXPECT_EQ(Item(1).TitleButton()->Top(), 28 + 2 + 150 + 2 + 2);
    // The open title shows the hot look (the skin's title has three frames).
    EXPECT_EQ(At(*Item(0).TitleButton(), *Item(0).TitleButton()->SkinData(), 1, 14), kFrameOf[1]);

    // Opening the second closes the first in the same arrangement.
    bar->TitleClick(1);
    EXPECT_EQ(Item(0).State(), TvkItemState::isClosed);
    EXPECT_EQ(Item(0).Frame(), nullptr);
    EXPECT_TRUE(Item(1).IsOpen());
    // An open title stays open unless all may be closed.
    bar->TitleClick(1);
    EXPECT_TRUE(Item(1).IsOpen());
    // AllowAllClose is a plain field, while opening several items needs the SetAllowAllOpen setter
    // below.
    bar->AllowAllClose = true;
    bar->TitleClick(1);
    EXPECT_EQ(Item(1).State(), TvkItemState::isClosed);
    // Several at once when allowed.
    bar->SetAllowAllOpen(true);
    bar->TitleClick(0);
    bar->TitleClick(2);
    EXPECT_TRUE(Item(0).IsOpen());
    EXPECT_TRUE(Item(2).IsOpen());
}

TEST_F(FrameBarTest, AnimatedOpeningTakesStepsAndEndsOpen) {
    bar->Animation = true;
    bar->OpenItem(2, true);
    // With animation on, this opening takes four passes.
    EXPECT_EQ(bar->LastPasses(), 4);
    EXPECT_TRUE(Item(2).IsOpen());
    ASSERT_NE(Item(2).Frame(), nullptr);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR when the window has no region set.
    EXPECT_EQ(GetWindowRgn(Item(2).Frame()->Handle(), region), ERROR) << "no region once open";
    DeleteObject(region);
    bar->CloseItem(2, true);
    EXPECT_EQ(Item(2).State(), TvkItemState::isClosed);
}

TEST_F(FrameBarTest, FramesOfNoHeightAndBarsOfNoItemsArrangeSoundly) {
    for (int i = 0; i < 3; ++i)
        Item(i).OnCreateFrame = [this](TObject*, TCustomFrame*& frame) {
            frame = new TFrame(form.get());
            frame->SetBounds(0, 0, 50, 0);
        };
    bar->Animation = true;
    bar->TitleClick(0);
    EXPECT_TRUE(Item(0).IsOpen());
    EXPECT_EQ(Item(0).Frame()->Height(), 0);
    bar->AllowAllClose = true;
    bar->TitleClick(0);
    EXPECT_EQ(Item(0).State(), TvkItemState::isClosed);
    // Auto-sized frames in a bar too low for its titles get no height, not a negative one.
    bar->SetAutoFrameSize(true);
    // With no alignment the 20-pixel height holds, which is less than one title of 28 pixels.
    bar->SetAlign(TAlign::alNone);
    bar->SetBounds(0, 0, 200, 20);
    bar->OpenItem(1, false);
    EXPECT_EQ(Item(1).Frame()->Height(), 0);
    // A zero-size bar with no items must still arrange its titles without error.
    bar->SetBounds(0, 0, 0, 0);
    bar->Items().Clear();
    bar->ArrangeTitles(false);
    EXPECT_EQ(bar->Items().Count(), 0);
}

TEST_F(FrameBarTest, AnItemFreedByItsOwnHandlersIsNotTouched) {
    // Freed by its click, through a real press on its title.
    Item(1).OnClick = [this](TObject*) { bar->Items().Delete(1); };
    TsBarTitleButton* title = Item(1).TitleButton();
    const int y = title->Top() + 5;
    // A real press and release on the bar over the title, at x = 20, with y five pixels into the
    // title.
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
    bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(20, y));
    EXPECT_EQ(bar->Items().Count(), 2);
    // After the deletion, index 1 is the former third item.
    EXPECT_EQ(Item(1).Caption(), "Third");
    // Freed while its frame is being made: the frame goes with it.
    Item(1).OnCreateFrame = [this](TObject*, TCustomFrame*& frame) {
        frame = new TFrame(form.get());
        // The frame is assigned first, then its item is deleted; the frame goes with the item.
        bar->Items().Delete(1);
    };
    bar->TitleClick(1);
    EXPECT_EQ(bar->Items().Count(), 1);
    // Freed while its frame is being closed.
    bar->AllowAllClose = true;
    // AllowAllClose lets a second click close the item, and closing runs OnFrameDestroy, which
    // deletes the item.
    Item(0).OnFrameDestroy = [this](TObject*, TCustomFrame*&, bool&) { bar->Items().Delete(0); };
    bar->TitleClick(0);
    ASSERT_TRUE(Item(0).IsOpen());
    bar->TitleClick(0);
    EXPECT_EQ(bar->Items().Count(), 0);
}

// ------------------------------------------------------------------ handles

TEST(PanelsHandlesSoak, ThousandSkinSwitchesKeepWindowsAndGdiObjectsFlat) {
    FadingDisabled = true;
    TPanelsSkins skins;
    TForm form(&Application());
    form.SetBounds(0, 0, 640, 480);
    auto* panel = new TsPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(5, 5, 200, 100);
    panel->SetCaption("Panel");
    auto* label = new TsLabel(&form);
    label->SetParent(panel);
    label->SetCaption("Label");
    auto* bar = new TsDragBar(&form);
    bar->SetParent(panel);
    auto* status = new TsStatusBar(&form);
    status->SetParent(&form);
    status->AddPanel().SetText("One");
    status->AddPanel().SetText("Two");
    auto* tools = new TsToolBar(&form);
    tools->SetParent(&form);
    for (int i = 0; i < 3; ++i)
        (new TToolButton(&form))->SetToolBar(tools);
    auto* frames = new TsFrameBar(&form);
    frames->SetParent(&form);
    frames->Animation = false;
    frames->Items().Add()->SetCaption("Open");
    frames->Items().Add()->SetCaption("Closed");
    frames->OpenItem(0, false);
    auto* splitter = new TsSplitter(&form);
    splitter->SetParent(&form);
    splitter->SetAlign(TAlign::alLeft);
    auto* calendar = new TsMonthCalendar(&form);
    calendar->SetParent(&form);
    calendar->SetBounds(320, 60, 200, 160);
    calendar->SetShowWeeks(true);
    auto* date = new TsDateEdit(&form);
    date->SetParent(&form);
    date->SetBounds(320, 240, 120, 21);
    auto* calc = new TsCalcEdit(&form);
    calc->SetParent(&form);
    calc->SetBounds(320, 270, 120, 21);
    form.Show();
    // Both popups are opened, so their windows and GDI objects are part of every count.
    date->ShowPopup();
    calc->ShowPopup();
    // Odd steps select "Divided" and even ones "Panels"; every 50th step forces a full repaint,
    // and each step runs the message queue so posted work finishes.
    auto cycle = [&](int i) {
        skins.manager->SetSkinName(i % 2 ? "Divided" : "Panels");
        if (i % 50 == 0)
            RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    };
    // Warm-up cycles, ending on "Panels", let one-time allocations happen before the baseline is
    // taken.
    for (int i = 0; i < 4; ++i)
        cycle(i);
    cycle(0);
    // Baseline GDI objects and thread windows; the thousand switches that follow must leave both
    // unchanged.
    const int gdi = LiveGdiObjects(), windows = vktest::ThreadWindows();
    for (int i = 0; i < 1000; ++i)
        cycle(i);
    EXPECT_EQ(LiveGdiObjects(), gdi);
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    FadingDisabled = false;
}

} // namespace
