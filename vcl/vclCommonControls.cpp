#include "vcl/vclCommonControls.h"

#include <commctrl.h>

#include <stdexcept>

namespace vk {

void InitCommonControl(DWORD classes) {
    INITCOMMONCONTROLSEX init{sizeof(init), classes};
    // Asking again is cheap and harmless; the system keeps its own record.
    if (!InitCommonControlsEx(&init))
        throw std::runtime_error("Cannot initialize common controls");
}

} // namespace vk
