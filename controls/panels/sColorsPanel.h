#pragma once
// The colours panel: a grid of colour cells on a skinned panel; a click
// picks a cell, framed in the selection colour.

#include "controls/panels/sPanel.h"
#include "vcl/vclStrings.h"

namespace vk {

class TsColorsPanel : public TsPanel {
    VK_CLASS(TsColorsPanel, TsPanel)
public:
    explicit TsColorsPanel(TComponent* owner);

    int ColCount = 5;
    int RowCount = 2;
    int ItemWidth = 21;
    int ItemHeight = 21;
    int ItemMargin = 6;
    // One colour a line: decimal, or hexadecimal after "$" or "0x" (0x00BBGGRR).
    TStringList Colors;
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    TNotifyEvent OnChange;

    // The cells shown: the colours, at most the grid's cells.
    int ItemCount() const;
    TColor ItemColor(int index) const;
    TRect ItemRect(int index) const;
    // The cell under a client point, -1 for none.
    int ItemAt(int x, int y) const;

protected:
    void PaintContent(TvkBitmap& cache, int state) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TColor SelectionColor() const;
    int itemIndex_ = -1;
};

} // namespace vk
