#pragma once
// Actions: one command with a caption, enabled and checked state shared by
// every control and menu item linked to it, and the list that groups them.
//
// A client (control, menu item) holds an action link. Linking copies the
// action's properties to the client; every later change of the action is
// pushed to all its links. Executing runs the list's OnExecute, then the
// action's own; OnUpdate runs the same way while the program is idle.

#include "vcl/vclComponent.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace vk {

class TBasicAction;
class TCustomActionList;

// Key code in the low byte; shift keys above it (the menus' shortcut type).
using TShortCut = WORD;

// The client side of a link: pushes the action's properties into one client.
class TActionLink {
public:
    TActionLink() = default;
    virtual ~TActionLink();
    TActionLink(const TActionLink&) = delete;
    TActionLink& operator=(const TActionLink&) = delete;

    TBasicAction* Action() const { return action_; }
    // Links to action (or unlinks with nullptr) and copies its properties.
    void SetAction(TBasicAction* action);
    // Executes the action; false when there is none or nobody handled it.
    bool Execute();
    bool Update();

    virtual void SetCaption(const std::string&) {}
    virtual void SetEnabled(bool) {}
    virtual void SetChecked(bool) {}
    virtual void SetVisible(bool) {}
    virtual void SetHint(const std::string&) {}
    virtual void SetShortCut(TShortCut) {}
    virtual void SetImageIndex(int) {}
    virtual void SetGroupIndex(int) {}

private:
    friend class TBasicAction;
    TBasicAction* action_ = nullptr;
};

class TBasicAction : public TComponent {
    VK_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
    ~TBasicAction() override;

    // True when a handler ran.
    virtual bool Execute();
    virtual bool Update();

    TNotifyEvent OnExecute, OnUpdate;

protected:
    friend class TActionLink;
    // Sends every linked client one property.
    template <class F>
    void ForEachLink(F&& call) {
        const auto links = links_; // a client may unlink itself meanwhile
        for (TActionLink* link : links)
            call(*link);
    }
    // Copies every property to a newly linked client.
    virtual void SyncLink(TActionLink& link) { (void)link; }

private:
    std::vector<TActionLink*> links_;
};

// An action that can sit in an action list.
class TContainedAction : public TBasicAction {
    VK_CLASS(TContainedAction, TBasicAction)
public:
    using TBasicAction::TBasicAction;
    ~TContainedAction() override;
    TCustomActionList* ActionList() const { return actionList_; }
    void SetActionList(TCustomActionList* list);
    int Index() const;
    std::string Category;

    bool Execute() override;
    bool Update() override;

private:
    TCustomActionList* actionList_ = nullptr;
};

class TCustomAction : public TContainedAction {
    VK_CLASS(TCustomAction, TContainedAction)
public:
    using TContainedAction::TContainedAction;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Checked() const { return checked_; }
    // With a group index above 0 checking one action unchecks the others of
    // its group in the same list.
    void SetChecked(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    // Execute toggles Checked first.
    bool AutoCheck = false;

    // Updates first; a disabled action does not run.
    bool Execute() override;

protected:
    void SyncLink(TActionLink& link) override;

private:
    std::string caption_, hint_;
    bool enabled_ = true, checked_ = false, visible_ = true;
    TShortCut shortCut_ = 0;
    int imageIndex_ = -1;
    int groupIndex_ = 0;
};

class TAction : public TCustomAction {
    VK_CLASS(TAction, TCustomAction)
public:
    using TCustomAction::TCustomAction;
};

class TImageList;

using TActionEvent = std::function<void(TBasicAction* action, bool& handled)>;

class TCustomActionList : public TComponent {
    VK_CLASS(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* owner) : TComponent(owner) {}
    // Frees the actions still in the list.
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TContainedAction* Actions(int index) const { return actions_.at(index); }
    // The pictures that the actions' ImageIndex refers to.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

    // The list's handlers run before the action's; handled stops there.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);

    TActionEvent OnExecute, OnUpdate;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TContainedAction;
    std::vector<TContainedAction*> actions_;
    TImageList* images_ = nullptr;
};

class TActionList : public TCustomActionList {
    VK_CLASS(TActionList, TCustomActionList)
public:
    using TCustomActionList::TCustomActionList;
};

} // namespace vk
