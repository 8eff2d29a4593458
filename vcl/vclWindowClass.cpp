/*
 * Registers a window class for this module with only a procedure, instance and name, and does
 * nothing when GetClassInfoW already finds the name.
 */
#include "vcl/vclWindowClass.h"

namespace vk {

void EnsureWindowClass(const wchar_t* name, WNDPROC proc) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW existing{};
    if (GetClassInfoW(instance, name, &existing))
        return;
    WNDCLASSW cls{};
    cls.lpfnWndProc = proc;
    cls.hInstance = instance;
    cls.lpszClassName = name;
    RegisterClassW(&cls);
}

} // namespace vk
