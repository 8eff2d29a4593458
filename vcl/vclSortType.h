#pragma once
// What keeps the items of a tree or list view in order: nothing, their data,
// their text, or text and then data.

namespace vk {

enum class TSortType { stNone, stData, stText, stBoth };

} // namespace vk
