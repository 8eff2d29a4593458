/*
 * Parses a mask string into a row of places, each a literal or an editable slot with a kind, a
 * required flag and a letter case, and lays text out against that row. TEditMask turns a window
 * text into the control's value (Value) and a value back into a full-length window text (Display).
 * TMaskEdit keeps its window text as that full-length template: typing overwrites one place,
 * erasing writes the blank character, and pasting fills places from the selection start. Dispatch
 * steers keys and clipboard messages to these methods only while masked and while the window
 * exists. enterText_, saved on CM_ENTER, is what Esc restores through Reset, and CM_EXIT runs
 * ValidateEdit, which throws when a required place is empty.
 */
#include "vcl/vclMaskEdit.h"

#include <algorithm>
#include <cctype>

#include "vcl/vclGdi.h"
#include "vcl/vclText.h"

namespace vk {

// ------------------------------------------------------------------ TEditMask

TEditMask::TEditMask(const std::string& mask) {
    // The fields after the mask: literals saved, then the blank character.
    std::string body = mask;
    // The mask is the body, then an optional ';' save-literals field, then an optional ';' blank
    // character. For "(999);0;_" the body is "(999)" and rest is "0;_", so saveLiterals_ is false
    // and blank_ is '_'.
    const std::size_t first = body.find(';');
    if (first != std::string::npos) {
        const std::string rest = body.substr(first + 1);
        body = body.substr(0, first);
        const std::size_t second = rest.find(';');
        const std::string save = rest.substr(0, second);
        // Any save field other than exactly "0" turns saving on, an empty one included: for
        // "999;;*" the save field is "" (true) and the blank is '*'.
        saveLiterals_ = save != "0";
        if (second != std::string::npos && second + 1 < rest.size())
            blank_ = rest[second + 1];
    }
    // The case in force carries over every later place until the next '>', '<' or '<>', and each
    // slot is stamped with it.
    Case letterCase = Case::Keep;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        Slot slot;
        slot.letterCase = letterCase;
        switch (c) {
        // These markers only set state: continue skips the push_back, so they take no place and
        // Length counts only real places.
        case '!': blanksLead_ = true; continue;
        case '>': letterCase = Case::Upper; continue;
        case '<':
            // "<>" is read as one marker that returns to keeping case; a lone '<' means lower
            // case.
            if (i + 1 < body.size() && body[i + 1] == '>') {
                ++i;
                letterCase = Case::Keep;
            } else {
                letterCase = Case::Lower;
            }
            continue;
        // The character after a backslash is taken as it is; a backslash ending the body adds no
        // place.
        case '\\':
            if (i + 1 < body.size())
                slot.literal = body[++i];
            else
                continue;
            break;
        // Fields in order: kind, required, case, literal. Of each pair the upper-case letter (and
        // '0') is required, the lower-case one (and '9', '#') optional.
        case '0': slot = {Kind::Digit, true, letterCase, 0}; break;
        case '9': slot = {Kind::Digit, false, letterCase, 0}; break;
        case '#': slot = {Kind::DigitOrSign, false, letterCase, 0}; break;
        case 'L': slot = {Kind::Letter, true, letterCase, 0}; break;
        case 'l': slot = {Kind::Letter, false, letterCase, 0}; break;
        case 'A': slot = {Kind::Alnum, true, letterCase, 0}; break;
        case 'a': slot = {Kind::Alnum, false, letterCase, 0}; break;
        case 'C': slot = {Kind::Any, true, letterCase, 0}; break;
        case 'c': slot = {Kind::Any, false, letterCase, 0}; break;
        // '_' in the body stands for a space in the template.
        case '_': slot.literal = ' '; break;
        default: slot.literal = c; break;
        }
        slots_.push_back(slot);
    }
}

bool TEditMask::IsLiteral(int index) const {
    return index >= 0 && index < Length() && slots_[std::size_t(index)].kind == Kind::Literal;
}

// Literals at their places and the blank elsewhere: "(999);0;_" gives "(___)".
std::string TEditMask::EmptyText() const {
    std::string text;
    for (const Slot& slot : slots_)
        text += slot.kind == Kind::Literal ? slot.literal : blank_;
    return text;
}

// On success out holds the character after case conversion; literal places and indexes outside the
// mask are refused before the switch.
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
    // With u unsigned, Any accepts every byte from 0x20 up, so only control characters are
    // refused.
    case Kind::Any: ok = u >= 0x20; break;
    case Kind::Literal: break;
    }
    if (!ok)
        return false;
    // For example 'a' in a place after '>' is stored as 'A'.
    out = slot.letterCase == Case::Upper   ? char(std::toupper(u))
          : slot.letterCase == Case::Lower ? char(std::tolower(u))
                                           : c;
    return true;
}

// The search starts at index, clamped up to 0, and gives -1 when no editable place lies at or
// after it.
int TEditMask::NextEditable(int index) const {
    for (int i = std::max(0, index); i < Length(); ++i)
        if (!IsLiteral(i))
            return i;
    return -1;
}

// Clamped down to the last place, so a caret at the very end still finds the last editable place.
int TEditMask::PrevEditable(int index) const {
    for (int i = std::min(index, Length() - 1); i >= 0; --i)
        if (!IsLiteral(i))
            return i;
    return -1;
}

char TEditMask::LiteralAt(int index) const {
    return IsLiteral(index) ? slots_[std::size_t(index)].literal : char(0);
}

// A required place counts as missing when it holds the blank or lies past the end of a text
// shorter than the mask; -1 means none is missing.
int TEditMask::FirstMissing(const std::string& editText) const {
    for (int i = 0; i < Length(); ++i) {
        const Slot& slot = slots_[std::size_t(i)];
        if (slot.required && (i >= static_cast<int>(editText.size()) || editText[std::size_t(i)] == blank_))
            return i;
    }
    return -1;
}

// Literals are dropped unless saved, and unfilled editable places become spaces. For "(999);0;_"
// and text "(12_)" the loop builds "12 ", which the trim below cuts to "12".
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

// Walks the places taking value characters in order; a space leaves its place blank, and a
// character no place accepts is skipped. For "(999);0;_" and value "12": place 0 is a literal,
// places 1 and 2 take '1' and '2', the value runs out, giving "(12_)".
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
        // Characters refused here are skipped, not failed, so "1a2" under "999" shows as "12_".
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

// The value is read under the old mask before it is replaced, then laid out again under the new
// one.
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

// Text is indexed by place below, so a window text of another length, such as an empty one, is
// rebuilt to exactly Length() characters through Value and Display.
std::string TMaskEdit::FullText() const {
    std::string text = GetText();
    if (static_cast<int>(text.size()) != mask_.Length())
        text = mask_.Display(mask_.Value(text));
    return text;
}

void TMaskEdit::SetUserText(const std::string& text) {
    SetText(text);
    SetModified(true);
}

// A selection is blanked first so the character replaces it; the caret skips literals, e.g. at 0
// under "(999)" the character lands at 1. After the last place the caret goes to Length().
void TMaskEdit::TypeChar(char c) {
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    if (SelLength() > 0)
        ClearSelection();
    const int at = mask_.NextEditable(Caret());
    char out = 0;
    if (at < 0 || !mask_.Accepts(at, c, out)) {
        MessageBeep(0);
        return;
    }
    std::string text = FullText();
    text[std::size_t(at)] = out;
    SetUserText(text);
    const int next = mask_.NextEditable(at + 1);
    SetCaret(next < 0 ? mask_.Length() : next);
}

// Backspace blanks the editable place before the caret and moves the caret onto it; Delete blanks
// the one at or after the caret and leaves the caret. With a selection, only the selection is
// blanked.
void TMaskEdit::Erase(bool backwards) {
    if (ReadOnly())
        return;
    if (SelLength() > 0) {
        ClearSelection();
        return;
    }
    std::string text = FullText();
    const int caret = Caret();
    const int at = backwards ? mask_.PrevEditable(caret - 1) : mask_.NextEditable(caret);
    if (at < 0 || at >= static_cast<int>(text.size()))
        return;
    text[std::size_t(at)] = mask_.Blank();
    SetUserText(text);
    SetCaret(backwards ? at : caret);
}

// Only editable places in the selection are blanked; literals stay, and the caret goes to the
// selection start.
void TMaskEdit::ClearSelection() {
    if (ReadOnly())
        return;
    const int start = SelStart(), end = start + SelLength();
    std::string text = FullText();
    for (int i = std::max(0, start); i < std::min(end, mask_.Length()); ++i)
        if (!mask_.IsLiteral(i))
            text[std::size_t(i)] = mask_.Blank();
    SetUserText(text);
    SetCaret(start);
}

namespace {

// The clipboard, open for the scope.
class TClipboardScope {
public:
    // open_ records whether OpenClipboard succeeded, so the destructor closes only a clipboard it
    // opened.
    explicit TClipboardScope(HWND owner) : open_(OpenClipboard(owner) != 0) {}
    ~TClipboardScope() {
        if (open_)
            CloseClipboard();
    }
    TClipboardScope(const TClipboardScope&) = delete;
    TClipboardScope& operator=(const TClipboardScope&) = delete;
    bool Open() const { return open_; }

private:
    bool open_;
};

void PutClipboardText(HWND owner, const std::string& text) {
    TClipboardScope clipboard(owner);
    if (!clipboard.Open())
        return;
    const std::wstring wide = Widen(text);
    // One more wchar_t than the text, for the terminator the copy below includes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!memory)
        return;
    if (auto* target = static_cast<wchar_t*>(GlobalLock(memory))) {
        std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, target);
        GlobalUnlock(memory);
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory))
        GlobalFree(memory); // the clipboard owns it only once set
}

// Returns false, leaving text untouched, when the clipboard will not open, holds no Unicode text,
// or its memory will not lock.
bool GetClipboardText(HWND owner, std::wstring& text) {
    TClipboardScope clipboard(owner);
    if (!clipboard.Open())
        return false;
    HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    if (!memory)
        return false;
    const auto* source = static_cast<const wchar_t*>(GlobalLock(memory));
    if (!source)
        return false;
    // Bounded by the memory block, in case the text lacks its terminator.
    const std::size_t capacity = GlobalSize(memory) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && source[length] != 0)
        ++length;
    text.assign(source, length);
    GlobalUnlock(memory);
    return true;
}

} // namespace

// Only the selected places are copied, literals included only when the mask saves them; an empty
// selection copies nothing.
void TMaskEdit::CopyToClipboard() {
    if (PasswordChar() != 0)
        return; // a password never leaves the edit
    const int start = SelStart(), end = start + SelLength();
    const std::string text = FullText();
    std::string copied;
    for (int i = std::max(0, start); i < std::min(end, static_cast<int>(text.size())); ++i)
        if (mask_.SaveLiterals() || !mask_.IsLiteral(i))
            copied += text[std::size_t(i)];
    if (!copied.empty())
        PutClipboardText(Handle(), copied);
}

void TMaskEdit::CutToClipboard() {
    CopyToClipboard();
    ClearSelection(); // a read-only edit keeps its text: the cut is a copy
}

void TMaskEdit::PasteFromClipboard() {
    if (ReadOnly())
        return;
    std::wstring wide;
    if (!GetClipboardText(Handle(), wide))
        return;
    // Only what fits the mask is read: each place holds one single-byte character.
    std::string pasted;
    // Reading stops at the first line break or once more than twice the mask's length is gathered;
    // Paste cuts anything past the mask's end anyway.
    for (wchar_t c : wide) {
        if (c == L'\r' || c == L'\n' || static_cast<int>(pasted.size()) > mask_.Length() * 2)
            break;
        pasted += c < 0x80 ? char(c) : char(0x01); // refused below
    }
    if (!Paste(pasted))
        MessageBeep(0);
}

// Characters are laid from the selection start: one equal to the literal at its place is taken as
// that literal, others go to the next editable place. Under "(999);1;_", "(123)" fills places 1 to
// 3 and leaves the caret at 5. A refused character other than a space or the blank returns false
// before SetUserText, so the text stays as it was.
bool TMaskEdit::Paste(const std::string& pasted) {
    const int start = SelStart(), end = start + SelLength();
    std::string text = FullText();
    // The selection goes first, as typing over it would.
    for (int i = std::max(0, start); i < std::min(end, mask_.Length()); ++i)
        if (!mask_.IsLiteral(i))
            text[std::size_t(i)] = mask_.Blank();
    int at = start;
    for (char c : pasted) {
        if (at >= mask_.Length())
            break; // the rest does not fit, as in a full edit
        if (mask_.IsLiteral(at) && c == mask_.LiteralAt(at)) {
            ++at; // a value with literals brings them at their places
            continue;
        }
        at = mask_.NextEditable(at);
        if (at < 0)
            break;
        char out = 0;
        if (mask_.Accepts(at, c, out))
            text[std::size_t(at)] = out;
        else if (c == ' ' || c == mask_.Blank())
            text[std::size_t(at)] = mask_.Blank();
        else
            return false;
        ++at;
    }
    SetUserText(text);
    const int next = mask_.NextEditable(at);
    SetCaret(next < 0 ? mask_.Length() : next);
    return true;
}

// Nothing happens when every required place is filled; otherwise focus returns, the first missing
// place is selected and the exception leaves Dispatch before the base handler runs.
void TMaskEdit::ValidateEdit() {
    if (!IsMasked())
        return;
    const int missing = mask_.FirstMissing(GetText());
    if (missing < 0)
        return;
    if (HandleAllocated()) {
        if (CanFocus() && GetFocus() != Handle()) {
            // Coming back is no new entry: Esc still restores the text from before.
            const std::string before = enterText_;
            SetFocus();
            enterText_ = before;
        }
        SendMessageW(Handle(), EM_SETSEL, missing, missing + 1);
    }
    MessageBeep(0);
    throw EDBEditError("Invalid input value. Use escape key to abandon changes");
}

// Returns false when nothing changed, so Esc falls through to the base handler; otherwise it
// restores the text from entry and selects it all.
bool TMaskEdit::Reset() {
    if (!Modified())
        return false;
    SetText(enterText_);
    SetModified(false);
    SelectAll();
    return true;
}

// When DoKeyPress or DoKeyDown reports the key handled, the message goes no further; messages not
// handled here reach TEdit::Dispatch.
void TMaskEdit::Dispatch(TMessage& message) {
    if (IsMasked() && HandleAllocated()) {
        switch (message.Msg) {
        case WM_CHAR:
            if (DoKeyPress(message))
                return;
            switch (message.WParam) {
            case VK_BACK: Erase(true); return;
            case 0x03: CopyToClipboard(); return;  // Ctrl+C
            case 0x16: PasteFromClipboard(); return; // Ctrl+V
            case 0x18: CutToClipboard(); return;   // Ctrl+X
            case VK_ESCAPE:
                if (Reset())
                    return;
                break;
            default: break;
            }
            // Typing overwrites places of the mask; other control characters pass.
            if (message.WParam >= 0x20 && message.WParam < 0x7F) {
                TypeChar(char(message.WParam));
                return;
            }
            break;
        case WM_KEYDOWN: {
            // A negative GetKeyState means the key is down: Shift+Delete cuts, Shift+Insert
            // pastes, Ctrl+Insert copies.
            const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
            if (message.WParam == VK_DELETE) {
                if (!DoKeyDown(message)) {
                    if (shift)
                        CutToClipboard();
                    else
                        Erase(false);
                }
                return;
            }
            if (message.WParam == VK_INSERT && (shift || control)) {
                if (!DoKeyDown(message)) {
                    if (shift)
                        PasteFromClipboard();
                    else
                        CopyToClipboard();
                }
                return;
            }
            break;
        }
        case WM_CUT: CutToClipboard(); return;
        case WM_COPY: CopyToClipboard(); return;
        case WM_PASTE: PasteFromClipboard(); return;
        case WM_CLEAR: ClearSelection(); return;
        // Result 1 claims Esc only while the text is modified; an unmodified edit lets it pass on.
        case CM_WANTSPECIALKEY:
            // Esc undoes the edit here before it may cancel the form.
            if (message.WParam == VK_ESCAPE && Modified()) {
                message.Result = 1;
                return;
            }
            break;
        // The text on entry is what Reset restores when Esc is pressed.
        case CM_ENTER:
            enterText_ = GetText();
            break;
        case CM_EXIT:
            if (!HasState(csDestroying))
                ValidateEdit();
            break;
        default: break;
        }
    }
    TEdit::Dispatch(message);
}

} // namespace vk
