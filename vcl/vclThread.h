#pragma once
// Worker threads whose Synchronize runs a call on the user-interface thread
// and waits for it. The user-interface thread runs waiting calls whenever
// it handles messages (modal loops included) and while it waits for a thread.

#include "vcl/vclComponent.h"

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace vk {

class TThread : public TObject {
    VK_CLASS(TThread, TObject)
public:
    TThread() = default;
    // Joins the thread: a running thread is asked to stop and waited for.
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    bool Finished() const { return finished_; }
    // Waits for the end; on the user-interface thread, keeps running synchronized calls meanwhile.
    void WaitFor();
    // Runs method on the user-interface thread and returns when it has run;
    // an exception it throws is thrown here. On that thread it runs at once.
    static void Synchronize(const std::function<void()>& method);
    // Gives the object to its own thread, which frees it when Execute ends
    // (at once when it has ended): for a caller that must not wait, e.g. a
    // call the thread itself is waiting for. The caller's pointer is gone.
    void ReleaseWhenDone();
    // An exception that escaped Execute, rethrown by WaitFor's caller if wanted.
    std::exception_ptr FatalException() const { return fatal_; }

protected:
    virtual void Execute() = 0;

private:
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::exception_ptr fatal_;
    // 0 running, 1 released by its owner, 2 its thread has left Execute.
    std::atomic<int> release_{0};
};

// Runs the calls waiting for the user-interface thread; true when one ran.
bool CheckSynchronize();
// The thread that made the application: Synchronize runs there.
bool IsMainThread();

} // namespace vk
