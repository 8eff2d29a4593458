#include "framework/vkSkinnedWindows.h"

#include <algorithm>

namespace vk {

namespace {

// Never destroyed: providers and wrappers held by the application's forms
// leave them while the process ends, after the statics made later than the
// first of them are gone.
std::vector<IvkHookedForm*>& hookedForms() {
    static auto& list = *new std::vector<IvkHookedForm*>;
    return list;
}

std::vector<HWND>& wrappedWindows() {
    static auto& list = *new std::vector<HWND>;
    return list;
}

template <class T>
void AddOnce(std::vector<T>& list, T item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Remove(std::vector<T>& list, T item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

void RegisterHookedForm(IvkHookedForm* form) { AddOnce(hookedForms(), form); }
void UnregisterHookedForm(IvkHookedForm* form) { Remove(hookedForms(), form); }
std::vector<IvkHookedForm*> HookedForms() { return hookedForms(); }
bool IsHookedForm(const IvkHookedForm* form) {
    const auto& list = hookedForms();
    return std::find(list.begin(), list.end(), form) != list.end();
}

void RegisterWrappedWindow(HWND window) { AddOnce(wrappedWindows(), window); }
void UnregisterWrappedWindow(HWND window) { Remove(wrappedWindows(), window); }
std::vector<HWND> WrappedWindows() { return wrappedWindows(); }

} // namespace vk
