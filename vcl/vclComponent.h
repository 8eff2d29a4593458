#pragma once
// The object model: class names and inheritance by name, persistent objects,
// and components with owners, free notification and the loading bracket.

// EConvertError is the core's: one type, whichever layer raises it.
#include "skin/vkConvert.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vk {

// One record per class: its library name and its parent. Skinning matches
// controls by these names ("TButton", "TForm"), so they are part of the contract.
struct TClassInfo {
    const char* Name;
    const TClassInfo* Parent;
};

// Declares a class's name and parent inside its body.
#define VK_CLASS(Name, Base)                                                                                \
public:                                                                                                     \
    static const ::vk::TClassInfo& StaticClass() {                                                          \
        static const ::vk::TClassInfo info{#Name, &Base::StaticClass()};                                    \
        return info;                                                                                        \
    }                                                                                                       \
    const ::vk::TClassInfo& ClassType() const override { return StaticClass(); }                            \
                                                                                                            \
private:

class TObject {
public:
    virtual ~TObject() = default;
    static const TClassInfo& StaticClass() {
        static const TClassInfo info{"TObject", nullptr};
        return info;
    }
    virtual const TClassInfo& ClassType() const { return StaticClass(); }
    const char* ClassName() const { return ClassType().Name; }
    bool InheritsFrom(const char* className) const;
    bool InheritsFrom(const TClassInfo& cls) const;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Calls an event handler through a copy: the handler may free the object
// that holds it, and with it the handler being run.
template <class Event, class... Args>
void CallEvent(const Event& event, Args&&... args) {
    if (!event)
        return;
    Event copy = event;
    copy(std::forward<Args>(args)...);
}

class TPersistent : public TObject {
    VK_CLASS(TPersistent, TObject)
public:
    // Copies source's properties; a class that does not know the source asks
    // the source to assign itself to this (AssignTo), which fails by default.
    virtual void Assign(const TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

enum TComponentStateFlag : std::uint32_t {
    csLoading = 1 << 0,
    csReading = 1 << 1,
    csWriting = 1 << 2,
    csDestroying = 1 << 3,
    csDesigning = 1 << 4, // never set: there is no designer
    csAncestor = 1 << 5,
    csUpdating = 1 << 6,
    csFixups = 1 << 7,
    csFreeNotification = 1 << 8,
    csInline = 1 << 9,
};
using TComponentState = std::uint32_t;

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    VK_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    int ComponentIndex() const;
    TComponent* FindComponent(const std::string& name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees the owned components, the last first.
    void DestroyComponents();

    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name);
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    bool HasState(TComponentState flags) const { return (state_ & flags) != 0; }

    // Asks to be told (Notification with opRemove) when component is freed,
    // whoever owns it. Both sides forget each other when either goes.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // The construction bracket: forms built in code call BeginLoading before
    // they create their components and EndLoading after; the components see
    // csLoading meanwhile and get Loaded exactly once at the end.
    virtual void BeginLoading();
    virtual void EndLoading();

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    // Clears csLoading; overrides finish what waited for the whole form.
    virtual void Loaded();
    // Marks the component and its owned components as being destroyed.
    void Destroying();
    void SetState(TComponentState flags, bool on);

private:
    friend class TFreeWatch;
    void CollectForLoading(std::vector<TComponent*>& out);
    void RemoveNotification(TComponent* component);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::string name_;
    std::intptr_t tag_ = 0;
    TComponentState state_ = 0;
    // Made on the first watch; it goes with the component, which the watches see.
    mutable std::shared_ptr<char> lifeToken_;
};

// Tells whether a component was freed while code it ran (an event handler)
// was running. Code that runs user handlers watches the component and stops
// before it touches it again.
class TFreeWatch {
public:
    explicit TFreeWatch(const TComponent& component);
    bool Freed() const { return token_.expired(); }

private:
    std::weak_ptr<char> token_;
};

} // namespace vk
