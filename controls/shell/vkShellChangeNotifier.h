#pragma once
// Watches a folder for changes on a thread of its own and reports each
// change on the user-interface thread. Destroying the notifier stops the
// thread and waits for it while the user-interface thread's waiting calls
// keep running, and a change handed over meanwhile is dropped: no deadlock,
// and the thread is never killed.

#include "vcl/vclComponent.h"
#include "vcl/vclShellChange.h"
#include "vcl/vclThread.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace vk {

enum TvkNotifyFilter : unsigned {
    nfFileNameChange = FILE_NOTIFY_CHANGE_FILE_NAME,
    nfDirNameChange = FILE_NOTIFY_CHANGE_DIR_NAME,
    nfAttributeChange = FILE_NOTIFY_CHANGE_ATTRIBUTES,
    nfSizeChange = FILE_NOTIFY_CHANGE_SIZE,
    nfWriteChange = FILE_NOTIFY_CHANGE_LAST_WRITE,
    nfSecurityChange = FILE_NOTIFY_CHANGE_SECURITY
};
using TvkNotifyFilters = unsigned;

class TvkShellChangeThread : public TThread {
    VK_CLASS(TvkShellChangeThread, TThread)
public:
    TvkShellChangeThread(std::function<void()> onChange, const std::string& directory, bool subTree,
                         TvkNotifyFilters filters);
    ~TvkShellChangeThread() override;
    // New watch parameters, taken by the thread at its next wake.
    void SetDirectoryOptions(const std::string& directory, bool subTree, TvkNotifyFilters filters);
    // Stops the thread and waits for it; changes still on their way are dropped.
    void Stop();
    // Stops without waiting: for a caller inside this thread's own hand-over.
    void Cancel();
    // True while the change handler runs on the user-interface thread.
    bool InHandler() const { return inHandler_; }
    // Set once the thread has opened its first handle (or found it could not).
    bool Active() const { return active_.IsSet(); }
    // Waits (at most timeout) until the thread watches with the latest parameters,
    // so a change made right after is not missed.
    bool WaitWatching(DWORD timeout) const { return WaitForSingleObject(watching_.Handle(), timeout) == WAIT_OBJECT_0; }

protected:
    void Execute() override;

private:
    void OpenHandle();

    std::function<void()> onChange_;
    TEventHandle stop_{true, false};
    TEventHandle active_{true, false};
    // Wakes the thread for new parameters.
    TEventHandle wake_{false, false};
    // Set while the handle open matches the parameters last given.
    TEventHandle watching_{true, false};
    std::mutex paramsLock_;
    std::string directory_;
    bool subTree_;
    TvkNotifyFilters filters_;
    bool paramsChanged_ = false;
    std::atomic<bool> cancelled_{false};
    bool inHandler_ = false;
    TChangeNotification handle_;
};

class TvkShellChangeNotifier : public TComponent {
    VK_CLASS(TvkShellChangeNotifier, TComponent)
public:
    explicit TvkShellChangeNotifier(TComponent* owner);
    ~TvkShellChangeNotifier() override;

    TvkNotifyFilters NotifyFilters() const { return filters_; }
    void SetNotifyFilters(TvkNotifyFilters value);
    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& value);
    bool WatchSubTree() const { return watchSubTree_; }
    void SetWatchSubTree(bool value);
    // The thread runs only while a handler is set.
    void SetOnChange(TNotifyEvent handler);
    bool Watching() const { return thread_ != nullptr; }

private:
    void Change();
    void Restart();
    void StopThread();

    TvkNotifyFilters filters_ = nfFileNameChange | nfDirNameChange;
    std::string root_ = "C:\\";
    bool watchSubTree_ = true;
    TNotifyEvent onChange_;
    std::unique_ptr<TvkShellChangeThread> thread_;
};

} // namespace vk
