/*
 * Lets the user take a colour from the screen. A borderless form sized to one monitor shows a
 * snapshot of it, and a panel placed over the caller's shape follows the pixel under the cursor.
 * The modal result tells whether a pixel was clicked. PickScreenColor builds the form on the
 * monitor nearest the owner and copies out Picked only on mrOk.
 */
#include "controls/dialogs/vkScreenPicker.h"

#include "vcl/vclBitmap.h"
#include "vcl/vclPanel.h"

#include <algorithm>
#include <memory>

namespace vk {

namespace {

class TvkScreenPickForm : public TForm {
    VK_CLASS(TvkScreenPickForm, TForm)
public:
    TvkScreenPickForm(const RECT& monitor, TRect shape) : TForm(nullptr), origin_{monitor.left, monitor.top} {
        SetTag(-98);
        SetBorderStyle(TFormBorderStyle::bsNone);
        SetBounds(monitor.left, monitor.top, monitor.right - monitor.left, monitor.bottom - monitor.top);
        SetCursor(crCross);
        SetKeyPreview(true);
        shot_ = std::make_unique<TBitmap>(Width(), Height());
        // The screen as it is now, before this window covers it.
        HDC screen = GetDC(nullptr);
        BitBlt(shot_->Canvas().Handle(), 0, 0, Width(), Height(), screen, monitor.left, monitor.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
        panel_ = new TPanel(this);
        panel_->SetParent(this);
        panel_->SetBevelOuter(TPanelBevel::bvNone);
        panel_->SetCaption("");
        // Screen coordinates become form coordinates: with the monitor at left 1920 and the shape
        // at left 2000, the panel sits at 80.
        panel_->SetBounds(shape.Left - monitor.left, shape.Top - monitor.top, shape.Right - shape.Left,
                          shape.Bottom - shape.Top);
        OnMouseMove = [this](TObject*, TShiftState, int x, int y) { panel_->SetColor(PixelAt(x, y)); };
        OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
            Picked = PixelAt(x, y);
            SetModalResult(mrOk);
        };
        OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
            if (key == VK_ESCAPE)
                SetModalResult(mrCancel);
        };
    }

    TColor Picked = 0;

protected:
    // Painting the snapshot makes the form look like the screen it covers.
    void Paint() override { Canvas().Draw(0, 0, *shot_); }

private:
    TColor PixelAt(int x, int y) {
        x = std::clamp(x, 0, shot_->Width() - 1);
        y = std::clamp(y, 0, shot_->Height() - 1);
        // Each pixel takes four bytes; byte 2 goes to the low byte of the TColor and byte 0 to the
        // high one, so bytes 0x10, 0x20, 0x30 give 0x102030.
        const std::uint8_t* pixel = shot_->ScanLine(y) + x * 4;
        return TColor(pixel[2] | (pixel[1] << 8) | (pixel[0] << 16));
    }

    TPoint origin_;
    std::unique_ptr<TBitmap> shot_;
    TPanel* panel_ = nullptr;
};

} // namespace

bool PickScreenColor(HWND owner, TRect shapeOnScreen, TColor& color) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // Returns false without touching color when the monitor cannot be queried.
    if (!GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &info))
        return false;
    TvkScreenPickForm form(info.rcMonitor, shapeOnScreen);
    if (form.ShowModal() != mrOk)
        return false;
    color = form.Picked;
    return true;
}

} // namespace vk
