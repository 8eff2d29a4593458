// The window-creation hook: message boxes, common dialogs and forms
// without a provider are skinned by the rules; some windows never are.

#include "../../vcl/LaterAction.h"
#include "../wrappers/WrapperSkins.h"
#include "vcl/vclForm.h"
#include "vcl/vclMessageDialogs.h"
#include "windows/dialogs/vkDials.h"
#include "windows/provider/sSkinProvider.h"
#include "windows/wrappers/vkButtonWnds.h"

#include <commdlg.h>
#include <gtest/gtest.h>

namespace vk::test {
namespace {

// A form class the never-skin list names.
class TfcPopup : public TForm {
    VK_CLASS(TfcPopup, TForm)
public:
    using TForm::TForm;
};

// Each test owns a TWrapperSkins and uses the shared creation hook, which has to be installed
// already or the test stops in SetUp.
class CreationHookTest : public testing::Test {
protected:
    TWrapperSkins skins;
    TvkCreationHook& hook = CreationHook();
    void SetUp() override { ASSERT_TRUE(hook.Installed()); }
};

TEST_F(CreationHookTest, AMessageBoxOfTheProgramIsSkinnedWithItsButtons) {
    bool frame = false, button = false, answered = false;
    // The callback returns false while no system dialog is showing. Once one is, it records three
    // things before pressing OK: whether the hook gave the box a provider whose dialog wrapper is
    // the one found for the window, whether the OK button got a button wrapper, and whether the
    // window answers the IsSkinned command with 1.
    vktest::TLater later([&] {
        HWND dialog = vktest::ShowingSystemDialog();
        if (!dialog)
            return false;
        TvkProvider* provider = hook.ProviderOf(dialog);
        frame = provider && provider->Dialog() && TvkMainWnd::Find(dialog) == provider->Dialog();
        button = dynamic_cast<TvkBtnWnd*>(TvkMainWnd::Find(GetDlgItem(dialog, IDOK))) != nullptr;
        answered = SendMessageW(dialog, SM_VESPERCMD, SkinWParam(SkinCommand::IsSkinned), 0) == 1;
        return vktest::PressSystemDialog(IDOK);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Skinned?", L"Message", MB_OK), IDOK);
    EXPECT_TRUE(frame);
    EXPECT_TRUE(button);
    EXPECT_TRUE(answered);
    // After the box closes, pumping messages lets its provider go, leaving the hook with none.
    Pump();
    EXPECT_EQ(hook.ProviderCount(), 0) << "the provider goes with its dialog";
}

TEST_F(CreationHookTest, ACommonDialogIsSkinnedAndNotWithoutTheDialogRule) {
    // With srStdDialogs in the rules, the color dialog gets a provider that wraps more than three
    // children; with srStdForms alone it gets no provider.
    for (bool dialogsRule : {true, false}) {
        skins.manager->SkinningRules = dialogsRule ? (srStdForms | srStdDialogs | srThirdParty) : srStdForms;
        bool skinned = false;
        int wrappedChildren = 0;
        vktest::TLater later([&] {
            HWND dialog = vktest::ShowingSystemDialog();
            if (!dialog)
                return false;
            TvkProvider* provider = hook.ProviderOf(dialog);
            skinned = provider != nullptr;
            wrappedChildren = provider ? provider->ChildWrapperCount() : 0;
            return vktest::PressSystemDialog(IDCANCEL);
        });
        // CHOOSECOLORW needs a 16-entry custom color array, and CC_RGBINIT makes rgbResult, zero
        // here, the starting color.
        COLORREF custom[16] = {};
        CHOOSECOLORW cc{};
        cc.lStructSize = sizeof(cc);
        cc.lpCustColors = custom;
        cc.Flags = CC_RGBINIT;
        ChooseColorW(&cc);
        EXPECT_EQ(skinned, dialogsRule);
        if (dialogsRule) {
            EXPECT_GT(wrappedChildren, 3);
        }
    }
}

// Each case builds a form that has no provider of its own under the given rules. It then checks
// both the hook's provider and the window's IsSkinned answer against the expected result.
TEST_F(CreationHookTest, FormsWithoutProviderFollowTheRulesAndTheNeverSkinList) {
    const struct {
        const char* what;
        std::function<TForm*()> make;
        TvkSkinningRules rules;
        bool skinned;
    } cases[] = {
        {"plain form", [] { return new TForm(&Application()); }, srStdForms, true},
        {"plain form, no form rule", [] { return new TForm(&Application()); }, srStdDialogs, false},
        {"library window",
         [] {
             auto* f = new TForm(&Application());
             f->SetTag(-98);
             return f;
         },
         srStdForms, false},
        {"library window, marked bits",
         [] {
             auto* f = new TForm(&Application());
             // Extra bits ORed into the -98 tag must still leave the form plain.
             f->SetTag(-98 | 0x61);
             return f;
         },
         srStdForms, false},
        {"never-skin class", [] { return new TfcPopup(&Application()); }, srStdForms, false},
    };
    for (const auto& c : cases) {
        skins.manager->SkinningRules = c.rules;
        std::unique_ptr<TForm> form(c.make());
        form->SetBounds(60, 60, 200, 120);
        form->Show();
        Pump();
        EXPECT_EQ(hook.ProviderOf(form->Handle()) != nullptr, c.skinned) << c.what;
        EXPECT_EQ(SendMessageW(form->Handle(), SM_VESPERCMD, SkinWParam(SkinCommand::IsSkinned), 0) == 1, c.skinned)
            << c.what;
        // Each form is destroyed and messages are pumped before the next case, so the next rules
        // start from a hook without its provider.
        form.reset();
        Pump();
    }
    // Never-skin names match whatever their case: "tfcpopup" finds the TfcPopup class, while TForm
    // is not listed.
    EXPECT_TRUE(IsNeverSkinned("TApplication"));
    EXPECT_TRUE(IsNeverSkinned("tfcpopup"));
    EXPECT_FALSE(IsNeverSkinned("TForm"));
}

TEST_F(CreationHookTest, TheMessageFormNeedsTheDialogRule) {
    for (bool dialogsRule : {true, false}) {
        skins.manager->SkinningRules = dialogsRule ? srStdDialogs : srStdForms;
        bool skinned = false;
        vktest::TLater later([&] {
            HWND active = GetActiveWindow();
            TCustomForm* form = nullptr;
            // ShowMessage's form is found by scanning Screen for a visible TMessageForm. A posted
            // WM_CLOSE ends it, so ShowMessage returns only after the callback has recorded
            // whether a provider was attached.
            for (int i = 0; i < Screen().FormCount(); ++i)
                if (std::string_view(Screen().Forms(i)->ClassName()) == "TMessageForm" && Screen().Forms(i)->Visible())
                    form = Screen().Forms(i);
            if (!form)
                return false;
            skinned = hook.ProviderOf(form->Handle()) != nullptr;
            (void)active;
            PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
            return true;
        });
        ShowMessage("Hello");
        EXPECT_EQ(skinned, dialogsRule);
    }
}

TEST_F(CreationHookTest, ABorderlessPopupStaysPlain) {
    // A dialog-class window with WS_POPUP alone has no caption or border; even when SkinWindow is
    // asked directly, it attaches no provider.
    HWND popup = CreateWindowExW(0, L"#32770", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    hook.SkinWindow(popup);
    EXPECT_EQ(hook.ProviderOf(popup), nullptr);
    DestroyWindow(popup);
}

} // namespace
} // namespace vk::test
