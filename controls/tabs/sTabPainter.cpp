/*
 * Draws the skinned tab strip and page area into the control's cached bitmap, and answers geometry
 * questions for the input logic: painted tab rectangles, the strip and page areas, and
 * close-button rectangles and hits. Each tab's section comes from its page's own tab skin when the
 * skin has it, otherwise from the tab style and tab position. PaintCache fills from the parent,
 * then draws the inactive tabs farthest row first, the page, the active tab over both, and finally
 * the close buttons. HotTab, CloseHot and ClosePressed are set by the logic and read here to
 * choose states.
 */
#include "controls/tabs/sTabPainter.h"

#include "controls/buttons/sPushButton.h"
#include "framework/sSkinText.h"
#include "framework/vkDottedFrame.h"
#include "framework/vkParentBackground.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclGdi.h"
#include "vcl/vclImageList.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <utility>
#include <vector>

namespace vk {
namespace {

// The close button a section draws has this size.
constexpr int kSectionCloseButton = 15;

TRect Whole(const TvkBitmap& bmp) { return Rect(0, 0, bmp.Width(), bmp.Height()); }

// Right and bottom edges are outside.
bool Contains(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

void FillFromParent(TvkBitmap& cache, TRect rect, const TCacheInfo& parent, TPoint at, TColor fallback) {
    if (rect.IsEmpty())
        return;
    // The parent's pixel under a cache pixel lies at the control's position plus the parent's
    // offset. With the control at (10,20) and a zero offset, cache (0,0) reads parent (10,20). A
    // parent without a bitmap gives its fill colour, unless that is clKeyColor, in which case the
    // fallback is used.
    if (parent.Ready && parent.Bmp)
        CopyPixels(cache, rect, *parent.Bmp, TPoint{at.X + parent.X + rect.Left, at.Y + parent.Y + rect.Top});
    else
        FillPixels(cache, rect, parent.FillColor != clKeyColor ? parent.FillColor : fallback);
}

// A font handle for the length of a scope.
class TFontScope {
public:
    // Deletes the font only if it was made; copying is removed so the handle is deleted once.
    explicit TFontScope(const LOGFONTW& font) : font_(CreateFontIndirectW(&font)) {}
    ~TFontScope() {
        if (font_)
            DeleteObject(font_);
    }
    TFontScope(const TFontScope&) = delete;
    TFontScope& operator=(const TFontScope&) = delete;
    HFONT Get() const { return font_; }

private:
    HFONT font_;
};

TColor SectionFontColor(const TvkSkin& skin, int section, bool hot) {
    const TsGeneralData& s = skin.Sections[std::size_t(section)];
    // The hot colour is used only when the section has more than one state. Both colours come from
    // the first entry of their arrays.
    return ColorToRGB(hot && s.States > 1 ? s.HotFontColor[0] : s.FontColor[0]);
}

} // namespace

TsTabPainter::TsTabPainter(TCustomTabControl& host, TsCommonData& data, IvkTabHost& tabs)
    : host_(host), data_(data), tabs_(tabs) {}

void TsTabPainter::SetShowCloseBtns(bool value) {
    if (value == showCloseBtns_)
        return;
    showCloseBtns_ = value;
    // Buttons appear or vanish, so any hover or press on them is forgotten.
    CloseHot = ClosePressed = -1;
    data_.BackgroundChanged = true;
    host_.Invalidate();
}

void TsTabPainter::SetCloseBtnSkin(const std::string& value) {
    if (value == closeBtnSkin_)
        return;
    closeBtnSkin_ = value;
    data_.BackgroundChanged = true;
    host_.Invalidate();
}

// ------------------------------------------------------------------ sections

int TsTabPainter::DefaultTabSection() const {
    const TvkSkin* skin = data_.Skin();
    if (!skin)
        return -1;
    switch (host_.Style()) {
    // Button styles use one section whatever the position; tabs choose by position.
    case TTabStyle::tsButtons: return skin->SectionIndexOf("BUTTON");
    case TTabStyle::tsFlatButtons: return skin->SectionIndexOf("TOOLBUTTON");
    case TTabStyle::tsTabs: break;
    }
    static constexpr const char* kByPosition[] = {"TABTOP", "TABBOTTOM", "TABLEFT", "TABRIGHT"};
    // The array is indexed by int(TabPosition()), in the order top, bottom, left, right.
    return skin->SectionIndexOf(kByPosition[int(host_.TabPosition())]);
}

int TsTabPainter::TabSection(int tab) const {
    const TvkSkin* skin = data_.Skin();
    if (!skin)
        return -1;
    // A name the host gives is looked up first.
    const std::string own = tabs_.TabSkinOf(tab);
    if (!own.empty()) {
        const int index = skin->SectionIndexOf(own);
        if (index >= 0)
            return index;
        // A missing section of its own: tabs fall back to the default, buttons show nothing.
        if (host_.Style() != TTabStyle::tsTabs)
            return -1;
    }
    return DefaultTabSection();
}

int TsTabPainter::TabBorder(int tab) const {
    const TvkSkin* skin = data_.Skin();
    const int section = TabSection(tab);
    if (!skin || section < 0)
        return -1;
    const int border = skin->Sections[std::size_t(section)].BorderItem;
    // A tab section without a valid border falls back to the default tab section's border. Button
    // styles return theirs even when it is not valid.
    if (skin->IsValidMaskIndex(border) || host_.Style() != TTabStyle::tsTabs)
        return border;
    const int fallback = DefaultTabSection();
    return fallback >= 0 ? skin->Sections[std::size_t(fallback)].BorderItem : -1;
}

int TsTabPainter::PageSection() const {
    const TvkSkin* skin = data_.Skin();
    if (!skin)
        return -1;
    // Only the PAGECONTROL section is switched by tab position, and top keeps it. Every other
    // section, or top, uses the control's own section index.
    if (SectionNameUpper(data_.SkinSection()) == "PAGECONTROL" && host_.TabPosition() != TTabPosition::tpTop) {
        static constexpr const char* kByPosition[] = {"PAGECONTROL", "PAGECONTROLBOTTOM", "PAGECONTROLLEFT",
                                                      "PAGECONTROLRIGHT"};
        return skin->SectionIndexOf(kByPosition[int(host_.TabPosition())]);
    }
    return data_.SectionIndex;
}

// ------------------------------------------------------------------ geometry

TRect TsTabPainter::PaintedTabRect(int tab) {
    if (tab < 0 || !host_.HandleAllocated())
        return TRect{};
    const TRect r = host_.TabRect(tab);
    // Only the tabs style reaches outside the platform's rectangle.
    if (r.IsEmpty() || host_.Style() != TTabStyle::tsTabs)
        return r;
    const bool active = tab == host_.TabIndex();
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    switch (host_.TabPosition()) {
    // With the platform's tab at (10,2,60,22), the active tab paints (8,0,62,24) and an inactive
    // one (10,2,59,26), reaching 4 pixels into the page.
    case TTabPosition::tpTop: return active ? Rect(L - 2, T - 2, R + 2, B + 2) : Rect(L, T, R - 1, B + 4);
    case TTabPosition::tpBottom: return active ? Rect(L - 2, T - 3, R + 2, B + 1) : Rect(L, T - 2, R - 1, B);
    case TTabPosition::tpLeft: return active ? Rect(L - 1, T - 2, R + 3, B + 1) : Rect(L, T - 1, R + 3, B);
    case TTabPosition::tpRight: return active ? Rect(L - 3, T - 2, R + 1, B + 2) : Rect(L - 2, T - 1, R - 1, B);
    }
    return r;
}

TRect TsTabPainter::PageArea() {
    const TRect all = Rect(0, 0, host_.Width(), host_.Height());
    // Without a handle or tabs, the whole control is page.
    if (!host_.HandleAllocated() || host_.TabCount() == 0)
        return all;
    const TRect c = host_.DisplayRect();
    switch (host_.TabPosition()) {
    // With the display rectangle's top at 28, the page starts at 24, under the inactive tabs'
    // lower 4 pixels.
    case TTabPosition::tpTop: return Rect(0, c.Top - 4, all.Right, all.Bottom);
    case TTabPosition::tpBottom: return Rect(0, 0, all.Right, c.Bottom + 1);
    case TTabPosition::tpLeft: return Rect(c.Left - 1, 0, all.Right, all.Bottom);
    case TTabPosition::tpRight: return Rect(0, 0, c.Right + 1, all.Bottom);
    }
    return all;
}

TRect TsTabPainter::StripArea() {
    const TRect page = PageArea();
    const int W = host_.Width(), H = host_.Height();
    // PageArea is still computed before this check, but it is not used when the check fails.
    if (!host_.HandleAllocated() || host_.TabCount() == 0)
        return TRect{};
    switch (host_.TabPosition()) {
    case TTabPosition::tpTop: return Rect(0, 0, W, page.Top);
    case TTabPosition::tpBottom: return Rect(0, page.Bottom, W, H);
    case TTabPosition::tpLeft: return Rect(0, 0, page.Left, H);
    case TTabPosition::tpRight: return Rect(page.Right, 0, W, H);
    }
    return TRect{};
}

int TsTabPainter::TabState(int tab) {
    // 2 for active, 1 for hot, 0 otherwise, capped at the section's state count minus one. With 2
    // states, the active tab gets 1; with 0 or 1 states, every tab gets 0.
    int state = tab == host_.TabIndex() ? 2 : tab == HotTab ? 1 : 0;
    const TvkSkin* skin = data_.Skin();
    const int section = TabSection(tab);
    if (skin && section >= 0)
        state = std::min(state, std::max(1, int(skin->Sections[std::size_t(section)].States)) - 1);
    return state;
}

TSize TsTabPainter::CloseButtonSize() const {
    const TvkSkin* skin = data_.Skin();
    if (!skin)
        return TSize{0, 0};
    // A named close-button section gives the fixed size whatever its look.
    if (!closeBtnSkin_.empty() && skin->SectionIndexOf(closeBtnSkin_) >= 0)
        return TSize{kSectionCloseButton, kSectionCloseButton};
    const int global = skin->SectionIndexOf("GLOBALINFO");
    // The small close icon is tried before the big one, the same order PaintCloseButton uses, so
    // size and drawing agree.
    int item = skin->MaskIndexOf(global, "GLOBALINFO", "SICONCLOSE");
    if (!skin->IsValidMaskIndex(item))
        item = skin->MaskIndexOf(global, "GLOBALINFO", "BICONCLOSE");
    if (!skin->IsValidMaskIndex(item))
        return TSize{0, 0};
    const TsMaskData& mask = skin->Masks[std::size_t(item)];
    return TSize{MaskFrameWidth(mask), MaskFrameHeight(mask)};
}

TRect TsTabPainter::CloseButtonRect(int tab) {
    const TSize size = CloseButtonSize();
    // A zero size (no skin, or no icon in it) leaves every tab without a button.
    if (!showCloseBtns_ || size.cx <= 0 || size.cy <= 0 || !tabs_.TabCloses(tab))
        return TRect{};
    const TRect t = PaintedTabRect(tab);
    if (t.IsEmpty())
        return TRect{};
    // Top-right corner, inset 1 pixel: a painted rectangle with right 62 and top 0 and a 15×15
    // button gives (46,1,61,16).
    return Rect(t.Right - size.cx - 1, t.Top + 1, t.Right - 1, t.Top + 1 + size.cy);
}

int TsTabPainter::CloseButtonAt(int x, int y) {
    if (!showCloseBtns_)
        return -1;
    // The active tab lies over its neighbours: its button is asked first.
    const int active = host_.TabIndex();
    // The active tab lies over its neighbours, so its button wins where they overlap.
    if (active >= 0 && Contains(CloseButtonRect(active), x, y))
        return active;
    for (int i = 0, count = host_.TabCount(); i < count; ++i)
        if (Contains(CloseButtonRect(i), x, y))
            return i;
    return -1;
}

// ------------------------------------------------------------------ tabs' text and pictures

std::string TsTabPainter::TabCaption(int tab) const {
    if (!host_.HandleAllocated())
        return {};
    // A caption longer than the buffer comes back cut short.
    wchar_t buffer[260] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = int(std::size(buffer));
    if (!SendMessageW(host_.Handle(), TCM_GETITEMW, WPARAM(tab), LPARAM(&item)))
        return {};
    return Narrow(item.pszText ? item.pszText : buffer);
}

int TsTabPainter::TabImage(int tab) const {
    TCustomImageList* images = host_.Images();
    if (!images || !host_.HandleAllocated())
        return -1;
    TCITEMW item{};
    item.mask = TCIF_IMAGE;
    if (!SendMessageW(host_.Handle(), TCM_GETITEMW, WPARAM(tab), LPARAM(&item)))
        return -1;
    // An image index outside the list counts as none.
    return item.iImage >= 0 && item.iImage < images->Count() ? item.iImage : -1;
}

// ------------------------------------------------------------------ painting

void TsTabPainter::PaintCache(TvkBitmap& cache) {
    const TvkSkin* skin = data_.Skin();
    const TCacheInfo parent = ParentCacheInfo(data_);
    const TPoint at{host_.Left(), host_.Top()};
    const TColor own = ColorToRGB(host_.Color());
    FillFromParent(cache, Whole(cache), parent, at, own);
    // Without a handle no tab is painted.
    const int count = host_.HandleAllocated() ? host_.TabCount() : 0;
    const int active = host_.HandleAllocated() ? host_.TabIndex() : -1;
    const bool tabsInSkin = DefaultTabSection() >= 0;
    if (tabsInSkin) {
        // Farther rows first: nearer rows lie over them.
        std::vector<std::pair<int, int>> order; // (distance key, tab)
        for (int i = 0; i < count; ++i) {
            if (i == active)
                continue;
            const TRect r = host_.TabRect(i);
            int key = 0;
            switch (host_.TabPosition()) {
            case TTabPosition::tpTop: key = r.Top; break;
            // Rows farther from the page come first. For top tabs a smaller Top is farther; for
            // bottom and right the key is negated. stable_sort keeps tab order within a row.
            case TTabPosition::tpBottom: key = -r.Top; break;
            case TTabPosition::tpLeft: key = r.Left; break;
            case TTabPosition::tpRight: key = -r.Left; break;
            }
            order.emplace_back(key, i);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, tab] : order)
            PaintTab(cache, tab, TabState(tab));
    }
    const TRect page = PageArea();
    const int pageSection = PageSection();
    // The page is drawn after the inactive tabs and covers their lower part; the active tab drawn
    // afterwards stays whole over the page edge.
    if (skin && pageSection >= 0) {
        TvkSectionPaint request;
        request.Skin = skin;
        request.Section = pageSection;
        request.Target = &cache;
        request.Rect = page;
        request.Parent = parent;
        request.Offset = at;
        PaintSection(request);
    } else {
        FillPixels(cache, page, own);
    }
    if (tabsInSkin && active >= 0)
        PaintTab(cache, active, TabState(active));
    if (showCloseBtns_)
        for (int i = 0; i < count; ++i)
            if (i != active)
                PaintCloseButton(cache, i);
    // The active tab's button is drawn last, so it stays on top of any overlap.
    if (showCloseBtns_ && active >= 0)
        PaintCloseButton(cache, active);
}

void TsTabPainter::PaintTab(TvkBitmap& cache, int tab, int state) {
    const TvkSkin* skin = data_.Skin();
    const int section = TabSection(tab);
    const TRect r = PaintedTabRect(tab);
    if (!skin || section < 0 || r.IsEmpty())
        return;
    // The tab gets its own bitmap, seeded from the cache, so what lies under the tab shows through
    // its corners.
    TvkBitmap bmp = NewBitmap32(r.Width(), r.Height());
    // What lies under the tab shows through its corners.
    CopyPixels(bmp, Whole(bmp), cache, TPoint{r.Left, r.Top});
    // The cache seen from the tab's corner, used for the border drawn below.
    const TCacheInfo under = MakeCacheInfo(cache, r.Left, r.Top);
    TvkSectionPaint request;
    request.Skin = skin;
    request.Section = section;
    request.Target = &bmp;
    request.State = state;
    request.Parent = MakeCacheInfo(cache);
    request.Offset = TPoint{r.Left, r.Top};
    PaintSection(request);
    const int border = TabBorder(tab);
    // A border is drawn over the tab only when TabBorder fell back to the default section's
    // border.
    if (border != skin->Sections[std::size_t(section)].BorderItem && skin->IsValidMaskIndex(border))
        DrawSkinRect(bmp, Whole(bmp), under, skin->Masks[std::size_t(border)], state, true);
    if (host_.OwnerDraw() && host_.OnDrawTab) {
        TvkMemoryDC dc(bmp);
        // The viewport is shifted so the handler draws in control coordinates at r, while the
        // pixels land in the tab's bitmap.
        SetViewportOrgEx(dc.Handle(), -r.Left, -r.Top, nullptr);
        TCanvas& canvas = host_.Canvas();
        canvas.SetHandle(dc.Handle());
        host_.OnDrawTab(&host_, tab, r, tab == host_.TabIndex());
        // The host canvas lets go of the memory DC before that DC is destroyed.
        canvas.SetHandle(nullptr);
        GdiFlush();
    } else {
        PaintCaption(bmp, tab, state, section);
    }
    GdiFlush(); // what GDI wrote is in the pixels before they are copied
    // The mask's open side (key pixels along the edge next to the page) shows
    // what lies under the tab.
    ReplaceKeyedPixels(bmp, Whole(bmp), cache, TPoint{r.Left, r.Top});
    // The finished tab is copied back over its place in the cache.
    CopyPixels(cache, r, bmp, TPoint{0, 0});
}

void TsTabPainter::PaintCaption(TvkBitmap& bmp, int tab, int state, int section) {
    const std::string caption = TabCaption(tab);
    const int image = TabImage(tab);
    if (caption.empty() && image < 0)
        return;
    const TTabPosition position = host_.TabPosition();
    if (position == TTabPosition::tpLeft || position == TTabPosition::tpRight) {
        PaintRotatedCaption(bmp, caption, image, state, section);
        return;
    }
    TCustomImageList* images = host_.Images();
    const bool rtl = (GetWindowLongW(host_.Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
    TBitmapScopeCanvas scope(canvas_, bmp, host_.Font());
    TCanvas& canvas = scope.Canvas();
    const int W = bmp.Width(), H = bmp.Height();
    // The text area leaves out the bottom row.
    TRect text = Rect(0, 0, W, H - 1);
    unsigned flags = DT_SINGLELINE | DT_VCENTER | (rtl ? DT_RTLREADING : 0u);
    const TSize size = canvas.TextExtent(caption);
    const int imageWidth = image >= 0 ? images->Width() : 0;
    if (image >= 0) {
        // With W = 80, text 40 wide and a 16-pixel image: x = (80 - 56 - 7)/2 + 1 = 9, and the
        // text starts at 9 + 16 + 6 = 31.
        const int x = (W - (size.cx + imageWidth) - 7) / 2 + 1;
        images->Draw(canvas, x, (H - images->Height()) / 2 - 1, image, host_.Enabled());
        text.Left = x + imageWidth + 6;
    } else {
        flags |= DT_CENTER;
    }
    WriteSectionText(canvas, caption, host_.Enabled(), data_.SkinManager(), state > 0, section, flags, text);
    // The frame is drawn only for the active tab while the control holds focus, and only when it
    // has a caption.
    if (ShowFocus && !caption.empty() && tab == host_.TabIndex() && data_.HoldsFocus()) {
        const int left = (W - size.cx) / 2 + imageWidth / 2, top = (H - 1 - size.cy) / 2;
        const TRect frame = Rect(left - 2, top - 1, left + size.cx + 2, top + size.cy + 1);
        const TColor ink = SectionFontColor(*data_.Skin(), section, state > 0);
        DrawDottedFrame(canvas, frame, ink, ink);
    }
}

void TsTabPainter::PaintRotatedCaption(TvkBitmap& bmp, const std::string& caption, int image, int state,
                                       int section) {
    const bool left = host_.TabPosition() == TTabPosition::tpLeft;
    LOGFONTW font{};
    GetObjectW(host_.Font().Handle(), sizeof(font), &font);
    font.lfWeight = FW_NORMAL;
    // lfEscapement is in tenths of a degree: 900 runs the text upwards, for left tabs, and 2700
    // downwards, for right tabs.
    font.lfEscapement = font.lfOrientation = left ? 900 : 2700;
    // Raster faces cannot turn.
    if (std::wstring(font.lfFaceName) == L"MS Sans Serif")
        std::wcscpy(font.lfFaceName, L"Arial");
    const TFontScope rotated(font);
    const std::wstring text = Widen(caption);
    const int W = bmp.Width(), H = bmp.Height();
    TCustomImageList* images = image >= 0 ? host_.Images() : nullptr;
    // Caption and image share the tab's length, centred along it like the
    // caption and image of a top tab: the image below a caption that runs
    // upwards, above one that runs downwards.
    const int imageLength = images ? images->Height() : 0;
    int start = 0, gap = 0;
    {
        TvkMemoryDC dc(bmp);
        if (!dc.Handle() || !rotated.Get())
            return;
        TSelectObject selected(dc.Handle(), rotated.Get());
        SIZE size{};
        if (!text.empty())
            GetTextExtentPoint32W(dc.Handle(), text.c_str(), int(text.size()), &size);
        gap = images && !text.empty() ? 6 : 0;
        // With H = 100, text 50 long and a 16-pixel image: gap 6 and start = (100 - 72 - 7)/2 + 1
        // = 11. A left tab writes upward from y 61 to 11 and puts the image at 67. A right tab
        // puts the image at 11 and writes downward from y 32.
        start = images ? (H - (size.cx + imageLength + gap) - 7) / 2 + 1 : (H - size.cx) / 2;
        if (!text.empty()) {
            SetBkMode(dc.Handle(), TRANSPARENT);
            const TColor ink =
                host_.Enabled() ? SectionFontColor(*data_.Skin(), section, state > 0) : ColorToRGB(clGrayText);
            SetTextColor(dc.Handle(), ink);
            if (left)
                TextOutW(dc.Handle(), (W - size.cy) / 2, start + size.cx, text.c_str(), int(text.size()));
            else
                TextOutW(dc.Handle(), (W + size.cy) / 2 - 2, start + imageLength + gap - 1, text.c_str(),
                         int(text.size()));
        }
        GdiFlush();
        if (left)
            start += size.cx + gap;
    }
    // The memory DC has been released by now, before the image list draws into the same bitmap
    // through the canvas.
    if (images) {
        TBitmapScopeCanvas scope(canvas_, bmp, host_.Font());
        images->Draw(scope.Canvas(), (W - images->Width()) / 2, start, image, host_.Enabled());
        GdiFlush();
    }
}

void TsTabPainter::PaintCloseButton(TvkBitmap& cache, int tab) {
    const TRect r = CloseButtonRect(tab);
    const TvkSkin* skin = data_.Skin();
    if (r.IsEmpty() || !skin)
        return;
    // Pressed only while the mouse is still over the pressed button; dragging off shows it as
    // normal.
    const int state = tab == ClosePressed && tab == CloseHot ? 2 : tab == CloseHot ? 1 : 0;
    const int own = closeBtnSkin_.empty() ? -1 : skin->SectionIndexOf(closeBtnSkin_);
    if (own >= 0) {
        TvkSectionPaint request;
        request.Skin = skin;
        request.Section = own;
        request.Target = &cache;
        request.Rect = r;
        // The state is capped at the section's state count, as in TabState.
        request.State = std::min(state, std::max(1, int(skin->Sections[std::size_t(own)].States)) - 1);
        request.Parent = MakeCacheInfo(cache);
        PaintSection(request);
        TFont cross;
        cross.Assign(&host_.Font());
        cross.SetStyle(cross.Style() | fsBold);
        cross.SetColor(clRed);
        TBitmapScopeCanvas scope(canvas_, cache, cross);
        TRect place = r;
        // A pressed button moves its X one pixel down and right.
        if (state == 2)
            place.Offset(1, 1);
        scope.Canvas().Brush().SetStyle(TBrushStyle::bsClear);
        scope.Canvas().TextRect(place, "X", DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        GdiFlush();
        return;
    }
    const int global = skin->SectionIndexOf("GLOBALINFO");
    // The same masks, in the same order, that CloseButtonSize measured.
    int item = skin->MaskIndexOf(global, "GLOBALINFO", "SICONCLOSE");
    if (!skin->IsValidMaskIndex(item))
        item = skin->MaskIndexOf(global, "GLOBALINFO", "BICONCLOSE");
    if (skin->IsValidMaskIndex(item))
        DrawSkinGlyph(cache, TPoint{r.Left, r.Top}, state, MakeCacheInfo(cache), skin->Masks[std::size_t(item)], 1);
}

} // namespace vk
