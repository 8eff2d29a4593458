#include "controls/lists/vkTypeAhead.h"

#include "vcl/vclText.h"

#include <windows.h>

namespace vk {

namespace {

// Case-insensitive in the user's locale, as the platform's lists compare.
bool StartsWith(const std::string& text, const std::string& prefix) {
    const std::wstring t = Widen(text), p = Widen(prefix);
    if (p.size() > t.size())
        return false;
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, t.c_str(), int(p.size()), p.c_str(), int(p.size())) ==
           CSTR_EQUAL;
}

} // namespace

int TvkTypeAhead::Type(const std::string& typed, std::uint32_t now, std::uint32_t delay, int count,
                       const TItemText& text) {
    // Unsigned difference: right across the tick count's wrap.
    if (prefix_.empty() || now - last_ > delay)
        prefix_.clear();
    last_ = now;
    prefix_ += typed;
    for (int i = 0; i < count; ++i)
        if (StartsWith(text(i), prefix_))
            return i;
    return -1;
}

} // namespace vk
