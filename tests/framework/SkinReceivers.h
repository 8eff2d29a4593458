#pragma once
// Skinned receivers for tests, before real skinned controls exist: a
// windowed container and a graphic control that answer IsSkinned, keep the
// commands they accept, ignore skin-wide commands of other managers and
// pointer commands from outside, and (the container) pass messages on to
// their children as skinned controls do.

#include "framework/sMessages.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclWinControl.h"

#include <string>
#include <vector>

namespace vk::test {

struct TReceived {
    std::string Who;
    SkinCommand Command;
};

class TSkinLog {
public:
    std::vector<TReceived> Entries;
    int Count(SkinCommand command) const {
        int n = 0;
        for (const auto& e : Entries) n += e.Command == command;
        return n;
    }
    int Count(SkinCommand command, const std::string& who) const {
        int n = 0;
        for (const auto& e : Entries) n += e.Command == command && e.Who == who;
        return n;
    }
    std::vector<std::string> Order(SkinCommand command) const {
        std::vector<std::string> who;
        for (const auto& e : Entries)
            if (e.Command == command) who.push_back(e.Who);
        return who;
    }
};

// The shared receiving side: manager filter, updating flag, the log.
struct TReceiverState {
    TSkinLog* Log = nullptr;
    std::string Who;
    const void* Manager = nullptr;
    bool Updating = false;

    // True when the message was for this receiver and was handled.
    bool Handle(TMessage& m) {
        if (!IsSkinMessage(m)) return false;
        if (!AcceptSkinCommand(m)) return true; // from outside: nothing happens, answer 0
        const SkinCommand command = CommandOf(m);
        switch (command) {
        case SkinCommand::SetNewSkin:
        case SkinCommand::RemoveSkin:
        case SkinCommand::RefreshSkin:
            if (reinterpret_cast<const void*>(m.LParam) != Manager) return true; // another manager's
            break;
        case SkinCommand::IsSkinned: m.Result = 1; return true;
        case SkinCommand::SetUpdating: Updating = SwitchArgument(m); break;
        case SkinCommand::QueryUpdating: m.Result = Updating ? 1 : 0; break;
        default: break;
        }
        if (Log) Log->Entries.push_back({Who, command});
        return true;
    }
};

class TSkinnedPanel : public TCustomControl {
    VK_CLASS(TSkinnedPanel, TCustomControl)
public:
    TSkinnedPanel(TWinControl* parent, TSkinLog& log, std::string who, const void* manager) : TCustomControl(parent) {
        State = {&log, std::move(who), manager};
        SetParent(parent);
        SetBounds(0, 0, 40, 20);
    }
    void WndProc(TMessage& m) override {
        if (State.Handle(m)) {
            // A refused command is not ours to hand on: our own broadcast
            // would make it look like our own message.
            if (CommandOf(m) != SkinCommand::IsSkinned && AcceptSkinCommand(m)) BroadcastToControls(this, m);
            return;
        }
        TCustomControl::WndProc(m);
    }
    TReceiverState State;
};

class TSkinnedGraphic : public TGraphicControl {
    VK_CLASS(TSkinnedGraphic, TGraphicControl)
public:
    TSkinnedGraphic(TWinControl* parent, TSkinLog& log, std::string who, const void* manager) : TGraphicControl(parent) {
        State = {&log, std::move(who), manager};
        SetParent(parent);
    }
    void WndProc(TMessage& m) override {
        if (!State.Handle(m)) TGraphicControl::WndProc(m);
    }
    TReceiverState State;
};

// A plain form (no provider) that logs the skin commands it gets itself.
class TLoggingForm : public TForm {
    VK_CLASS(TLoggingForm, TForm)
public:
    TLoggingForm(TSkinLog& log, std::string who) : TForm(&Application()), log_(log), who_(std::move(who)) {}
    void WndProc(TMessage& m) override {
        if (IsSkinMessage(m) && CommandOf(m) != SkinCommand::IsSkinned) log_.Entries.push_back({who_, CommandOf(m)});
        TForm::WndProc(m);
    }

private:
    TSkinLog& log_;
    std::string who_;
};

} // namespace vk::test
