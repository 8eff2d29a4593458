#pragma once
// Making the wrapper of a window: by kind (the adapter's choice from the
// foreign-class lists), or by the window's platform class (the controls of
// a standard dialog).

#include "skin/vkWrapperKinds.h"
#include "windows/wrappers/vkMainWnd.h"

namespace vk {

// The wrapper of kind hooked on params.Window; null when the kind has no
// wrapper or the window cannot be wrapped.
TvkWrapperPtr CreateWrapper(TvkWrapperKind kind, const TvkWrapParams& params);

// What a wrapper needs to speak for a control's own skin data on its window.
TvkWrapParams ParamsSpeakingFor(HWND window, TsCommonData& data);

// Skinned scroll bars alone, on the window of a control that paints itself
// and answers the skin commands (params.SkinData: the control's own data);
// null when the window cannot be hooked.
TvkWrapperPtr WrapScrollBars(TvkWrapParams params);

// The wrapper a window of a standard dialog gets by its class and style,
// hooked; null for windows that stay as they are (and for windows that
// are skinned already).
TvkWrapperPtr WrapStandardWindow(HWND window, RoZiroVudediz* manager, TvkWindowChoice* choice = nullptr);

} // namespace vk
