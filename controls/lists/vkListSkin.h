#pragma once
// What the skinned lists share: their frame and scroll bars, painted by a
// window wrapper on the list's own window that speaks for the list's skin
// data (so the list answers the skin commands through it), and the look of
// a selected item from the skin's "SELECTION" section.

#include "framework/sCommonData.h"
#include "paint/sZudevGraph.h"
#include "skin/vkWrapperKinds.h"
#include "windows/wrappers/vkMainWnd.h"

#include <string>
#include <vector>

namespace vk {

class TCanvas;
class TFont;
class TvkScrollWnd;
class TWinControl;

class TvkListFrame {
public:
    TvkListFrame(TWinControl& host, TsCommonData& data, TvkWrapperKind kind)
        : host_(host), data_(data), kind_(kind) {}
    TvkListFrame(const TvkListFrame&) = delete;
    TvkListFrame& operator=(const TvkListFrame&) = delete;

    // After the list's window was made; before it goes.
    void Attach();
    void Detach();
    // The wrapper painting frame and bars (null without a window).
    TvkScrollWnd* Bars() const;
    // The client's top-left corner in the cached image (the frame's width).
    TPoint ClientOrigin() const;

private:
    TWinControl& host_;
    TsCommonData& data_;
    TvkWrapperKind kind_;
    TvkWrapperPtr wrapper_;
};

// The "SELECTION" section over rect of bmp (hot for the focused item);
// false when the skin has none, bmp then filled with its selection colour.
bool PaintListSelection(const TsCommonData& data, TvkBitmap& bmp, TRect rect, bool focused);

// An item's text into canvas (over bmp) in the skin's colours for its state.
void WriteListItemText(TCanvas& canvas, const TsCommonData& data, const std::string& text, TRect rect, bool selected,
                       bool focused, bool enabled, bool selectionSection);

} // namespace vk

namespace vk {

// A selected item's part of a tree or list view painted over dc: the
// selection under the texts, each text in its rectangle (dc coordinates).
struct TvkSelectedText {
    std::string Text;
    TRect Rect;
};
void PaintSelectedRow(HDC dc, const TsCommonData& data, const TFont& font, TRect row,
                      const std::vector<TvkSelectedText>& texts, bool focused, bool enabled);

} // namespace vk
