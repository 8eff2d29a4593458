#pragma once
// How skinned hosts are classified. Each host's constructor sets its
// ControlKind; the kind picks the section a host paints from when it names
// none, and three sets of kinds decide how the common skin data treats it.

#include <string_view>

namespace vk {

// The section of a host that names none; empty when the kind has no section
// of its own (the host's class name serves then).
std::string_view DefaultSectionOfKind(int kind);

// Editors take background and font colour from the skin and repaint their
// frame when focus or hover change.
bool IsEditorKind(int kind);
// Containers do not track the mouse.
bool IsContainerKind(int kind);
// Hosts that never glow.
bool IsNoGlowKind(int kind);

} // namespace vk
