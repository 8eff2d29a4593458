#pragma once
// A shown, empty form for the standard-control tests, and small helpers:
// clicks through the parent as the mouse would give them, and pixels of a
// control painted into a bitmap.

#include "DemoForm.h"

#include "vcl/vclBitmap.h"
#include "vcl/vclImageList.h"

#include <cstdint>

namespace vktest {

class TStdForm : public vk::TForm {
public:
    TStdForm() : vk::TForm(nullptr) {
        SetCaption("Standard controls");
        SetBounds(40, 40, 420, 320);
        Show();
        Pump();
    }
};

// A left click at a point of a windowed control's client area.
inline void ClickAt(vk::TWinControl& target, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageW(target.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(target.Handle(), WM_LBUTTONUP, 0, at);
}

// Posts a key to the focused window and lets the application's loop handle it.
inline void PressKey(WPARAM key) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    Pump();
}

// A left click on the middle of a graphic control, through its parent.
inline void ClickControl(vk::TControl& control) {
    ClickAt(*control.Parent(), control.Left() + control.Width() / 2, control.Top() + control.Height() / 2);
}

// A windowed control painted into a 32-bit bitmap of its size; pixels as 0x00RRGGBB.
class TSnapshot {
public:
    explicit TSnapshot(vk::TWinControl& control, vk::TColor background = vk::clFuchsia)
        : bitmap_(control.Width(), control.Height()) {
        bitmap_.Canvas().Brush().SetColor(background);
        bitmap_.Canvas().FillRect(vk::Rect(0, 0, control.Width(), control.Height()));
        control.PaintTo(bitmap_.Canvas().Handle(), 0, 0);
        GdiFlush();
    }
    std::uint32_t Pixel(int x, int y) const { return bitmap_.Image().Row32(y)[x] & 0x00FFFFFFu; }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    // How many pixels of a rectangle have this colour.
    int Count(const vk::TRect& r, std::uint32_t rgb) const {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += Pixel(x, y) == rgb;
        return n;
    }

private:
    vk::TBitmap bitmap_;
};

// A square-framed glyph strip: frame i filled with colours[i], the bottom-left
// pixel of the strip magenta so it is the transparent colour.
inline void FillGlyph(vk::TBitmap& glyph, int size, std::initializer_list<vk::TColor> colours) {
    glyph.SetSize(size * int(colours.size()), size);
    int i = 0;
    for (vk::TColor c : colours) {
        glyph.Canvas().Brush().SetColor(c);
        glyph.Canvas().FillRect(vk::Bounds(i * size, 0, size, size));
        ++i;
    }
    glyph.Canvas().SetPixel(0, size - 1, vk::clFuchsia);
}

// Three 16 x 16 pictures: red, lime and blue.
struct TPictures {
    vk::TImageList list{nullptr};
    TPictures() {
        vk::TBitmap strip;
        FillGlyph(strip, 16, {vk::clRed, vk::clLime, vk::clBlue});
        list.Add(strip);
    }
};

} // namespace vktest
