/*
 * Checks the skin command messages: how a SkinCommand and its argument are packed into the WParam
 * of SM_VESPERCMD, how broadcasts reach forms, controls, child windows and form providers, and
 * when a receiver may treat LParam as a pointer. The receivers from SkinReceivers log every
 * command they act on under a name, so the tests compare logs in order. The pointer tests send the
 * same command by several routes: from another thread, posted, by a raw SendMessage on this
 * thread, and from a separate process started by RunForger. In each test only delivery through
 * SendSkinCommand leads to the pointer being used.
 */
#include "framework/sMessages.h"

#include "../helpers/ForgerProcess.h"
#include "SkinReceivers.h"
#include "framework/vkSkinnedWindows.h"
#include "vcl/vclApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

using namespace vk;
using namespace vk::test;

namespace {

// Only the addresses of these two objects serve as manager identities; their equal values play no
// part.
const int managerA = 0, managerB = 0; // two identities, as two managers would be
// An address from another process: nothing of ours lives there.
constexpr LPARAM kForeignAddress = 0x10;

TEST(SkinMessages, CommandsTravelAsMakeLongOfArgumentAndCode) {
    EXPECT_EQ(SM_VESPERCMD, 0xA100u);
    const TMessage m = SkinMessage(SkinCommand::SetUpdating, 0, 1);
    // The low word, 0x0001, is the argument, and the high word, 0x0008, is the code of
    // SetUpdating.
    EXPECT_EQ(m.WParam, WPARAM(0x00080001));
    EXPECT_EQ(CommandOf(m), SkinCommand::SetUpdating);
    struct Case {
        WORD argument;
        bool on;
    };
    // Only an argument of exactly 1 switches on; 0 and 2 both switch off.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}})
        EXPECT_EQ(SwitchArgument(SkinMessage(SkinCommand::SetUpdating, 0, c.argument)), c.on) << c.argument;
}

// A form with a skinned panel (holding a plain-in-skinned child), a plain
// windowed panel holding a skinned panel, and a graphic receiver.
struct TReceiverForm {
    TSkinLog log;
    std::unique_ptr<TLoggingForm> form;
    TSkinnedPanel* skinned;
    TSkinnedGraphic* inner;
    TWinControl* plain;
    TSkinnedPanel* nested;
    TSkinnedGraphic* graphic;
    // The default is &managerA, so a form built without a manager answers managerA's commands.
    TReceiverForm(const char* name = "form", const void* manager = &managerA) {
        form = std::make_unique<TLoggingForm>(log, name);
        form->SetBounds(0, 0, 300, 200);
        skinned = new TSkinnedPanel(form.get(), log, std::string(name) + ".skinned", manager);
        inner = new TSkinnedGraphic(skinned, log, std::string(name) + ".skinned.inner", manager);
        // A plain, unskinned windowed control, so that the nested panel is reached only through a
        // control that logs nothing.
        plain = new TCustomControl(form.get());
        plain->SetParent(form.get());
        nested = new TSkinnedPanel(plain, log, std::string(name) + ".plain.nested", manager);
        graphic = new TSkinnedGraphic(form.get(), log, std::string(name) + ".graphic", manager);
        // Creates the window handles, which the tests that go by HWND need.
        form->HandleNeeded();
    }
};

TEST(SkinMessages, BroadcastReachesEveryReceiverOnceInChildOrder) {
    TReceiverForm f;
    TMessage m = SkinMessage(SkinCommand::SetNewSkin, reinterpret_cast<LPARAM>(&managerA));
    BroadcastToControls(f.form.get(), m);
    // Depth first: the skinned panel's inner control comes before the next sibling, and the plain
    // control logs nothing, so its nested panel follows.
    EXPECT_EQ(f.log.Order(SkinCommand::SetNewSkin),
              (std::vector<std::string>{"form.skinned", "form.skinned.inner", "form.plain.nested", "form.graphic"}));
}

TEST(SkinMessages, AnotherManagersSkinCommandsAreIgnored) {
    TReceiverForm a("a", &managerA), b("b", &managerB);
    TMessage m = SkinMessage(SkinCommand::SetNewSkin, reinterpret_cast<LPARAM>(&managerB));
    BroadcastToAllForms(m);
    // Each receiver on form a holds managerA, so managerB's command is logged only by the form; on
    // form b the form and its four receivers make 5.
    EXPECT_EQ(a.log.Count(SkinCommand::SetNewSkin), 1); // the form itself, not its controls
    EXPECT_EQ(b.log.Count(SkinCommand::SetNewSkin), 5);
}

TEST(SkinMessages, AllFormsGoLastCreatedFirstThenHookedForms) {
    TSkinLog log;
    TLoggingForm first(log, "first"), second(log, "second");
    first.HandleNeeded();
    struct THooked : IvkHookedForm {
        TCustomForm* form;
        explicit THooked(TCustomForm* f) : form(f) {}
        TCustomForm* Form() const override { return form; }
        TComponent* SkinManager() const override { return nullptr; }
        void PrepareSkinChange() override {}
        void Lock() override {}
        void Unlock(bool, unsigned, int) override {}
    };
    TLoggingForm hookedForm(log, "hooked");
    // A hooked form belongs to its provider, not to the application's list.
    Application().RemoveComponent(&hookedForm);
    THooked hooked(&hookedForm);
    RegisterHookedForm(&hooked);
    TMessage m = SkinMessage(SkinCommand::StopFade);
    BroadcastToAllForms(m);
    // Unregistered before hooked, which lives on the stack, goes out of scope.
    UnregisterHookedForm(&hooked);
    EXPECT_EQ(log.Order(SkinCommand::StopFade), (std::vector<std::string>{"second", "first", "hooked"}));
}

TEST(SkinMessages, PlainWindowsAreNotSkinnedAndGoneControlsAnswerNothing) {
    TReceiverForm f;
    HWND plainWindow = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // A STATIC window is not skinned, and neither is a handle that has already been destroyed.
    EXPECT_FALSE(IsSkinnedWindow(plainWindow));
    DestroyWindow(plainWindow);
    EXPECT_FALSE(IsSkinnedWindow(plainWindow));
    EXPECT_TRUE(IsSkinnedWindow(f.skinned->Handle()));
    EXPECT_EQ(QueryControl(f.graphic, SkinCommand::IsSkinned), 1);
    auto* unmade = new TSkinnedPanel(f.form.get(), f.log, "unmade", &managerA);
    // Without a parent the panel has no window, and querying it gives 0.
    unmade->SetParent(nullptr); // no window without a parent
    EXPECT_EQ(QueryControl(unmade, SkinCommand::IsSkinned), 0);
    delete unmade;
    SendToControl(f.skinned, SkinCommand::SetUpdating, 0, 1);
    EXPECT_EQ(QueryControl(f.skinned, SkinCommand::QueryUpdating), 1);
    // An argument of 2 switches updating off, as SwitchArgument decodes it.
    SendToControl(f.skinned, SkinCommand::SetUpdating, 0, 2);
    EXPECT_EQ(QueryControl(f.skinned, SkinCommand::QueryUpdating), 0);
}

TEST(SkinMessages, ChildWindowsAndProvidersGetTheMessage) {
    TReceiverForm f;
    TMessage m = SkinMessage(SkinCommand::FinishUpdate);
    BroadcastToChildWindows(f.form->Handle(), m);
    // Direct children only: the nested panel sits in the plain one.
    EXPECT_EQ(f.log.Order(SkinCommand::FinishUpdate), (std::vector<std::string>{"form.skinned", "form.skinned.inner"}));

    // Lives as a component on the form and implements the provider receiver; it answers 1 when the
    // guard hands over a pointer, and 0 when it does not.
    struct TProvider : TComponent, IvkFormProviderReceiver {
        using TComponent::TComponent;
        int received = 0;
        void ProviderMessage(TMessage& message) override {
            ++received;
            message.Result = SkinCommandPointer<int>(message) ? 1 : 0;
        }
    };
    // With no provider on the form yet, the send reports false.
    EXPECT_FALSE(SendToFormProvider(f.form.get(), m));
    auto* provider = new TProvider(f.form.get());
    int value = 0;
    TMessage pointer = SkinMessage(SkinCommand::GetDisabledKind, reinterpret_cast<LPARAM>(&value));
    EXPECT_TRUE(SendToFormProvider(f.form.get(), pointer));
    EXPECT_EQ(provider->received, 1);
    // The address was handed on by our own sender, so the guard passes it through.
    EXPECT_EQ(pointer.Result, 1); // handed on by our own sender: the address may be used
}

// A window whose procedure trusts a pointer LParam only through the guard.
// With forgeDuringOwn set, while it handles our own message a program on
// the desktop posts and sends look-alikes carrying an address of its own;
// the loop that waits for that program dispatches them meanwhile.
struct TPointerReceiver {
    // Static so that Proc, a plain window procedure, can reach them; the constructor resets them
    // because they outlive each receiver.
    static inline int written = 0, refused = 0, forgerExit = -1;
    static inline bool forgeDuringOwn = false;
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == SM_VESPERCMD) {
            TMessage m{msg, wp, lp, 0};
            // A null result means the message did not come through our own sender, so the address
            // is not used.
            auto* target = SkinCommandPointer<int>(m);
            if (!target) {
                ++refused;
                return 0;
            }
            // std::exchange clears the flag first, so the helper process runs only once, and not
            // again for the look-alikes it causes.
            if (std::exchange(forgeDuringOwn, false))
                forgerExit = RunForger({{L"post", w, SM_VESPERCMD, wp, kForeignAddress},
                                        {L"send", w, SM_VESPERCMD, wp, kForeignAddress}});
            *target = 42;
            ++written;
            return 1;
        }
        return DefWindowProcW(w, msg, wp, lp);
    }
    HWND window;
    TPointerReceiver() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.lpszClassName = L"VkPointerReceiver";
        // A second registration of the class fails, but the class stays registered, so every
        // receiver after the first can still create its window.
        RegisterClassW(&wc);
        window = CreateWindowExW(0, L"VkPointerReceiver", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        written = refused = 0;
        forgerExit = -1;
    }
    ~TPointerReceiver() { DestroyWindow(window); }
};

TEST(SkinMessages, PointerCommandsFromOutsideTheThreadAreIgnored) {
    TPointerReceiver r;
    int target = 0;
    const LPARAM address = reinterpret_cast<LPARAM>(&target);
    const WPARAM getInfo = SkinWParam(SkinCommand::GetSectionInfo);
    // A raw send from another thread, as another process would send it.
    std::atomic<bool> done{false};
    LRESULT crossResult = -1;
    // SendMessageW from another thread blocks until this thread handles the message.
    std::thread other([&] {
        crossResult = SendMessageW(r.window, SM_VESPERCMD, getInfo, address);
        done = true;
    });
    while (!done) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    other.join();
    // The guard refused the cross-thread send, so the procedure answered 0.
    EXPECT_EQ(crossResult, 0);
    // A posted one, and a raw send on this thread that bypasses our senders.
    PostMessageW(r.window, SM_VESPERCMD, getInfo, address);
    MSG msg;
    while (PeekMessageW(&msg, r.window, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    // A raw send on this thread calls the procedure directly and is still refused; target stays 0.
    EXPECT_EQ(SendMessageW(r.window, SM_VESPERCMD, getInfo, address), 0);
    EXPECT_EQ(target, 0);
    EXPECT_EQ(TPointerReceiver::written, 0);
    // Our own sender on this thread is trusted.
    EXPECT_EQ(SendSkinCommand(r.window, SkinCommand::GetSectionInfo, address), 1);
    EXPECT_EQ(target, 42);
}

TEST(SkinMessages, LookAlikesFromAnotherProcessDuringOurOwnSendAreIgnored) {
    TPointerReceiver r;
    int target = 0;
    TPointerReceiver::forgeDuringOwn = true;
    EXPECT_EQ(SendSkinCommand(r.window, SkinCommand::GetBackground, reinterpret_cast<LPARAM>(&target)), 1);
    EXPECT_EQ(TPointerReceiver::forgerExit, 0) << "posted and sent; the send was answered 0";
    // Two refusals, one for the posted look-alike and one for the sent one, while the single write
    // comes from our own message.
    EXPECT_EQ(TPointerReceiver::refused, 2);
    EXPECT_EQ(TPointerReceiver::written, 1);
    EXPECT_EQ(target, 42);
}

TEST(SkinMessages, SkinnedReceiversIgnorePointerCommandsFromAnotherProcess) {
    TReceiverForm f;
    const HWND panel = f.skinned->Handle();
    // Even the right manager's address, as a program that guessed it would send it.
    const LPARAM identity = reinterpret_cast<LPARAM>(&managerA);
    const UINT cmd = SM_VESPERCMD;
    EXPECT_EQ(RunForger({{L"post", panel, cmd, SkinWParam(SkinCommand::SetNewSkin), identity},
                         {L"send", panel, cmd, SkinWParam(SkinCommand::RefreshSkin), identity},
                         {L"send", panel, cmd, SkinWParam(SkinCommand::ForceMouseEnter), identity},
                         {L"send", panel, cmd, SkinWParam(SkinCommand::GetBackground), kForeignAddress},
                         {L"post", panel, cmd, SkinWParam(SkinCommand::SetSectionName), kForeignAddress},
                         {L"send", panel, cmd, SkinWParam(SkinCommand::IsSkinned), 0}}),
              1)
        << "only the query without an address is answered";
    // None of the commands carrying an address reached the panel or its inner control, not even
    // those that carried the right manager's address.
    for (const char* who : {"form.skinned", "form.skinned.inner"})
        for (SkinCommand c : {SkinCommand::SetNewSkin, SkinCommand::RefreshSkin, SkinCommand::ForceMouseEnter,
                              SkinCommand::GetBackground, SkinCommand::SetSectionName})
            EXPECT_EQ(f.log.Count(c, who), 0) << who << " " << int(c);
    // Our own delivery of the same command is acted on.
    EXPECT_EQ(SendSkinCommand(panel, SkinCommand::RefreshSkin, identity), 0);
    EXPECT_EQ(f.log.Count(SkinCommand::RefreshSkin, "form.skinned.inner"), 1);
}

TEST(SkinMessages, EveryCommandWithAnAddressIsGuarded) {
    const SkinCommand withAddress[] = {
        SkinCommand::SetNewSkin,      SkinCommand::RemoveSkin,      SkinCommand::RefreshSkin,
        SkinCommand::ForceMouseEnter, SkinCommand::ForceMouseLeave, SkinCommand::SetSectionName,
        SkinCommand::GetSectionInfo,  SkinCommand::GetBackground,   SkinCommand::GetDisabledKind,
        SkinCommand::ShowFadeFrame,   SkinCommand::AddToAdapter,    SkinCommand::SetPrintTarget};
    for (SkinCommand c : withAddress) {
        EXPECT_TRUE(SkinCommandCarriesPointer(c)) << int(c);
        // A message only built by SkinMessage, never delivered by our sender, carries an address
        // that is refused for each of these commands.
        EXPECT_FALSE(AcceptSkinCommand(SkinMessage(c, kForeignAddress))) << int(c);
    }
    for (SkinCommand c : {SkinCommand::IsSkinned, SkinCommand::GetBackgroundColor, SkinCommand::UpdateSkinState}) {
        EXPECT_FALSE(SkinCommandCarriesPointer(c)) << int(c);
        // Commands without a pointer are accepted whatever LParam holds.
        EXPECT_TRUE(AcceptSkinCommand(SkinMessage(c, 1))) << int(c);
    }
}

} // namespace
