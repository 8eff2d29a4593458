#include "vcl/vclOwnMessages.h"

#include <algorithm>
#include <vector>

namespace vk {
namespace {

struct TNotedMessage {
    HWND Window;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    DWORD SendState;

    bool Matches(HWND window, const TMessage& m) const {
        return Msg == m.Msg && WParam == m.WParam && LParam == m.LParam &&
               (!window || !Window || window == Window);
    }
};

// Per thread: a same-thread send calls the window procedure directly, so
// the newest message in flight is the one being handled unless a nested
// message loop has dispatched something else meanwhile.
thread_local std::vector<TNotedMessage> inFlight;
thread_local std::vector<TNotedMessage> ownPosts;

// Whether the thread is handling a message sent from another thread. A
// same-thread send leaves it as it was; a send from outside that arrives
// while we wait or loop changes it. Whether the outer message was replied
// to already does not matter here.
DWORD SendState() { return InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK); }

} // namespace

void PrepareOwnMessages() {
    inFlight.reserve(8);
    ownPosts.reserve(8);
}

TOwnMessageScope::TOwnMessageScope(HWND window, const TMessage& message) {
    inFlight.push_back({window, message.Msg, message.WParam, message.LParam, SendState()});
}

TOwnMessageScope::~TOwnMessageScope() { inFlight.pop_back(); }

LRESULT SendOwnMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    TOwnMessageScope own(window, TMessage{msg, wParam, lParam, 0});
    return SendMessageW(window, msg, wParam, lParam);
}

bool PostOwnMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return false;
    ownPosts.push_back({window, msg, wParam, lParam, 0});
    if (PostMessageW(window, msg, wParam, lParam))
        return true;
    ownPosts.pop_back();
    return false;
}

bool IsOwnMessage(HWND window, const TMessage& message) {
    return !inFlight.empty() && inFlight.back().Matches(window, message) && inFlight.back().SendState == SendState();
}

bool TakeOwnPost(HWND window, const TMessage& message) {
    auto post = std::find_if(ownPosts.begin(), ownPosts.end(),
                             [&](const TNotedMessage& p) { return p.Window == window && p.Matches(window, message); });
    if (post == ownPosts.end())
        return false;
    ownPosts.erase(post);
    return true;
}

void ForgetOwnPosts(HWND window) {
    std::erase_if(ownPosts, [window](const TNotedMessage& p) { return p.Window == window; });
}

} // namespace vk
