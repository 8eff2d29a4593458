// Frames and MDI forms on skinned forms: a frame's adapter paints its
// section (or lets its parent show through), the MDI client shows the MDI
// area, the window menu lists the children in skinned items, and a
// maximized child's buttons in the painter's menu bar still act.
#include "windows/menus/sFrameAdapter.h"
#include "windows/menus/sMDIForm.h"
#include "windows/menus/sSkinMenus.h"
#include "windows/wrappers/vkMDIWnd.h"

#include "MenuSkins.h"
#include "framework/vkParentBackground.h"
#include "vcl/vclForm.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {

struct TFrameOnForm {
    TMenuSkins skins;
    std::unique_ptr<TSkinnedForm> form = std::make_unique<TSkinnedForm>(TFormBorderStyle::bsSizeable);
    TFrame* frame = nullptr;
    TsFrameAdapter* adapter = nullptr;
    // The section is set before the frame gets its parent and is shown, and the pump lets the
    // first paint finish before any pixel is read.
    explicit TFrameOnForm(const std::string& section) {
        frame = new TFrame(form->form.get());
        adapter = new TsFrameAdapter(frame);
        adapter->SkinData()->SetSkinSection(section);
        frame->SetParent(form->form.get());
        frame->SetBounds(20, 20, 120, 80);
        frame->Show();
        Pump(60);
    }
    TColor FramePixel() const {
        // The point 60,40 is the middle of the 120 by 80 frame, in the frame's client coordinates.
        POINT p{60, 40};
        ClientToScreen(frame->Handle(), &p);
        return ScreenColor(p.x, p.y);
    }
    // What the form answers its children as its background behind the probe point.
    TColor FormBackgroundPixel() const {
        // The parent's cache bitmap is indexed from its own origin, so the frame's offset 20,20
        // and the probe 60,40 are added. With X and Y both 0 this reads pixel 80,60. Without a
        // ready bitmap the parent's fill colour stands for the whole background.
        const TCacheInfo ci = ParentCacheInfo(*adapter->SkinData());
        if (ci.Bmp && ci.Ready)
            return PixelOf(*ci.Bmp, ci.X + 20 + 60, ci.Y + 20 + 40);
        return ci.FillColor;
    }
};

TEST(SkinnedFrames, AFrameTakesItsSectionOrShowsItsParentThroughIt) {
    struct Case {
        const char* what;
        std::string section;
        bool ownColour;
    } cases[] = {
        {"no section set: GROUPBOX", "", true},
        {"a see-through section", "CLEARFRAME", false},
    };
    for (const Case& c : cases) {
        TFrameOnForm f(c.section);
        // An empty section falls back to GROUPBOX, the section the adapter shows when none is set.
        EXPECT_EQ(f.adapter->SkinData()->SkinSection(), c.section.empty() ? "GROUPBOX" : c.section) << c.what;
        EXPECT_EQ(f.adapter->SkinData()->ControlKind, kFrameAdapterKind);
        const TColor expected = c.ownColour ? kMenu.Frame : f.FormBackgroundPixel();
        EXPECT_EQ(f.FramePixel(), expected) << c.what;
        EXPECT_NE(f.FramePixel(), kMenu.Clear) << c.what;
    }
}

TEST(SkinnedFrames, RemovingTheSkinRepaintsTheFrameInItsOwnColour) {
    TFrameOnForm f("");
    ASSERT_EQ(f.FramePixel(), kMenu.Frame);
    f.skins.manager->SetActive(false);
    Pump(60);
    // With the skin inactive, the frame is painted in its own Color, converted to RGB for
    // comparison with the screen.
    EXPECT_EQ(f.FramePixel(), ColorToRGB(f.frame->Color()));
    f.skins.manager->SetActive(true);
    Pump(60);
    EXPECT_EQ(f.FramePixel(), kMenu.Frame);
}

TEST(SkinnedFrames, AnAdapterOnAnythingButAFrameIsRefused) {
    TForm form(&Application());
    try {
        // The constructor throws when its owner is not a frame. A form and a null owner are both
        // refused with EInvalidOperation.
        TsFrameAdapter adapter(&form);
        FAIL() << "accepted a form";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "TsFrameAdapter adapter must be placed on the handled frame");
    }
    EXPECT_THROW(TsFrameAdapter(nullptr), EInvalidOperation);
}

struct TSkinnedMDI {
    TMenuSkins skins;
    std::unique_ptr<TForm> frame = std::make_unique<TForm>(&Application());
    TsSkinProvider* provider = nullptr;
    TMenuItem* window = nullptr;
    std::vector<TForm*> children;
    TSkinnedMDI() {
        frame->SetPosition(TPosition::poDesigned);
        frame->SetFormStyle(TFormStyle::fsMDIForm);
        auto* bar = new TMainMenu(frame.get());
        bar->Items().Add(MenuItem(frame.get(), "&File"));
        window = MenuItem(frame.get(), "&Window");
        window->Add(MenuItem(frame.get(), "&Cascade"));
        window->Add(MenuItem(frame.get(), "&Tile"));
        bar->Items().Add(window);
        frame->SetMenu(bar);
        // Naming the Window item as the window menu is what makes the MDI form add one item per
        // child under it.
        frame->SetWindowMenu(window);
        frame->SetBounds(100, 100, 520, 400);
        frame->SetText("Frame");
        provider = new TsSkinProvider(frame.get());
        frame->Show();
        // The frame is brought to the foreground so the active child's title shows the active
        // colour checked later.
        SetForegroundWindow(frame->Handle());
        Pump(80);
    }
    TForm* OpenChild(const std::string& caption) {
        // Children are owned by the frame. The vector keeps only pointers for the tests' lookups.
        auto* child = new TForm(frame.get());
        child->SetFormStyle(TFormStyle::fsMDIChild);
        child->SetText(caption);
        child->SetBounds(0, 0, 200, 140);
        new TsSkinProvider(child);
        child->Show();
        Pump(60);
        children.push_back(child);
        return child;
    }
    // A point of the client area on the screen.
    TColor ClientPixel(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(frame->ClientHandle(), &p);
        return ScreenColor(p.x, p.y);
    }
    // The middle of a child's title on the screen.
    TColor TitlePixel(TForm* child) const {
        const RECT r = WindowRectOf(child->Handle());
        // This samples 8 pixels below the window's top edge at half its width, which falls inside
        // the child's title bar.
        return ScreenColor((r.left + r.right) / 2, r.top + 8);
    }
};

TEST(SkinnedMDI, TheClientShowsTheMDIAreaAndCascadeAndTileKeepTheChildrensFrames) {
    TSkinnedMDI mdi;
    ASSERT_TRUE(mdi.provider->MDIForm());
    // The provider's MDI form wraps the client window itself, as the handle comparison on the next
    // line checks.
    ASSERT_TRUE(mdi.provider->MDIForm()->Wrapper()) << "the client is wrapped";
    EXPECT_EQ(mdi.provider->MDIForm()->Wrapper()->Handle(), mdi.frame->ClientHandle());
    RECT client{};
    GetClientRect(mdi.frame->ClientHandle(), &client);
    // With no children open, the middle of the client must be the MDIAREA section's colour.
    EXPECT_EQ(mdi.ClientPixel(client.right / 2, client.bottom / 2), kMenu.MDIArea);
    TForm* a = mdi.OpenChild("One");
    TForm* b = mdi.OpenChild("Two");
    for (const char* arrange : {"cascade", "tile"}) {
        SCOPED_TRACE(arrange);
        if (std::string(arrange) == "cascade")
            mdi.frame->Cascade();
        else
            mdi.frame->Tile();
        Pump(80);
        const RECT ra = WindowRectOf(a->Handle()), rb = WindowRectOf(b->Handle());
        EXPECT_FALSE(EqualRect(&ra, &rb)) << "the children moved apart";
        // The active child's title in the active colour, the other's in the inactive one.
        TForm* active = static_cast<TForm*>(mdi.frame->ActiveMDIChild());
        // Whichever child is not active gets its title in the inactive colour. Its title is
        // checked only after Tile.
        TForm* other = active == a ? b : a;
        EXPECT_EQ(mdi.TitlePixel(active), kFlatColors.TitleActive);
        if (std::string(arrange) == "tile") {
            EXPECT_EQ(mdi.TitlePixel(other), kFlatColors.TitleInactive);
        }
    }
    // What the children leave free is the MDI area again.
    mdi.frame->Cascade();
    Pump(80);
    // After Cascade, the 200 by 140 children sit near the top left, so the corner 4 pixels inside
    // the client's bottom right is left free.
    EXPECT_EQ(mdi.ClientPixel(client.right - 4, client.bottom - 4), kMenu.MDIArea);
}

TEST(SkinnedMDI, TheWindowMenuListsTheChildrenInSkinnedItemsThatBringThemToFront) {
    TSkinnedMDI mdi;
    TForm* a = mdi.OpenChild("One");
    TForm* b = mdi.OpenChild("Two");
    ASSERT_EQ(mdi.frame->ActiveMDIChild(), b);
    const HMENU popup = mdi.window->Handle();
    // The message is sent synchronously with lParam 1, so the MDI form fills the Window menu
    // without the menu being opened on screen.
    SendMessageW(mdi.frame->Handle(), WM_INITMENUPOPUP, WPARAM(popup), 1);
    const auto& items = mdi.provider->MDIForm()->ChildItems();
    ASSERT_EQ(items.size(), 2u);
    // Cascade, Tile, a separator, then one item per child and nothing the platform added.
    ASSERT_EQ(GetMenuItemCount(popup), 5);
    EXPECT_TRUE(GetMenuState(popup, 2, MF_BYPOSITION) & MF_SEPARATOR);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TMenuItem* item = items[std::size_t(i)].get();
        // The tag carries the child's index combined with kMDIChildItemTag, giving 0 and 1 here.
        EXPECT_EQ(item->Tag(), i | kMDIChildItemTag);
        EXPECT_EQ(item->Caption(), i == 0 ? "One" : "Two");
        // The child opened last, b, is active, so only the second item is checked.
        EXPECT_EQ(item->Checked(), i == 1) << "the active child is checked";
        EXPECT_EQ(GetMenuItemID(popup, 3 + i), item->Command());
        EXPECT_TRUE(GetMenuState(popup, UINT(3 + i), MF_BYPOSITION) & MF_OWNERDRAW) << "skinned";
        EXPECT_TRUE(bool(item->OnAdvancedDrawItem));
    }
    // Opening again lists them again, once.
    SendMessageW(mdi.frame->Handle(), WM_INITMENUPOPUP, WPARAM(popup), 1);
    // A second WM_INITMENUPOPUP replaces the child items rather than appending them, so the count
    // stays at 5.
    EXPECT_EQ(GetMenuItemCount(popup), 5);
    // Choosing the first brings it to front.
    SendMessageW(mdi.frame->Handle(), WM_COMMAND, WPARAM(mdi.provider->MDIForm()->ChildItems()[0]->Command()), 0);
    Pump();
    EXPECT_EQ(mdi.frame->ActiveMDIChild(), a);
}

TEST(SkinnedMDI, AMaximizedChildsButtonsInThePaintersMenuBarHitTestRestoreAndClose) {
    TSkinnedMDI mdi;
    TForm* child = mdi.OpenChild("One");
    // Maximizing through the client window puts the child's buttons into the painter's menu bar.
    SendMessageW(mdi.frame->ClientHandle(), WM_MDIMAXIMIZE, WPARAM(child->Handle()), 0);
    Pump(80);
    ASSERT_TRUE(mdi.frame->Menu()->OwnerDraw());
    ASSERT_EQ(mdi.provider->MaximizedMDIChild(), child);
    const auto centre = [&](int which) {
        // Button rectangles are relative to the frame window. Adding the window's screen origin
        // gives the screen point that WM_NCHITTEST and the non-client button messages expect in
        // lParam.
        const TRect r = mdi.provider->MDIChildButton(which).Rect;
        const RECT w = WindowRectOf(mdi.frame->Handle());
        return MAKELPARAM(w.left + (r.Left + r.Right) / 2, w.top + (r.Top + r.Bottom) / 2);
    };
    const struct {
        int which, code;
    } buttons[] = {{mbClose, htMDIClose}, {mbRestore, htMDIRestore}, {mbMin, htMDIMinimize}};
    for (const auto& b : buttons)
        EXPECT_EQ(SendMessageW(mdi.frame->Handle(), WM_NCHITTEST, 0, centre(b.which)), b.code);
    const auto click = [&](int which, int code) {
        const LPARAM at = centre(which);
        // Both down and up are sent at the same point, since a press alone does not complete the
        // click.
        SendMessageW(mdi.frame->Handle(), WM_NCLBUTTONDOWN, WPARAM(code), at);
        SendMessageW(mdi.frame->Handle(), WM_NCLBUTTONUP, WPARAM(code), at);
        Pump(60);
    };
    click(mbRestore, htMDIRestore);
    EXPECT_FALSE(IsZoomed(child->Handle()));
    // Once the child is restored, the close button's state reads -1.
    EXPECT_EQ(mdi.provider->MDIChildButton(mbClose).State, -1);
    SendMessageW(mdi.frame->ClientHandle(), WM_MDIMAXIMIZE, WPARAM(child->Handle()), 0);
    Pump(60);
    bool closed = false;
    // caNone keeps the child open, so the test only records that the close button started a close.
    child->OnClose = [&closed](TObject*, TCloseAction& action) {
        closed = true;
        action = TCloseAction::caNone;
    };
    click(mbClose, htMDIClose);
    EXPECT_TRUE(closed);
}

} // namespace
