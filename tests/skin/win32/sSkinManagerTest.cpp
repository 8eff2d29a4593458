/*
 * Drives the skin manager RoZiroVudediz end to end against a scratch skins folder that holds the
 * Probe fixture as a folder, a packed .vkz file, or both. The fixture binds a skinned panel to the
 * manager and uses TSkinLog to count each skin command the panel receives. A message hook records
 * every box the manager would show, so nothing is displayed. Tests cover source choice, load
 * fallbacks and errors, deferred and form-data loading, switching off, several managers, live
 * preview over WM_COPYDATA and the main window hook. TearDown resets global hook, preview and
 * editor state so it does not carry into later tests.
 */
#include "skin/win32/sSkinManager.h"

#include "../../framework/SkinReceivers.h"
#include "../vkSkinTestFolder.h"
#include "framework/vkSkinnedWindows.h"
#include "skin/win32/vkManagerLinks.h"
#include "skin/win32/vkManagerMessages.h"
#include "skin/win32/vkStoredSkins.h"
#include "vcl/vclStreams.h"
#include "vcl/vclApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

using namespace vk;
using namespace vk::test;

namespace {

// One recorded message box; the defaulted == lets whole vectors of them be compared in EXPECT_EQ.
struct TShown {
    std::string Text;
    TvkMessageKind Kind;
    bool operator==(const TShown&) const = default;
};

// A skin directory with the Probe skin as a folder and/or packed, a manager
// over it whose message boxes are recorded, and a form of its receivers.
class ManagerTest : public testing::Test {
protected:
    TTempFolder tmp;
    std::vector<TShown> shown;
    TSkinLog log;
    std::unique_ptr<RoZiroVudediz> manager;
    std::unique_ptr<TLoggingForm> form;
    TSkinnedPanel* panel = nullptr;

    void SetUp() override {
        // Each box is recorded with its kind instead of being shown, so tests can assert exactly
        // which boxes appeared and in what order.
        SetSkinMessageHook([this](const std::string& text, TvkMessageKind kind) { shown.push_back({text, kind}); });
        std::filesystem::create_directories(tmp / "skins");
        // Created first, this manager reports IsDefault while a later one does not, as
        // ASecondManagerServesOnlyItsOwnReceivers checks.
        manager = std::make_unique<RoZiroVudediz>(nullptr);
        manager->SetSkinDirectory(PathToUtf8(tmp / "skins"));
        form = std::make_unique<TLoggingForm>(log, "form");
        // The panel is tied to this manager under the name 'panel', which is how Got separates
        // this manager's commands from other managers'. The fixture keeps only a raw pointer and
        // never deletes it.
        panel = new TSkinnedPanel(form.get(), log, "panel", manager.get());
        form->HandleNeeded();
    }
    void TearDown() override {
        // The form goes before the manager that its panel was given.
        form.reset();
        manager.reset();
        SetSkinMessageHook({});
        SetPreviewMode(false);
        RegisterPreviewEditor(nullptr);
    }
    // Copies the fixture skin as a folder; AddPacked packs the same folder into Probe.vkz, so both
    // sources hold the same skin.
    void AddFolder() { std::filesystem::copy(ProbeSkin(), tmp / "skins" / "Probe"); }
    void AddPacked() { PackFolder(ProbeSkin(), tmp / "skins" / "Probe.vkz"); }
    // What the manager's own receiver got (the plain form logs every manager's).
    int Announced() const { return Got(SkinCommand::SetNewSkin); }
    // Counts only entries logged under the name 'panel'.
    int Got(SkinCommand command) const { return log.Count(command, "panel"); }
};

struct SourceCase {
    const char* what;
    bool folder, packed, preview;
    bool loadedFromPacked;
};

class ManagerSources : public ManagerTest, public testing::WithParamInterface<SourceCase> {};

// Whatever the source, one SetSkinName yields exactly one announcement, one refresh, one call of
// each change callback and no message box.
TEST_P(ManagerSources, LoadTheChosenSourceAndAnnounceOnce) {
    const SourceCase& c = GetParam();
    if (c.folder) AddFolder();
    if (c.packed) AddPacked();
    SetPreviewMode(c.preview);
    int before = 0, after = 0;
    manager->OnBeforeChange = [&](TObject*) { ++before; };
    manager->OnAfterChange = [&](TObject*) { ++after; };
    manager->SetSkinName("Probe");
    EXPECT_EQ(manager->SkinInfo(), "7.31");
    EXPECT_EQ(manager->LoadedFromPacked(), c.loadedFromPacked);
    EXPECT_EQ(Announced(), 1);
    EXPECT_EQ(Got(SkinCommand::RefreshSkin), 1); // the repaint after announcing
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(shown.empty());
}

// The expected flags give the order of sources: a packed file beats a folder, except in preview
// mode, where the folder is used.
INSTANTIATE_TEST_SUITE_P(Sources, ManagerSources,
                         testing::Values(SourceCase{"folder", true, false, false, false},
                                         SourceCase{"packed", false, true, false, true},
                                         SourceCase{"packed before folder", true, true, false, true},
                                         SourceCase{"preview prefers folder", true, true, true, false}),
                         [](const auto& info) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so spaces become underscores.
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(ManagerTest, MissingSkinFallsBackToInternalSkinsOrSwitchesOff) {
    TsStoredSkin a, b;
    a.Name = "A";
    // A carries the packed Probe skin in memory; B has a name and no data.
    a.Data = PackFolderToBytes(ProbeSkin());
    b.Name = "B";
    manager->SetInternalSkins({a, b});
    // No skin called Nowhere exists, so the manager loads internal skin A instead and takes its
    // name.
    manager->SetSkinName("Nowhere");
    EXPECT_EQ(manager->SkinName(), "A");
    EXPECT_TRUE(manager->LoadedFromPacked());
    EXPECT_EQ(Announced(), 1);

    manager->SetInternalSkins({});
    // With no internal skins left, the same miss switches the manager off: its info reads N/A and
    // one RemoveSkin goes out.
    manager->SetSkinName("Nowhere");
    EXPECT_FALSE(manager->Active());
    EXPECT_EQ(manager->SkinInfo(), "N/A");
    EXPECT_EQ(Got(SkinCommand::RemoveSkin), 1);
    EXPECT_TRUE(shown.empty()); // no message for a missing skin
}

TEST_F(ManagerTest, LoadErrorsRestoreTheNameAndShowOneErrorBox) {
    AddFolder();
    // SHADOW1BLUR holds text where an integer is needed, so loading Broken fails.
    tmp.Write("skins/Broken/Options.dat", "[GLOBALINFO]\r\nSHADOW1BLUR=soft\r\n");
    manager->SetSkinName("Probe");
    // The failed switch restores the previous name, leaves Probe loaded and shows exactly one
    // error box with the conversion message.
    manager->SetSkinName("Broken");
    EXPECT_EQ(manager->SkinName(), "Probe");
    EXPECT_EQ(manager->SkinInfo(), "7.31");
    EXPECT_EQ(shown, (std::vector<TShown>{{"'soft' is not a valid integer value", TvkMessageKind::mkError}}));

    // A first load that fails leaves nothing announced as active.
    auto fresh = std::make_unique<RoZiroVudediz>(nullptr);
    fresh->SetSkinDirectory(PathToUtf8(tmp / "skins"));
    fresh->SetSkinName("Broken");
    EXPECT_EQ(fresh->SkinInfo(), "N/A");
    EXPECT_EQ(fresh->SkinName(), "");
}

TEST_F(ManagerTest, VersionNoticesAreInformationAndTheSkinIsUsed) {
    // New declares version 8, and Seven declares 7.00.
    tmp.Write("skins/New/Options.dat", "[GLOBALINFO]\r\nVERSION=8\r\n");
    tmp.Write("skins/Seven/Options.dat", "[GLOBALINFO]\r\nVERSION=7.00\r\n");
    // Version 8 still loads and is reported as '8', but it raises one information box.
    manager->SetSkinName("New");
    EXPECT_EQ(manager->SkinInfo(), "8");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, TvkMessageKind::mkInformation);
    EXPECT_EQ(shown[0].Text.rfind("This version of the skin have not complete support", 0), 0u);
    // 7.00 is reported as '7' and raises no further box.
    manager->SetSkinName("Seven");
    EXPECT_EQ(manager->SkinInfo(), "7");
    EXPECT_EQ(shown.size(), 1u);
}

// A hooked form that records how it was locked and unlocked.
struct TRecordingHookedForm : IvkHookedForm {
    TCustomForm* form;
    TComponent* manager;
    int locks = 0;
    std::vector<bool> unlocks;
    // Registration lasts exactly as long as the object, so the manager can reach it only while
    // this test's scope holds it.
    TRecordingHookedForm(TCustomForm* f, TComponent* m) : form(f), manager(m) { RegisterHookedForm(this); }
    ~TRecordingHookedForm() override { UnregisterHookedForm(this); }
    TCustomForm* Form() const override { return form; }
    TComponent* SkinManager() const override { return manager; }
    void PrepareSkinChange() override {}
    void Lock() override { ++locks; }
    // Records only the animate flag of each unlock, in order.
    void Unlock(bool animate, unsigned, int) override { unlocks.push_back(animate); }
};

TEST_F(ManagerTest, DeferredChangesAnnounceOnceWithoutAnimation) {
    AddFolder();
    TSkinLog hookedLog;
    TLoggingForm hookedForm(hookedLog, "hooked");
    // The form lives on the stack and is destroyed at the end of this scope, so it is taken out of
    // Application's components.
    Application().RemoveComponent(&hookedForm);
    TRecordingHookedForm hooked(&hookedForm, manager.get());
    // Between DeferUpdates and ResumeUpdates the three changes are only stored; no announcement
    // and no unlock happen.
    manager->DeferUpdates();
    manager->SetSkinName("Probe");
    manager->SetHueOffset(40);
    manager->SetSaturation(-20);
    EXPECT_EQ(Announced(), 0);
    EXPECT_TRUE(hooked.unlocks.empty());
    // Resuming applies them in one go: one SetNewSkin to the panel, one SetNewSkin to the hooked
    // form and one unlock with animation off, while the SkinChanging setting itself stays on.
    manager->ResumeUpdates(true, false);
    EXPECT_EQ(Announced(), 1);
    EXPECT_EQ(hookedLog.Count(SkinCommand::SetNewSkin), 1);
    EXPECT_EQ(hooked.unlocks, std::vector<bool>{false});
    EXPECT_TRUE(manager->AnimEffects.SkinChanging.Active); // switched off only for the resume
    EXPECT_FALSE(manager->UpdatesDeferred());
}

TEST_F(ManagerTest, ActiveOffRemovesOnceAndOnReloads) {
    AddFolder();
    manager->SetSkinName("Probe");
    manager->SetActive(false);
    // The second switch-off finds nothing to remove and sends no second RemoveSkin.
    manager->SetActive(false);
    EXPECT_EQ(Got(SkinCommand::RemoveSkin), 1);
    EXPECT_EQ(manager->SkinInfo(), "N/A");
    std::vector<std::string> sections{"stale"};
    // An inactive manager empties the given list, including entries it did not put there.
    manager->ListSections(sections);
    EXPECT_TRUE(sections.empty());
    manager->SetSkinName("Probe"); // stored only while off
    EXPECT_EQ(Announced(), 1);
    // Switching back on loads the stored name, which gives the second announcement.
    manager->SetActive(true);
    EXPECT_EQ(Announced(), 2);
    EXPECT_EQ(manager->SkinInfo(), "7.31");
    manager->ListSections(sections);
    EXPECT_EQ(sections.front(), "GLOBALINFO");
}

TEST_F(ManagerTest, ASecondManagerServesOnlyItsOwnReceivers) {
    AddFolder();
    EXPECT_TRUE(manager->IsDefault());
    // Only the fixture's manager is tied to the panel, so this manager's load reaches it only
    // through StopFade, which the code's own comment calls not manager-specific.
    RoZiroVudediz second(nullptr);
    EXPECT_FALSE(second.IsDefault());
    second.SetSkinDirectory(manager->SkinDirectory());
    second.SetSkinName("Probe");
    EXPECT_EQ(Announced(), 0);
    EXPECT_EQ(Got(SkinCommand::RefreshSkin), 0);
    EXPECT_EQ(Got(SkinCommand::StopFade), 1); // not manager-specific
    second.SetIsDefault(true);
    EXPECT_TRUE(second.IsDefault());
    EXPECT_FALSE(manager->IsDefault());
    // Giving up the default on the old manager does not take it from the second.
    manager->SetIsDefault(false); // only another manager taking over ends it
    EXPECT_TRUE(second.IsDefault());
}

TEST_F(ManagerTest, LoadingFromFormDataAnnouncesOnlyAtTheEnd) {
    AddFolder();
    RoZiroVudediz loading(nullptr);
    // Between BeginLoading and EndLoading the skin still loads at once, as SkinInfo shows, and the
    // CRLF-separated panel text ends up as a two-entry class list.
    loading.BeginLoading();
    loading.SetSkinDirectory(manager->SkinDirectory());
    loading.SetSkinName("Probe");
    EXPECT_EQ(loading.SkinInfo(), "7.31");
    loading.ThirdParty.Texts[tkPanels] = "TMyPanel\r\nTOtherPanel";
    loading.EndLoading();
    // Settings and lists not given keep the defaults these expectations show.
    EXPECT_EQ(loading.MenuSupport.IcoLineSkin, "ICOLINE");
    EXPECT_EQ(loading.ThirdPartyClassLists()[tkPanels], (TvkClassList{"TMyPanel", "TOtherPanel"}));
    EXPECT_EQ(loading.ThirdPartyClassLists()[tkButtons], TvkClassList{"TButton"});
    EXPECT_EQ(loading.ThirdPartyClassLists()[tkEdits], TvkClassList{" "});
}

// A window that hands WM_COPYDATA to the manager, as the provider of the
// form that announced itself to the editor does.
struct TPreviewTarget {
    // The manager pointer comes from GWLP_USERDATA. It is still 0 while CreateWindowExW runs, so
    // early messages go to DefWindowProcW, as do messages HandleCopyData does not take.
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        if (auto* m = reinterpret_cast<RoZiroVudediz*>(GetWindowLongPtrW(w, GWLP_USERDATA))) {
            TMessage message{msg, wp, lp, 0};
            if (m->HandleCopyData(message)) return message.Result;
        }
        return DefWindowProcW(w, msg, wp, lp);
    }
    HWND window, editor, forger;
    explicit TPreviewTarget(RoZiroVudediz* manager) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.lpszClassName = L"VkPreviewTarget";
        // A repeated registration in the same process fails and leaves the first one in use, so
        // every test can create windows of this class.
        RegisterClassW(&wc);
        window = CreateWindowExW(0, L"VkPreviewTarget", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(manager));
        // The test registers only this window as the preview editor; forger is another window that
        // is never registered.
        editor = CreateWindowExW(0, L"STATIC", L"VesperSkins Editor", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        forger = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    ~TPreviewTarget() {
        DestroyWindow(window);
        DestroyWindow(editor);
        DestroyWindow(forger);
    }
    // Sends synchronously with the given dwData and the sender window in wParam, as WM_COPYDATA
    // expects; lpData is non-const in the API, hence the const_cast.
    LRESULT Send(HWND from, ULONG_PTR dwData, const std::vector<std::uint8_t>& bytes) const {
        COPYDATASTRUCT cds{dwData, DWORD(bytes.size()), const_cast<std::uint8_t*>(bytes.data())};
        return SendMessageW(window, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&cds));
    }
};

// Builds a zero-filled payload of kPreviewPayloadSize with the name, directory and options copied
// at fixed offsets; the zero fill ends each string.
std::vector<std::uint8_t> PreviewRecord(const std::string& name, const std::string& dir, const std::string& options) {
    std::vector<std::uint8_t> p(kPreviewPayloadSize, 0);
    p[1] = 0xA4;
    std::memcpy(p.data() + 2, name.data(), name.size());
    std::memcpy(p.data() + 130, dir.data(), dir.size());
    std::memcpy(p.data() + 643, options.data(), options.size());
    return p;
}

TEST_F(ManagerTest, LivePreviewIsTakenOnlyFromTheRegisteredEditor) {
    AddFolder();
    manager->SetSkinName("Probe");
    const int announcedBefore = Announced();
    TPreviewTarget target(manager.get());
    RegisterPreviewEditor(target.editor);
    const auto record = PreviewRecord("Edited", PathToUtf8(tmp / "skins"), "[GLOBALINFO]\r\nVERSION=7.5\r\n");
    auto shortRecord = record;
    shortRecord.pop_back();
    const std::string options = "[GLOBALINFO]\r\nVERSION=7.5\r\n";
    // Each of these is refused with 0 and changes nothing: a sender other than the registered
    // editor, dwData 6 instead of 7, a record one byte short, a name climbing out with '..\', and
    // a network-share directory.
    EXPECT_EQ(target.Send(target.forger, 7, record), 0);
    EXPECT_EQ(target.Send(target.editor, 6, record), 0);
    EXPECT_EQ(target.Send(target.editor, 7, shortRecord), 0);
    EXPECT_EQ(target.Send(target.editor, 7, PreviewRecord("..\\Edited", PathToUtf8(tmp / "skins"), options)), 0);
    EXPECT_EQ(target.Send(target.editor, 7, PreviewRecord("Edited", "\\\\host\\share\\skins", options)), 0);
    EXPECT_EQ(manager->SkinName(), "Probe");
    EXPECT_EQ(manager->SkinDirectory(), PathToUtf8(tmp / "skins"));
    EXPECT_FALSE(PreviewMode());
    EXPECT_EQ(Announced(), announcedBefore);

    // The editor is another program: its record arrives as a send from
    // another thread, and the announcement made while handling it is still
    // our own message to the receivers.
    std::atomic<bool> done{false};
    LRESULT answer = 0;
    // SendMessageW from another thread blocks until this thread retrieves messages.
    // MsgWaitForMultipleObjects wakes on new input within 10 ms, and ProcessMessages lets the
    // pending sent message be handled here; join happens before answer is read.
    std::thread editor([&] {
        answer = target.Send(target.editor, 7, record);
        done = true;
    });
    while (!done) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        Application().ProcessMessages();
    }
    editor.join();
    // Accepted: the answer is 1, the skin loads from the sent options under the sent name with
    // version 7.5, preview mode turns on, and one more announcement goes out.
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(manager->SkinName(), "Edited");
    EXPECT_EQ(manager->SkinInfo(), "7.5");
    EXPECT_TRUE(PreviewMode());
    EXPECT_EQ(Announced(), announcedBefore + 1);
    EXPECT_FALSE(manager->Core().DeliveredOptions); // dropped after the load
}

// A menu painter that records what it is asked to skin.
struct TRecordingMenuPainter : IvkMenuPainter {
    std::vector<HWND> windows;
    int items = 0;
    void ResetBorderWidth() override {}
    void SkinPopupOf(TMenuItem*) override { ++items; }
    void SkinPopupWindow(HWND popup) override { windows.push_back(popup); }
    void ReskinPopups() override {}
    void PreparePopup(TPopupMenu*) override {}
};

TEST_F(ManagerTest, MainWindowHookLooksUpWhatPopupRequestsName) {
    TRecordingMenuPainter painter;
    // While the painter is linked it records any popup the hook asks to skin; both records stay
    // empty because each request names something the hook cannot resolve.
    ManagerLinks().MenuPainter = &painter;
    HWND app = Application().Handle();
    HWND notAPopup = form->Handle();
    // A window that is no popup menu, an address, an unknown item identifier.
    EXPECT_EQ(SendMessageW(app, 0xBCB4, 0, reinterpret_cast<LPARAM>(notAPopup)), 0);
    EXPECT_EQ(SendMessageW(app, 0xBCB4, 0, LPARAM(0x7FF612345670)), 0);
    EXPECT_EQ(SendMessageW(app, 0xBCB3, 0, LPARAM(0x7FF612345670)), 0);
    ManagerLinks().MenuPainter = nullptr;
    EXPECT_TRUE(painter.windows.empty());
    EXPECT_EQ(painter.items, 0);
    SendMessageW(app, WM_SYSCOMMAND, 0x0010, 0); // a program's own command, ignored by the platform
    // The ignored command leaves the hook's show state at 0.
    EXPECT_EQ(manager->HookShowState(), 0);
    // The hook goes with the manager.
    manager.reset();
    // No expectation follows; the send has only to complete after the manager and its hook are
    // gone.
    SendMessageW(app, WM_THEMECHANGED, 0, 0);
}

TEST_F(ManagerTest, StoredSkinsComeFromPackedFilesOrResources) {
    AddPacked();
    // The file's bytes are read when the stored skin is made: the file is deleted before loading,
    // and the load still succeeds as a packed skin.
    manager->SetInternalSkins({StoredSkinFromFile(tmp / "skins" / "Probe.vkz", "Inside")});
    std::filesystem::remove(tmp / "skins" / "Probe.vkz");
    manager->SetSkinName("Inside");
    EXPECT_EQ(manager->SkinInfo(), "7.31");
    EXPECT_TRUE(manager->LoadedFromPacked());
    // A missing file and an unknown resource name each throw their own exception type.
    EXPECT_THROW(StoredSkinFromFile(tmp / "none.vkz", "X"), EFileError);
    EXPECT_THROW(StoredSkinFromResource(GetModuleHandleW(nullptr), "NOSUCHSKIN", "X"), EResNotFound);
}

TEST(ManagerUnit, VersionSwitchShowsTheLibraryVersion) {
    std::vector<std::string> shown;
    SetSkinMessageHook([&](const std::string& text, TvkMessageKind) { shown.push_back(text); });
    // A list holding '/vkpreview' and 'vkver' without the slash returns false and shows nothing.
    // '/VkVer' is taken without regard to case and shows one box with the library version.
    EXPECT_FALSE(HandleVersionSwitch({"/vkpreview", "vkver"}));
    EXPECT_TRUE(HandleVersionSwitch({"/VkVer"}));
    SetSkinMessageHook({});
    EXPECT_EQ(shown, std::vector<std::string>{"Vesperkit v7.31"});
}

} // namespace
