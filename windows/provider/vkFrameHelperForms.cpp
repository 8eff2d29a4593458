/*
 * Implements the two helper windows. The base form answers erase requests as done, validates paint
 * requests without drawing and refuses mouse activation, so whatever was on screen under it stays;
 * the image-part form instead copies a piece of the frame image on each paint. Each owner holds
 * its form in a unique_ptr, so the form is deleted with it.
 */
#include "windows/provider/vkFrameHelperForms.h"

#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

namespace vk {

namespace {

// The MDI icons window: the frame image's part, painted as it is now.
class TvkImagePartForm : public TvkFrameHelperForm {
    VK_CLASS(TvkImagePartForm, TvkFrameHelperForm)
public:
    TvkImagePartForm(std::function<const TvkBitmap*()> image, TPoint source)
        : image_(std::move(image)), source_(source) {}

protected:
    void WndProc(TMessage& m) override {
        if (m.Msg != WM_PAINT) {
            TvkFrameHelperForm::WndProc(m);
            return;
        }
        TPaintScope paint(Handle());
        // Asked for on every paint, since the frame may have rebuilt its image; no callback, no
        // image or an empty one leaves the window unpainted.
        const TvkBitmap* image = image_ ? image_() : nullptr;
        if (!paint.Dc() || !image || image->Empty())
            return;
        RECT client{};
        GetClientRect(Handle(), &client);
        TvkMemoryDC source(const_cast<TvkBitmap&>(*image)); // read only
        // The client size is copied from source_ onwards; e.g. a 50x20 window with source_
        // (300,22) shows image pixels 300-349 by 22-41.
        BitBlt(paint.Dc(), 0, 0, client.right, client.bottom, source.Handle(), source_.X, source_.Y, SRCCOPY);
        m.Result = 0;
    }

private:
    std::function<const TvkBitmap*()> image_;
    TPoint source_;
};

} // namespace

TvkFrameHelperForm::TvkFrameHelperForm() : TForm(&Application()) {
    SetTag(kHelperFormTag);
    SetBorderStyle(TFormBorderStyle::bsNone);
}

void TvkFrameHelperForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    // Never in the task bar, never activated by a click.
    params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
}

void TvkFrameHelperForm::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_ERASEBKGND:
        // Claiming the background erased keeps the default erase from wiping the pixels
        // underneath.
        m.Result = 1;
        return;
    case WM_PAINT: {
        // Painting nothing leaves what the screen showed before.
        ValidateRect(Handle(), nullptr);
        m.Result = 0;
        return;
    }
    case WM_MOUSEACTIVATE:
        m.Result = MA_NOACTIVATE;
        return;
    default:
        TForm::WndProc(m);
        return;
    }
}

void TvkFrameHelperForm::ShowOver(HWND over, const TRect& area) {
    // Inserting after the window just above 'over' puts the form directly above it; when that
    // window is the form itself, HWND_TOP is used instead.
    HWND after = HWND_TOP;
    if (over && (GetWindowLongPtrW(over, GWL_EXSTYLE) & WS_EX_TOPMOST))
        after = HWND_TOPMOST;
    else if (over)
        if (const HWND previous = GetWindow(over, GW_HWNDPREV); previous && previous != Handle())
            after = previous;
    // SWP_NOREDRAW leaves the screen's pixels inside area untouched.
    SetWindowPos(Handle(), after, area.Left, area.Top, area.Width(), area.Height(),
                 SWP_NOSENDCHANGING | SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
}

TvkCaptionCover::TvkCaptionCover(HWND over, const TRect& area) : form_(std::make_unique<TvkFrameHelperForm>()) {
    form_->ShowOver(over, area);
}

TvkCaptionCover::~TvkCaptionCover() = default;

HWND TvkCaptionCover::Handle() const { return form_->Handle(); }

TvkMenuIconsWindow::TvkMenuIconsWindow(HWND over, const TRect& area, std::function<const TvkBitmap*()> image,
                                       TPoint source)
    : form_(std::make_unique<TvkImagePartForm>(std::move(image), source)) {
    form_->SetName("vkMDIIcons");
    form_->ShowOver(over, area);
    // Shown without redrawing: its picture is painted now, before the menu opens.
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

TvkMenuIconsWindow::~TvkMenuIconsWindow() = default;

HWND TvkMenuIconsWindow::Handle() const { return form_->Handle(); }

} // namespace vk
