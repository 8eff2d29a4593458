/*
 * Hands calls from worker threads to the user-interface thread through one process-wide queue, and
 * lets a thread and its owner settle which of them frees the object. Synchronize queues a request
 * that lives on the caller's stack, sets an event, posts a message and blocks on the condition
 * variable. CheckSynchronize, run on the user-interface thread, runs the request and marks it
 * done. WaitFor on that thread keeps draining the queue while it waits, so a worker blocked in
 * Synchronize can reach the end of Execute.
 */
#include "vcl/vclThread.h"

#include "vcl/vclApplication.h"

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace vk {
namespace {

struct TSyncRequest {
    // The caller's function; it stays valid because Synchronize blocks until done is set.
    const std::function<void()>* method;
    std::exception_ptr error;
    bool done = false;
};

// Calls waiting for the user-interface thread.
struct TSyncQueue {
    std::mutex lock;
    std::condition_variable finished;
    std::deque<TSyncRequest*> waiting;
    // A kernel event as well, so the waiting user-interface thread can wait
    // for calls and for its worker together.
    HANDLE signal = CreateEventW(nullptr, FALSE, FALSE, nullptr);
};

TSyncQueue& Queue() {
    static TSyncQueue queue;
    return queue;
}

DWORD MainThreadId() {
    // The application object is made on the user-interface thread first.
    static const DWORD id = (Application(), GetCurrentThreadId());
    return id;
}

} // namespace

bool IsMainThread() { return GetCurrentThreadId() == MainThreadId(); }

bool CheckSynchronize() {
    if (!IsMainThread())
        return false;
    TSyncQueue& q = Queue();
    bool ran = false;
    // One request at a time, run outside the lock, so the call may itself synchronize or queue
    // more; requests added meanwhile run in the same pass.
    for (;;) {
        TSyncRequest* request = nullptr;
        {
            std::lock_guard<std::mutex> guard(q.lock);
            if (q.waiting.empty())
                break;
            request = q.waiting.front();
            q.waiting.pop_front();
        }
        try {
            (*request->method)();
        } catch (...) {
            request->error = std::current_exception();
        }
        {
            // Set under the lock so the waiter's predicate cannot miss it between its check and
            // its wait.
            std::lock_guard<std::mutex> guard(q.lock);
            request->done = true;
        }
        q.finished.notify_all();
        ran = true;
    }
    return ran;
}

void TThread::Synchronize(const std::function<void()>& method) {
    if (IsMainThread()) {
        method();
        return;
    }
    TSyncQueue& q = Queue();
    TSyncRequest request{&method, nullptr, false};
    {
        std::lock_guard<std::mutex> guard(q.lock);
        q.waiting.push_back(&request);
    }
    SetEvent(q.signal);
    // Wakes a user-interface thread that sits in WaitMessage.
    PostMessageW(Application().Handle(), WM_NULL, 0, 0);
    std::unique_lock<std::mutex> guard(q.lock);
    q.finished.wait(guard, [&] { return request.done; });
    if (request.error)
        std::rethrow_exception(request.error);
}

void TThread::Start() {
    // Fixes the user-interface thread's id now, so a worker's first IsMainThread call cannot
    // capture the worker's own id.
    MainThreadId();
    thread_ = std::thread([this] {
        try {
            Execute();
        } catch (...) {
            fatal_ = std::current_exception();
        }
        finished_ = true;
        // Wakes a WaitFor on the user-interface thread that sits in WaitForSingleObject.
        SetEvent(Queue().signal);
        // 1 means the owner released the object first: the thread detaches its own handle, since a
        // joinable std::thread must not be destroyed, and frees the object. Otherwise 2 tells a
        // later ReleaseWhenDone that Execute has ended.
        if (release_.exchange(2) == 1) {
            thread_.detach();
            delete this;
        }
    });
}

void TThread::ReleaseWhenDone() {
    if (!thread_.joinable()) {
        delete this;
        return;
    }
    // 2 means the thread is done with the object, so it is joined and freed here; otherwise the 1
    // left behind makes the thread free it.
    if (release_.exchange(1) == 2) {
        if (thread_.joinable())
            thread_.join();
        delete this;
    }
}

void TThread::WaitFor() {
    if (!thread_.joinable())
        return;
    if (IsMainThread()) {
        HANDLE signal = Queue().signal;
        while (!finished_) {
            CheckSynchronize();
            if (finished_)
                break;
            // Waits at most 50 ms, woken early by the event set on each Synchronize and when the
            // thread finishes.
            WaitForSingleObject(signal, 50);
        }
        // Runs calls queued just before the thread ended.
        CheckSynchronize();
    }
    thread_.join();
}

TThread::~TThread() {
    if (thread_.joinable()) {
        Terminate();
        WaitFor();
    }
}

} // namespace vk
