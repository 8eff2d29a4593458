// The wrapper protocol: hooking and releasing in any order, the window
// property as a hint only, release on destruction.

#include "WrapperSkins.h"
#include "vcl/vclEdit.h"
#include "vcl/vclForm.h"
#include "windows/wrappers/vkEditWnd.h"
#include "windows/wrappers/vkWrappers.h"

#include <gtest/gtest.h>

#include <vector>

namespace vk::test {
namespace {

// A procedure put on a raw window by someone else, recording what passes.
std::vector<UINT>* foreignSeen = nullptr;
WNDPROC foreignPrevious = nullptr;
constexpr UINT kProbeMessage = WM_APP + 7;

LRESULT CALLBACK ForeignProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kProbeMessage && foreignSeen)
        foreignSeen->push_back(msg);
    return CallWindowProcW(foreignPrevious, w, msg, wp, lp);
}

class WrapperProtocol : public testing::Test {
protected:
    TWrapperSkins skins;
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                  nullptr);
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"text", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE,
                                10, 10, 120, 80, parent, nullptr, nullptr, nullptr);
    ~WrapperProtocol() override {
        if (IsWindow(parent))
            DestroyWindow(parent);
    }
    TvkWrapperPtr Wrap(HWND w) {
        TvkWrapParams params;
        params.Window = w;
        params.Section = "EDIT";
        params.RecalcFrame = true;
        return CreateWrapper(TvkWrapperKind::Edit, params);
    }
};

TEST_F(WrapperProtocol, AForeignSubclassOnTopKeepsItsPlaceWhenTheWrapperGoes) {
    const auto original = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    TvkWrapperPtr wrapper = Wrap(edit);
    ASSERT_TRUE(wrapper);
    std::vector<UINT> seen;
    foreignSeen = &seen;
    foreignPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, LONG_PTR(&ForeignProc)));
    // Released first, under the later subclass: that one stays current and
    // messages still flow through it to the window.
    wrapper.reset();
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), LONG_PTR(&ForeignProc));
    SendMessageW(edit, kProbeMessage, 0, 0);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 4);
    // The foreign one goes last and gives back what it found.
    SetWindowLongPtrW(edit, GWLP_WNDPROC, LONG_PTR(foreignPrevious));
    SendMessageW(edit, kProbeMessage, 0, 0);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 4);
    (void)original;
    foreignSeen = nullptr;
}

TEST_F(WrapperProtocol, ControlHooksComeOffInAnyOrder) {
    TForm form(&Application());
    auto* control = new TEdit(&form);
    control->SetParent(&form);
    control->HandleNeeded();
    const TWndMethod own = control->WindowProc;
    for (bool wrapperFirst : {false, true}) {
        TvkWrapParams params;
        params.Window = control->Handle();
        TvkWrapperPtr wrapper = CreateWrapper(TvkWrapperKind::Edit, params);
        ASSERT_TRUE(wrapper);
        int later = 0;
        struct TCounter {
            int* count;
            TvkWindowHook* hook;
            void Proc(TMessage& m) {
                ++*count;
                hook->CallPrevious(m);
            }
        } counter{&later, nullptr};
        auto hook = std::make_unique<TvkWindowHook>(static_cast<TControl*>(control),
                                                    TWndMethod::Of<&TCounter::Proc>(&counter));
        counter.hook = hook.get();
        if (wrapperFirst) {
            wrapper.reset();
            const int before = later;
            control->Perform(WM_GETTEXTLENGTH);
            EXPECT_EQ(later, before + 1); // the later hook still runs, and passes on
            hook.reset();
        } else {
            hook.reset();
            wrapper.reset();
        }
        EXPECT_EQ(control->Perform(WM_GETTEXTLENGTH), 0);
        EXPECT_EQ(control->Perform(SM_VESPERCMD, SkinWParam(SkinCommand::IsSkinned)), 0);
        // Taken off in the order they went on, the control has its own
        // procedure back; otherwise the wrapper's passes everything on.
        if (!wrapperFirst) {
            EXPECT_TRUE(control->WindowProc == own);
        }
    }
}

TEST_F(WrapperProtocol, TheWindowPropertyIsOnlyAHint) {
    // Set by anyone, naming anything: not a wrapper.
    int fake = 0;
    SetPropW(edit, kWrapperProperty, &fake);
    EXPECT_EQ(TvkMainWnd::Find(edit), nullptr);
    RemovePropW(edit, kWrapperProperty);
    TvkWrapperPtr wrapper = Wrap(edit);
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(TvkMainWnd::Find(edit), wrapper.get());
    // A live wrapper named on another window is no wrapper of that window.
    SetPropW(parent, kWrapperProperty, wrapper.get());
    EXPECT_EQ(TvkMainWnd::Find(parent), nullptr);
    // And a property overwritten on the wrapped window names nothing.
    SetPropW(edit, kWrapperProperty, &fake);
    EXPECT_EQ(TvkMainWnd::Find(edit), nullptr);
    EXPECT_FALSE(Wrap(edit)) << "the registry still knows the window's wrapper";
    SetPropW(edit, kWrapperProperty, wrapper.get());
    EXPECT_EQ(TvkMainWnd::Find(edit), wrapper.get());
    // Released: the property goes with the wrapper's entry.
    wrapper.reset();
    EXPECT_EQ(TvkMainWnd::Find(edit), nullptr);
    EXPECT_EQ(GetPropW(edit, kWrapperProperty), nullptr);
}

TEST_F(WrapperProtocol, TheWindowsEndReleasesTheWrapperWhichLivesOnUntilFreed) {
    const int before = LiveWrapperCount();
    TvkWrapperPtr wrapper = Wrap(edit);
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(LiveWrapperCount(), before + 1);
    EXPECT_EQ(SendMessageW(edit, SM_VESPERCMD, SkinWParam(SkinCommand::IsSkinned), 0), 1);
    DestroyWindow(edit);
    EXPECT_TRUE(wrapper->Destroyed());
    EXPECT_EQ(LiveWrapperCount(), before);
    wrapper.reset(); // nothing of the gone window is touched
}

TEST_F(WrapperProtocol, ReleasedWindowsAnswerAsBeforeAndGetTheirFrameBack) {
    RECT plain{};
    GetClientRect(edit, &plain);
    TvkWrapperPtr wrapper = Wrap(edit);
    ASSERT_TRUE(wrapper);
    RECT skinned{};
    GetClientRect(edit, &skinned);
    // The skinned bar takes the place of the platform's: the same thickness.
    EXPECT_EQ(skinned.right, plain.right);
    wrapper.reset();
    EXPECT_EQ(SendMessageW(edit, SM_VESPERCMD, SkinWParam(SkinCommand::IsSkinned), 0), 0);
    RECT after{};
    GetClientRect(edit, &after);
    EXPECT_EQ(after.right, plain.right);
    EXPECT_EQ(after.bottom, plain.bottom);
}

} // namespace
} // namespace vk::test
