#pragma once
// Utilities every skinned container, form and animation uses: graphic child
// controls painted into a container's image, the end of an update handed
// down to child windows, a picture of a whole control tree, and small
// questions about controls and windows.

#include "framework/vkSkinnedWindows.h"
#include "paint/vkBitmap.h"
#include "vcl/vclControl.h"
#include "vcl/vclLabel.h"

#include <windows.h>

#include <string>

namespace vk {

class TCustomForm;
class TFrame;
class TEdit;

// Paints the container's graphic children into target, each over the part of
// the container's background under it; offset moves them in target.
// Not reentrant: a call from a child's painting returns at once.
void PaintGraphicChildren(HDC target, TWinControl* container, bool backgroundChanged, bool skipWhenHidden,
                          TPoint offset = {});

// The graphic siblings under host (before it in its parent's order) that
// overlap it, painted into target, whose top-left is host's top-left: what
// shows through host's transparent parts.
void PaintSiblingsUnder(TControl& host, TvkBitmap& target);

// FinishUpdate to every showing child (windows by a platform send, graphic
// controls through their dispatch); nothing while an animation runs.
void DistributeFinishUpdate(TWinControl* container);
void DistributeFinishUpdateToWindows(HWND window);

// What a form's provider adds when its form is pictured.
struct TvkFormRenderInfo {
    bool ExtendedBorders = false;
    // The client area's place in the picture.
    int ClientOffsetX = 0, ClientOffsetY = 0;
};
// The control and its visible windowed descendants drawn into the bitmap.
void RenderControlImage(TvkBitmap& bmp, TControl* control, const TvkFormRenderInfo* provider = nullptr);

// Offers a windowed control to its form's provider for wrapping.
void RequestAdapterEntry(TControl* control);
void PlaceAfterSibling(TControl* control, TControl* sibling);
bool IsControlReady(TControl* control);
TCustomForm* OwnerForm(TComponent* component);
TFrame* OwnerFrame(TComponent* component);
UINT TextAlignmentFlags(TControl* control, TAlignment alignment);
TRect ClientRectInWindow(HWND window);
void SendSectionName(TComponent* component, const std::string& section);
int AlignedChildrenExtent(TWinControl* container, TAlign align, bool includeGraphic);
HWND TopLevelAncestor(HWND window);
bool IsWholeTextSelected(TEdit* edit);
TPoint CursorPosition();

// The platform's visual style for a window: on restores it, off removes it
// (for windows whose look the skin draws). False when the platform has none.
bool SetThemeOf(HWND window, bool on);

} // namespace vk
