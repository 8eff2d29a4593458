// Ownership, free notification, class names and the loading bracket.
#include "vcl/vclButton.h"
#include "vcl/vclComponent.h"
#include "vcl/vclForm.h"
#include "vcl/vclLabel.h"
#include "vcl/vclScrollBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vk;

// Records what happens to it in a shared log.
class TProbe : public TComponent {
    VK_CLASS(TProbe, TComponent)
public:
    // The base constructor registers the probe with its owner. log must outlive the probe, which
    // holds it by reference.
    TProbe(TComponent* owner, std::string name, std::vector<std::string>& log) : TComponent(owner), log_(log) {
        SetName(name);
    }
    // The destructor body logs before the base destructor frees what the probe owns, which gives
    // the parent-first order in the log.
    ~TProbe() override { log_.push_back("free " + Name()); }
    // The component this probe drops when told it is being removed.
    TComponent* Watched = nullptr;

protected:
    // The base class is called first. Only an opRemove for the watched component clears Watched
    // and logs.
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (op == TOperation::opRemove && c == Watched) {
            log_.push_back(Name() + " forgets " + c->Name());
            Watched = nullptr;
        }
    }
    void Loaded() override {
        TComponent::Loaded();
        // The " reading" suffix would show if csReading were still set while Loaded runs.
        log_.push_back("loaded " + Name() + (HasState(csReading) ? " reading" : ""));
    }

private:
    // Held by reference, so the caller's vector must outlive the probe.
    std::vector<std::string>& log_;
};

TEST(Component, OwnerFreesOwnedComponentsLastFirst) {
    std::vector<std::string> log;
    auto* root = new TProbe(nullptr, "root", log);
    new TProbe(root, "a", log);
    auto* b = new TProbe(root, "b", log);
    // b1 is owned by b, so root counts only a and b.
    new TProbe(b, "b1", log);
    EXPECT_EQ(root->ComponentCount(), 2);
    EXPECT_EQ(root->FindComponent("B"), b) << "names are found without regard to case";
    delete root;
    // Each destructor body logs before the component frees what it owns.
    EXPECT_EQ(log, (std::vector<std::string>{"free root", "free b", "free b1", "free a"}));
}

TEST(Component, FreeNotificationReachesWatchersOfOtherOwners) {
    std::vector<std::string> log;
    // Both roots live on the stack. right frees sibling when the test ends.
    TProbe left(nullptr, "left", log), right(nullptr, "right", log);
    auto* target = new TProbe(&right, "target", log);
    auto* sibling = new TProbe(&right, "sibling", log);
    left.Watched = target;
    left.FreeNotification(target);
    sibling->Watched = target; // siblings hear through their owner without asking
    delete target;
    ASSERT_GE(log.size(), 2u);
    // log[0] is target's own "free target" entry, so left is told right after it.
    EXPECT_EQ(log[1], "left forgets target");
    EXPECT_NE(std::find(log.begin(), log.end(), "sibling forgets target"), log.end());
    EXPECT_EQ(left.Watched, nullptr);

    // After RemoveFreeNotification the watcher is no longer told.
    auto* other = new TProbe(&right, "other", log);
    left.Watched = other;
    left.FreeNotification(other);
    left.RemoveFreeNotification(other);
    delete other;
    // The pointer is only compared here and never dereferenced.
    EXPECT_EQ(left.Watched, other);
}

TEST(Component, DuplicateNameInOneOwnerIsRefused) {
    std::vector<std::string> log;
    TProbe root(nullptr, "root", log);
    new TProbe(&root, "x", log);
    auto* y = new TProbe(&root, "y", log);
    // Names are compared without regard to case, so "X" clashes with "x". The throw leaves the old
    // name in place.
    EXPECT_THROW(y->SetName("X"), std::invalid_argument);
    EXPECT_EQ(y->Name(), "y");
}

TEST(Component, LoadingBracketCallsLoadedOncePerComponentRootLast) {
    std::vector<std::string> log;
    TProbe root(nullptr, "root", log);
    root.BeginLoading();
    auto* a = new TProbe(&root, "a", log);
    auto* a1 = new TProbe(a, "a1", log); // owned one level down
    // A component created inside the loading bracket gets csLoading and csReading. The one a level
    // down is checked only for csLoading.
    EXPECT_TRUE(a->HasState(csLoading | csReading));
    EXPECT_TRUE(a1->HasState(csLoading));
    root.EndLoading();
    // EndLoading calls Loaded deepest first and the root last.
    EXPECT_EQ(log, (std::vector<std::string>{"loaded a1", "loaded a", "loaded root"}))
        << "csReading is gone before Loaded runs";
    EXPECT_FALSE(a1->HasState(csLoading | csReading));
    EXPECT_FALSE(root.HasState(csDesigning));
}

TEST(Component, ClassNamesAndInheritanceByName) {
    TButton button(nullptr);
    EXPECT_STREQ(button.ClassName(), "TButton");
    for (const char* ancestor : {"TButton", "TWinControl", "TControl", "TComponent", "TPersistent", "TObject"})
        EXPECT_TRUE(button.InheritsFrom(ancestor)) << ancestor;
    EXPECT_FALSE(button.InheritsFrom("TEdit"));
    // InheritsFrom also accepts class info as well as a name.
    EXPECT_TRUE(button.InheritsFrom(TWinControl::StaticClass()));
}

// Skins match controls by these chains of names.
TEST(Component, TheLibrarysClassChainsOfLabelsFormsFramesAndScrollBoxes) {
    struct Case {
        std::function<TComponent*()> make;
        std::vector<const char*> chain; // the class, then its ancestors up to a windowed or graphic control
    } cases[] = {
        {[] { return new TLabel(nullptr); }, {"TLabel", "TCustomLabel", "TGraphicControl"}},
        {[] { return new TForm(nullptr); }, {"TForm", "TCustomForm", "TScrollingWinControl", "TWinControl"}},
        {[] { return new TFrame(nullptr); }, {"TFrame", "TCustomFrame", "TScrollingWinControl", "TWinControl"}},
        {[] { return new TScrollBox(nullptr); }, {"TScrollBox", "TScrollingWinControl", "TWinControl"}},
    };
    for (const Case& c : cases) {
        // The component has no owner, so unique_ptr is what frees it.
        std::unique_ptr<TComponent> component(c.make());
        const TClassInfo* info = &component->ClassType();
        for (const char* name : c.chain) {
            ASSERT_NE(info, nullptr);
            EXPECT_STREQ(info->Name, name);
            // Walks up the Parent links. The assert before each step stops the walk at a null
            // link.
            info = info->Parent;
        }
    }
}

} // namespace
