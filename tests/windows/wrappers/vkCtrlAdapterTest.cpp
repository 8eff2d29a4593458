// The provider's adapter: which controls it wraps, what OnSkinItem
// decides, controls that come later.

#include "WrappedForm.h"
#include "framework/vkSkinnedControl.h"
#include "windows/wrappers/vkCtrlAdapter.h"
#include "windows/wrappers/vkEditWnd.h"

#include <gtest/gtest.h>

namespace vk::test {
namespace {

// An edit of the library's own: it answers IsSkinned itself.
class TOwnSkinnedEdit : public TsSkinned<TEdit> {
    VK_CLASS(TOwnSkinnedEdit, TsSkinned<TEdit>)
public:
    using TsSkinned::TsSkinned;
};

// Members start in declaration order, so the skins and their default manager exist before the form
// and its provider.
class ControlAdapter : public testing::Test {
protected:
    TWrapperSkins skins;
    std::unique_ptr<TForm> form = std::make_unique<TForm>(&Application());
    TsSkinProvider* provider = new TsSkinProvider(form.get());

    template <class T>
    T* Place(TRect bounds) {
        auto* c = new T(form.get());
        c->SetParent(form.get());
        c->SetBoundsRect(bounds);
        return c;
    }
    void ShowForm() {
        form->SetBounds(40, 40, 300, 200);
        form->Show();
        Pump();
    }
    // The wrapper as found, with no cast; null when the control has no window yet.
    TvkMainWnd* WrapperOf(TWinControl* c) { return c->HandleAllocated() ? TvkMainWnd::Find(c->Handle()) : nullptr; }
};

TEST_F(ControlAdapter, TheLibrarysOwnControlsAreLeftToThemselves) {
    // Even when its class is listed, a control that answers for its skin gets no wrapper.
    ThirdPartyList lists = DemoClassLists();
    // The library's own class joins the edits list, so being listed is not what spares it.
    lists.Texts[tkEdits] += "\nTOwnSkinnedEdit";
    skins.manager->SetThirdParty(lists);
    auto* plain = Place<TEdit>(Bounds(10, 10, 100, 24));
    auto* own = Place<TOwnSkinnedEdit>(Bounds(10, 40, 100, 24));
    ShowForm();
    EXPECT_TRUE(dynamic_cast<TvkEditWnd*>(WrapperOf(plain)));
    EXPECT_EQ(WrapperOf(own), nullptr);
    // The adapter keeps no item for it either.
    EXPECT_EQ(provider->Adapter()->ItemOf(own), nullptr);
}

TEST_F(ControlAdapter, OnSkinItemRefusesOrChoosesTheSection) {
    TEdit* refused = nullptr;
    TEdit* other = nullptr;
    // The handler refuses one edit and moves the other to the GROUPBOX section; other items pass
    // unchanged.
    provider->OnSkinItem = [&](TComponent* item, bool& canBeAdded, std::string& section) {
        if (item == refused)
            canBeAdded = false;
        if (item == other)
            section = "GROUPBOX";
    };
    // Known before they join the form: the adapter asks as soon as their windows exist.
    refused = new TEdit(form.get());
    other = new TEdit(form.get());
    refused->SetBounds(10, 10, 100, 24);
    other->SetBounds(10, 40, 100, 24);
    refused->SetParent(form.get());
    other->SetParent(form.get());
    ShowForm();
    EXPECT_EQ(WrapperOf(refused), nullptr);
    ASSERT_TRUE(WrapperOf(other));
    EXPECT_EQ(WrapperOf(other)->SkinData().SkinSection(), "GROUPBOX");
    // The chosen section also sets the control's colour: kGroupColor, not kEditColor.
    EXPECT_EQ(ColorToRGB(other->Color()), kGroupColor);
}

TEST_F(ControlAdapter, AControlMadeLaterIsWrappedWhenItsWindowComes) {
    ShowForm();
    auto* later = Place<TEdit>(Bounds(10, 70, 100, 24));
    later->HandleNeeded();
    Pump();
    EXPECT_TRUE(dynamic_cast<TvkEditWnd*>(WrapperOf(later)));
}

TEST_F(ControlAdapter, AControlFreedByItsOwnHandlerLeavesNothingBehind) {
    auto* doomed = Place<TButton>(Bounds(10, 10, 100, 28));
    ShowForm();
    ASSERT_TRUE(WrapperOf(doomed));
    // Counted while the button's wrapper is alive, so its loss shows as one fewer.
    const int live = LiveWrapperCount();
    // The button is freed from inside its own click.
    doomed->OnClick = [&](TObject*) { delete doomed; };
    const HWND window = doomed->Handle();
    // A press and a release at the same point inside the button make the click.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(LiveWrapperCount(), live - 1);
    // The button was the only control placed on this form.
    EXPECT_EQ(provider->Adapter()->Count(), 0);
    // The form goes on working.
    auto* again = Place<TEdit>(Bounds(10, 70, 100, 24));
    again->HandleNeeded();
    Pump();
    EXPECT_TRUE(WrapperOf(again));
}

TEST_F(ControlAdapter, WithoutThirdPartyRulesNothingIsWrapped) {
    // The rules keep forms and dialogs but carry no third-party flag, so the listed edit gets no
    // wrapper.
    skins.manager->SkinningRules = srStdForms | srStdDialogs;
    auto* edit = Place<TEdit>(Bounds(10, 10, 100, 24));
    ShowForm();
    EXPECT_EQ(WrapperOf(edit), nullptr);
}

} // namespace
} // namespace vk::test
