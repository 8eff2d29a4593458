#pragma once
// The program's own helper window classes (timers, drag windows, dialog
// owners): registered the first time one is asked for, in this module.

#include <windows.h>

namespace vk {

// Registers the class on first use; later calls find it and do nothing.
// Helper windows set their own cursor, so the class has none.
void EnsureWindowClass(const wchar_t* name, WNDPROC proc);

} // namespace vk
