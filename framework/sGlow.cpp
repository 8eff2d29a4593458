/*
 * Shows a glow around the control under the mouse as a separate click-through window. ShowGlow
 * works out the control's rectangle on screen, the part of it that is visible and its top-level
 * window, and it hides the glow when the mouse has left or the left button is down. ShowGlowWindow
 * then builds the picture from a skin mask, places a layered form just over the owner and pushes
 * the picture with per-pixel alpha. Each shown glow lives in a slot whose index is the handle kept
 * in the control's data, and one shared instance, reached through GlowWindows, is registered in
 * ManagerLinks.
 */
#include "framework/sGlow.h"

#include "framework/sCommonData.h"
#include "paint/sGraphUtils.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vcl/vclWinControl.h"

namespace vk {

// A borderless form that never takes input and is never skinned (tag -98).
class TvkGlowForm : public TForm {
    VK_CLASS(TvkGlowForm, TForm)
public:
    TvkGlowForm() : TForm(nullptr) {
        SetTag(-98);
        SetBorderStyle(TFormBorderStyle::bsNone);
    }
    void WndProc(TMessage& message) override {
        // Hit tests answer HTTRANSPARENT, so mouse input passes to the windows beneath.
        if (message.Msg == WM_NCHITTEST) {
            message.Result = HTTRANSPARENT;
            return;
        }
        TForm::WndProc(message);
    }

protected:
    void CreateParams(TCreateParams& params) override {
        TForm::CreateParams(params);
        // The popup style replaces the form's own. The window is non-activating, layered, a tool
        // window and click-through, and with WS_EX_APPWINDOW removed it gets no taskbar button.
        params.Style = WS_POPUP;
        params.ExStyle |= WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;
        params.ExStyle &= ~DWORD(WS_EX_APPWINDOW);
    }
    void CreateWnd() override {
        TForm::CreateWnd();
        // The form drops the layered style when it has no blend value of its own.
        const LONG_PTR ex = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
        SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex | WS_EX_LAYERED);
    }
};

struct TvkGlowWindows::TEffect {
    // The mask index and margin the glow was drawn with. The effect owns the form, so freeing the
    // effect destroys its window.
    int ItemIndex = -1;
    int Margin = 0;
    std::unique_ptr<TvkGlowForm> Window;
};

TvkGlowWindows::TvkGlowWindows() {
    // UpdateLayeredWindow is looked up at run time. The pointer stays null when user32 lacks it or
    // SetLayeredWindowAttributes, and a null pointer makes every ShowGlowWindow call return -1.
    if (HMODULE user = GetModuleHandleW(L"user32.dll")) {
        updateLayered_ = reinterpret_cast<TUpdateLayered>(reinterpret_cast<void*>(GetProcAddress(user, "UpdateLayeredWindow")));
        if (!GetProcAddress(user, "SetLayeredWindowAttributes"))
            updateLayered_ = nullptr;
    }
    ManagerLinks().Glows = this;
}

TvkGlowWindows::~TvkGlowWindows() {
    HideAllGlows();
    // The link is cleared only when no other instance has taken it since.
    if (ManagerLinks().Glows == this)
        ManagerLinks().Glows = nullptr;
}

TvkGlowWindows& GlowWindows() {
    // Created on first use and destroyed when the program ends.
    static TvkGlowWindows windows;
    return windows;
}

int TvkGlowWindows::ShowGlowWindow(TRect controlOnScreen, TRect visible, std::string_view section,
                                   const RoZiroVudediz* manager, HWND owner, int margin, std::string_view itemBase) {
    if (!manager)
        manager = DefaultManager();
    if (!updateLayered_ || !manager || !manager->Active())
        return -1;
    const TvkSkin& skin = manager->Skin();
    // The mask is the section's item named itemBase followed by 0.
    const int item = skin.MaskIndexExact(section, std::string(itemBase) + "0");
    if (!skin.IsValidMaskIndex(item))
        return -1;
    TPoint origin;
    // MakeGlowPicture also sets origin, the offset added to the control's top-left corner to place
    // the picture.
    TvkBitmap picture = MakeGlowPicture(skin.Masks[std::size_t(item)],
                                        TSize{controlOnScreen.Width(), controlOnScreen.Height()}, visible, margin, origin);
    if (picture.Empty())
        return -1;

    auto effect = std::make_unique<TEffect>();
    effect->ItemIndex = item;
    effect->Margin = margin;
    effect->Window = std::make_unique<TvkGlowForm>();
    TvkGlowForm& form = *effect->Window;
    const int w = picture.Width(), h = picture.Height();
    form.SetBounds(0, 0, w, h);
    HWND glow = form.Handle();
    const bool topmost = owner && (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // A topmost owner puts the glow among the topmost windows. Otherwise it goes after the window
    // just above the owner, which places it directly over the owner, or after the owner itself
    // when nothing is above it; with no owner it goes to the top.
    HWND after = topmost ? HWND_TOPMOST : owner ? (GetWindow(owner, GW_HWNDPREV) ? GetWindow(owner, GW_HWNDPREV) : owner)
                                                : HWND_TOP;
    POINT position{controlOnScreen.Left + origin.X, controlOnScreen.Top + origin.Y};
    SetWindowPos(glow, after, position.x, position.y, w, h,
                 SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
    // OnPicture sees the picture before it reaches the screen.
    if (OnPicture)
        OnPicture(picture);
    {
        TWindowDC screen(nullptr);
        TvkMemoryDC source(picture);
        SIZE size{w, h};
        POINT from{0, 0};
        // With constant alpha 255 and AC_SRC_ALPHA, the picture's own alpha channel alone sets the
        // transparency.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        updateLayered_(glow, screen.Get(), &position, &size, source.Handle(), &from, 0, &blend, ULW_ALPHA);
    }
    ShowWindow(glow, SW_SHOWNOACTIVATE);
    // The first empty slot, else a new one.
    for (std::size_t i = 0; i < effects_.size(); ++i)
        if (!effects_[i]) {
            effects_[i] = std::move(effect);
            return int(i);
        }
    effects_.push_back(std::move(effect));
    return int(effects_.size() - 1);
}

void TvkGlowWindows::HideGlow(int handle) {
    if (handle < 0 || handle >= int(effects_.size()) || !effects_[std::size_t(handle)])
        return;
    effects_[std::size_t(handle)].reset();
    // Handles are slot indices and stay valid while other glows are shown; once none is shown the
    // list is emptied, so numbering starts again at 0.
    if (ShownCount() == 0)
        effects_.clear();
}

void TvkGlowWindows::HideAllGlows() {
    // Freeing a window may send messages that reach this list; take it first.
    auto effects = std::move(effects_);
    // A moved-from vector is not guaranteed to be empty, so it is cleared explicitly.
    effects_.clear();
    effects.clear();
}

HWND TvkGlowWindows::WindowOf(int handle) const {
    if (handle < 0 || handle >= int(effects_.size()) || !effects_[std::size_t(handle)])
        return nullptr;
    return effects_[std::size_t(handle)]->Window->Handle();
}

int TvkGlowWindows::ShownCount() const {
    int n = 0;
    for (const auto& e : effects_)
        n += e != nullptr;
    return n;
}

namespace {

TRect ClipBoxOf(HWND window) {
    // The clip box is the bounding rectangle of what can be drawn, in the window's own
    // coordinates.
    TWindowDC dc(window);
    RECT r{};
    GetClipBox(dc.Get(), &r);
    return Rect(r.left, r.top, r.right, r.bottom);
}

} // namespace

void TvkGlowWindows::ShowGlow(TsCommonData& data, bool onlyWhenAbsent, HWND window) {
    RoZiroVudediz* manager = data.SkinManager();
    const TvkSkin* skin = data.Skin();
    // Nothing is shown unless the manager allows glowing, the section is valid and its Glow value
    // is positive.
    if (!manager || !manager->Effects.AllowGlowing || !skin || !skin->IsValidSectionIndex(data.SectionIndex))
        return;
    const TsGeneralData& section = skin->Sections[std::size_t(data.SectionIndex)];
    if (section.Glow < 1)
        return;
    auto hide = [&] {
        HideGlow(data.GlowHandle);
        data.GlowHandle = -1;
    };
    TRect onScreen, visible;
    HWND owner = nullptr;
    if (TControl* host = data.HostControl) {
        // The glow goes away once the mouse has left or the left button is down.
        const bool pressed = (host->ControlState() & csLButtonDown) != 0;
        if (!data.MouseOver || pressed || (onlyWhenAbsent && data.GlowHandle >= 0)) {
            hide();
            return;
        }
        if (auto* windowed = dynamic_cast<TWinControl*>(host)) {
            if (!windowed->HandleAllocated())
                return;
            RECT r{};
            GetWindowRect(windowed->Handle(), &r);
            onScreen = Rect(r.left, r.top, r.right, r.bottom);
            visible = ClipBoxOf(windowed->Handle());
            owner = GetAncestor(windowed->Handle(), GA_ROOT);
        } else {
            TWinControl* parent = host->Parent();
            if (!parent || !parent->HandleAllocated())
                return;
            const TPoint origin = host->ClientOrigin();
            onScreen = Bounds(origin.X, origin.Y, host->Width(), host->Height());
            TRect clip = ClipBoxOf(parent->Handle());
            // The parent's clip box is moved into control coordinates and cut to the control: with
            // Left 10, Top 5, a clip of (20,0,100,50) and a 40 by 20 control, it becomes
            // (10,-5,90,45) and then (10,0,40,20).
            clip.Offset(-host->Left(), -host->Top());
            visible = Rect(std::max(0, clip.Left), std::max(0, clip.Top), std::min(host->Width(), clip.Right),
                           std::min(host->Height(), clip.Bottom));
            owner = GetAncestor(parent->Handle(), GA_ROOT);
        }
    } else if (window) {
        RECT r{};
        GetWindowRect(window, &r);
        onScreen = Rect(r.left, r.top, r.right, r.bottom);
        visible = ClipBoxOf(window);
        owner = GetAncestor(window, GA_ROOT);
    }
    // With neither a host nor a window, or with no top-level ancestor, nothing is shown.
    if (!owner)
        return;
    hide(); // one glow per host
    // The new slot index, or -1 on failure, becomes the control's glow handle.
    data.GlowHandle = ShowGlowWindow(onScreen, visible, data.SkinSection(), manager, owner, section.GlowMargin);
}

} // namespace vk
