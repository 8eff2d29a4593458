#pragma once
// How the grouped list view looks: its rows, group headers and column
// headers painted over the view's background in a picture of the client.
// Painting reads the view's state and changes nothing in it.

#include "paint/sZudevGraph.h"

#include <string>
#include <unordered_map>

namespace vk {

class TCanvas;
class TFont;
class TvkListView;
class TvkSkin;

class TvkGroupedListPainter {
public:
    explicit TvkGroupedListPainter(TvkListView& view) : view_(view) {}
    // Rows and headers into bmp (the client), which holds the background.
    // False when a handler asked for a group's count changed the view: the
    // picture is incomplete and the view paints again.
    bool Paint(TvkBitmap& bmp);

    // Layout of a row's parts, shared with hit-testing.
    static constexpr int kIndent = 4, kBox = 18, kButton = 16, kTextInset = 6;

private:
    struct TTarget;
    void PaintItem(TTarget& t, int item, TRect row, int band);
    void PaintGroup(TTarget& t, int group, TRect row, const std::string& text);
    void PaintHeaders(TTarget& t, int height);
    void PaintEmpty(TTarget& t, int top);
    // A section (or, without it, nothing) over rect in a state.
    void PaintSectionAt(TTarget& t, int section, TRect rect, int state);
    void PaintGlyph(TTarget& t, int item, TRect box, int state = 0);
    // A box of kind (0 check, 1 radio) for the check state centred in box.
    void PaintBox(TTarget& t, int kind, bool checked, TRect box);
    // Text in the section's colours; over a background of the view's own
    // (back, 0x00BBGGRR) in black or white when the section's colour would
    // not show on it.
    void Text(TTarget& t, const TFont& font, const std::string& text, TRect rect, int section, bool hot,
              unsigned flags, TColor back = clNone);
    // A row colour of the view as painted: the system's window colour
    // under a skin is the view's own section colour.
    TColor RowColor(const TTarget& t, TColor color) const;
    int SectionOf(const std::string& name, const char* fallback) const;

    TvkListView& view_;
};

} // namespace vk
