/*
 * Implements the runtime side of the object model. Class-name tests walk the TClassInfo parent
 * chain, and Assign hands off to the source's AssignTo. Each component keeps its owned list and a
 * two-way free-notification list. Destroying a component marks its subtree, tells and unlinks
 * every watcher, frees its owned components last first, and then leaves its owner. BeginLoading
 * and EndLoading gather the tree children-first with the root last, set or clear csLoading and
 * csReading, and call Loaded on those still loading.
 */
#include "vcl/vclComponent.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <stdexcept>

namespace vk {

// Walks from this object's class through the Parent links, comparing names by content. A
// TComponent therefore matches "TComponent", "TPersistent" and "TObject", and the loop ends false
// at TObject's null parent.
bool TObject::InheritsFrom(const char* className) const {
    for (const TClassInfo* c = &ClassType(); c; c = c->Parent)
        if (std::string_view(c->Name) == className)
            return true;
    return false;
}

// Compares record addresses rather than names. StaticClass keeps one static record per class, so
// identity is enough.
bool TObject::InheritsFrom(const TClassInfo& cls) const {
    for (const TClassInfo* c = &ClassType(); c; c = c->Parent)
        if (c == &cls)
            return true;
    return false;
}

// A null source raises EConvertError naming this class. Otherwise the source's AssignTo decides,
// and the base version of it always raises.
void TPersistent::Assign(const TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError(std::string("Cannot assign nil to a ") + ClassName());
}

void TPersistent::AssignTo(TPersistent* dest) const {
    throw EConvertError(std::string("Cannot assign a ") + ClassName() + " to a " + dest->ClassName());
}

// ------------------------------------------------------------------ TComponent

TFreeWatch::TFreeWatch(const TComponent& component) {
    // Only the component holds the shared token, and each TFreeWatch holds a weak_ptr to it, so
    // every watch expires when the component goes.
    if (!component.lifeToken_)
        component.lifeToken_ = std::make_shared<char>(0);
    token_ = component.lifeToken_;
}

TComponent::TComponent(TComponent* owner) {
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Marks this component and its owned subtree before any notification runs, so code reached
    // below can see csDestroying.
    Destroying();
    // Tell everyone who asked, then forget them; Notification may remove
    // entries, so take them from the back one at a time.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        // The other side drops this component from its own list before it is told, so it never
        // calls back into it during teardown.
        other->RemoveNotification(this);
        other->Notification(this, TOperation::opRemove);
    }
    // Owned components are freed before this component leaves its own owner.
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

void TComponent::Destroying() {
    // Stops at a component already marked, so the base and subclass destructors both calling
    // Destroying do the work once.
    if (state_ & csDestroying)
        return;
    state_ |= csDestroying;
    for (TComponent* c : components_)
        c->Destroying();
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Detach first so the child's destructor does not search for itself.
        components_.pop_back();
        last->owner_ = nullptr;
        // This owner's overrides and its remaining owned components hear opRemove before the child
        // is deleted.
        Notification(last, TOperation::opRemove);
        delete last;
    }
}

int TComponent::ComponentIndex() const {
    // Without an owner the index is -1; otherwise it is the position in the owner's list.
    if (!owner_)
        return -1;
    auto& list = owner_->components_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    // An empty name never matches, so unnamed components cannot be found. Otherwise the match is
    // case-insensitive, byte by byte.
    if (name.empty())
        return nullptr;
    for (TComponent* c : components_)
        if (c->name_.size() == name.size() &&
            std::equal(name.begin(), name.end(), c->name_.begin(),
                       [](char a, char b) { return std::tolower(unsigned(a)) == std::tolower(unsigned(b)); }))
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    // A component can move between owners: the old owner removes it, with its notification, before
    // this one appends it.
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    // A component created inside the owner's construction bracket loads with it.
    if (state_ & csLoading)
        component->state_ |= csLoading | csReading;
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    // A component not in the list is ignored. The owner and its other components hear opRemove
    // while the component is still listed.
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end())
        return;
    Notification(component, TOperation::opRemove);
    components_.erase(std::find(components_.begin(), components_.end(), component));
    component->owner_ = nullptr;
}

void TComponent::SetName(const std::string& name) {
    if (name == name_)
        return;
    // Names must be unique within the owner, compared case-insensitively. Renaming "Edit1" to
    // "EDIT1" passes because the found component is this one. An empty name is always allowed.
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw std::invalid_argument("A component named " + name + " already exists");
    }
    name_ = name;
}

void TComponent::FreeNotification(TComponent* component) {
    // Null and self are ignored, and each side lists the other once. For example,
    // A.FreeNotification(B) puts B in A's list and A in B's, so whichever is freed first tells the
    // other.
    if (!component || component == this)
        return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
        freeNotifies_.push_back(component);
    if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
        component->freeNotifies_.end())
        component->freeNotifies_.push_back(this);
    state_ |= csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component)
        return;
    RemoveNotification(component);
    component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) {
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
    // csFreeNotification is cleared once no partner remains.
    if (freeNotifies_.empty())
        state_ &= ~csFreeNotification;
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    // A freed component is first unlinked both ways, so nothing later tries to notify it.
    if (operation == TOperation::opRemove && component)
        RemoveFreeNotification(component);
    // Siblings hear about each other through their owner. Copy: a handler
    // may free components of this owner.
    std::vector<TComponent*> owned = components_;
    // Skips the component itself, and any component that an earlier handler freed or removed from
    // this owner.
    for (TComponent* c : owned)
        if (c != component && std::find(components_.begin(), components_.end(), c) != components_.end())
            c->Notification(component, operation);
}

void TComponent::Loaded() { state_ &= ~csLoading; }

void TComponent::SetState(TComponentState flags, bool on) {
    if (on)
        state_ |= flags;
    else
        state_ &= ~flags;
}

void TComponent::BeginLoading() {
    std::vector<TComponent*> all;
    // Marks the whole tree, this root included.
    CollectForLoading(all);
    for (TComponent* c : all)
        c->state_ |= csLoading | csReading;
}

void TComponent::CollectForLoading(std::vector<TComponent*>& out) {
    // Post-order: each owned component's subtree comes before its owner.
    for (TComponent* c : components_)
        c->CollectForLoading(out);
    out.push_back(this);
}

void TComponent::EndLoading() {
    // Owned components first, the root last, as when a form is read; each
    // once, even when a component's Loaded creates more components.
    std::vector<TComponent*> all;
    CollectForLoading(all);
    // csReading is cleared everywhere before any Loaded runs, so no Loaded handler sees a
    // component still reading.
    for (TComponent* c : all)
        c->state_ &= ~csReading;
    // The list is taken before the first Loaded, so components made by a Loaded are not visited
    // here. The csLoading test skips any component already loaded.
    for (TComponent* c : all)
        if (c->state_ & csLoading)
            c->Loaded();
}

} // namespace vk
