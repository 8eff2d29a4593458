/*
 * Builds and runs the calculator drop-down of a combo edit: a display panel, a memory mark and 26
 * speed buttons in a fixed grid, all driving one TvkCalculator. Clicks go through Press and typed
 * keys through PopupKey. ShowDisplay copies the calculator's display and memory into the panels
 * after each one. The calculator's callbacks close the popup, writing Value first for a result, so
 * each path that feeds it checks afterwards whether the form still exists.
 */
#include "controls/pickers/sCalcForm.h"

#include "controls/buttons/sSpeedButton.h"
#include "controls/panels/sDragBar.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclText.h"

#include <cstring>
#include <cwchar>

namespace vk {
namespace {

// Captions in layout order: two wide buttons on the first row, then four rows of six.
const char* const kButtons[] = {"<-", "C",  "MC", "7", "8",      "9", "/", "sqrt", "MR", "4",   "5", "6", "*",
                                "%",  "MS", "1",  "2", "3",      "-", "1/%", "MP", "0",    "\xC2\xB1", ".", "+", "="};
constexpr int kButtonW = 28, kButtonH = 22, kGap = 3, kMargin = 6, kDisplayH = 24;

} // namespace

TsCalcForm::TsCalcForm(TsCustomComboEdit& edit) : TvkCalcPopup(edit) {
    main_ = new TsPanel(this);
    main_->SetParent(this);
    main_->SetAlign(TAlign::alClient);
    main_->SetCaption("");
    main_->SkinData()->SetSkinSection("PANEL");

    // A free-standing calculator moves by its title; the edit's popup needs none.
    title_ = new TsDragBar(this);
    title_->SetParent(main_);
    title_->SetCaption("Calculator");
    title_->SkinData()->SetSkinSection("DRAGBAR");
    title_->SetVisible(false);

    display_ = new TsPanel(this);
    display_->SetParent(main_);
    // As wide as six buttons and their five gaps: 6 × 28 + 5 × 3 = 183 pixels.
    display_->SetBounds(kMargin, kMargin, 6 * kButtonW + 5 * kGap, kDisplayH);
    display_->SetAlignment(TAlignment::taRightJustify);
    display_->SetBevelOuter(TPanelBevel::bvLowered);
    display_->SkinData()->SetSkinSection("EDIT");

    memory_ = new TsPanel(this);
    memory_->SetParent(main_);
    memory_->SetBounds(kMargin, kMargin + kDisplayH + kGap, kButtonW, kButtonH);
    memory_->SetBevelOuter(TPanelBevel::bvLowered);
    memory_->SetCaption("");
    memory_->SkinData()->SetSkinSection("PANEL");

    const int top = kMargin + kDisplayH + kGap;
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        auto* b = new TsSpeedButton(this);
        b->SetParent(main_);
        b->SetCaption(kButtons[i]);
        b->SkinData()->SetSkinSection("SPEEDBUTTON_SMALL");
        int x, y, w = kButtonW;
        if (i < 2) {
            // Backspace and clear share the first row right of the memory mark.
            w = (5 * kButtonW + 4 * kGap - kGap) / 2;
            x = kMargin + kButtonW + kGap + int(i) * (w + kGap);
            y = top;
        } else {
            const int n = int(i) - 2;
            x = kMargin + (n % 6) * (kButtonW + kGap);
            // The other 24 go six to a row from row 1: n = 0 sits at (6, 58) and n = 23 at (161,
            // 133).
            y = top + (1 + n / 6) * (kButtonH + kGap);
        }
        b->SetBounds(x, y, w, kButtonH);
        const std::string caption = kButtons[i];
        b->OnClick = [this, caption](TObject*) { Press(caption); };
        buttons_.push_back(b);
    }
    // Six columns and five rows, plus the margins and 2 pixels: 197 by 163. The edit's popup takes
    // the same size.
    const int width = 2 * kMargin + 6 * kButtonW + 5 * kGap + 2;
    const int height = top + 5 * (kButtonH + kGap) + kMargin - kGap + 2;
    edit.PopupWidth = width;
    edit.PopupHeight = height;
    SetBounds(0, 0, width, height);

    calculator_.HasEditor = true;
    calculator_.OnDisplayChanged = [this] { ShowDisplay(); };
    calculator_.OnError = [this] {
        // Errors beep here once; Press and PopupKey skip their own beep while the status is
        // csError.
        if (BeepOnError)
            MessageBeep(0);
    };
    calculator_.OnWrite = [this](double value) {
        Value = value;
        CloseUp(true);
    };
    calculator_.OnClose = [this] { CloseUp(false); };
    ShowDisplay();
}

void TsCalcForm::CreateParams(TCreateParams& params) {
    TvkCalcPopup::CreateParams(params);
    params.ClassStyle |= CS_DROPSHADOW;
}

TsSpeedButton* TsCalcForm::ButtonOf(const std::string& caption) const {
    for (auto* b : buttons_)
        if (b->Caption() == caption)
            return b;
    return nullptr;
}

void TsCalcForm::Refused() {
    if (BeepOnError)
        MessageBeep(0);
}

void TsCalcForm::ShowDisplay() {
    display_->SetCaption(calculator_.Display() + " ");
    memory_->SetCaption(calculator_.Memory() != 0 ? "M" : "");
}

void TsCalcForm::Press(const std::string& caption) {
    const TFreeWatch watch(*this);
    bool done = true;
    // Named captions map to calculator keys or memory calls, and any other one-character caption
    // is sent as its key. Memory calls leave done true, so they never beep.
    if (caption == "<-")
        done = calculator_.Key(TvkCalculator::kBack);
    else if (caption == "sqrt")
        done = calculator_.Key('Q');
    else if (caption == "1/%")
        done = calculator_.Key('R');
    else if (caption == "\xC2\xB1")
        done = calculator_.Key('_');
    else if (caption == "MC")
        calculator_.MemoryClear();
    else if (caption == "MR")
        calculator_.MemoryRecall();
    else if (caption == "MS")
        calculator_.MemoryStore();
    else if (caption == "MP")
        calculator_.MemoryAdd();
    else if (caption.size() == 1)
        done = calculator_.Key(caption[0]);
    // A key can close the popup through OnWrite or OnClose; if that freed the form, the panels are
    // left alone.
    if (watch.Freed())
        return;
    if (!done && calculator_.Status() != TvkCalcStatus::csError)
        Refused();
    ShowDisplay();
}

void TsCalcForm::CopyDisplay() {
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    const std::wstring text = Widen(calculator_.Display());
    // The size includes the terminator. Once SetClipboardData accepts the block, the clipboard
    // owns it; it is freed here only if that call or the lock fails.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        if (void* p = GlobalLock(memory)) {
            std::memcpy(p, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory))
                GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void TsCalcForm::PasteDisplay() {
    if (!OpenClipboard(nullptr))
        return;
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Bounded: a number never needs more than this.
            text.assign(p, wcsnlen(p, 256));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    calculator_.Paste(Narrow(text));
}

// Returns true when the message is used. Key-downs handle Ctrl+C, Ctrl+V, Enter, Escape and
// Backspace. Any other key-down returns false, so its WM_CHAR arrives later and is handled further
// down.
bool TsCalcForm::PopupKey(TMessage& message) {
    const WPARAM key = message.WParam;
    const TFreeWatch watch(*this);
    if (message.Msg == WM_KEYDOWN) {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        if (ctrl && key == 'C')
            CopyDisplay();
        else if (ctrl && key == 'V')
            PasteDisplay();
        else if (key == VK_RETURN || key == VK_ESCAPE || key == VK_BACK) {
            const bool done = calculator_.Key(int(key));
            if (watch.Freed())
                return true;
            if (!done)
                Refused();
        } else {
            return false; // its character follows
        }
        if (!watch.Freed())
            ShowDisplay();
        return true;
    }
    // Characters: Enter, Escape and Backspace were taken as keys, control
    // characters (Ctrl+C, Ctrl+V) too.
    if (key < 0x20)
        return true;
    const bool done = calculator_.Key(int(key));
    if (watch.Freed())
        return true;
    if (!done && calculator_.Status() != TvkCalcStatus::csError)
        Refused();
    ShowDisplay();
    return true;
}

void TsCalcForm::WndProc(TMessage& message) {
    if (message.Msg == WM_SHOWWINDOW && message.WParam) {
        // Each showing starts fresh: the calculator is cleared and loaded with the current Value,
        // and the colour follows the active skin.
        calculator_.Key('C');
        calculator_.SetValue(Value);
        const RoZiroVudediz* manager = DefaultManager();
        SetColor(manager && manager->Active() ? manager->Skin().GlobalColor() : clBtnFace);
    } else if (message.Msg == WM_MOUSEACTIVATE) {
        // Clicking the popup leaves the focus in the edit, where the typed keys keep arriving.
        message.Result = MA_NOACTIVATE;
        return;
    }
    TvkCalcPopup::WndProc(message);
}

} // namespace vk
