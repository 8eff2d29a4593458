#include "framework/sCommonData.h"

#include "SkinnedProbes.h"
#include "framework/sBoundLabel.h"
#include "framework/sVclUtils.h"
#include "framework/vkControlPaint.h"
#include "framework/vkParentBackground.h"
#include "paint/vkColors.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {

// A form (plain, a standard parent) holding a skinned gradient panel with a
// skinned control on it, and a second control straight on the form.
class SkinnedControlTest : public testing::Test {
protected:
    TFlatSkins skins;
    std::unique_ptr<TForm> form;
    TProbeControl* panel = nullptr;
    TProbeControl* control = nullptr;
    TProbeControl* onForm = nullptr;

    void SetUp() override {
        form = std::make_unique<TForm>(&Application());
        form->SetBounds(0, 0, 400, 300);
        panel = new TProbeControl(form.get(), 51);
        panel->SkinData()->SetSkinSection("GRADPANEL");
        panel->SetBounds(10, 10, 300, 200);
        control = new TProbeControl(panel);
        control->SetBounds(20, 30, 120, 32);
        onForm = new TProbeControl(form.get());
        onForm->SetBounds(10, 220, 120, 32);
        form->Show();
        PaintNow();
    }
    void TearDown() override { form.reset(); }

    void PaintNow() {
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // What the control's cache should hold: its section painted alone over
    // what its parent shows.
    static TvkBitmap Expected(TProbeControl* c, int state) {
        TvkBitmap bmp = NewBitmap32(c->Width(), c->Height());
        PaintControlSection(*c->SkinData(), ParentCacheInfo(*c->SkinData()), bmp, TPoint{c->Left(), c->Top()},
                            Rect(0, 0, c->Width(), c->Height()), state);
        return bmp;
    }
    static bool SamePixels(const TvkBitmap& a, const TvkBitmap& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height())
            return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if ((a.Row32(y)[x] & 0xFFFFFF) != (b.Row32(y)[x] & 0xFFFFFF))
                    return false;
        return true;
    }
};

TEST_F(SkinnedControlTest, TheCachedImageIsTheSectionOverTheParentsPixels) {
    ASSERT_TRUE(control->SkinData()->IsSkinnedNow());
    const TvkBitmap& cache = *control->SkinData()->Cache();
    ASSERT_EQ(cache.Width(), 120);
    EXPECT_TRUE(SamePixels(cache, Expected(control, 0)));
    // Inside the border: the section's own colour; the border: frame 0.
    EXPECT_EQ(PixelAt(cache, 60, 16), kProbeNormal);
    EXPECT_EQ(PixelAt(cache, 60, 2), kBorder0);
    // The key-coloured corners show exactly the gradient panel's pixels there.
    const TvkBitmap& parent = *panel->SkinData()->Cache();
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {119, 0}, {0, 31}, {119, 31}})
        EXPECT_EQ(PixelAt(cache, x, y), PixelAt(parent, control->Left() + x, control->Top() + y)) << x << "," << y;
    EXPECT_NE(PixelAt(parent, 20, 30), PixelAt(parent, 20, 60)); // the parent really is a gradient
    // On the plain form the corners take the form's colour.
    EXPECT_EQ(PixelAt(*onForm->SkinData()->Cache(), 0, 0), ColorToRGB(form->Color()));
    // And the screen shows the cache.
    TWindowDC dc(control->Handle());
    EXPECT_EQ(GetPixel(dc.Get(), 60, 16) & 0xFFFFFF, COLORREF(kProbeNormal));
}

TEST_F(SkinnedControlTest, TheImageIsRebuiltOnlyWhenTheBackgroundChanged) {
    const int before = control->ContentPainted;
    ASSERT_GE(before, 1);
    control->Invalidate();
    control->Update();
    EXPECT_EQ(control->ContentPainted, before); // copied, not rebuilt
    SendSkinCommand(control->Handle(), SkinCommand::MarkBackgroundChanged);
    control->Invalidate();
    control->Update();
    EXPECT_EQ(control->ContentPainted, before + 1);

    // The hot state after the mouse comes in.
    control->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(control->SkinData()->IsActive());
    control->Invalidate();
    control->SkinData()->BackgroundChanged = true;
    control->Update();
    EXPECT_EQ(control->LastState, 1);
    EXPECT_TRUE(SamePixels(*control->SkinData()->Cache(), Expected(control, 1)));
    EXPECT_EQ(PixelAt(*control->SkinData()->Cache(), 60, 16), kProbeHot);
    EXPECT_EQ(PixelAt(*control->SkinData()->Cache(), 60, 2), kBorder1);
}

TEST_F(SkinnedControlTest, NothingIsPaintedWhileUpdatingUntilFinishUpdate) {
    const int before = control->ContentPainted;
    SendSkinCommand(control->Handle(), SkinCommand::SetUpdating, 0, 1);
    SendSkinCommand(control->Handle(), SkinCommand::MarkBackgroundChanged);
    control->Invalidate();
    control->Update();
    EXPECT_EQ(control->ContentPainted, before);
    EXPECT_TRUE(control->SkinData()->Updating);
    SendSkinCommand(control->Handle(), SkinCommand::FinishUpdate);
    control->Update();
    EXPECT_FALSE(control->SkinData()->Updating);
    EXPECT_EQ(control->ContentPainted, before + 1);
}

TEST_F(SkinnedControlTest, MovesMatterOnlyOverBackgroundsThatVary) {
    // A see-through control over the gradient: a move changes what it shows.
    control->SkinData()->SetSkinSection("GLASS");
    EXPECT_EQ(SendSkinCommand(panel->Handle(), SkinCommand::QueryTransparent), 1);
    EXPECT_EQ(SendSkinCommand(control->Handle(), SkinCommand::QueryTransparent), 1);
    PaintNow();
    EXPECT_FALSE(control->SkinData()->BackgroundChanged);
    control->SetBounds(control->Left(), control->Top() + 40, control->Width(), control->Height());
    EXPECT_TRUE(control->SkinData()->BackgroundChanged);
    PaintNow();
    const TvkBitmap& parent = *panel->SkinData()->Cache();
    EXPECT_EQ(PixelAt(*control->SkinData()->Cache(), 5, 5), PixelAt(parent, control->Left() + 5, control->Top() + 5));

    // An opaque control over a plain form does not care where it is.
    PaintNow();
    EXPECT_FALSE(onForm->SkinData()->NeedsRepaintOnMove());
    onForm->SetBounds(onForm->Left() + 5, onForm->Top(), onForm->Width(), onForm->Height());
    EXPECT_FALSE(onForm->SkinData()->BackgroundChanged);

    // A gradient container that grows changes what its see-through children show.
    PaintNow();
    EXPECT_FALSE(control->SkinData()->BackgroundChanged);
    panel->SetHeight(panel->Height() + 50);
    EXPECT_TRUE(control->SkinData()->BackgroundChanged);

    // CheckBackground reaches the children of a container whose move mattered.
    control->SkinData()->BackgroundChanged = false;
    panel->SkinData()->SetSkinSection("GLASS");
    SendSkinCommand(panel->Handle(), SkinCommand::CheckBackground);
    EXPECT_TRUE(control->SkinData()->BackgroundChanged);
}

TEST_F(SkinnedControlTest, RemovingTheSkinGivesTheSystemsColoursBackAndANewSkinTakesThemAgain) {
    auto* edit = new TProbeControl(form.get(), 2); // an editor kind: colours come from the skin
    edit->SkinData()->SetSkinSection("EDIT");
    edit->SkinData()->ReapplySection();
    EXPECT_EQ(edit->Color(), TColor(0x00E0E0));
    EXPECT_EQ(edit->Font().Color(), TColor(0x000080));

    skins.manager->SetActive(false);
    EXPECT_FALSE(edit->SkinData()->IsSkinnedNow());
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_EQ(edit->Font().Color(), clWindowText);
    EXPECT_EQ(control->SkinData()->SectionIndex, -1);
    EXPECT_TRUE(control->SkinData()->Cache()->Empty());

    skins.manager->SetActive(true);
    EXPECT_TRUE(edit->SkinData()->IsSkinnedNow());
    EXPECT_EQ(edit->Color(), TColor(0x00E0E0));
    PaintNow();
    EXPECT_EQ(PixelAt(*control->SkinData()->Cache(), 60, 16), kProbeNormal);
}

TEST_F(SkinnedControlTest, TwoManagersOnTwoFormsKeepTheirOwnSkins) {
    auto other = skins.MakeManager("Other");
    TForm second(&Application());
    second.SetBounds(420, 0, 200, 100);
    auto* mine = new TProbeControl(&second);
    mine->SetBounds(5, 5, 120, 32);
    mine->SkinData()->SetSkinManager(other.get());
    second.Show();
    RedrawWindow(second.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(PixelAt(*mine->SkinData()->Cache(), 60, 16), TColor(0xC00000));
    EXPECT_EQ(PixelAt(*onForm->SkinData()->Cache(), 60, 16), kProbeNormal);

    // The default manager switching off leaves the other manager's control skinned.
    skins.manager->SetActive(false);
    EXPECT_TRUE(mine->SkinData()->IsSkinnedNow());
    EXPECT_FALSE(onForm->SkinData()->IsSkinnedNow());
    skins.manager->SetActive(true);
}

TEST_F(SkinnedControlTest, SkinDataEdgeCases) {
    TsCommonData& data = *control->SkinData();
    // A kind beyond the tables takes its class name as section.
    EXPECT_EQ(data.SkinSection(), "TPROBECONTROL");
    data.SetSkinSection("");
    EXPECT_EQ(data.SkinSection(), "UNKNOWN");
    EXPECT_FALSE(data.IsSkinnedNow());
    data.SetSkinSection("tprobecontrol");
    EXPECT_EQ(data.SkinSection(), "TPROBECONTROL");
    EXPECT_TRUE(data.IsSkinnedNow());
    // The default manager is never stored, yet always serves.
    data.SetSkinManager(skins.manager.get());
    EXPECT_EQ(data.StoredSkinManager(), nullptr);
    EXPECT_EQ(data.SkinManager(), skins.manager.get());
    // Answers every skinned object gives.
    EXPECT_EQ(SendSkinCommand(control->Handle(), SkinCommand::IsSkinned), 1);
    TvkSectionInfo info;
    EXPECT_EQ(SendToControl(control, SkinCommand::GetSectionInfo, LPARAM(&info)), 0);
    EXPECT_EQ(info.SectionIndex, data.SectionIndex);
    // The same record posted or sent from outside would be refused; sent
    // straight to the window by anyone but us, nothing is written.
    TvkSectionInfo forged;
    SendMessageW(control->Handle(), SM_VESPERCMD, SkinWParam(SkinCommand::GetSectionInfo), LPARAM(&forged));
    EXPECT_EQ(forged.SectionIndex, -1);
}

TEST_F(SkinnedControlTest, AFlatPanelLetsItsChildrenAskFurtherUp) {
    panel->SkinData()->SetSkinSection("FLATPANEL");
    // Not a plain container class: it paints its own image.
    EXPECT_EQ(panel->SkinData()->SkinStateFlags & ssSimpleBackground, 0);
    TvkBackgroundInfo info;
    EXPECT_TRUE(RequestControlBackground(info, panel, false));
    EXPECT_EQ(info.BgType, TvkBgKind::btFill);
    EXPECT_EQ(info.Color, kFlatPanel);
}

TEST_F(SkinnedControlTest, BackgroundColourMixesTransparentSectionsWithTheParent) {
    control->SkinData()->SetSkinSection("HALF");
    const TColor parent = ControlBackgroundColor(panel);
    EXPECT_EQ(BackgroundColor(*control->SkinData(), 0), MixColors(parent, kHalf, 0.4));
    // Fully transparent over a plain form: the form's colour.
    onForm->SkinData()->SetSkinSection("GLASS");
    EXPECT_EQ(BackgroundColor(*onForm->SkinData(), 0), ColorToRGB(form->Color()));
    // A parent window that knows nothing of skins answers with the dialog face.
    TvkBackgroundInfo info;
    EXPECT_FALSE(RequestWindowBackground(info, GetDesktopWindow(), false));
    EXPECT_EQ(info.BgType, TvkBgKind::btFill);
    EXPECT_EQ(info.Color, kGlobal);
}

TEST_F(SkinnedControlTest, GraphicChildrenArePaintedOverTheContainersImage) {
    auto* graphic = new TProbeGraphic(panel);
    graphic->SetBounds(150, 20, 40, 20);
    auto* empty = new TProbeGraphic(panel);
    empty->SetBounds(150, 60, 0, 20);
    PaintNow();
    TWindowDC dc(panel->Handle());
    EXPECT_EQ(GetPixel(dc.Get(), 170, 30) & 0xFFFFFF, COLORREF(kProbeNormal));
    // The graphic control's cache was built over the panel's pixels.
    EXPECT_TRUE(graphic->SkinData()->IsSkinnedNow());
    EXPECT_FALSE(empty->SkinData()->HasCache() && !empty->SkinData()->Cache()->Empty());
    EXPECT_EQ(AlignedChildrenExtent(panel, TAlign::alClient, true), 0);
}

TEST_F(SkinnedControlTest, CornersFollowAParentThatChanged) {
    TsCommonData& data = *control->SkinData();
    const TColor centre = PixelAt(*data.Cache(), 60, 16);
    panel->SkinData()->SetSkinSection("FLATPANEL");
    PaintNow(); // the panel's image is now flat; the control's corners still show the gradient
    data.BackgroundChanged = false;
    RefreshCorners(data, 0);
    EXPECT_EQ(PixelAt(*data.Cache(), 0, 0), kFlatPanel);
    EXPECT_EQ(PixelAt(*data.Cache(), 119, 31), kFlatPanel);
    EXPECT_EQ(PixelAt(*data.Cache(), 3, 3), kBorder0); // the border itself stays
    EXPECT_EQ(PixelAt(*data.Cache(), 60, 16), centre);
}

TEST_F(SkinnedControlTest, FastBorderLeavesTheClientAreaAndFillsTheFrameBand) {
    TsCommonData& data = *control->SkinData();
    FillPixels(*data.Cache(), Rect(0, 0, 120, 32), 0x010203);
    TRect client;
    PaintBorderFast(Rect(0, 0, 120, 32), 6, client, 0, data);
    EXPECT_EQ(client, Rect(4, 4, 116, 28));
    EXPECT_EQ(PixelAt(*data.Cache(), 2, 16), kBorder0);
    // Between the border's 4-pixel margin and the 6-pixel frame: the control's colour.
    EXPECT_EQ(PixelAt(*data.Cache(), 5, 16), kProbeNormal);
    EXPECT_EQ(PixelAt(*data.Cache(), 60, 16), TColor(0x010203)); // the client area is the caller's
    // The corners over the gradient panel take its pixels.
    EXPECT_EQ(PixelAt(*data.Cache(), 0, 0), PixelAt(*panel->SkinData()->Cache(), control->Left(), control->Top()));
}

TEST_F(SkinnedControlTest, ASectionPaintedOntoAContext) {
    TvkBitmap target = NewBitmap32(50, 40);
    FillPixels(target, Rect(0, 0, 50, 40), 0x000000);
    TvkMemoryDC dc(target);
    TCacheInfo parent;
    parent.FillColor = 0x111111;
    PaintSectionToDC(skins.manager.get(), -1, "TPROBECONTROL", parent, dc.Handle(), TPoint{}, Rect(10, 5, 40, 35), 1);
    GdiFlush();
    EXPECT_EQ(PixelAt(target, 25, 20), kProbeHot);
    EXPECT_EQ(PixelAt(target, 12, 20), kBorder1);
    EXPECT_EQ(PixelAt(target, 10, 5), TColor(0x111111)); // a key corner over the fill colour
    EXPECT_EQ(PixelAt(target, 5, 5), TColor(0));         // nothing outside the rectangle
}

TEST_F(SkinnedControlTest, GraphicChildrenPaintingGuardsItself) {
    auto* graphic = new TProbeGraphic(panel);
    graphic->SetBounds(150, 20, 40, 20);
    PaintNow();
    // A target whose visible part is empty paints nothing and marks the container partly hidden.
    panel->SkinData()->PartlyHidden = false;
    TvkBitmap target = NewBitmap32(300, 200);
    FillPixels(target, Rect(0, 0, 300, 200), 0x000000);
    {
        TvkMemoryDC dc(target);
        HRGN none = CreateRectRgn(0, 0, 0, 0);
        SelectClipRgn(dc.Handle(), none);
        DeleteObject(none);
        PaintGraphicChildren(dc.Handle(), panel, false, true);
    }
    EXPECT_TRUE(panel->SkinData()->PartlyHidden);
    EXPECT_EQ(PixelAt(target, 170, 30), TColor(0));
    // With the whole target visible the child shows at its place.
    {
        TvkMemoryDC dc(target);
        PaintGraphicChildren(dc.Handle(), panel, false, true);
        GdiFlush();
    }
    EXPECT_EQ(PixelAt(target, 170, 30), kProbeNormal);
}

TEST_F(SkinnedControlTest, AHiddenControlIsPicturedAsItsParentsBackground) {
    control->Hide();
    TvkBitmap picture = NewBitmap32(control->Width(), control->Height());
    RenderControlImage(picture, control);
    const TvkBitmap& parent = *panel->SkinData()->Cache();
    EXPECT_EQ(PixelAt(picture, 60, 16), PixelAt(parent, control->Left() + 60, control->Top() + 16));
}

TEST_F(SkinnedControlTest, ABoundLabelSitsByItsHostInEachLayout) {
    control->SetName("Amount");
    TsBoundLabel bound(*control->SkinData());
    control->SkinData()->BoundLabel = &bound;
    bound.SetActive(true);
    TCustomLabel* label = bound.Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "Amount"); // no caption: the host's name
    EXPECT_EQ(label->Parent(), control->Parent());
    bound.SetCaption("Сумма");
    bound.SetIndent(3);
    const int w = label->Width(), h = label->Height();
    ASSERT_GT(w, 0);
    struct Case {
        TsCaptionLayout layout;
        int left, top;
    };
    const TRect host = control->BoundsRect();
    for (Case c : {Case{TsCaptionLayout::sclLeft, host.Left - w - 3 - 4, host.Top + (32 - h) / 2 - 1},
                   Case{TsCaptionLayout::sclTopLeft, host.Left, host.Top - h - 3},
                   Case{TsCaptionLayout::sclTopCenter, host.Left + (120 - w) / 2, host.Top - h - 3},
                   Case{TsCaptionLayout::sclTopRight, host.Left + 120 - w, host.Top - h - 3}}) {
        bound.SetLayout(c.layout);
        EXPECT_EQ(label->Left(), c.left) << int(c.layout);
        EXPECT_EQ(label->Top(), c.top) << int(c.layout);
    }
    // It follows the host.
    control->SetLeft(control->Left() + 10);
    EXPECT_EQ(label->Left(), host.Left + 10 + 120 - w);
    control->Hide();
    EXPECT_FALSE(label->Visible());
    control->SkinData()->BoundLabel = nullptr;
}

TEST_F(SkinnedControlTest, HandlesStayFlatOverManySkinSwitches) {
    auto* graphic = new TProbeGraphic(panel);
    graphic->SetBounds(150, 20, 40, 20);
    auto cycle = [&](int i) {
        skins.manager->SetSkinName(i % 2 ? "Other" : "Flat");
        PaintNow();
        Application().ProcessMessages();
    };
    for (int i = 0; i < 4; ++i) // caches and classes settle first
        cycle(i);
    const int gdiBefore = LiveGdiObjects();
    const DWORD platformGdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 100; ++i)
        cycle(i);
    EXPECT_EQ(PixelAt(*control->SkinData()->Cache(), 60, 16), TColor(0xC00000)); // the last one was Other
    EXPECT_EQ(LiveGdiObjects(), gdiBefore);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), platformGdiBefore + 5);
}

TEST(ControlUtilities, SmallQuestions) {
    EXPECT_EQ(TopLevelAncestor(nullptr), nullptr);
    EXPECT_FALSE(IsControlReady(nullptr));
    TForm form(&Application());
    auto* top = new TProbeControl(&form);
    top->SetAlign(TAlign::alTop);
    top->SetHeight(30);
    auto* left = new TProbeControl(&form);
    left->SetAlign(TAlign::alLeft);
    left->SetWidth(25);
    EXPECT_EQ(AlignedChildrenExtent(&form, TAlign::alTop, false), 30);
    EXPECT_EQ(AlignedChildrenExtent(&form, TAlign::alLeft, false), 25);
    EXPECT_EQ(AlignedChildrenExtent(&form, TAlign::alNone, false), 0);
    form.HandleNeeded();
    EXPECT_EQ(TopLevelAncestor(top->Handle()), form.Handle());
    EXPECT_TRUE(IsControlReady(top));
    PlaceAfterSibling(top, left);
    EXPECT_EQ(form.Controls(1), top);
    EXPECT_EQ(OwnerForm(top), &form);
}

} // namespace
