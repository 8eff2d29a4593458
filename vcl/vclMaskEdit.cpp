#include "vcl/vclMaskEdit.h"

#include <algorithm>
#include <cctype>

namespace vk {

// ------------------------------------------------------------------ TEditMask

TEditMask::TEditMask(const std::string& mask) {
    // The fields after the mask: literals saved, then the blank character.
    std::string body = mask;
    const std::size_t first = body.find(';');
    if (first != std::string::npos) {
        const std::string rest = body.substr(first + 1);
        body = body.substr(0, first);
        const std::size_t second = rest.find(';');
        const std::string save = rest.substr(0, second);
        saveLiterals_ = save != "0";
        if (second != std::string::npos && second + 1 < rest.size())
            blank_ = rest[second + 1];
    }
    Case letterCase = Case::Keep;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        Slot slot;
        slot.letterCase = letterCase;
        switch (c) {
        case '!': blanksLead_ = true; continue;
        case '>': letterCase = Case::Upper; continue;
        case '<':
            if (i + 1 < body.size() && body[i + 1] == '>') {
                ++i;
                letterCase = Case::Keep;
            } else {
                letterCase = Case::Lower;
            }
            continue;
        case '\\':
            if (i + 1 < body.size())
                slot.literal = body[++i];
            else
                continue;
            break;
        case '0': slot = {Kind::Digit, true, letterCase, 0}; break;
        case '9': slot = {Kind::Digit, false, letterCase, 0}; break;
        case '#': slot = {Kind::DigitOrSign, false, letterCase, 0}; break;
        case 'L': slot = {Kind::Letter, true, letterCase, 0}; break;
        case 'l': slot = {Kind::Letter, false, letterCase, 0}; break;
        case 'A': slot = {Kind::Alnum, true, letterCase, 0}; break;
        case 'a': slot = {Kind::Alnum, false, letterCase, 0}; break;
        case 'C': slot = {Kind::Any, true, letterCase, 0}; break;
        case 'c': slot = {Kind::Any, false, letterCase, 0}; break;
        case '_': slot.literal = ' '; break;
        default: slot.literal = c; break;
        }
        slots_.push_back(slot);
    }
}

bool TEditMask::IsLiteral(int index) const {
    return index >= 0 && index < Length() && slots_[std::size_t(index)].kind == Kind::Literal;
}

std::string TEditMask::EmptyText() const {
    std::string text;
    for (const Slot& slot : slots_)
        text += slot.kind == Kind::Literal ? slot.literal : blank_;
    return text;
}

bool TEditMask::Accepts(int index, char c, char& out) const {
    if (index < 0 || index >= Length() || IsLiteral(index))
        return false;
    const Slot& slot = slots_[std::size_t(index)];
    const auto u = static_cast<unsigned char>(c);
    bool ok = false;
    switch (slot.kind) {
    case Kind::Digit: ok = std::isdigit(u) != 0; break;
    case Kind::DigitOrSign: ok = std::isdigit(u) || c == '+' || c == '-'; break;
    case Kind::Letter: ok = std::isalpha(u) != 0; break;
    case Kind::Alnum: ok = std::isalnum(u) != 0; break;
    case Kind::Any: ok = u >= 0x20; break;
    case Kind::Literal: break;
    }
    if (!ok)
        return false;
    out = slot.letterCase == Case::Upper   ? char(std::toupper(u))
          : slot.letterCase == Case::Lower ? char(std::tolower(u))
                                           : c;
    return true;
}

int TEditMask::NextEditable(int index) const {
    for (int i = std::max(0, index); i < Length(); ++i)
        if (!IsLiteral(i))
            return i;
    return -1;
}

int TEditMask::PrevEditable(int index) const {
    for (int i = std::min(index, Length() - 1); i >= 0; --i)
        if (!IsLiteral(i))
            return i;
    return -1;
}

bool TEditMask::Complete(const std::string& editText) const {
    for (int i = 0; i < Length(); ++i) {
        const Slot& slot = slots_[std::size_t(i)];
        if (slot.required && (i >= static_cast<int>(editText.size()) || editText[std::size_t(i)] == blank_))
            return false;
    }
    return true;
}

std::string TEditMask::Value(const std::string& editText) const {
    std::string value;
    for (int i = 0; i < Length(); ++i) {
        if (IsLiteral(i) && !saveLiterals_)
            continue;
        const char c = i < static_cast<int>(editText.size()) ? editText[std::size_t(i)] : blank_;
        value += (!IsLiteral(i) && c == blank_) ? ' ' : c;
    }
    // Unfilled optional places: spaces at the end, or at the start with '!'.
    if (blanksLead_) {
        const std::size_t first = value.find_first_not_of(' ');
        value = first == std::string::npos ? std::string() : value.substr(first);
    } else {
        const std::size_t last = value.find_last_not_of(' ');
        value = last == std::string::npos ? std::string() : value.substr(0, last + 1);
    }
    return value;
}

std::string TEditMask::Display(const std::string& value) const {
    std::string text = EmptyText();
    std::size_t next = 0;
    for (int i = 0; i < Length() && next < value.size(); ++i) {
        if (IsLiteral(i)) {
            // A value with literals carries them at their places.
            if (saveLiterals_ && value[next] == slots_[std::size_t(i)].literal)
                ++next;
            continue;
        }
        char out = 0;
        while (next < value.size() && !Accepts(i, value[next], out) && value[next] != ' ')
            ++next;
        if (next >= value.size())
            break;
        if (value[next] != ' ')
            text[std::size_t(i)] = out;
        ++next;
    }
    return text;
}

// ------------------------------------------------------------------ TMaskEdit

TMaskEdit::TMaskEdit(TComponent* owner) : TEdit(owner) { AutoSelect = false; }

void TMaskEdit::SetEditMask(const std::string& mask) {
    const std::string value = Text();
    maskText_ = mask;
    mask_ = TEditMask(mask);
    if (IsMasked())
        SetMaxLength(mask_.Length());
    SetTextValue(value);
}

std::string TMaskEdit::Text() const { return IsMasked() ? mask_.Value(GetText()) : GetText(); }

void TMaskEdit::SetTextValue(const std::string& value) { SetText(IsMasked() ? mask_.Display(value) : value); }

bool TMaskEdit::IsValid() const { return !IsMasked() || mask_.Complete(GetText()); }

int TMaskEdit::Caret() { return SelStart(); }

void TMaskEdit::SetCaret(int position) { SendMessageW(Handle(), EM_SETSEL, position, position); }

void TMaskEdit::TypeChar(char c) {
    const int at = mask_.NextEditable(Caret());
    char out = 0;
    if (at < 0 || !mask_.Accepts(at, c, out)) {
        MessageBeep(0);
        return;
    }
    std::string text = GetText();
    if (static_cast<int>(text.size()) != mask_.Length())
        text = mask_.Display(mask_.Value(text));
    text[std::size_t(at)] = out;
    SetText(text);
    const int next = mask_.NextEditable(at + 1);
    SetCaret(next < 0 ? mask_.Length() : next);
}

void TMaskEdit::Erase(bool backwards) {
    std::string text = GetText();
    const int caret = Caret();
    const int at = backwards ? mask_.PrevEditable(caret - 1) : mask_.NextEditable(caret);
    if (at < 0 || at >= static_cast<int>(text.size()))
        return;
    text[std::size_t(at)] = mask_.Blank();
    SetText(text);
    SetCaret(backwards ? at : caret);
}

void TMaskEdit::Dispatch(TMessage& message) {
    if (IsMasked() && HandleAllocated()) {
        switch (message.Msg) {
        case WM_CHAR:
            if (DoKeyPress(message))
                return;
            // Typing overwrites places of the mask; control characters other than Backspace pass.
            if (message.WParam == VK_BACK) {
                Erase(true);
                return;
            }
            if (message.WParam >= 0x20 && message.WParam < 0x7F) {
                TypeChar(char(message.WParam));
                return;
            }
            break;
        case WM_KEYDOWN:
            if (message.WParam == VK_DELETE) {
                if (!DoKeyDown(message))
                    Erase(false);
                return;
            }
            break;
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
            // FIXME: clipboard edits of masked text are not offered yet.
            return;
        default: break;
        }
    }
    TEdit::Dispatch(message);
}

} // namespace vk
