// The standard-controls gallery: every control gets its window and shows,
// and the whole form paints. The docs screenshot comes from the gallery
// program itself: ./vk gallery --out docs/standard-controls.png
#include "DemoForm.h"

#include "apps/gallery/vkGalleryForm.h"
#include "apps/gallery/vkGalleryPages.h"
#include "vcl/vclBitmap.h"
#include "vcl/vclPageControl.h"
#include "vcl/vclStatusBar.h"
#include "vcl/vclText.h"
#include "vcl/vclValueListEditor.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace vk;
using vktest::Pump;

// Walks the children depth first, appending each windowed control before its own windowed
// descendants; controls that are not windowed are neither listed nor descended into.
void CollectWindowed(TWinControl& parent, std::vector<TWinControl*>& out) {
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(parent.Controls(i))) {
            out.push_back(w);
            CollectWindowed(*w, out);
        }
}

TEST(Gallery, EveryControlHasAWindowAndTheFormPaints) {
    TGalleryForm form(nullptr);
    form.Show();
    // Pumping lets the handles be created and the show messages settle before any window is
    // checked.
    Pump();
    std::vector<TWinControl*> windowed;
    CollectWindowed(form, windowed);
    std::set<std::string> classes;
    for (TWinControl* c : windowed) {
        classes.insert(c->ClassName());
        EXPECT_TRUE(c->HandleAllocated()) << c->ClassName();
        // Controls inside containers of a page show only when the page does.
        bool onActivePage = true;
        // Only a tab sheet that sits directly on form.Pages and is not its active page hides what
        // it holds; sheets on any other page control do not count here.
        for (TWinControl* p = c->Parent(); p; p = p->Parent())
            if (dynamic_cast<TTabSheet*>(p) && p->Parent() == form.Pages && p != form.Pages->ActivePage())
                onActivePage = false;
        // Tab sheets are left out themselves, because an inactive sheet keeps Visible() but has
        // its window hidden by the page control.
        if (c->Visible() && onActivePage && !dynamic_cast<TTabSheet*>(c)) {
            EXPECT_TRUE(IsWindowVisible(c->Handle())) << c->ClassName();
        }
    }
    // This counts distinct class names, not controls, so the form must hold at least 24 different
    // windowed kinds.
    EXPECT_GE(classes.size(), 24u);
    // The status bar's bottom edge must meet the bottom of the client area exactly.
    EXPECT_EQ(form.Status->Top() + form.Status->Height(), form.ClientHeight());

    TBitmap shot(form.ClientWidth(), form.ClientHeight());
    form.PaintTo(shot.Canvas().Handle(), 0, 0);
    // GDI may batch the drawing, so it is flushed before the bitmap's bits are read.
    GdiFlush();
    std::set<std::uint32_t> colours;
    // Every third pixel in each direction is sampled, and the top byte is masked off so only the
    // red, green and blue values are compared.
    for (int y = 0; y < shot.Height(); y += 3)
        for (int x = 0; x < shot.Width(); x += 3)
            colours.insert(shot.Image().Row32(y)[x] & 0xFFFFFFu);
    EXPECT_GE(colours.size(), 8u) << "faces, frames, text, selections and the shapes";
}

TEST(Gallery, TheValueListEditsItsValuesInPlace) {
    TGalleryForm form(nullptr);
    form.Show();
    Pump();
    std::vector<TWinControl*> windowed;
    CollectWindowed(form, windowed);
    TValueListEditor* values = nullptr;
    for (TWinControl* c : windowed)
        if (auto* v = dynamic_cast<TValueListEditor*>(c))
            values = v;
    ASSERT_NE(values, nullptr);
    // Every tab sheet among the ancestors is activated, innermost first, so the editor is on
    // screen before it takes the focus.
    for (TWinControl* p = values->Parent(); p; p = p->Parent())
        if (auto* sheet = dynamic_cast<TTabSheet*>(p))
            form.Pages->SetActivePage(sheet);
    Pump();
    values->SetFocus();
    // Column 1 is the value column, and row 2 must hold the "Hue" key for the typed value to land
    // under that name.
    values->SetCol(1);
    values->SetRow(2);
    ASSERT_EQ(values->Keys(2), "Hue");
    // Typed into whatever has the focus, as the keyboard does: the grid, then its editor.
    for (char c : std::string("240"))
        SendMessageW(GetFocus(), WM_CHAR, WPARAM(c), 1);
    // Enter commits the editor's text and closes it, which is why the value reads "240" and
    // EditorMode() is false.
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(values->Values("Hue"), "240");
    EXPECT_FALSE(values->EditorMode());
}

// Returns the texts of the top-level items on a window's menu bar, skipping bitmap items and items
// with no text; a window with no menu gives an empty list.
std::vector<std::string> MenuBarCaptions(HWND window) {
    std::vector<std::string> out;
    HMENU bar = GetMenu(window);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        wchar_t text[64] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_FTYPE;
        info.dwTypeData = text;
        // 63 characters leave room for the terminator in the 64-character buffer, so a longer
        // caption is cut short.
        info.cch = 63;
        GetMenuItemInfoW(bar, UINT(i), TRUE, &info);
        if (!(info.fType & MFT_BITMAP) && text[0])
            out.push_back(Narrow(text));
    }
    return out;
}

TEST(Gallery, TheMDIWindowHoldsThreeChildrenAndTheActiveOnesMenu) {
    TGalleryForm form(nullptr);
    form.Show();
    Pump();
    // The pump lets the frame's children be created and activated before they are counted.
    TForm* frame = OpenMDIWindow(form);
    Pump();
    ASSERT_NE(frame->ClientHandle(), nullptr);
    EXPECT_EQ(frame->MDIChildCount(), 3);
    ASSERT_NE(frame->ActiveMDIChild(), nullptr);
    // The child opened last, "Document 3", is the active one, and its menu merges with the
    // frame's, adding "&Edit" between "&File" and "&Window".
    EXPECT_EQ(frame->ActiveMDIChild()->Caption(), "Document 3");
    EXPECT_EQ(MenuBarCaptions(frame->Handle()), (std::vector<std::string>{"&File", "&Edit", "&Window"}));
    // Another child active: its frame's own menu only.
    SendMessageW(frame->ClientHandle(), WM_MDIACTIVATE, WPARAM(frame->MDIChildren(1)->Handle()), 0);
    Pump();
    EXPECT_EQ(MenuBarCaptions(frame->Handle()), (std::vector<std::string>{"&File", "&Window"}));
    // Tile and Cascade are only run with the three children open; nothing about the resulting
    // layout is checked.
    frame->Tile();
    frame->Cascade();
    // The test deletes the frame itself and pumps so its destruction is processed while the
    // gallery form still exists.
    delete frame;
    Pump();
}

} // namespace
