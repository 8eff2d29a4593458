#pragma once
// The system's common-control classes are registered on request; a control
// over one of them asks for its class before the window is made.

#include <windows.h>

namespace vk {

// Registers the classes of an ICC_* set once per process; throws when the
// system refuses.
void InitCommonControl(DWORD classes);

} // namespace vk
