#pragma once
// Column headers painted from the skin: each item of a system header window
// from "COLHEADER" (or "BUTTON") in its pressed, hot or normal state, with
// its picture, its text and the scroll buttons' arrow of a sorted column,
// and the strip after the last column. The list view paints its header
// this way, and the header control itself.

#include "framework/sCommonData.h"

#include <windows.h>

#include <commctrl.h>

namespace vk {

class TWinControl;

class TvkHeaderPainter {
public:
    // host gives the font and the colour the see-through parts show.
    TvkHeaderPainter(TWinControl& host, const TsCommonData& data) : host_(host), data_(data) {}

    // The section the items are painted with, or -1.
    int Section() const;
    // Answers the header's custom-draw notification: false leaves it to the
    // system (no skin, or a stage not drawn here).
    bool CustomDraw(const NMCUSTOMDRAW& draw, LRESULT& result) const;

private:
    // index -1 paints the strip after the last column.
    void PaintItem(HWND header, HDC dc, int index, TRect rect, int state) const;

    TWinControl& host_;
    const TsCommonData& data_;
};

} // namespace vk
