/*
 * Paints the graphic (windowless) children of a container into an offscreen picture over the
 * container's background and copies them to a target context. It also paints the graphic siblings
 * beneath a control into a bitmap, sends the FinishUpdate skin command down to child windows, and
 * renders a whole control tree into a bitmap. Rendering runs RenderControlImage → RenderInto →
 * RenderChildren → RenderInto, shifting the viewport origin per child so each control draws at its
 * own (0,0). One process-wide flag, set and cleared by TFlagScope, keeps graphic-children painting
 * from nesting. SetThemeOf loads the visual-style library once and keeps it for the process's
 * life.
 */
#include "framework/sVclUtils.h"

#include "framework/sMessages.h"
#include "framework/vkParentBackground.h"
#include "paint/sZudevGraph.h"
#include "paint/win32/vkGdiPaint.h"
#include "vcl/vclApplication.h"
#include "vcl/vclEdit.h"
#include "vcl/vclForm.h"
#include "vcl/vclGdi.h"
#include "vcl/vclOwnMessages.h"
#include "vcl/vclText.h"
#include "vcl/vclWinControl.h"

#include <vector>

namespace vk {

namespace {

// A control not derived from TWinControl owns no window and paints into its parent's context;
// every "graphic" test below rests on this.
bool IsWindowed(const TControl* control) { return dynamic_cast<const TWinControl*>(control) != nullptr; }

// Clears a flag on every way out.
class TFlagScope {
public:
    // Sets the flag on entry. The destructor clears it on every exit, early return or exception.
    // It clears rather than restores, so it is only used where the flag was false before.
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

// The guard that keeps graphic-children painting from nesting.
bool& PaintingGraphicChildren() {
    // A function-local static: one flag for the whole process, so while any container paints its
    // graphic children, a call for any other container also returns at once.
    static bool painting = false;
    return painting;
}

// A child qualifies when it is a visible graphic control of positive size that is not being
// destroyed, and its bounds (in the container's client coordinates) touch the target's clip
// region; RectVisible is nonzero when any part lies inside.
bool QualifiesAsGraphicChild(const TControl* child, HDC target) {
    if (IsWindowed(child) || !child->Visible() || child->Width() < 1 || child->Height() < 1 ||
        child->HasState(csDestroying))
        return false;
    const RECT r{child->Left(), child->Top(), child->Left() + child->Width(), child->Top() + child->Height()};
    return RectVisible(target, &r) != 0;
}

// The child's picture into the scratch context at its place, with a
// clipped origin; what its painting throws stays here.
void PaintChildInto(HDC scratch, TControl* child, bool paintCopy) {
    TSavedDC saved(scratch);
    POINT origin{};
    GetWindowOrgEx(scratch, &origin);
    // Shifts the window origin back by the child's position, so the child's own (0,0) lands at its
    // place. Example: origin (0,0), child at (10,20) gives origin (-10,-20), and child point (0,0)
    // maps to device (10,20).
    SetWindowOrgEx(scratch, origin.x - child->Left(), origin.y - child->Top(), nullptr);
    // After the origin shift, a clip rectangle in the child's coordinates equals its bounds, so it
    // cannot paint outside its place.
    IntersectClipRect(scratch, 0, 0, child->Width(), child->Height());
    // csPaintCopy is set only when asked for and not already present, and only then cleared
    // afterwards, so a flag the child already carried survives.
    const bool setCopy = paintCopy && !(child->ControlState() & csPaintCopy);
    if (setCopy)
        child->SetControlState(child->ControlState() | csPaintCopy);
    try {
        // WM_PAINT with the context in wParam makes a graphic control paint into that context
        // instead of fetching one itself.
        child->Perform(WM_PAINT, WPARAM(scratch), 0);
    } catch (...) {
        // A child's failing paint leaves its place showing the background.
    }
    if (setCopy)
        child->SetControlState(child->ControlState() & ~csPaintCopy);
}

} // namespace

void PaintGraphicChildren(HDC target, TWinControl* container, bool /*backgroundChanged*/, bool skipWhenHidden,
                          TPoint offset) {
    // A null target or container does nothing, and so does a nested call made while the guard is
    // set.
    if (!target || !container || PaintingGraphicChildren())
        return;
    TFlagScope guard(PaintingGraphicChildren());
    if (!container->Visible() && skipWhenHidden)
        return;
    if (container->ControlCount() == 0)
        return;
    RECT clip{};
    // An empty or failing clip box means nothing of the target shows; a container with a window is
    // told it is partly hidden instead of being painted.
    const int clipKind = GetClipBox(target, &clip);
    if (clipKind == NULLREGION || clipKind == ERROR || clip.right <= clip.left || clip.bottom <= clip.top) {
        if (container->HandleAllocated())
            SendSkinCommand(container->Handle(), SkinCommand::SetPartlyHidden);
        return;
    }
    // The container reports its background through a skin message; what comes back picks how each
    // child's place is filled below.
    TvkBackgroundInfo background;
    background.R = Rect(0, 0, container->Width(), container->Height());
    {
        TMessage m = SkinMessage(SkinCommand::GetBackground, LPARAM(&background));
        DeliverToControl(container, m);
    }
    // Collected once up front; later loops re-check ContainsControl, so a child taken out of the
    // container meanwhile is skipped.
    std::vector<TControl*> children;
    for (int i = 0; i < container->ControlCount(); ++i)
        if (QualifiesAsGraphicChild(container->Controls(i), target))
            children.push_back(container->Controls(i));
    if (children.empty())
        return;

    auto* form = dynamic_cast<TCustomForm*>(container);
    const bool mdiParent = form && form->FormStyle() == TFormStyle::fsMDIForm;
    // In an MDI parent form, each aligned child is sent AnimationDone before it is painted.
    if (mdiParent)
        for (TControl* child : children)
            if (child->Align() != TAlign::alNone) {
                TMessage done = SkinMessage(SkinCommand::AnimationDone);
                DeliverToControl(child, done);
            }

    // The scratch bitmap is screen-compatible and container-sized, at least 1×1, so a zero-size
    // container still gets a valid bitmap.
    TWindowDC screen(nullptr);
    TBitmapHandle picture(CreateCompatibleBitmap(screen.Get(), std::max(1, container->Width()),
                                                 std::max(1, container->Height())));
    TMemoryDC scratch(screen.Get());
    // If the bitmap or the memory context could not be created, nothing reaches the target.
    if (!picture || !scratch.Get())
        return;
    TSelectObject selected(scratch.Get(), picture.Get());
    // Every child's background first, so a child may paint over its neighbours' places.
    for (TControl* child : children) {
        const TRect r = child->BoundsRect();
        // An opaque child's place is filled with its own background colour. Otherwise, with a
        // cached background bitmap, the matching part is copied, shifted by the background's
        // offsets. Otherwise it gets the btFill colour, or the container's colour.
        if (child->ControlStyle() & csOpaque) {
            FillWithColor(scratch.Get(), r, ControlBackgroundColor(child));
        } else if (background.BgType == TvkBgKind::btCache && background.Bmp) {
            TvkMemoryDC source(*background.Bmp);
            BitBlt(scratch.Get(), r.Left, r.Top, r.Width(), r.Height(), source.Handle(), r.Left + background.Offset_X,
                   r.Top + background.Offset_Y, SRCCOPY);
        } else {
            FillWithColor(scratch.Get(), r, background.BgType == TvkBgKind::btFill ? background.Color
                                                                                  : ColorToRGB(container->Color()));
        }
    }
    const bool paintCopy = (container->ControlState() & csPaintCopy) != 0;
    for (TControl* child : children)
        if (container->ContainsControl(child))
            PaintChildInto(scratch.Get(), child, paintCopy);
    for (TControl* child : children) {
        if (!container->ContainsControl(child))
            continue;
        const TRect r = child->BoundsRect();
        // The scratch pixel at the child's place plus offset is probed; if its RGB (top byte
        // masked) equals 0xFF00FF, that child is not copied to the target.
        if ((GetPixel(scratch.Get(), r.Left + offset.X, r.Top + offset.Y) & 0xFFFFFF) == 0xFF00FF)
            continue;
        // Each child is copied on its own, so target pixels between children stay untouched.
        BitBlt(target, r.Left + offset.X, r.Top + offset.Y, r.Width(), r.Height(), scratch.Get(), r.Left, r.Top,
               SRCCOPY);
    }
}

void PaintSiblingsUnder(TControl& host, TvkBitmap& target) {
    TWinControl* parent = host.Parent();
    if (!parent || target.Empty())
        return;
    const TRect bounds = host.BoundsRect();
    std::vector<TControl*> under;
    // Controls are in paint order, lower indexes under higher ones; the scan stops at host.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* sibling = parent->Controls(i);
        if (sibling == &host)
            break; // those after it lie above it
        if (IsWindowed(sibling) || !sibling->Visible() || sibling->HasState(csDestroying))
            continue;
        const TRect r = sibling->BoundsRect();
        // Strict overlap: touching edges do not count. Example: a sibling with Right 10 and a host
        // with Left 10 give 10 < 10, false.
        if (r.Left < bounds.Right && bounds.Left < r.Right && r.Top < bounds.Bottom && bounds.Top < r.Bottom)
            under.push_back(sibling);
    }
    if (under.empty())
        return;
    // Flushes this thread's batched GDI drawing, so pixels written earlier are in the bitmap
    // before the context draws on it, and again after.
    GdiFlush();
    TvkMemoryDC dc(target);
    if (!dc.Handle())
        return;
    // Maps parent coordinates onto the bitmap: with host at (40,20), a sibling at parent (50,30)
    // lands at (10,10).
    SetWindowOrgEx(dc.Handle(), bounds.Left, bounds.Top, nullptr);
    for (TControl* sibling : under)
        if (parent->ContainsControl(sibling))
            PaintChildInto(dc.Handle(), sibling, false);
    GdiFlush();
}

void DistributeFinishUpdate(TWinControl* container) {
    // Nothing is sent while an animation runs. Only windowed children with a handle that are
    // showing receive FinishUpdate.
    if (!container || AnimationInProgress)
        return;
    std::vector<TControl*> children;
    for (int i = 0; i < container->ControlCount(); ++i)
        children.push_back(container->Controls(i));
    for (TControl* child : children) {
        if (!container->ContainsControl(child) || child->HasState(csDestroying))
            continue;
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) {
            if (windowed->HandleAllocated() && windowed->Showing())
                SendSkinCommand(windowed->Handle(), SkinCommand::FinishUpdate);
        }
    }
}

void DistributeFinishUpdateToWindows(HWND window) {
    if (!window)
        return;
    // Walks the direct child windows from the top of the z-order down; only windows with the
    // WS_CHILD style get the command.
    for (HWND child = GetTopWindow(window); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD)
            SendSkinCommand(child, SkinCommand::FinishUpdate);
}

namespace {

// The context's origin moved by (dx, dy) for the scope, its state kept.
class TMovedOrigin {
public:
    // Moves the viewport origin relative to its current value, so nesting adds up: a child at
    // (5,5) inside one at (10,10) draws at (15,15).
    TMovedOrigin(HDC dc, int dx, int dy) : saved_(dc) {
        POINT origin{};
        GetViewportOrgEx(dc, &origin);
        SetViewportOrgEx(dc, origin.x + dx, origin.y + dy, nullptr);
    }

private:
    TSavedDC saved_;
};

// Declared ahead because RenderChildren and RenderInto call each other.
void RenderInto(HDC dc, TvkBitmap& bmp, TControl* control, const TvkFormRenderInfo* provider);

void RenderChildren(HDC dc, TvkBitmap& bmp, TWinControl* container) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(container->Controls(i));
        if (!child || !child->Visible() || !child->HandleAllocated())
            continue;
        auto* childForm = dynamic_cast<TCustomForm*>(child);
        // A form without a parent is top-level and is drawn unshifted; every other windowed child
        // is moved by its Left/Top.
        const bool moved = !(childForm && !childForm->Parent());
        TMovedOrigin origin(dc, moved ? child->Left() : 0, moved ? child->Top() : 0);
        RenderInto(dc, bmp, child, nullptr);
    }
}

void RenderInto(HDC dc, TvkBitmap& bmp, TControl* control, const TvkFormRenderInfo* provider) {
    // An invisible parented control, with no provider, shows its parent's background in its place:
    // the cached bitmap's part at offset plus the control's position, or the fill colour.
    if (!control->Visible() && control->Parent() && !provider) {
        TvkBackgroundInfo info;
        RequestControlBackground(info, control->Parent(), false);
        const TRect r = Rect(0, 0, control->Width(), control->Height());
        if (info.BgType == TvkBgKind::btCache && info.Bmp) {
            TvkMemoryDC source(*info.Bmp);
            BitBlt(dc, 0, 0, r.Width(), r.Height(), source.Handle(), info.Offset_X + control->Left(),
                   info.Offset_Y + control->Top(), SRCCOPY);
        } else {
            FillWithColor(dc, r, info.Color);
        }
        return;
    }
    TSavedDC saved(dc);
    // Clipped to the control's size, except when the provider has extended borders, whose picture
    // may reach beyond it.
    if (!(provider && provider->ExtendedBorders))
        IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
    auto* windowed = dynamic_cast<TWinControl*>(control);
    // A graphic control is printed with the skin's print target set to this context around
    // WM_PRINT, then cleared.
    if (!windowed) {
        TMessage target = SkinMessage(SkinCommand::SetPrintTarget, LPARAM(dc));
        DeliverToControl(control, target);
        control->Perform(WM_PRINT, WPARAM(dc), PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
        TMessage clear = SkinMessage(SkinCommand::SetPrintTarget, 0);
        DeliverToControl(control, clear);
        return;
    }
    // For an MDI parent form, visible MDI child forms with handles are drawn at their positions
    // before the form itself.
    if (auto* form = dynamic_cast<TCustomForm*>(control); form && form->FormStyle() == TFormStyle::fsMDIForm) {
        for (int i = 0; i < Screen().FormCount(); ++i) {
            TCustomForm* child = Screen().Forms(i);
            if (child->FormStyle() == TFormStyle::fsMDIChild && child->Visible() && child->HandleAllocated()) {
                TMovedOrigin origin(dc, child->Left(), child->Top());
                RenderInto(dc, bmp, child, nullptr);
            }
        }
    }
    // A skinned window prints through WM_PRINT with its print target set around the call; any
    // other window uses PaintTo.
    if (windowed->HandleAllocated() && IsSkinnedWindow(windowed->Handle())) {
        SendSkinCommand(windowed->Handle(), SkinCommand::SetPrintTarget, LPARAM(dc));
        SendMessageW(windowed->Handle(), WM_PRINT, WPARAM(dc), 0);
        SendSkinCommand(windowed->Handle(), SkinCommand::SetPrintTarget, 0);
    } else {
        windowed->PaintTo(dc, 0, 0);
    }
    // Children come after their parent, so they cover it.
    RenderChildren(dc, bmp, windowed);
    if (provider && provider->ExtendedBorders) {
        TRect client = windowed->ClientRect();
        client.Offset(provider->ClientOffsetX, provider->ClientOffsetY);
        // The client rectangle, shifted by the provider's offsets and cut at the bitmap's last
        // row, goes to SetZudevInRect with 255.
        client.Bottom = std::min(client.Bottom, bmp.Height() - 1);
        SetZudevInRect(bmp, client, 255, false);
    }
}

} // namespace

void RenderControlImage(TvkBitmap& bmp, TControl* control, const TvkFormRenderInfo* provider) {
    // A null control or an empty bitmap does nothing; the final flush leaves all drawing in the
    // bitmap.
    if (!control || bmp.Empty())
        return;
    TvkMemoryDC dc(bmp);
    RenderInto(dc.Handle(), bmp, control, provider);
    GdiFlush();
}

void RequestAdapterEntry(TControl* control) {
    // Skipped while designing or loading; the request is sent only to a parent form whose window
    // exists.
    if (!control || control->HasState(csDesigning | csLoading))
        return;
    TCustomForm* form = GetParentForm(control);
    if (form && form->HandleAllocated())
        SendSkinCommand(form->Handle(), SkinCommand::AddToAdapter, LPARAM(control));
}

void PlaceAfterSibling(TControl* control, TControl* sibling) {
    TWinControl* parent = control ? control->Parent() : nullptr;
    if (!parent || !sibling)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (parent->Controls(i) == sibling) {
            // Default place: just after the sibling. Example: control at 1, sibling at 3 gives
            // index 3; after removal the sibling is at 2 and the control follows it. Control at 5,
            // sibling at 3 gives index 4. A sibling not in the parent changes nothing.
            int index = i + 1;
            // Taking the control out first shifts the sibling's place.
            for (int j = 0; j < i; ++j)
                if (parent->Controls(j) == control)
                    index = i;
            parent->SetChildIndex(control, index);
            return;
        }
}

// Ready means non-null, with a handle if windowed, not creating, reading, loading or destroying,
// and parented.
bool IsControlReady(TControl* control) {
    if (!control)
        return false;
    if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && !windowed->HandleAllocated())
        return false;
    if (control->ControlState() & csCreating)
        return false;
    if (control->HasState(csReading | csLoading | csDestroying))
        return false;
    return control->Parent() != nullptr;
}

TCustomForm* OwnerForm(TComponent* component) {
    // The owner chain starts with the component itself, so a form returns itself.
    for (TComponent* c = component; c; c = c->Owner())
        if (auto* form = dynamic_cast<TCustomForm*>(c))
            return form;
    return nullptr;
}

TFrame* OwnerFrame(TComponent* component) {
    for (TComponent* c = component; c; c = c->Owner())
        if (auto* frame = dynamic_cast<TFrame*>(c))
            return frame;
    return nullptr;
}

UINT TextAlignmentFlags(TControl* control, TAlignment alignment) {
    // Base flags come from the alignment. In a right-to-left window, left and right swap and
    // centre stays; for example, taLeftJustify becomes DT_RIGHT | DT_RTLREADING.
    UINT flags = alignment == TAlignment::taRightJustify ? DT_RIGHT
                 : alignment == TAlignment::taCenter     ? DT_CENTER
                                                         : DT_LEFT;
    flags |= DT_EXPANDTABS | DT_VCENTER;
    // A right-to-left window mirrors the alignment and reads right to left.
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (windowed && windowed->HandleAllocated() &&
        (GetWindowLongPtrW(windowed->Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING)) {
        flags |= DT_RTLREADING;
        if (alignment == TAlignment::taLeftJustify)
            flags = (flags & ~UINT(DT_LEFT)) | DT_RIGHT;
        else if (alignment == TAlignment::taRightJustify)
            flags = (flags & ~UINT(DT_RIGHT)) | DT_LEFT;
    }
    return flags;
}

// Client area in window coordinates. Example: window at (100,100), client origin (104,130), client
// 200×150 gives (4,30,204,180). An empty rect is returned on null or failure.
TRect ClientRectInWindow(HWND window) {
    RECT client{}, frame{};
    if (!window || !GetClientRect(window, &client) || !GetWindowRect(window, &frame))
        return TRect{};
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return Rect(origin.x - frame.left, origin.y - frame.top, origin.x - frame.left + client.right,
                origin.y - frame.top + client.bottom);
}

void SendSectionName(TComponent* component, const std::string& section) {
    // Only controls get the name; it goes straight to WindowProc inside a TOwnMessageScope.
    auto* control = dynamic_cast<TControl*>(component);
    if (!control)
        return;
    TvkSectionInfo info;
    info.SectionName = section;
    TMessage m = SkinMessage(SkinCommand::SetSectionName, LPARAM(&info));
    TOwnMessageScope own(nullptr, m);
    control->WindowProc(m);
}

int AlignedChildrenExtent(TWinControl* container, TAlign align, bool includeGraphic) {
    // Zero for alNone, alClient and alCustom. Top/bottom children add their heights, left/right
    // their widths. Only visible children with exactly that alignment count, and graphic ones only
    // when includeGraphic.
    if (!container || align == TAlign::alNone || align == TAlign::alClient || align == TAlign::alCustom)
        return 0;
    const bool vertical = align == TAlign::alTop || align == TAlign::alBottom;
    int sum = 0;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (!child->Visible() || child->Align() != align || (!includeGraphic && !IsWindowed(child)))
            continue;
        sum += vertical ? child->Height() : child->Width();
    }
    return sum;
}

HWND TopLevelAncestor(HWND window) {
    // Climbs through GetParent until it returns null; a null window gives null.
    while (window) {
        HWND parent = GetParent(window);
        if (!parent)
            break;
        window = parent;
    }
    return window;
}

bool IsWholeTextSelected(TEdit* edit) {
    if (!edit)
        return false;
    // The length is counted after Widen. The whole text is selected when the selection starts at 0
    // and spans it; empty text with an empty selection counts as whole.
    const int length = int(Widen(edit->Text()).size());
    return edit->SelStart() + edit->SelLength() == length && edit->SelLength() == length;
}

TPoint CursorPosition() {
    POINT p{};
    // If GetCursorPos fails, p stays zeroed and (0,0) is returned.
    GetCursorPos(&p);
    return TPoint{p.x, p.y};
}

namespace {

// The visual-style library's switch, looked up once; absent on systems
// without visual styles.
class TThemeSwitch {
public:
    // entry_ stays null when the library or its export is missing, so Set returns false.
    TThemeSwitch() : library_(LoadLibraryW(L"uxtheme.dll")) {
        if (library_)
            entry_ = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library_, "SetWindowTheme")));
    }
    ~TThemeSwitch() {
        if (library_)
            FreeLibrary(library_);
    }
    TThemeSwitch(const TThemeSwitch&) = delete;
    TThemeSwitch& operator=(const TThemeSwitch&) = delete;
    bool Set(HWND window, bool on) const {
        if (!entry_ || !window)
            return false;
        // Null names restore the window's default visual style; " " for both names matches no
        // theme, which turns styling off.
        return on ? SUCCEEDED(entry_(window, nullptr, nullptr)) : SUCCEEDED(entry_(window, L" ", L" "));
    }

private:
    using Entry = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
    HMODULE library_;
    Entry entry_ = nullptr;
};

} // namespace

bool SetThemeOf(HWND window, bool on) {
    // Built on first call; the library stays loaded until the static is destroyed at program exit.
    static const TThemeSwitch themeSwitch;
    return themeSwitch.Set(window, on);
}

} // namespace vk
