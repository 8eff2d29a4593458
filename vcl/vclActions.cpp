/*
 * Implements action links, actions and action lists by keeping two pairs of back-pointers in step.
 * Each link points at its action while the action keeps a vector of its links, and each contained
 * action points at its list while the list keeps a vector of its actions. Every setter removes the
 * object from the old owner's vector before adding it to the new one, and destructors unlink so
 * neither side points at freed memory. A property change on a TCustomAction is pushed to every
 * link, and Execute and Update ask the list's handler before the action's own.
 */
#include "vcl/vclActions.h"

#include "vcl/vclImageList.h"

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ TActionLink

TActionLink::~TActionLink() { SetAction(nullptr); }

// Linking to the current action again does nothing, so the link is never listed twice and is not
// synced a second time.
void TActionLink::SetAction(TBasicAction* action) {
    if (action == action_)
        return;
    if (action_) {
        auto& links = action_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    action_ = action;
    if (action_) {
        action_->links_.push_back(this);
        // A new link receives every property at once; the base SyncLink sends nothing, while
        // TCustomAction's sends all eight.
        action_->SyncLink(*this);
    }
}

// False when no action is linked; otherwise whatever the action's Execute reports.
bool TActionLink::Execute() { return action_ && action_->Execute(); }

bool TActionLink::Update() { return action_ && action_->Update(); }

// ------------------------------------------------------------------ TBasicAction

TBasicAction::~TBasicAction() {
    // Clients keep their links but no longer point at a freed action.
    for (TActionLink* link : links_)
        link->action_ = nullptr;
    links_.clear();
}

// True only when an OnExecute handler is set; that handler then runs.
bool TBasicAction::Execute() {
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

// ------------------------------------------------------------------ TContainedAction

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

// The destructor calls this with nullptr, so an action deleted on its own first leaves its list's
// vector.
void TContainedAction::SetActionList(TCustomActionList* list) {
    if (list == actionList_)
        return;
    if (actionList_) {
        auto& actions = actionList_->actions_;
        actions.erase(std::remove(actions.begin(), actions.end(), this), actions.end());
    }
    actionList_ = list;
    if (actionList_)
        actionList_->actions_.push_back(this);
}

// -1 outside a list; otherwise the action's position in the list's vector, found by linear search.
int TContainedAction::Index() const {
    if (!actionList_)
        return -1;
    const auto& actions = actionList_->actions_;
    return static_cast<int>(std::find(actions.begin(), actions.end(), this) - actions.begin());
}

bool TContainedAction::Execute() {
    // When the list's handler sets handled, the action's own OnExecute is skipped and Execute
    // reports true.
    if (actionList_ && actionList_->ExecuteAction(this))
        return true;
    return TBasicAction::Execute();
}

bool TContainedAction::Update() {
    if (actionList_ && actionList_->UpdateAction(this))
        return true;
    return TBasicAction::Update();
}

// ------------------------------------------------------------------ TCustomAction

void TCustomAction::SyncLink(TActionLink& link) {
    link.SetCaption(caption_);
    link.SetEnabled(enabled_);
    link.SetChecked(checked_);
    link.SetVisible(visible_);
    link.SetHint(hint_);
    link.SetShortCut(shortCut_);
    link.SetImageIndex(imageIndex_);
    link.SetGroupIndex(groupIndex_);
}

void TCustomAction::SetCaption(const std::string& caption) {
    // Like every setter below, this returns early on an unchanged value, so links hear only real
    // changes.
    if (caption == caption_)
        return;
    caption_ = caption;
    ForEachLink([&](TActionLink& link) { link.SetCaption(caption_); });
}

void TCustomAction::SetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    ForEachLink([&](TActionLink& link) { link.SetEnabled(enabled_); });
}

void TCustomAction::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    // Grouping applies only when checking, with a group index above 0, inside a list. For example,
    // with A, B and C in group 1, checking B unchecks A and C, and each of them tells its own
    // links, before B's links are told. The nested SetChecked(false) calls never reach this branch
    // again.
    if (value && groupIndex_ > 0 && ActionList()) {
        for (int i = 0; i < ActionList()->ActionCount(); ++i) {
            // dynamic_cast skips list members that are not TCustomAction, since only those carry a
            // group index.
            auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
            if (other && other != this && other->groupIndex_ == groupIndex_)
                other->SetChecked(false);
        }
    }
    ForEachLink([&](TActionLink& link) { link.SetChecked(checked_); });
}

void TCustomAction::SetVisible(bool value) {
    if (value == visible_)
        return;
    visible_ = value;
    ForEachLink([&](TActionLink& link) { link.SetVisible(visible_); });
}

void TCustomAction::SetHint(const std::string& hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    ForEachLink([&](TActionLink& link) { link.SetHint(hint_); });
}

void TCustomAction::SetShortCut(TShortCut shortCut) {
    if (shortCut == shortCut_)
        return;
    shortCut_ = shortCut;
    ForEachLink([&](TActionLink& link) { link.SetShortCut(shortCut_); });
}

void TCustomAction::SetImageIndex(int index) {
    if (index == imageIndex_)
        return;
    imageIndex_ = index;
    ForEachLink([&](TActionLink& link) { link.SetImageIndex(imageIndex_); });
}

void TCustomAction::SetGroupIndex(int index) {
    if (index == groupIndex_)
        return;
    groupIndex_ = index;
    ForEachLink([&](TActionLink& link) { link.SetGroupIndex(groupIndex_); });
}

bool TCustomAction::Execute() {
    // The state may depend on the moment (a selection, the clipboard): ask first.
    Update();
    if (!enabled_)
        return false;
    // The toggle happens before any handler runs, so handlers see the new Checked value; a
    // disabled action returns before it, leaving Checked unchanged.
    if (AutoCheck)
        SetChecked(!checked_);
    return TContainedAction::Execute();
}

// ------------------------------------------------------------------ TCustomActionList

TCustomActionList::~TCustomActionList() {
    // Taking from the back and calling SetActionList(nullptr) removes each action from actions_,
    // so the loop makes progress; the deleted action's own destructor then finds no list.
    while (!actions_.empty()) {
        TContainedAction* action = actions_.back();
        action->SetActionList(nullptr);
        delete action;
    }
}

// Registering for free notification means that when the image list is freed, Notification clears
// images_ instead of leaving it dangling.
void TCustomActionList::SetImages(TImageList* images) {
    if (images == images_)
        return;
    if (images_)
        RemoveFreeNotification(images_);
    images_ = images;
    if (images_)
        FreeNotification(images_);
}

void TCustomActionList::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_)
        images_ = nullptr;
}

// handled starts false, so with no OnExecute the contained action falls back to its own handler.
bool TCustomActionList::ExecuteAction(TBasicAction* action) {
    bool handled = false;
    if (OnExecute)
        OnExecute(action, handled);
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* action) {
    bool handled = false;
    if (OnUpdate)
        OnUpdate(action, handled);
    return handled;
}

} // namespace vk
