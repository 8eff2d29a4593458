/*
 * Implements the magnifier window. Prepare opens the magnification service when it is available
 * and starts the 20 ms timer. Each tick, each move or resize and each skin refresh calls Refresh.
 * Refresh derives the lens rectangle from the window and the frame margins, fills lens_ through
 * the service or by stretching the screen area under the lens, composes lens_ into the frame
 * picture and sets the result as the layered window's image. WndProc turns a left click into a
 * system move, shapes sizing by the sizing mode and the constraints, and pops up the built-in zoom
 * menu or a custom one. alive_ is shared with code that calls out, so that code can tell whether
 * the window was destroyed meanwhile.
 */
#include "controls/magnifier/vkMagnForm.h"

#include "controls/magnifier/vkMagnService.h"
#include "framework/sMessages.h"
#include "framework/vkAnimation.h"
#include "paint/sZudevGraph.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclGdi.h"
#include "vcl/vclMenus.h"
#include "vcl/vclTimer.h"

#include <windowsx.h>

#include <algorithm>

namespace vk {

namespace {

constexpr WPARAM kMoveCommand = 61458; // SC_MOVE | HTCAPTION
// The width in pixels of the band at each window edge that HitTest reports as a sizing border.
constexpr int kSizingEdge = 6;

} // namespace

TvkMagnForm::TvkMagnForm(TComponent* owner) : TForm(owner) {
    SetTag(-98); // the skinning engine leaves it alone
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetKeyPreview(true);
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(250);
    SetClientHeight(250);
    // The timer stays off until Prepare, so no refresh runs before the service has been chosen.
    timer_ = new TTimer(this);
    timer_->SetEnabled(false);
    timer_->SetInterval(kTickMs);
    timer_->SetOnTimer([this](TObject*) { Refresh(); });
    BuildMenu();
    SetStyle(TvkMagnStyle::amsRectangle);
}

TvkMagnForm::~TvkMagnForm() {
    *alive_ = false;
    timer_->SetEnabled(false);
    service_.reset();
}

void TvkMagnForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    // A bare popup with no caption or border; WS_EX_TOOLWINDOW without WS_EX_APPWINDOW keeps it
    // off the taskbar.
    params.Style = WS_POPUP;
    params.ExStyle |= WS_EX_TOOLWINDOW;
    params.ExStyle &= ~DWORD(WS_EX_APPWINDOW);
}

void TvkMagnForm::BuildMenu() {
    menu_ = new TPopupMenu(this);
    // Each zoom item keeps its zoom in Tag, which SetZoom matches. The shared group index makes
    // the four items one radio group.
    for (int zoom : {2, 4, 8, 16}) {
        auto* item = new TMenuItem(menu_);
        item->SetCaption(std::to_string(zoom) + "x");
        item->SetTag(zoom);
        item->SetRadioItem(true);
        item->SetGroupIndex(1);
        item->OnClick = [this, zoom](TObject*) { SetZoom(zoom); };
        menu_->Items().Add(item);
    }
    auto* line = new TMenuItem(menu_);
    line->SetCaption("-");
    menu_->Items().Add(line);
    auto* close = new TMenuItem(menu_);
    close->SetCaption("Закрыть");
    close->SetDefault(true);
    close->SetShortCut(ShortCut(VK_ESCAPE, 0));
    close->OnClick = [this](TObject*) { Close(); };
    menu_->Items().Add(close);
}

void TvkMagnForm::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, 2, 16);
    // The clamped value is matched, so SetZoom(20) stores 16 and checks the 16x item. Only radio
    // items are touched, so the separator and the close item keep their state.
    for (int i = 0; i < menu_->Items().Count(); ++i) {
        TMenuItem* item = menu_->Items().Items(i);
        if (item->RadioItem())
            item->SetChecked(item->Tag() == zoom_);
    }
    // Only a visible window is redrawn at once.
    if (HandleAllocated() && IsWindowVisible(Handle()))
        Refresh();
}

void TvkMagnForm::SetStyle(TvkMagnStyle style) {
    // A new style reloads the frame, whose margins set the minimum window size; the constraints
    // stay between 150 and 800.
    frame_.Load(style == TvkMagnStyle::amsLens ? "LENS" : "MAGN");
    const TSize least = MinimumSize();
    Constraints().MinWidth = std::max(kMinSize, int(least.cx));
    Constraints().MinHeight = std::max(kMinSize, int(least.cy));
    Constraints().MaxWidth = Constraints().MaxHeight = kMaxSize;
}

TSize TvkMagnForm::MinimumSize() const {
    const TRect m = frame_.Margins();
    // The margins plus one pixel of lens each way: margins 20,20,20,30 give 41x51.
    return TSize{m.Left + m.Right + 1, m.Top + m.Bottom + 1};
}

void TvkMagnForm::Prepare() {
    service_ = TvkMagnService::Open();
    timer_->SetEnabled(true);
}

TRect TvkMagnForm::LensRect() {
    if (!HandleAllocated())
        return {};
    RECT r{};
    GetWindowRect(Handle(), &r);
    TRect m = frame_.Margins();
    // Margins are measured on the frame picture, which Compose stretches to the window, so they
    // scale by window size over picture size: a 20-pixel left margin on a 200-wide picture becomes
    // 40 in a 400-wide window.
    if (!frame_.Empty()) { // the frame is scaled to the window
        const int fw = frame_.Picture().Width(), fh = frame_.Picture().Height();
        const int w = r.right - r.left, h = r.bottom - r.top;
        m = TRect{m.Left * w / fw, m.Top * h / fh, m.Right * w / fw, m.Bottom * h / fh};
    }
    // The max keeps the rectangle from turning inside out when the window is smaller than its
    // margins.
    return Rect(r.left + m.Left, r.top + m.Top, std::max(r.left + m.Left, r.right - m.Right),
                std::max(r.top + m.Top, r.bottom - m.Bottom));
}

TRect TvkMagnForm::SourceRect() {
    const TRect lens = LensRect();
    // The lens size divided by zoom, at least 1x1, centred on the lens centre: a 200x160 lens at
    // zoom 4 reads the 50x40 area around its middle.
    const int w = std::max(1, lens.Width() / zoom_), h = std::max(1, lens.Height() / zoom_);
    const int cx = (lens.Left + lens.Right) / 2, cy = (lens.Top + lens.Bottom) / 2;
    return Bounds(cx - w / 2, cy - h / 2, w, h);
}

void TvkMagnForm::Refresh() {
    if (!HandleAllocated())
        return;
    const TRect lens = LensRect();
    if (lens.Width() <= 0 || lens.Height() <= 0)
        return;
    // lens_ is reallocated only when the lens size changes.
    if (lens_.Width() != lens.Width() || lens_.Height() != lens.Height())
        lens_ = NewBitmap32(lens.Width(), lens.Height());
    if (service_) {
        service_->Update(lens, zoom_, Handle());
    } else {
        // Without the service, the screen is copied from the desktop DC. COLORONCOLOR stretches by
        // repeating or dropping pixels, without blending.
        const TRect src = SourceRect();
        TvkMemoryDC dc(lens_);
        TWindowDC screen(nullptr);
        SetStretchBltMode(dc.Handle(), COLORONCOLOR);
        StretchBlt(dc.Handle(), 0, 0, lens.Width(), lens.Height(), screen.Get(), src.Left, src.Top, src.Width(),
                   src.Height(), SRCCOPY);
        // Finishes batched GDI drawing before Compose reads lens_'s pixels.
        GdiFlush();
    }
    RECT r{};
    GetWindowRect(Handle(), &r);
    // The picture covers the whole window, frame included, not just the lens.
    picture_ = frame_.Compose(lens_, r.right - r.left, r.bottom - r.top);
    // With the service its window lies over the lens and shows the picture there.
    UpdateLayeredPicture(Handle(), picture_, 255);
}

int TvkMagnForm::HitTest(POINT p) {
    RECT r{};
    GetWindowRect(Handle(), &r);
    // With asmNone the whole window counts as client, so nothing sizes and every left press
    // reaches WM_LBUTTONDOWN. Otherwise the corners are tested before the single edges.
    if (SizingMode == TvkSizingMode::asmNone)
        return HTCLIENT;
    const bool left = p.x < r.left + kSizingEdge, right = p.x >= r.right - kSizingEdge;
    const bool top = p.y < r.top + kSizingEdge, bottom = p.y >= r.bottom - kSizingEdge;
    if (bottom && right)
        return HTBOTTOMRIGHT;
    if (bottom && left)
        return HTBOTTOMLEFT;
    if (top && right)
        return HTTOPRIGHT;
    if (top && left)
        return HTTOPLEFT;
    return left ? HTLEFT : right ? HTRIGHT : top ? HTTOP : bottom ? HTBOTTOM : HTCLIENT;
}

void TvkMagnForm::StartMove(TMessage& m) {
    // Copied before the handler runs, since the handler or the move loop may destroy the window;
    // members are used afterwards only while the flag holds.
    const auto alive = alive_;
    if (OnMagnMouseDown)
        OnMagnMouseDown(this, TMouseButton::mbLeft, 0, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    if (!*alive)
        return;
    // Capture is released so that the system move loop can take the mouse.
    ReleaseCapture();
    SendMessageW(Handle(), WM_SYSCOMMAND, kMoveCommand, 0); // returns when the move ends
    // The next WM_MOUSEMOVE after the move reports a mouse-up to OnMagnMouseUp.
    if (*alive)
        moved_ = true;
}

void TvkMagnForm::KeepSize(TMessage& m) {
    auto* r = reinterpret_cast<RECT*>(m.LParam);
    if (!r)
        return;
    // Replacing the proposed rectangle with the current one keeps the size from changing.
    if (SizingMode == TvkSizingMode::asmNone) {
        RECT now{};
        GetWindowRect(Handle(), &now);
        *r = now;
        return;
    }
    int w = std::clamp(int(r->right - r->left), int(Constraints().MinWidth), kMaxSize);
    int h = std::clamp(int(r->bottom - r->top), int(Constraints().MinHeight), kMaxSize);
    // Fixed aspect keeps the window's current ratio. The height follows the width for left or
    // right drags, and the width follows the height otherwise: a 300x200 window dragged to 450
    // wide gets 300 high.
    if (SizingMode == TvkSizingMode::asmFixedAspectRatio) {
        const double ratio = Height() > 0 ? double(Width()) / Height() : 1.0;
        const bool byWidth = m.WParam == WMSZ_LEFT || m.WParam == WMSZ_RIGHT;
        if (byWidth)
            h = std::clamp(int(w / ratio + 0.5), int(Constraints().MinHeight), kMaxSize);
        else
            w = std::clamp(int(h * ratio + 0.5), int(Constraints().MinWidth), kMaxSize);
    }
    // The edge opposite the dragged one stays in place.
    if (m.WParam == WMSZ_LEFT || m.WParam == WMSZ_TOPLEFT || m.WParam == WMSZ_BOTTOMLEFT)
        r->left = r->right - w;
    else
        r->right = r->left + w;
    if (m.WParam == WMSZ_TOP || m.WParam == WMSZ_TOPLEFT || m.WParam == WMSZ_TOPRIGHT)
        r->top = r->bottom - h;
    else
        r->bottom = r->top + h;
}

void TvkMagnForm::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_NCHITTEST:
        m.Result = HitTest(POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
        return;
    case WM_ERASEBKGND:
        // Nothing is erased; the layered picture covers the window.
        m.Result = 1;
        return;
    case WM_LBUTTONDOWN:
        StartMove(m);
        return;
    case WM_MOUSEMOVE:
        if (moved_) {
            moved_ = false;
            if (OnMagnMouseUp)
                OnMagnMouseUp(this, TMouseButton::mbLeft, 0, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (OnMagnDblClick)
            OnMagnDblClick(this);
        return;
    case WM_CONTEXTMENU: {
        TPopupMenu* menu = customMenu_ ? customMenu_ : menu_;
        POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        // A menu opened from the keyboard arrives with (-1,-1), so it opens at the cursor instead.
        if (p.x == -1 && p.y == -1)
            GetCursorPos(&p);
        menu->Popup(p.x, p.y);
        return;
    }
    case WM_KEYDOWN:
        if (m.WParam == VK_ESCAPE) {
            Close();
            return;
        }
        break;
    case WM_SIZING:
        KeepSize(m);
        // Tells the system that the rectangle may have been changed.
        m.Result = TRUE;
        return;
    case WM_WINDOWPOSCHANGING:
        // Only moves reach OnPosChanging, which may change the new position.
        if (auto* pos = reinterpret_cast<WINDOWPOS*>(m.LParam); pos && !(pos->flags & SWP_NOMOVE) && OnPosChanging) {
            int x = pos->x, y = pos->y;
            OnPosChanging(this, x, y);
            pos->x = x, pos->y = y;
        }
        break;
    case WM_WINDOWPOSCHANGED: {
        // The base handler may destroy the window, so the refresh after a move or resize first
        // checks the flag.
        const auto alive = alive_;
        TForm::WndProc(m);
        if (*alive && IsWindowVisible(Handle()))
            Refresh();
        return;
    }
    default:
        // The skin's refresh command redraws the picture and is reported as handled; other
        // messages go on to the form.
        if (IsSkinMessage(m) && CommandOf(m) == SkinCommand::RefreshSkin) {
            Refresh();
            m.Result = 1;
            return;
        }
        break;
    }
    TForm::WndProc(m);
}

} // namespace vk
