/*
 * TMemoLines works as a list of strings with no copy of its own: every read splits the current
 * window text into lines, and every change splits it, edits the vector and joins it back into the
 * window with CR LF between lines. Count and Get therefore re-read the whole text on each call.
 * TMemo builds a multi-line edit style from its scroll bar, word wrap, alignment and want-returns
 * settings, and recreates the window when one of the first three changes. Dispatch sets the dialog
 * codes so that Enter and Tab reach the memo or the form.
 */
#include "vcl/vclMemo.h"

namespace vk {

// ------------------------------------------------------------------ lines

std::vector<std::string> TMemoLines::Split() const {
    // Line breaks are CR LF in an edit, CR alone in a rich edit; LF alone is taken too.
    const std::string text = memo_.GetText();
    std::vector<std::string> lines;
    std::string line;
    // Set while the current line has characters since the last break. "a\r\nb" gives {"a","b"},
    // "a\r\n" gives {"a"}, "\r\n\r\n" gives {"",""} and empty text gives no lines.
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            // The LF of a CR LF pair is skipped so the pair counts as one break; "\n\r" still
            // counts as two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line += c;
        open = true;
    }
    // Text after the last line break is a line; nothing after it is not.
    if (open)
        lines.push_back(line);
    return lines;
}

void TMemoLines::Join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Separators go only between lines, so the joined text ends without a break.
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    memo_.SetText(text);
}

int TMemoLines::Count() const { return static_cast<int>(Split().size()); }

std::string TMemoLines::Get(int index) const {
    const auto lines = Split();
    // Valid indexes are 0 to Count-1; any other index throws with the index in the message.
    if (index < 0 || index >= static_cast<int>(lines.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    return lines[std::size_t(index)];
}

void TMemoLines::Put(int index, const std::string& s) {
    auto lines = Split();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    lines[std::size_t(index)] = s;
    Join(lines);
}

void TMemoLines::Insert(int index, const std::string& s) {
    auto lines = Split();
    // Insert also accepts index equal to the line count, which appends a line.
    if (index < 0 || index > static_cast<int>(lines.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    lines.insert(lines.begin() + index, s);
    Join(lines);
}

void TMemoLines::Delete(int index) {
    auto lines = Split();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    lines.erase(lines.begin() + index);
    Join(lines);
}

void TMemoLines::Clear() { memo_.SetText(""); }

// ------------------------------------------------------------------ memo

TMemo::TMemo(TComponent* owner) : TEdit(owner), lines_(std::make_unique<TMemoLines>(*this)) {
    SetBounds(0, 0, 185, 89);
    AutoSelect = false;
}

void TMemo::CreateParams(TCreateParams& params) {
    TEdit::CreateParams(params);
    // Auto horizontal scroll is removed first so that it comes back only under the condition
    // below.
    params.Style &= ~DWORD(ES_AUTOHSCROLL);
    params.Style |= ES_MULTILINE;
    // Indexed by the scroll style's value, in the order none, horizontal, vertical, both.
    static constexpr DWORD kBars[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
    params.Style |= kBars[int(scrollBars_)];
    // Without word wrap long lines scroll sideways.
    if (!wordWrap_ || scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth)
        params.Style |= ES_AUTOHSCROLL;
    // Indexed by the alignment's value, in the order left, right, center.
    static constexpr DWORD kAlign[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    params.Style |= kAlign[int(alignment_)];
    if (wantReturns_)
        params.Style |= ES_WANTRETURN;
}

void TMemo::SetScrollBars(TScrollStyle value) {
    if (value == scrollBars_)
        return;
    scrollBars_ = value;
    // These bits are part of the create params, so they take effect only when the window is made
    // again.
    RecreateWnd();
}

void TMemo::SetWordWrap(bool value) {
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    RecreateWnd();
}

void TMemo::SetAlignment(TAlignment value) {
    if (value == alignment_)
        return;
    alignment_ = value;
    RecreateWnd();
}

TPoint TMemo::CaretPos() {
    DWORD start = 0;
    // Only the selection start is read (the end pointer is 0); the caret is taken to be there.
    SendMessageW(Handle(), EM_GETSEL, WPARAM(&start), 0);
    const int line = int(SendMessageW(Handle(), EM_LINEFROMCHAR, start, 0));
    const int lineStart = int(SendMessageW(Handle(), EM_LINEINDEX, line, 0));
    return TPoint{int(start) - lineStart, line};
}

void TMemo::Dispatch(TMessage& message) {
    if (message.Msg == WM_GETDLGCODE) {
        // The base edit's codes are computed first, then only the all-keys and tab bits are
        // changed.
        TEdit::Dispatch(message);
        // Enter and Tab go to the form unless the memo wants them.
        if (wantReturns_)
            message.Result |= DLGC_WANTALLKEYS;
        else
            message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
        if (wantTabs_)
            message.Result |= DLGC_WANTTAB;
        else
            message.Result &= ~LRESULT(DLGC_WANTTAB);
        return;
    }
    TEdit::Dispatch(message);
}

} // namespace vk
