// Skinned edits: the frame strip painted from the skin for the focus and
// hover states, the skin's colours, the whole control painted from the
// cached image while disabled (password characters one per character), the
// bound label, and the system's look back without a skin.
#include "controls/edits/sComboEdit.h"
#include "controls/edits/sCurrEdit.h"
#include "controls/edits/sDateEdit.h"
#include "controls/edits/sEdit.h"
#include "controls/edits/sMaskEdit.h"
#include "controls/edits/sMemo.h"
#include "controls/edits/sSpinEdit.h"

#include "EditSkins.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclButton.h"
#include "vcl/vclText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace vk;
using namespace vk::test;

namespace {

// Fixture built on the shared edit form test with a 480 by 300 form; the form, the skins and the
// elsewhere control used below come from that base.
class EditTest : public TEditFormTest {
protected:
    EditTest() : TEditFormTest(480, 300) {}

    // Makes a control of type T owned by and placed on the form, so anything a test does not
    // delete is freed with the form; tests that make several delete each one so they don't overlap
    // at 20,20.
    template <class T>
    T* Make(int x, int y, int w, int h) {
        auto* edit = new T(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(x, y, w, h);
        return edit;
    }
    // RDW_FRAME repaints the non-client frame as well as the client area, RDW_UPDATENOW paints at
    // once rather than on a later WM_PAINT, and RDW_ALLCHILDREN reaches child windows such as a
    // spin edit's buttons; ProcessMessages then drains whatever the painting posted.
    static void Paint(TWinControl& control) {
        RedrawWindow(control.Handle(), nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Application().ProcessMessages();
    }
    // Reads column 0 at half the height through the window DC, which includes the non-client area,
    // so it sees the left frame strip as it reached the screen.
    static TColor ScreenFrame(TWinControl& control) {
        HDC dc = GetWindowDC(control.Handle());
        // The mask drops the top byte of the COLORREF; a failed read (CLR_INVALID) masks to white.
        const TColor c = TColor(GetPixel(dc, 0, control.Height() / 2) & 0xFFFFFF);
        ReleaseDC(control.Handle(), dc);
        return c;
    }
    static TColor CacheAt(const TsCommonData& data, int x, int y) {
        // Batched GDI drawing into the cache may not have reached its bits yet; the flush makes
        // the pixel read see it.
        GdiFlush();
        return PixelAt(*data.Cache(), x, y);
    }
};

// One of each edit that paints the edit's frame.
struct TEditKind {
    const char* Name;
    // Returns the control together with its skin data so one table entry serves both the window
    // checks and the cache checks.
    std::function<std::pair<TWinControl*, TsCommonData*>(TForm&)> Make;
};

// Every kind is placed at 20,20 and sized 160 by 24, so cache column 0, row 10 lies on the left
// frame strip for all of them.
template <class T>
TEditKind Kind(const char* name) {
    return TEditKind{name, [](TForm& form) {
                         auto* edit = new T(&form);
                         edit->SetParent(&form);
                         edit->SetBounds(20, 20, 160, 24);
                         return std::pair<TWinControl*, TsCommonData*>(edit, edit->SkinData());
                     }};
}

TEST_F(EditTest, MemosScrollWithTheSkinsBarsInsideTheirOwnFrame) {
    struct Case {
        const char* Name;
        std::function<TMemo*(TForm&)> Make;
    };
    // Sixty lines in a 120-pixel memo give the vertical bar a range to scroll, so its arrows and
    // track are painted.
    const auto make = [](auto* edit) -> TMemo* {
        edit->SetBounds(20, 20, 200, 120);
        edit->SetScrollBars(TScrollStyle::ssVertical);
        for (int i = 0; i < 60; ++i)
            edit->Lines().Add("line " + std::to_string(i));
        return edit;
    };
    const Case cases[] = {
        {"TsMemo", [&](TForm& f) { auto* m = new TsMemo(&f); m->SetParent(&f); return make(m); }},
        {"TsRichEdit", [&](TForm& f) { auto* m = new TsRichEdit(&f); m->SetParent(&f); return make(m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemo* memo = c.Make(*form);
        memo->Perform(WM_VSCROLL, SB_TOP, 0); // a rich edit shows its last line after the adding
        Application().ProcessMessages();
        // The skin's scroll bars live in a wrapper window found by the memo's handle; without one
        // there are no bar rectangles to test.
        auto* bars = dynamic_cast<TvkScrollWnd*>(TvkMainWnd::Find(memo->Handle()));
        ASSERT_NE(bars, nullptr);
        const TRect bar = bars->BarRect(SB_VERT);
        ASSERT_FALSE(bar.IsEmpty());
        // Repaints the frame before each read so a skin switch just made is on the screen when the
        // pixel is taken.
        const auto pixel = [&](int x, int y) {
            RedrawWindow(memo->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            HDC dc = GetWindowDC(memo->Handle());
            const TColor colour = TColor(GetPixel(dc, x, y) & 0xFFFFFF);
            ReleaseDC(memo->Handle(), dc);
            return colour;
        };
        const int middle = (bar.Left + bar.Right) / 2;
        // Three pixels below the bar's top lands in the upper arrow.
        EXPECT_EQ(pixel(middle, bar.Top + 3), kScrollArrow) << "the upper arrow";
        // Subtracting the bar's width and three more steps above a lower arrow as tall as the bar
        // is wide, into the track.
        EXPECT_EQ(pixel(middle, bar.Bottom - bar.Width() - 3), kScrollTrack) << "the track";
        const TColor frame = pixel(0, memo->Height() / 2);
        // Either frame colour is accepted because the memo may be focused or hovered at this
        // point.
        EXPECT_TRUE(frame == kEditFrame0 || frame == kEditFrame1) << "the memo's own frame, not " << std::hex << frame;
        EXPECT_EQ(memo->Perform(SM_VESPERCMD, SkinWParam(SkinCommand::IsSkinned)), 1) << "the memo answers itself";

        // A press on the lower arrow scrolls by a line.
        TScrollInputFake input;
        // The fake supplies the cursor position the scroll handling reads, so the press does not
        // depend on the real mouse.
        SetScrollInput(&input);
        RECT window{};
        GetWindowRect(memo->Handle(), &window);
        // The bar rectangle is window-relative; adding the window's screen origin turns it into
        // screen coordinates, three pixels above the bar's bottom, inside the lower arrow.
        input.cursor = POINT{window.left + middle, window.top + bar.Bottom - 3};
        const LRESULT first = memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0);
        memo->Perform(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(input.cursor.x, input.cursor.y));
        memo->Perform(WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), first + 1);
        // Unhooked again so later cases and tests read the real cursor.
        SetScrollInput(nullptr);

        // The platform's bar without a skin, the skin's again with it.
        skins.manager->SetActive(false);
        Application().ProcessMessages();
        EXPECT_NE(pixel(middle, bar.Top + 3), kScrollArrow);
        skins.manager->SetActive(true);
        Application().ProcessMessages();
        EXPECT_EQ(pixel(middle, bar.Top + 3), kScrollArrow);
        delete memo;
    }
}

TEST_F(EditTest, TheFrameFollowsFocusAndHoverInEveryKind) {
    const TEditKind kinds[] = {Kind<TsEdit>("TsEdit"),           Kind<TsMaskEdit>("TsMaskEdit"),
                               Kind<TsMemo>("TsMemo"),           Kind<TsRichEdit>("TsRichEdit"),
                               Kind<TsComboEdit>("TsComboEdit"), Kind<TsDateEdit>("TsDateEdit"),
                               Kind<TsSpinEdit>("TsSpinEdit"),   Kind<TsCurrencyEdit>("TsCurrencyEdit")};
    for (const TEditKind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        auto [edit, data] = kind.Make(*form);
        Paint(*edit);
        // An unskinned control would make every colour check below meaningless, so the whole test
        // stops here.
        ASSERT_TRUE(data->IsSkinnedNow());
        EXPECT_EQ(edit->Color(), kEditBack) << "the section's colour behind the text";
        EXPECT_EQ(edit->Font().Color(), kEditText);
        // Column 0, row 10 of the cached image is the frame strip: kEditFrame0 for the plain
        // state, kEditFrame1 for focus or hover.
        EXPECT_EQ(CacheAt(*data, 0, 10), kEditFrame0);
        EXPECT_EQ(ScreenFrame(*edit), kEditFrame0) << "the strip reaches the screen";

        edit->SetFocus();
        Paint(*edit);
        EXPECT_EQ(CacheAt(*data, 0, 10), kEditFrame1) << "focused";
        EXPECT_EQ(ScreenFrame(*edit), kEditFrame1);
        elsewhere->SetFocus();
        Paint(*edit);
        EXPECT_EQ(CacheAt(*data, 0, 10), kEditFrame0) << "focus gone";

        // CM_MOUSEENTER and CM_MOUSELEAVE set the hover state directly, without moving the cursor.
        edit->Perform(CM_MOUSEENTER);
        Paint(*edit);
        EXPECT_EQ(CacheAt(*data, 0, 10), kEditFrame1) << "under the mouse";
        edit->Perform(CM_MOUSELEAVE);
        Paint(*edit);
        EXPECT_EQ(CacheAt(*data, 0, 10), kEditFrame0) << "mouse gone";
        EXPECT_EQ(ScreenFrame(*edit), kEditFrame0);
        delete edit;
    }
}

TEST_F(EditTest, ASkinSwitchRepaintsTheColoursAndNoSkinBringsTheSystemsBack) {
    auto* edit = Make<TsEdit>(20, 20, 160, 24);
    Paint(*edit);
    skins.manager->SetSkinName("Other");
    Application().ProcessMessages();
    // The "Other" skin's edit section colour.
    EXPECT_EQ(edit->Color(), TColor(0xD0D0FF));
    // Destroying the manager takes the skin away from the edit, which goes back to the system
    // window colours.
    skins.manager.reset();
    Application().ProcessMessages();
    EXPECT_FALSE(edit->SkinData()->IsSkinnedNow());
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_EQ(edit->Font().Color(), clWindowText);
    Paint(*edit); // the system's own frame: nothing of ours is touched
    EXPECT_NE(ScreenFrame(*edit), kEditFrame0);
}

// The columns of the cached image's text area that hold other than the background.
std::pair<int, int> InkColumns(const TvkBitmap& cache, TColor background) {
    int first = -1, last = -1;
    for (int y = 3; y < cache.Height() - 2; ++y)
        for (int x = 3; x < cache.Width() - 2; ++x)
            if (PixelAt(cache, x, y) != background) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// Each channel within 0x30 of the other colour's.
bool Near(TColor a, TColor b) {
    for (int shift : {0, 8, 16})
        if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 0x30)
            return false;
    return true;
}

// Measures with the font selected into a screen DC; the UTF-8 text is widened so the count passed
// is in UTF-16 units, and the old object is restored before the DC is released.
int TextWidthOf(TFont& font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font.Handle());
    SIZE size{};
    const std::wstring wide = Widen(text);
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

TEST_F(EditTest, ADisabledPasswordEditShowsOnePasswordCharacterPerCharacter) {
    struct TCase {
        const char* Text;
        int Characters; // the stars it shows
    };
    // Two Cyrillic letters are four bytes: still two stars.
    const TCase cases[] = {{"x", 1}, {"\xD0\xB0\xD0\xB1", 2}, {"abcd", 4}};
    // Carried across cases, so the one-character case must run first: the later cases compare
    // against its width.
    int firstWidth = 0, advance = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        auto* edit = Make<TsEdit>(20, 20, 160, 24);
        edit->SetPasswordChar(L'*');
        edit->SetTextValue(c.Text);
        edit->SetDisabledKind(0); // no blending: the skin's text colour itself
        edit->SetEnabled(false);
        Paint(*edit);
        const TvkBitmap& cache = *edit->SkinData()->Cache();
        GdiFlush();
        const auto [first, last] = InkColumns(cache, kEditBack);
        ASSERT_GE(first, 3) << "inside the frame width + 1";
        EXPECT_LE(first, 6);
        // Each further character adds one star's advance.
        const int width = last - first + 1;
        if (c.Characters == 1) {
            firstWidth = width;
            // Two stars minus one star gives the advance including the spacing between stars; if
            // one star inks 7 columns and the advance is 8, four stars ink about 7 + 3 × 8 = 31.
            advance = TextWidthOf(edit->Font(), "**") - TextWidthOf(edit->Font(), "*");
        } else {
            // One pixel of slack for smoothed edges at either end.
            EXPECT_NEAR(width - firstWidth, (c.Characters - 1) * advance, 1);
        }
        // Smoothed glyphs: the inkiest pixel is the text colour, near enough.
        bool textColour = false;
        for (int y = 0; y < cache.Height() && !textColour; ++y)
            for (int x = first; x <= last && !textColour; ++x)
                textColour = Near(PixelAt(cache, x, y), kEditText);
        EXPECT_TRUE(textColour) << "in the section's font colour";
        delete edit;
    }
    // A positive advance also shows the one-character case ran.
    EXPECT_GT(advance, 0);
}

TEST_F(EditTest, ADisabledEditIsBlendedUnlessItsKindSaysOtherwise) {
    auto* edit = Make<TsEdit>(20, 20, 160, 24);
    edit->SetEnabled(false);
    Paint(*edit);
    // With the default disabled kind the frame pixel is blended, so it no longer matches the
    // skin's frame colour.
    EXPECT_NE(CacheAt(*edit->SkinData(), 0, 10), kEditFrame0) << "blended towards the parent";
    edit->SetDisabledKind(0);
    Paint(*edit);
    EXPECT_EQ(CacheAt(*edit->SkinData(), 0, 10), kEditFrame0);
}

TEST_F(EditTest, ADisabledEditsTextShowsOnTheScreenAsInItsImage) {
    auto* edit = Make<TsEdit>(20, 20, 160, 24);
    edit->SetTextValue("Disabled WWW");
    edit->SetEnabled(false);
    // Runs blended first, then the skin's own colours, on the same edit.
    for (const int kind : {1, 0}) {
        SCOPED_TRACE(kind ? "blended" : "the skin's own colours");
        edit->SetDisabledKind(kind);
        Paint(*edit);
        // The whole window as it stands on the screen.
        TvkBitmap screen(edit->Width(), edit->Height());
        {
            // The block ends the memory DC before the copied pixels are read.
            TvkMemoryDC shot(screen);
            HDC dc = GetWindowDC(edit->Handle());
            // The window DC includes the frame, so the copy covers the same area as the cached
            // image.
            BitBlt(shot.Handle(), 0, 0, edit->Width(), edit->Height(), dc, 0, 0, SRCCOPY);
            ReleaseDC(edit->Handle(), dc);
        }
        GdiFlush();
        const TvkBitmap& cache = *edit->SkinData()->Cache();
        // Equal widths are needed for the pixel-by-pixel comparison to line up.
        ASSERT_EQ(cache.Width(), screen.Width());
        int differing = 0;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                differing += PixelAt(screen, x, y) != PixelAt(cache, x, y);
        EXPECT_EQ(differing, 0) << "the screen shows the image";
        // Background is sampled at the middle column, row 3.
        const auto [first, last] = InkColumns(screen, PixelAt(screen, edit->Width() / 2, 3));
        EXPECT_LE(first, 8) << "the text starts just inside the frame";
        // Four pixels of slack for glyph side bearings at the two ends of the text.
        EXPECT_GT(last - first, TextWidthOf(edit->Font(), "Disabled WWW") - 4) << "all of it shows";
        if (kind == 0) {
            bool textColour = false;
            for (int y = 0; y < screen.Height() && !textColour; ++y)
                for (int x = first; x <= last && !textColour; ++x)
                    textColour = Near(PixelAt(screen, x, y), kEditText);
            EXPECT_TRUE(textColour) << "in the section's font colour";
        }
    }
}

TEST_F(EditTest, TheBoundLabelSitsLeftAndFollowsTheEdit) {
    auto* edit = Make<TsEdit>(100, 50, 120, 21);
    edit->BoundLabel().SetCaption("Name:");
    edit->BoundLabel().SetActive(true);
    TCustomLabel* label = edit->BoundLabel().Label();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->InheritsFrom("TsEditLabel"));
    EXPECT_EQ(label->FocusControl(), edit);
    EXPECT_EQ(label->Parent(), form.get());
    // The label's right edge ends 4 pixels left of the edit's Left: 100 - 4 = 96.
    EXPECT_EQ(label->Left() + label->Width(), 100 - 4) << "sclLeft, Indent 0: 4 pixels left of the edit";
    edit->SetBounds(150, 80, 120, 21);
    EXPECT_EQ(label->Left() + label->Width(), 150 - 4) << "moved with it";
    edit->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    edit->SetVisible(true);
    EXPECT_TRUE(label->Visible());
    edit->SetEnabled(false);
    EXPECT_FALSE(label->Enabled()) << "blended: the label fades too";
    edit->SetDisabledKind(0);
    EXPECT_TRUE(label->Enabled()) << "not blended: the label stays";
    delete edit; // the label goes with it
    // One control left on the form shows the label was removed along with the edit.
    EXPECT_EQ(form->ControlCount(), 1);
}

TEST_F(EditTest, MaskedInputKeepsToItsMaskInTheSkinnedEdits) {
    struct TCase {
        const char* Name;
        const char* Mask; // empty: the date edit's own
        const char* Typed;
        const char* Shown;
    };
    const TCase cases[] = {
        {"digits only where digits go", "(999) 000-0000;1;_", "12a3456789", "(123) 456-789_"},
        {"letters upper-cased", ">LL-00;1;_", "ab12", "AB-12"},
        {"nothing past the mask", "00;1;_", "1234", "12"},
        {"the date edit's day, month and year", "", "05032024", "05.03.2024"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty mask selects the date edit, which is used through the TsMaskEdit pointer with
        // its own mask.
        TsMaskEdit* edit = *c.Mask ? Make<TsMaskEdit>(20, 20, 160, 24) : Make<TsDateEdit>(20, 20, 160, 24);
        if (*c.Mask)
            edit->SetEditMask(c.Mask);
        edit->SetFocus();
        // Caret at the start, so typing fills the mask from its first position.
        SendMessageW(edit->Handle(), EM_SETSEL, 0, 0);
        for (const char* k = c.Typed; *k; ++k)
            SendMessageW(edit->Handle(), WM_CHAR, WPARAM(static_cast<unsigned char>(*k)), 0);
        // In the first case "(999) 000-0000" has ten digit places; 'a' is refused and the nine
        // digits fill nine of them, leaving the last as '_'.
        EXPECT_EQ(edit->EditText(), c.Shown);
        delete edit;
    }
}

TEST_F(EditTest, PrintingPaintsTheFrameAndTheText) {
    auto* edit = Make<TsEdit>(20, 20, 160, 24);
    edit->SetTextValue("printed");
    Paint(*edit);
    // A 32-bit target the size of the edit.
    TvkBitmap target = NewBitmap32(160, 24);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, static_cast<HBITMAP>(target.NativeHandle()));
        // Non-client, client and erase flags ask for the frame, the text and the background in one
        // print.
        SendMessageW(edit->Handle(), WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        // The bitmap is deselected before the DC is deleted, so the target keeps the printed
        // pixels.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    GdiFlush();
    EXPECT_EQ(PixelAt(target, 0, 10), kEditFrame0) << "the frame strip";
    const auto [first, last] = InkColumns(target, kEditBack);
    // The text starts at least two columns in, past the frame strip.
    EXPECT_GE(first, 2) << "the text, inside the frame";
    EXPECT_GT(last, first);
}

} // namespace
