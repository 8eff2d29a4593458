#pragma once
// Messages our own code delivers, told apart from look-alikes that arrive
// from elsewhere. Private messages carry object addresses in LParam, and
// any program on the desktop can send or post their numbers to our windows.
// Our senders note the exact message while it is in flight (and our few
// posts until they arrive); a receiver honours such a message only when it
// is that very message.

#include "vcl/vclMessages.h"

#include <windows.h>

namespace vk {

// Notes message as being delivered by our own code to window (nullptr for a
// direct call of a control's window method) for the scope's lifetime.
class TOwnMessageScope {
public:
    TOwnMessageScope(HWND window, const TMessage& message);
    ~TOwnMessageScope();
    TOwnMessageScope(const TOwnMessageScope&) = delete;
    TOwnMessageScope& operator=(const TOwnMessageScope&) = delete;
};

// A platform send that receivers recognise as ours.
// Makes this thread's tables of messages in flight. A thread's tables go at
// its end in the reverse order of their making among the process's statics:
// made before the application, they outlive the messages its end sends.
void PrepareOwnMessages();

LRESULT SendOwnMessage(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// A post to a window of this thread that its window procedure recognises as
// ours when it arrives; false (nothing posted) for another thread's window.
bool PostOwnMessage(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// True when message, being handled now on this thread, is the one our own
// code is delivering right now: the newest message in flight has exactly
// these values, went to this window (when both are known), and the platform
// reports the same inter-thread send state as when it was sent. A post, or a
// send from another thread or process, that arrives in a nested message
// loop meanwhile fails unless it repeats the very address being passed.
bool IsOwnMessage(HWND window, const TMessage& message);
// True once for each own post of exactly this message to window: the
// arrival uses up the note.
bool TakeOwnPost(HWND window, const TMessage& message);
// Drops the notes of posts to a window that is going away.
void ForgetOwnPosts(HWND window);

} // namespace vk
