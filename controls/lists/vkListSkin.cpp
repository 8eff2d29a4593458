/*
 * Implements the helpers the skinned lists share. TvkListFrame hangs a window wrapper of the
 * chosen kind on the list's window once that window exists, and exposes the wrapper as the painter
 * of the scroll bars. The selection helpers paint the skin's "SELECTION" section, or a flat
 * colour, into a bitmap and write item text over it. PaintSelectedRow joins them: it copies what
 * the system drew in the row into a memory bitmap, paints the selection there, writes each text at
 * row-relative coordinates and copies the result back.
 */
#include "controls/lists/vkListSkin.h"

#include "framework/sSkinText.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclGdi.h"
#include "vcl/vclGraphics.h"
#include "vcl/vclText.h"
#include "vcl/vclWinControl.h"
#include "windows/wrappers/vkScrollBar.h"
#include "windows/wrappers/vkWrappers.h"

namespace vk {

namespace {

// Item text is one vertically centred line. DT_NOPREFIX keeps '&' literal, and DT_NOCLIP lets text
// run past its rectangle instead of being cut.
constexpr unsigned kItemText = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX | DT_NOCLIP;

} // namespace

void TvkListFrame::Attach() {
    // Does nothing if a wrapper already exists or the window has not been made yet, so repeated
    // calls are harmless.
    if (wrapper_ || !host_.HandleAllocated())
        return;
    TvkWrapParams params = ParamsSpeakingFor(host_.Handle(), data_);
    params.RecalcFrame = true;
    wrapper_ = CreateWrapper(kind_, params);
}

void TvkListFrame::Detach() { wrapper_.reset(); }

// Null when no wrapper is attached, or when the wrapper made for this kind is not a TvkScrollWnd.
TvkScrollWnd* TvkListFrame::Bars() const { return dynamic_cast<TvkScrollWnd*>(wrapper_.get()); }

TPoint TvkListFrame::ClientOrigin() const {
    if (!host_.HandleAllocated())
        return TPoint{0, 0};
    RECT window{};
    POINT client{0, 0};
    HWND h = const_cast<TWinControl&>(host_).Handle();
    GetWindowRect(h, &window);
    ClientToScreen(h, &client);
    // The client's screen origin minus the window's: a window at (100,100) whose client starts at
    // screen (102,102) gives (2,2).
    return TPoint{client.x - window.left, client.y - window.top};
}

bool PaintListSelection(const TsCommonData& data, TvkBitmap& bmp, TRect rect, bool focused) {
    const TvkSkin* skin = data.Skin();
    if (!skin || rect.IsEmpty())
        return false;
    // Without this section the rect gets the flat selection colour, and the false return tells
    // callers to write text in plain colours.
    const int section = skin->SectionIndexOf("SELECTION");
    if (!skin->IsValidSectionIndex(section)) {
        FillPixels(bmp, rect, ColorToRGB(skin->SelectionColor(focused)));
        return false;
    }
    TvkSectionPaint request;
    request.Skin = skin;
    request.Section = section;
    request.Target = &bmp;
    request.Rect = rect;
    // State 1 needs both focus and a second state in the section; a one-state section paints state
    // 0 even for the focused item.
    request.State = focused && skin->Sections[std::size_t(section)].States > 1 ? 1 : 0;
    request.Parent = MakeCacheInfo(bmp);
    PaintSection(request);
    return true;
}

void WriteListItemText(TCanvas& canvas, const TsCommonData& data, const std::string& text, TRect rect, bool selected,
                       bool focused, bool enabled, bool selectionSection) {
    const TvkSkin* skin = data.Skin();
    if (!skin || text.empty())
        return;
    // Keeps the text one pixel in from the left and right edges.
    rect = Rect(rect.Left + 1, rect.Top, rect.Right - 1, rect.Bottom);
    SetBkMode(canvas.Handle(), TRANSPARENT);
    // Selected text over a real SELECTION section takes that section's text colours through
    // WriteSectionText; every other case picks its colour below.
    if (selected && selectionSection) {
        const int section = skin->SectionIndexOf("SELECTION");
        WriteSectionText(canvas, text, enabled, data.SkinManager(), focused, section, kItemText, rect);
        return;
    }
    // Unselected text uses the control's own section: its hot colour while the control is active
    // and the section has more than one state, else the normal colour. With no section the colour
    // stays 0.
    TColor color = 0;
    if (selected) {
        color = skin->SelectionFontColor(focused);
    } else if (const TsGeneralData* own = data.Section()) {
        color = data.IsActive() && own->States > 1 ? own->HotFontColor[0] : own->FontColor[0];
    }
    canvas.Font().SetColor(color);
    const std::wstring wide = Widen(text);
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    const HDC dc = canvas.Handle();
    const TSelectObject font(dc, canvas.Font().Handle());
    // DrawTextW uses the DC's text colour, so it is set on the DC directly as well.
    SetTextColor(dc, COLORREF(ColorToRGB(color)));
    DrawTextW(dc, wide.c_str(), int(wide.size()), &r, kItemText);
}

} // namespace vk

namespace vk {

void PaintSelectedRow(HDC dc, const TsCommonData& data, const TFont& font, TRect row,
                      const std::vector<TvkSelectedText>& texts, bool focused, bool enabled) {
    // A null DC and empty rows are skipped, as are rows wider than 16384 or taller than 4096
    // pixels; this bounds the bitmap allocated below.
    if (!dc || row.IsEmpty() || row.Width() > 16384 || row.Height() > 4096)
        return;
    TvkBitmap bmp(row.Width(), row.Height());
    TvkMemoryDC memory(bmp);
    // What the system drew there shows through a see-through selection.
    BitBlt(memory.Handle(), 0, 0, row.Width(), row.Height(), dc, row.Left, row.Top, SRCCOPY);
    // Records whether a real section was painted, so that each text below chooses section colours
    // or flat ones.
    const bool section = PaintListSelection(data, bmp, Rect(0, 0, bmp.Width(), bmp.Height()), focused);
    TCanvas canvas;
    canvas.SetHandle(memory.Handle());
    canvas.Font().Assign(&font);
    for (const TvkSelectedText& t : texts) {
        // Texts arrive in dc coordinates. Subtracting the row origin maps them into the bitmap:
        // text at (120,40) in a row at (100,36) lands at (20,4).
        const TRect r = Rect(t.Rect.Left - row.Left, t.Rect.Top - row.Top, t.Rect.Right - row.Left,
                             t.Rect.Bottom - row.Top);
        WriteListItemText(canvas, data, t.Text, r, true, focused, enabled, section);
    }
    // The canvas lets go of the memory DC's handle before the final copy.
    canvas.SetHandle(nullptr);
    BitBlt(dc, row.Left, row.Top, row.Width(), row.Height(), memory.Handle(), 0, 0, SRCCOPY);
}

} // namespace vk
