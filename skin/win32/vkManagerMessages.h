#pragma once
// The one way the skin manager shows a message: load errors, version notices
// and the version switch. Tests put a hook in front of the message box.

#include <functional>
#include <string>

namespace vk {

enum class TvkMessageKind { mkError, mkInformation };

using TvkMessageHook = std::function<void(const std::string& text, TvkMessageKind kind)>;

// Shows text in a message box with an OK button, or hands it to the hook.
void ShowSkinMessage(const std::string& text, TvkMessageKind kind);
// Installs hook (an empty one restores the message box); returns the previous.
TvkMessageHook SetSkinMessageHook(TvkMessageHook hook);

} // namespace vk
