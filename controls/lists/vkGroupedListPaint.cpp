/*
 * Paints the grouped list view into a bitmap: the rows the layout puts in view, each group header
 * and item with its boxes, pictures, progress bar and grid lines, the caption for an empty list,
 * and last of all the column headers. Paint first fetches each visible group header's count text
 * from the view. If meanwhile the view is freed, the group disappears, or the rows or scroll
 * change, Paint returns false before any pixel is drawn. Only after that does it build a TTarget,
 * which ties a memory context and a canvas to the bitmap for the whole paint. Pixel writes made
 * directly into the bitmap are preceded by a flush. When the view is not skinned, platform frame
 * controls and plain fills take the place of skin sections and glyphs.
 */
#include "controls/lists/vkGroupedListPaint.h"

#include "controls/lists/vkGroupedListView.h"
#include "controls/ranges/vkRangePaint.h"
#include "framework/sSkinText.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclGdi.h"
#include "vcl/vclText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vk {

namespace {

// Single-line text, centred vertically, with & shown as itself and overlong text ending in an
// ellipsis.
constexpr unsigned kRowText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
// The largest piece painted on its own: bigger rows are cut to it.
constexpr int kMaxPiece = 16384;

// For example, Inset(Rect(0, 0, 100, 20), 3, 4) gives (3, 4, 97, 16).
TRect Inset(TRect r, int dx, int dy) { return Rect(r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy); }

// Pixels written after text drawn through the memory context must wait for
// it: the platform may still hold that text in its batch.
void FlushText() { GdiFlush(); }

} // namespace

// Everything one paint needs. Skin is null when the view is not skinned now, and Strip is a copy
// taken at the start of the paint.
struct TvkGroupedListPainter::TTarget {
    TvkBitmap& Bmp;
    TvkMemoryDC Memory;
    TCanvas Canvas;
    const TvkSkin* Skin;
    bool Enabled;
    TvkColumnStrip Strip;
    int ScrollX, ScrollY, Header;
    TTarget(TvkBitmap& bmp, const TvkSkin* skin, bool enabled, TvkColumnStrip strip, TPoint scroll, int header)
        : Bmp(bmp), Memory(bmp), Skin(skin), Enabled(enabled), Strip(std::move(strip)), ScrollX(scroll.X),
          ScrollY(scroll.Y), Header(header) {
        Canvas.SetHandle(Memory.Handle());
        // With a transparent background, text leaves the row fill under it intact.
        SetBkMode(Memory.Handle(), TRANSPARENT);
    }
    ~TTarget() {
        Canvas.SetHandle(nullptr);
        // The flush makes sure that all drawing still batched by the platform has reached the
        // bitmap before the caller uses it.
        GdiFlush();
    }
    void Fill(TRect r, TColor color) {
        FlushText();
        FillPixels(Bmp, r, ColorToRGB(color));
    }
};

// Looks up name first and then fallback. It gives -1 when neither exists or when the view is not
// skinned now, and callers take -1 as the signal to draw without the skin.
int TvkGroupedListPainter::SectionOf(const std::string& name, const char* fallback) const {
    const TvkSkin* skin = view_.SkinData()->IsSkinnedNow() ? view_.SkinData()->Skin() : nullptr;
    if (!skin)
        return -1;
    const int own = skin->SectionIndexOf(name);
    if (skin->IsValidSectionIndex(own))
        return own;
    const int other = fallback ? skin->SectionIndexOf(fallback) : -1;
    return skin->IsValidSectionIndex(other) ? other : -1;
}

bool TvkGroupedListPainter::Paint(TvkBitmap& bmp) {
    // An empty bitmap counts as painted.
    if (bmp.Empty())
        return true;
    const TvkGroupedLayout& layout = view_.Layout();
    const TPoint scroll = view_.ScrollPos();
    const int header = layout.HeaderHeight();
    const int height = bmp.Height();
    // What group headers say comes from the program: asked for before any
    // pixel, so that a handler changing the view leaves nothing half drawn.
    const int first = layout.FirstRowBelow(scroll.Y);
    int last = first;
    // Takes the rows that start above the bitmap's bottom, less the header: with a height of 200,
    // a header of 20 and scroll 0, a row with Top 180 is left out.
    while (last < int(layout.Rows().size()) && layout.Rows()[std::size_t(last)].Top - scroll.Y < height - header)
        ++last;
    // The rows are copied so that they remain usable even if the count-text calls rebuild the
    // layout.
    const std::vector<TvkGroupedRow> rows(layout.Rows().begin() + first, layout.Rows().begin() + last);
    const auto same = [](const TvkGroupedRow& a, const TvkGroupedRow& b) {
        return a.Kind == b.Kind && a.Index == b.Index && a.Top == b.Top && a.Height == b.Height;
    };
    const auto unchanged = [&] {
        const TvkGroupedLayout& now = view_.Layout();
        // The size test makes sure the range first..last still exists before the copied rows are
        // compared with the layout as it is now.
        return now.Rows().size() >= std::size_t(last) &&
               std::equal(rows.begin(), rows.end(), now.Rows().begin() + first, same) &&
               view_.ScrollPos().X == scroll.X && view_.ScrollPos().Y == scroll.Y;
    };
    // The texts are keyed by group ID, which stays fixed for a group, unlike its index in the
    // collection.
    std::unordered_map<int, std::string> counts;
    for (const TvkGroupedRow& row : rows) {
        if (row.Kind != TvkRowKind::rkGroup)
            continue;
        TvkListGroup& group = *view_.Groups().Items(row.Index);
        const int id = group.ID();
        const TFreeWatch watch(view_);
        // The caption first: the handler may free the group.
        std::string text = group.Caption();
        text += view_.GroupCountText(group);
        // Any change here ends the paint before the target exists, so no pixel has been written
        // yet.
        if (watch.Freed() || !view_.Groups().Find(id) || !unchanged())
            return false;
        counts[id] = std::move(text);
    }

    TTarget t(bmp, view_.SkinData()->IsSkinnedNow() ? view_.SkinData()->Skin() : nullptr, view_.Enabled(),
              view_.Strip(), scroll, header);
    const int rowsWidth = view_.RowsWidth();
    for (const TvkGroupedRow& row : rows) {
        const int y = header + row.Top - scroll.Y;
        if (row.Kind == TvkRowKind::rkGroup) {
            TvkListGroup* group = view_.Groups().Items(row.Index);
            // Group headers span the whole bitmap and ignore horizontal scroll; item rows span the
            // columns' width and do shift with it.
            PaintGroup(t, row.Index, Rect(0, y, bmp.Width(), y + row.Height), counts[group->ID()]);
        } else {
            PaintItem(t, row.Index, Rect(-scroll.X, y, rowsWidth - scroll.X, y + row.Height), row.Band);
        }
    }
    if (view_.Items().Count() == 0)
        PaintEmpty(t, header + layout.ContentHeight() - scroll.Y);
    // Headers last: they cover what scrolled under them.
    if (header > 0)
        PaintHeaders(t, header);
    return true;
}

void TvkGroupedListPainter::PaintSectionAt(TTarget& t, int section, TRect rect, int state) {
    if (!t.Skin || !t.Skin->IsValidSectionIndex(section) || rect.IsEmpty())
        return;
    // The piece is capped at kMaxPiece on each side, which bounds the size of the two temporary
    // bitmaps.
    rect.Right = std::min(rect.Right, rect.Left + kMaxPiece);
    rect.Bottom = std::min(rect.Bottom, rect.Top + kMaxPiece);
    FlushText();
    // The section is painted whole on a piece of its own, so that a row
    // partly scrolled out still shows its borders where they belong.
    TvkBitmap under(rect.Width(), rect.Height());
    const TRect whole = Rect(0, 0, under.Width(), under.Height());
    // Wherever the rectangle lies outside the target bitmap, the copy below leaves the view's
    // colour in place.
    FillPixels(under, whole, ColorToRGB(view_.Color()));
    CopyPixels(under, whole, t.Bmp, TPoint{rect.Left, rect.Top});
    TvkBitmap piece(rect.Width(), rect.Height());
    CopyPixels(piece, whole, under, TPoint{});
    TvkSectionPaint request;
    request.Skin = t.Skin;
    request.Section = section;
    request.Target = &piece;
    // The state is kept within the section's states: with 1 state a requested 2 becomes 0, and a
    // section with no states also gets 0.
    request.State = std::clamp(state, 0, std::max(t.Skin->Sections[std::size_t(section)].States - 1, 0));
    request.Parent = MakeCacheInfo(piece);
    PaintSection(request);
    // Key-coloured pixels along a border item's edges show what lies under.
    ReplaceKeyedPixels(piece, whole, under, TPoint{});
    CopyPixels(t.Bmp, rect, piece, TPoint{});
}

void TvkGroupedListPainter::PaintGlyph(TTarget& t, int item, TRect box, int state) {
    FlushText();
    const TsMaskData& m = t.Skin->Masks[std::size_t(item)];
    const int w = MaskFrameWidth(m), h = MaskFrameHeight(m);
    // Centres the mask's frame in the box: a box 20 wide holding a frame 13 wide starts 3 pixels
    // in.
    DrawSkinGlyph(t.Bmp, TPoint{box.Left + (box.Width() - w) / 2, box.Top + (box.Height() - h) / 2}, state,
                  MakeCacheInfo(t.Bmp), m, 1);
}

void TvkGroupedListPainter::PaintBox(TTarget& t, int kind, bool checked, TRect box) {
    if (t.Skin) {
        const CachedSkinIndices& ix = t.Skin->Indices;
        // kind 1 means a radio box and any other value a check box.
        const int item = kind == 1 ? (checked ? ix.RadioCheckedItem : ix.RadioUncheckedItem)
                                   : (checked ? ix.BoxCheckedItem : ix.BoxUncheckedItem);
        if (t.Skin->IsValidMaskIndex(item)) {
            PaintGlyph(t, item, box);
            return;
        }
    }
    // No glyph in the skin: the platform's flat box.
    const int size = std::max(0, std::min({13, box.Width() - 2, box.Height() - 2}));
    RECT r{box.Left + (box.Width() - size) / 2, box.Top + (box.Height() - size) / 2, 0, 0};
    r.right = r.left + size;
    r.bottom = r.top + size;
    UINT flags = (kind == 1 ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | DFCS_FLAT;
    if (checked)
        flags |= DFCS_CHECKED;
    if (!t.Enabled)
        flags |= DFCS_INACTIVE;
    DrawFrameControl(t.Memory.Handle(), &r, DFC_BUTTON, flags);
}

TColor TvkGroupedListPainter::RowColor(const TTarget& t, TColor color) const {
    // Under a skin, the default window colour becomes the view's own skin section colour, so the
    // row fills match the skinned background.
    if (t.Skin && color == clWindow)
        if (const TsGeneralData* own = view_.SkinData()->Section())
            return ColorToRGB(own->Color);
    return ColorToRGB(color);
}

void TvkGroupedListPainter::Text(TTarget& t, const TFont& font, const std::string& text, TRect rect, int section,
                                 bool hot, unsigned flags, TColor back) {
    if (text.empty() || rect.IsEmpty())
        return;
    t.Canvas.Font().Assign(&font);
    TColor color = t.Enabled ? font.Color() : clGrayText;
    if (t.Skin && section >= 0) {
        // The row colours are the program's: a light skin text on a light
        // row (or dark on dark) would not be read.
        const auto light = [](TColor c) {
            c = ColorToRGB(c);
            // Brightness from 0 to 255, taking red, green and blue (the low byte upwards) at 299,
            // 587 and 114 per thousand.
            return (int(c & 0xFF) * 299 + int((c >> 8) & 0xFF) * 587 + int((c >> 16) & 0xFF) * 114) / 1000;
        };
        const TColor own = t.Skin->Sections[std::size_t(section)].FontColor[0];
        // The skin's own text is used when there is no fill, or when its brightness differs from
        // the fill by at least 96. For example, a text brightness of 230 on a fill of 200 differs
        // by only 30, so the text is drawn black because 200 is at least 128.
        if (back == clNone || std::abs(light(own) - light(back)) >= 96) {
            WriteSectionText(t.Canvas, text, t.Enabled, view_.SkinData()->SkinManager(), hot, section, flags, rect);
            return;
        }
        color = light(back) >= 128 ? TColor(0) : TColor(0xFFFFFF);
    }
    const HDC dc = t.Memory.Handle();
    // The canvas font stays selected into the context for the rest of this call.
    const TSelectObject selected(dc, t.Canvas.Font().Handle());
    SetTextColor(dc, COLORREF(ColorToRGB(color)));
    const std::wstring wide = Widen(text);
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    DrawTextW(dc, wide.c_str(), int(wide.size()), &r, flags);
}

void TvkGroupedListPainter::PaintItem(TTarget& t, int index, TRect row, int band) {
    TvkListItem& item = *view_.Items().Items(index);
    const TvkListHit& hot = view_.HotPart();
    const bool isHot = (hot.Part == TvkListHit::hpItem || hot.Part == TvkListHit::hpItemCheck) && hot.Index == index;
    // Rows are counted from one: the even ones are the second, the fourth...
    const TvkRegularBack banding = view_.RegularBack();
    // Bands count from 0, so band 1 is the second row, which makes it an even row.
    const bool regular =
        banding == rbAll || (banding == rbEven && band % 2 == 1) || (banding == rbOdd && band % 2 == 0);
    // Selection takes priority over hot, and hot over banding; clNone leaves the pixels beneath
    // untouched.
    const TColor back = item.Selected() ? RowColor(t, view_.SelectItemColor())
                        : isHot         ? RowColor(t, view_.HotItemColor())
                        : regular       ? RowColor(t, view_.RegularItemColor())
                                        : clNone;
    if (back != clNone)
        t.Fill(row, back);

    const TvkColumnStrip& strip = t.Strip;
    const int columns = std::max(strip.Count(), 1);
    const auto cell = [&](int c) {
        // When there are no columns, the whole row acts as the first cell.
        if (strip.Count() == 0)
            return row;
        return Rect(strip.Left(c) - t.ScrollX, row.Top, strip.Right(c) - t.ScrollX, row.Bottom);
    };
    // The progress bar takes the last column's cell, or the row's right part.
    TRect bar{};
    if (item.ShowProgress()) {
        // Without at least two columns the bar takes the right two fifths of the row: in a row 500
        // wide it starts 200 from the right edge.
        bar = strip.Count() >= 2 ? cell(strip.Count() - 1) : Rect(row.Right - row.Width() * 2 / 5, row.Top, row.Right, row.Bottom);
        bar = Inset(bar, 3, 4);
        // For example, a bar 100 wide at position 37 fills 37 pixels.
        const TRect filled = Rect(bar.Left, bar.Top, bar.Left + bar.Width() * item.ProgressPosition() / 100, bar.Bottom);
        if (!filled.IsEmpty() && filled.Width() <= kMaxPiece && filled.Height() <= kMaxPiece) {
            FlushText();
            // The filled part is copied out with the pixels already beneath it, so the skin's
            // progress part is painted over them and then copied back.
            TvkBitmap piece(filled.Width(), filled.Height());
            const TRect whole = Rect(0, 0, piece.Width(), piece.Height());
            CopyPixels(piece, whole, t.Bmp, TPoint{filled.Left, filled.Top});
            if (t.Skin)
                PaintProgressPart(*view_.SkinData(), piece, "", false, whole, ColorToRGB(view_.ProgressItemColor()));
            else
                FillPixels(piece, whole, ColorToRGB(view_.ProgressItemColor()));
            CopyPixels(t.Bmp, filled, piece, TPoint{});
        }
    }
    const TvkGridLines grid = view_.GridLines();
    if (grid == glBoth || grid == glHorizontal)
        t.Fill(Rect(row.Left, row.Bottom - 1, row.Right, row.Bottom), view_.GridColor());
    if ((grid == glBoth || grid == glVertical) && strip.Count() > 0)
        for (int c = 0; c < strip.Count(); ++c)
            t.Fill(Rect(cell(c).Right - 1, row.Top, cell(c).Right, row.Bottom), view_.GridColor());
    if (item.Selected()) {
        const TColor frame = view_.SelectionFrameColor();
        // The selected row gets a one-pixel frame drawn on all four sides.
        t.Fill(Rect(row.Left, row.Top, row.Right, row.Top + 1), frame);
        t.Fill(Rect(row.Left, row.Bottom - 1, row.Right, row.Bottom), frame);
        t.Fill(Rect(row.Left, row.Top, row.Left + 1, row.Bottom), frame);
        t.Fill(Rect(row.Right - 1, row.Top, row.Right, row.Bottom), frame);
    }

    // The first cell: box, state picture, picture, caption.
    TRect first = cell(0);
    int x = first.Left + kIndent;
    const TvkListCheckBoxes kind = view_.BoxKindOf(item);
    if (kind != lcNone) {
        PaintBox(t, kind == lcRadio ? 1 : 0, item.Checked(), Rect(x, row.Top, x + kBox, row.Bottom));
        x += kBox;
    }
    // The state picture comes first and then the small picture; each one that exists moves x by
    // its width plus 2.
    for (auto [images, picture] : {std::pair{view_.StateImages(), item.StateIndex()},
                                   std::pair{view_.SmallImages(), item.ImageIndex()}}) {
        if (images && picture >= 0 && picture < images->Count()) {
            FlushText();
            images->Draw(t.Canvas, x, row.Top + (row.Height() - images->Height()) / 2, picture, t.Enabled);
            x += images->Width() + 2;
        }
    }
    const int section = SectionOf(view_.ItemSkin(), nullptr);
    Text(t, view_.ItemFont(), item.Caption(), Rect(x + 2, row.Top, first.Right - kTextInset, row.Bottom), section,
         false, kRowText, back);
    // Sub-item text starts with column 1; with fewer than two columns only the caption is drawn.
    for (int c = 1; c < columns && c < strip.Count(); ++c) {
        const TRect r = cell(c);
        Text(t, view_.ItemFont(), item.Text(c), Rect(r.Left + kTextInset, r.Top, r.Right - kTextInset, r.Bottom),
             section, false, kRowText, back);
    }
}

void TvkGroupedListPainter::PaintGroup(TTarget& t, int index, TRect row, const std::string& text) {
    TvkListGroup& group = *view_.Groups().Items(index);
    const TvkListHit& hot = view_.HotPart();
    // The header counts as hot when the pointer is over any of its three parts.
    const bool isHot = hot.Index == index && (hot.Part == TvkListHit::hpGroup || hot.Part == TvkListHit::hpGroupButton ||
                                              hot.Part == TvkListHit::hpGroupCheck);
    const int section = SectionOf(view_.GroupSkin(), nullptr);
    // Without a skin section the header gets no background and shows what is already beneath it.
    if (section >= 0)
        PaintSectionAt(t, section, row, isHot ? 1 : 0);
    if (group.Selected()) {
        const TColor frame = view_.SelectionFrameColor();
        t.Fill(Rect(row.Left, row.Top, row.Right, row.Top + 1), frame);
        t.Fill(Rect(row.Left, row.Bottom - 1, row.Right, row.Bottom), frame);
    }
    int x = row.Left + kIndent;
    if (view_.ShowGroupButtons()) {
        const TRect button = Rect(x, row.Top, x + kButton, row.Bottom);
        const int glyph = t.Skin ? (group.Expanded() ? t.Skin->Indices.ScrollBtnBottomGlyph
                                                     : t.Skin->Indices.ScrollBtnRightGlyph)
                                 : -1;
        if (t.Skin && t.Skin->IsValidMaskIndex(glyph)) {
            PaintGlyph(t, glyph, button, isHot && hot.Part == TvkListHit::hpGroupButton ? 1 : 0);
        } else {
            // A boxed minus or plus in the text's colour.
            const TColor ink = section >= 0 ? t.Skin->Sections[std::size_t(section)].FontColor[0] : view_.GroupFont().Color();
            const int cx = button.Left + button.Width() / 2, cy = button.Top + button.Height() / 2;
            // Draws a 9 by 9 outline around the centre with a 5-pixel bar across it; the upright
            // bar added below, when the group is closed, turns the minus into a plus.
            t.Fill(Rect(cx - 4, cy - 4, cx + 5, cy - 3), ink);
            t.Fill(Rect(cx - 4, cy + 4, cx + 5, cy + 5), ink);
            t.Fill(Rect(cx - 4, cy - 4, cx - 3, cy + 5), ink);
            t.Fill(Rect(cx + 4, cy - 4, cx + 5, cy + 5), ink);
            t.Fill(Rect(cx - 2, cy, cx + 3, cy + 1), ink);
            if (!group.Expanded())
                t.Fill(Rect(cx, cy - 2, cx + 1, cy + 3), ink);
        }
        x += kButton + 2;
    }
    const TvkListCheckBoxes kind = view_.BoxKindOf(group);
    if (kind != lcNone) {
        PaintBox(t, kind == lcRadio ? 1 : 0, group.Checked(), Rect(x, row.Top, x + kBox, row.Bottom));
        x += kBox;
    }
    if (TCustomImageList* images = view_.GroupImages();
        images && group.ImageIndex() >= 0 && group.ImageIndex() < images->Count()) {
        FlushText();
        images->Draw(t.Canvas, x, row.Top + (row.Height() - images->Height()) / 2, group.ImageIndex(), t.Enabled);
        x += images->Width() + 2;
    }
    // The divider runs from the text's end to the right edge.
    t.Canvas.Font().Assign(&view_.GroupFont());
    SIZE extent{};
    {
        const TSelectObject selected(t.Memory.Handle(), t.Canvas.Font().Handle());
        const std::wstring wide = Widen(text);
        GetTextExtentPoint32W(t.Memory.Handle(), wide.c_str(), int(wide.size()), &extent);
    }
    // The measured width ends the text, so the divider starts after it; textRight never goes past
    // the row's right edge less the inset.
    const int textRight = std::min(int(row.Right - kTextInset), x + 2 + int(extent.cx));
    const int divider = SectionOf("DIVIDERV", nullptr);
    const TRect line = Rect(textRight + kTextInset, row.Top + row.Height() / 2 - 1, row.Right - kTextInset,
                            row.Top + row.Height() / 2 + 1);
    if (divider >= 0) {
        const TsGeneralData& d = t.Skin->Sections[std::size_t(divider)];
        int h = 2;
        if (t.Skin->IsValidMaskIndex(d.BorderItem))
            h = std::clamp(MaskFrameHeight(t.Skin->Masks[std::size_t(d.BorderItem)]), 1, std::max(1, row.Height()));
        PaintSectionAt(t, divider, Rect(line.Left, row.Top + (row.Height() - h) / 2, line.Right,
                                        row.Top + (row.Height() - h) / 2 + h), 0);
    } else if (!t.Skin) {
        t.Fill(Rect(line.Left, line.Top, line.Right, line.Top + 1), clBtnShadow);
    }
    Text(t, view_.GroupFont(), text, Rect(x + 2, row.Top, textRight + 1, row.Bottom), section, isHot, kRowText);
}

void TvkGroupedListPainter::PaintHeaders(TTarget& t, int height) {
    // When the view has no column skin, the skin's button section is used.
    const int section = SectionOf(view_.ColumnSkin(), "BUTTON");
    const TvkColumnStrip& strip = t.Strip;
    const TvkListHit& hot = view_.HotPart();
    const int width = t.Bmp.Width();
    const auto face = [&](TRect r, int state) {
        if (section >= 0) {
            PaintSectionAt(t, section, r, state);
            return;
        }
        FlushText();
        RECT rc{r.Left, r.Top, r.Right, r.Bottom};
        // State 2 draws the pushed face; every other state draws the raised one.
        DrawFrameControl(t.Memory.Handle(), &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (state == 2 ? DFCS_PUSHED : 0));
    };
    // The strip after the last column, behind everything else.
    if (strip.Total() - t.ScrollX < width)
        face(Rect(strip.Total() - t.ScrollX, 0, width, height), 0);
    for (int c = 0; c < strip.Count(); ++c) {
        const TRect r = Rect(strip.Left(c) - t.ScrollX, 0, strip.Right(c) - t.ScrollX, height);
        if (r.Right <= 0 || r.Left >= width || r.IsEmpty())
            continue;
        const bool isHot = hot.Part == TvkListHit::hpColumn && hot.Index == c;
        // A column that is pressed and also hot gets 2, while one that is pressed or hot alone
        // gets 1: a pressed column with the pointer elsewhere shows 1.
        const int state = view_.PressedColumn() == c ? (isHot ? 2 : 1) : isHot ? 1 : 0;
        face(r, state);
        TvkListColumn& column = *view_.Columns().Items(c);
        TRect text = Rect(r.Left + kTextInset, r.Top, r.Right - kTextInset, r.Bottom);
        // A sorted column shows the scroll buttons' arrow: down for descending.
        if (t.Skin && column.SortKind() != skNone) {
            const int arrow = column.SortKind() == skDESC ? t.Skin->Indices.ScrollBtnBottomGlyph
                                                           : t.Skin->Indices.ScrollBtnTopGlyph;
            if (t.Skin->IsValidMaskIndex(arrow)) {
                const int w = MaskFrameWidth(t.Skin->Masks[std::size_t(arrow)]);
                PaintGlyph(t, arrow, Rect(r.Right - w - 4, r.Top, r.Right - 4, r.Bottom));
                // The text stops 4 pixels before the arrow but never ends left of where it starts.
                text.Right = std::max(text.Left, r.Right - w - 8);
            }
        }
        if (TCustomImageList* images = view_.SmallImages();
            images && column.ImageIndex() >= 0 && column.ImageIndex() < images->Count()) {
            FlushText();
            images->Draw(t.Canvas, text.Left, r.Top + (r.Height() - images->Height()) / 2, column.ImageIndex(),
                         t.Enabled);
            text.Left += images->Width() + 2;
        }
        Text(t, view_.ColumnFont(), column.Caption(), text, section, state > 0, kRowText);
    }
}

void TvkGroupedListPainter::PaintEmpty(TTarget& t, int top) {
    // The caption never sits under the header band; it starts 4 pixels lower and is at least 16
    // pixels tall.
    top = std::max(top, t.Header);
    const TRect r = Rect(0, top + 4, t.Bmp.Width(), top + 4 + std::max(view_.ItemHeight(), 16));
    const int section = SectionOf(view_.SkinData()->SkinSection(), nullptr);
    Text(t, view_.ItemFont(), view_.CaptionOnEmpty(), r, section, false, kRowText | DT_CENTER);
}

} // namespace vk
