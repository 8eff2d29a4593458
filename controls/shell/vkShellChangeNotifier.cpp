#include "controls/shell/vkShellChangeNotifier.h"

namespace vk {

TvkShellChangeThread::TvkShellChangeThread(std::function<void()> onChange, const std::string& directory,
                                           bool subTree, TvkNotifyFilters filters)
    : onChange_(std::move(onChange)), directory_(directory), subTree_(subTree), filters_(filters) {}

TvkShellChangeThread::~TvkShellChangeThread() { Stop(); }

void TvkShellChangeThread::SetDirectoryOptions(const std::string& directory, bool subTree, TvkNotifyFilters filters) {
    {
        const std::lock_guard<std::mutex> guard(paramsLock_);
        directory_ = directory;
        subTree_ = subTree;
        filters_ = filters;
        paramsChanged_ = true;
        watching_.Reset();
    }
    wake_.Set();
}

void TvkShellChangeThread::Cancel() {
    // First the drop, then the stop: a hand-over already queued finds the flag set.
    cancelled_ = true;
    stop_.Set();
    Terminate();
}

void TvkShellChangeThread::Stop() {
    Cancel();
    // WaitFor keeps running the queued hand-overs (now empty) until the thread ends.
    WaitFor();
}

void TvkShellChangeThread::OpenHandle() {
    std::string directory;
    bool subTree;
    TvkNotifyFilters filters;
    {
        const std::lock_guard<std::mutex> guard(paramsLock_);
        directory = directory_;
        subTree = subTree_;
        filters = filters_;
        paramsChanged_ = false;
    }
    handle_ = TChangeNotification(directory, subTree, filters);
    const std::lock_guard<std::mutex> guard(paramsLock_);
    if (!paramsChanged_)
        watching_.Set();
}

void TvkShellChangeThread::Execute() {
    OpenHandle();
    active_.Set();
    while (!Terminated() && handle_.Valid()) {
        const HANDLE handles[] = {stop_.Handle(), wake_.Handle(), handle_.Handle()};
        const DWORD woke = WaitForMultipleObjects(3, handles, FALSE, INFINITE);
        if (woke == WAIT_OBJECT_0 || Terminated())
            break;
        if (woke == WAIT_OBJECT_0 + 2) {
            if (!cancelled_) {
                Synchronize([this] {
                    if (cancelled_ || !onChange_)
                        return;
                    inHandler_ = true;
                    try {
                        onChange_();
                    } catch (...) {
                        // A failing handler loses this change, not the watch.
                    }
                    inHandler_ = false;
                });
            }
            if (!stop_.IsSet())
                handle_.Next();
        } else if (woke == WAIT_FAILED) {
            break;
        }
        bool changed;
        {
            const std::lock_guard<std::mutex> guard(paramsLock_);
            changed = paramsChanged_;
        }
        if (changed)
            OpenHandle();
    }
    handle_.Close();
    // Nothing to wait for any more.
    watching_.Set();
}

TvkShellChangeNotifier::TvkShellChangeNotifier(TComponent* owner) : TComponent(owner) {}

TvkShellChangeNotifier::~TvkShellChangeNotifier() { StopThread(); }

void TvkShellChangeNotifier::StopThread() {
    if (!thread_)
        return;
    if (thread_->InHandler()) {
        // Freed by its own change handler: the thread waits for this very
        // call to return, so waiting for the thread here would never end.
        thread_->Cancel();
        thread_.release()->ReleaseWhenDone();
        return;
    }
    thread_.reset();
}

void TvkShellChangeNotifier::SetNotifyFilters(TvkNotifyFilters value) {
    if (filters_ == value)
        return;
    filters_ = value;
    Restart();
}

void TvkShellChangeNotifier::SetRoot(const std::string& value) {
    if (root_ == value)
        return;
    root_ = value;
    Restart();
}

void TvkShellChangeNotifier::SetWatchSubTree(bool value) {
    if (watchSubTree_ == value)
        return;
    watchSubTree_ = value;
    Restart();
}

void TvkShellChangeNotifier::SetOnChange(TNotifyEvent handler) {
    onChange_ = std::move(handler);
    if (!onChange_) {
        StopThread();
        return;
    }
    if (!thread_)
        Restart();
}

void TvkShellChangeNotifier::Restart() {
    if (!onChange_)
        return;
    // A running thread takes the new parameters; one that ended (no valid
    // handle for the old folder) is replaced.
    if (thread_ && !thread_->Finished()) {
        thread_->SetDirectoryOptions(root_, watchSubTree_, filters_);
    } else {
        StopThread();
        thread_ = std::make_unique<TvkShellChangeThread>([this] { Change(); }, root_, watchSubTree_, filters_);
        thread_->Start();
    }
    // Opening the handle takes the thread a moment: a change made by the
    // caller right after this returns must find it open. Bounded, since the
    // thread waits for nothing of ours before it opens it.
    thread_->WaitWatching(2000);
}

void TvkShellChangeNotifier::Change() {
    // The handler may free this notifier: copy it first, touch nothing after.
    const TNotifyEvent handler = onChange_;
    if (handler)
        handler(this);
}

} // namespace vk
