/*
 * Implements TsMagnifier, the component side of a magnifier window that exists once per process.
 * Two file-level pointers hold the single TvkMagnForm and the component that created it. Execute
 * makes that window on first use: it copies in the component's size, style, zoom and menu,
 * forwards the window's mouse and position events to the component's handlers, marks it layered
 * and registers its handle with the manager links. Later calls only bring it forward. Setters and
 * Hide reach the window only when this component is its owner, and the owner's destructor deletes
 * it.
 */
#include "controls/magnifier/sMagnifier.h"

#include "skin/win32/vkManagerLinks.h"
#include "vcl/vclMenus.h"

#include <algorithm>

namespace vk {

namespace {

// The one magnifier window of the process and the component that made it.
TvkMagnForm* magnWindow = nullptr;
// Other TsMagnifier instances can read the window through Window(), but their setters leave it
// untouched.
TsMagnifier* magnOwner = nullptr;

// Keeps width and height within 150..800; for example, 1000 becomes 800.
int ClampSize(int v) { return std::clamp(v, TvkMagnForm::kMinSize, TvkMagnForm::kMaxSize); }

} // namespace

TsMagnifier::TsMagnifier(TComponent* owner) : TComponent(owner) {}

TsMagnifier::~TsMagnifier() {
    if (magnOwner == this) {
        // The manager link is cleared only while it still names this window's handle.
        if (ManagerLinks().Magnifier == (magnWindow && magnWindow->HandleAllocated() ? magnWindow->Handle() : nullptr))
            ManagerLinks().Magnifier = nullptr;
        delete magnWindow;
        magnWindow = nullptr;
        magnOwner = nullptr;
    }
}

TvkMagnForm* TsMagnifier::Window() { return magnWindow; }

bool TsMagnifier::IsVisible() const {
    return magnOwner == this && magnWindow && magnWindow->HandleAllocated() && IsWindowVisible(magnWindow->Handle());
}

void TsMagnifier::SetScaling(int value) {
    scaling_ = std::clamp(value, 2, 16);
    if (magnOwner == this && magnWindow)
        magnWindow->SetZoom(scaling_);
}

void TsMagnifier::SetWidth(int value) { width_ = ClampSize(value); }
void TsMagnifier::SetHeight(int value) { height_ = ClampSize(value); }

// Free notification makes Notification clear popupMenu_ when the menu is destroyed, and an owned
// window then falls back to its built-in menu.
void TsMagnifier::SetPopupMenu(TPopupMenu* menu) {
    if (popupMenu_)
        popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (menu)
        menu->FreeNotification(this);
    if (magnOwner == this && magnWindow)
        magnWindow->SetCustomMenu(menu);
}

void TsMagnifier::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == popupMenu_) {
        popupMenu_ = nullptr;
        if (magnOwner == this && magnWindow)
            magnWindow->SetCustomMenu(nullptr);
    }
}

void TsMagnifier::Execute(int x, int y) {
    // An existing window, even one another component made, is shown without activation, raised
    // topmost and refreshed; none of this component's settings are applied to it.
    if (magnWindow) {
        ShowWindow(magnWindow->Handle(), SW_SHOWNOACTIVATE);
        SetWindowPos(magnWindow->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        magnWindow->Refresh();
        return;
    }
    auto* form = new TvkMagnForm(nullptr);
    magnWindow = form;
    magnOwner = this;
    form->SizingMode = SizingMode;
    form->SetStyle(Style);
    const TSize least = form->MinimumSize();
    // A requested size below the frame's minimum grows to that minimum.
    const int w = std::max(width_, int(least.cx)), h = std::max(height_, int(least.cy));
    // Any coordinate other than -1 places the window there. (-1,-1) centres it on the primary
    // screen: 280x280 on 1920x1080 gives (820,400).
    if (x != -1 || y != -1) {
        form->SetPosition(TPosition::poDesigned);
        form->SetBounds(x, y, w, h);
    } else {
        form->SetBounds((GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h);
        form->SetPosition(TPosition::poDesigned);
    }
    form->Prepare();
    form->SetZoom(scaling_);
    form->SetCustomMenu(popupMenu_);
    // The handlers capture this and forward to the component's own events whenever they are set.
    form->OnMagnDblClick = [this](TObject*) {
        if (OnDblClick)
            OnDblClick(this);
    };
    form->OnMagnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int mx, int my) {
        if (OnMouseDown)
            OnMouseDown(this, b, s, mx, my);
    };
    form->OnMagnMouseUp = [this](TObject*, TMouseButton b, TShiftState s, int mx, int my) {
        if (OnMouseUp)
            OnMouseUp(this, b, s, mx, my);
    };
    form->OnPosChanging = [this](TObject*, int& px, int& py) {
        if (OnPosChanging)
            OnPosChanging(this, px, py);
    };
    const HWND window = form->Handle();
    // The layered style is added once the handle exists, so that the refresh below can give the
    // window its first layered picture.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    form->Refresh(); // the first picture before the window shows
    ManagerLinks().Magnifier = window;
    form->Show();
}

void TsMagnifier::Hide() {
    if (magnOwner == this && magnWindow)
        magnWindow->Close();
}

} // namespace vk
