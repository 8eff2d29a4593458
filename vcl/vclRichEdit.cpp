/*
 * Wraps the system rich text window in the memo's classes, turning each property read or write
 * into one window message. TTextAttributes and TParaAttributes fill the window's format records
 * and send them with a mask of the fields meant; they hold no state of their own. TRichEditStrings
 * finds line positions afresh from the window's text on every edit and changes only the characters
 * involved. Loading and saving go through TRichEdit::StreamIn and StreamOut, which run the
 * window's streaming over a string buffer. Sizes and indents convert between points and twips at
 * 20 to 1.
 */
#include "vcl/vclRichEdit.h"

#include "vcl/vclApplication.h"
#include "vcl/vclText.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vk {
namespace {

// The rich text class lives in its own library, loaded once for the process
// and kept: windows of its class may exist until the end.
void EnsureRichEditClass() {
    // A function-local static loads the library at most once; if that load fails, the null stays,
    // so every later call throws without trying again.
    static const HMODULE library = LoadLibraryW(L"riched20.dll");
    if (!library)
        throw std::runtime_error("Cannot load the rich edit library");
}

constexpr int kTwipsPerPoint = 20;

// Where the window's streaming reads from or writes to. The callbacks run
// inside the window's code: they never throw.
struct TStreamBuffer {
    std::string* Data;
    std::size_t Position = 0;
};

// Copies at most count bytes from Position onward and advances it; once the data is used up it
// reports 0 bytes done, which ends the window's reading. A negative count is taken as 0.
DWORD CALLBACK ReadCallback(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    auto* source = reinterpret_cast<TStreamBuffer*>(cookie);
    const std::size_t left = source->Data->size() - source->Position;
    const std::size_t n = std::min(left, static_cast<std::size_t>(std::max<LONG>(count, 0)));
    std::memcpy(buffer, source->Data->data() + source->Position, n);
    source->Position += n;
    *done = static_cast<LONG>(n);
    return 0;
}

// Appends each chunk the window produces to the target string, so the string ends up holding the
// whole output in order.
DWORD CALLBACK WriteCallback(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    auto* target = reinterpret_cast<TStreamBuffer*>(cookie);
    try {
        target->Data->append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(std::max<LONG>(count, 0)));
    } catch (...) {
        *done = 0;
        return 1; // out of memory: the window stops streaming and reports it
    }
    *done = count;
    return 0;
}

// Plain text goes to the window as UTF-16 (every version of the class reads
// that the same way); files and streams hold it as UTF-8.
constexpr WPARAM kTextFormat = SF_TEXT | SF_UNICODE;

// Packs the UTF-16 code units into a byte string, two bytes per character, so "ab" becomes 4 bytes
// that ReadCallback can copy as they are.
std::string ToWindowText(const std::string& utf8) {
    const std::wstring wide = Widen(utf8);
    return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

std::string FromWindowText(const std::string& utf16) {
    // The byte count is halved into characters; an odd last byte is dropped by the integer
    // division.
    return Narrow(reinterpret_cast<const wchar_t*>(utf16.data()), int(utf16.size() / sizeof(wchar_t)));
}

// Only the opening "{\rtf" is checked; data shorter than five bytes never matches and is taken as
// text.
bool LooksLikeRichText(const std::string& data) { return data.compare(0, 5, "{\\rtf") == 0; }

} // namespace

// ------------------------------------------------------------------ TTextAttributes

struct TTextAttributes::Format : CHARFORMAT2W {};

TTextAttributes::Format TTextAttributes::Get() const {
    // The record is zeroed and its size set to the larger CHARFORMAT2W, so the window fills the
    // extended fields; SCF_SELECTION reads the selection's format, SCF_DEFAULT the format of new
    // text.
    Format format{};
    format.cbSize = sizeof(CHARFORMAT2W);
    SendMessageW(richEdit_.Handle(), EM_GETCHARFORMAT, type_ == TAttributeType::atSelected ? SCF_SELECTION : SCF_DEFAULT,
                 LPARAM(static_cast<CHARFORMAT2W*>(&format)));
    return format;
}

// Only the fields named in format.dwMask change; each setter below zeroes the record and sets a
// single mask bit, so the other attributes stay as they are.
void TTextAttributes::Set(Format& format) const {
    format.cbSize = sizeof(CHARFORMAT2W);
    SendMessageW(richEdit_.Handle(), EM_SETCHARFORMAT, type_ == TAttributeType::atSelected ? SCF_SELECTION : SCF_DEFAULT,
                 LPARAM(static_cast<CHARFORMAT2W*>(&format)));
}

std::string TTextAttributes::Name() const {
    const Format format = Get();
    // wcsnlen stops at LF_FACESIZE, because a face name that fills the array has no terminator.
    return Narrow(format.szFaceName, int(wcsnlen(format.szFaceName, LF_FACESIZE)));
}

void TTextAttributes::SetName(const std::string& name) {
    Format format{};
    format.dwMask = CFM_FACE;
    // At most LF_FACESIZE - 1 characters are copied, so the zeroed record keeps the last element
    // as a terminator.
    const std::wstring wide = Widen(name).substr(0, LF_FACESIZE - 1);
    std::copy(wide.begin(), wide.end(), format.szFaceName);
    Set(format);
}

// Integer division truncates: 250 twips read as 12 points.
int TTextAttributes::Size() const { return Get().yHeight / kTwipsPerPoint; }

void TTextAttributes::SetSize(int points) {
    Format format{};
    format.dwMask = CFM_SIZE;
    // Sizes are bounded to 1..1638 points before the conversion; 12 points is sent as 240 twips.
    format.yHeight = std::clamp(points, 1, 1638) * kTwipsPerPoint;
    Set(format);
}

// Converts points to screen pixels at 72 points per inch: 12 points at 96 pixels per inch gives
// MulDiv(12, 96, 72) = 16, and SetHeight(16) turns it back into 12 points.
int TTextAttributes::Height() const { return MulDiv(Size(), Screen().PixelsPerInch(), 72); }

void TTextAttributes::SetHeight(int pixels) { SetSize(MulDiv(pixels, 72, Screen().PixelsPerInch())); }

TColor TTextAttributes::Color() const {
    const Format format = Get();
    return (format.dwEffects & CFE_AUTOCOLOR) ? clWindowText : TColor(format.crTextColor);
}

void TTextAttributes::SetColor(TColor color) {
    Format format{};
    // CFM_COLOR covers both the automatic-colour flag and crTextColor, so an explicit colour
    // leaves dwEffects at 0, which turns automatic colour off.
    format.dwMask = CFM_COLOR;
    if (color == clWindowText)
        format.dwEffects = CFE_AUTOCOLOR;
    else
        format.crTextColor = ColorToRGB(color);
    Set(format);
}

TFontStyles TTextAttributes::Style() const {
    const Format format = Get();
    TFontStyles style = 0;
    if (format.dwEffects & CFE_BOLD)
        style |= fsBold;
    if (format.dwEffects & CFE_ITALIC)
        style |= fsItalic;
    if (format.dwEffects & CFE_UNDERLINE)
        style |= fsUnderline;
    if (format.dwEffects & CFE_STRIKEOUT)
        style |= fsStrikeOut;
    return style;
}

void TTextAttributes::SetStyle(TFontStyles style) {
    Format format{};
    // All four style bits are in the mask, so a style left out of the argument is turned off
    // rather than left alone.
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    if (style & fsBold)
        format.dwEffects |= CFE_BOLD;
    if (style & fsItalic)
        format.dwEffects |= CFE_ITALIC;
    if (style & fsUnderline)
        format.dwEffects |= CFE_UNDERLINE;
    if (style & fsStrikeOut)
        format.dwEffects |= CFE_STRIKEOUT;
    Set(format);
}

BYTE TTextAttributes::Charset() const { return Get().bCharSet; }

void TTextAttributes::SetCharset(BYTE charset) {
    Format format{};
    format.dwMask = CFM_CHARSET;
    format.bCharSet = charset;
    Set(format);
}

bool TTextAttributes::Protected() const { return (Get().dwEffects & CFE_PROTECTED) != 0; }

void TTextAttributes::SetProtected(bool value) {
    Format format{};
    format.dwMask = CFM_PROTECTED;
    format.dwEffects = value ? CFE_PROTECTED : 0;
    Set(format);
}

TConsistentAttributes TTextAttributes::ConsistentAttributes() const {
    // For a selection, the window clears the mask bit of each attribute that differs within it, so
    // the mask returned tells which attributes are uniform.
    const DWORD mask = Get().dwMask;
    static constexpr struct {
        DWORD mask;
        TConsistentAttribute attribute;
    } kMap[] = {{CFM_BOLD, caBold},         {CFM_COLOR, caColor},         {CFM_FACE, caFace},
                {CFM_ITALIC, caItalic},     {CFM_SIZE, caSize},           {CFM_STRIKEOUT, caStrikeOut},
                {CFM_UNDERLINE, caUnderline}, {CFM_PROTECTED, caProtected}};
    TConsistentAttributes result = 0;
    for (const auto& entry : kMap)
        if (mask & entry.mask)
            result |= entry.attribute;
    return result;
}

// A font is copied as one record with every font field in the mask, so the window applies it in a
// single change.
void TTextAttributes::Assign(const TPersistent* source) {
    if (const auto* font = dynamic_cast<const TFont*>(source)) {
        Format format{};
        format.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
                        CFM_CHARSET;
        const std::wstring face = Widen(font->Name()).substr(0, LF_FACESIZE - 1);
        std::copy(face.begin(), face.end(), format.szFaceName);
        format.yHeight = std::clamp(font->Size(), 1, 1638) * kTwipsPerPoint;
        if (font->Color() == clWindowText)
            format.dwEffects |= CFE_AUTOCOLOR;
        else
            format.crTextColor = ColorToRGB(font->Color());
        const TFontStyles style = font->Style();
        format.dwEffects |= ((style & fsBold) ? CFE_BOLD : 0) | ((style & fsItalic) ? CFE_ITALIC : 0) |
                            ((style & fsUnderline) ? CFE_UNDERLINE : 0) | ((style & fsStrikeOut) ? CFE_STRIKEOUT : 0);
        format.bCharSet = font->Charset();
        Set(format);
        return;
    }
    if (const auto* other = dynamic_cast<const TTextAttributes*>(source)) {
        // The source's record keeps the mask the window returned, so only attributes that are
        // uniform in the source are copied.
        Format format = other->Get();
        Set(format);
        return;
    }
    TPersistent::Assign(source);
}

void TTextAttributes::AssignTo(TPersistent* dest) const {
    // Copies one attribute at a time; each getter sends its own request to the window.
    if (auto* font = dynamic_cast<TFont*>(dest)) {
        font->SetName(Name());
        font->SetSize(Size());
        font->SetColor(Color());
        font->SetStyle(Style());
        font->SetCharset(Charset());
        return;
    }
    TPersistent::AssignTo(dest);
}

// ------------------------------------------------------------------ TParaAttributes

struct TParaAttributes::Format : PARAFORMAT2 {};

// EM_GETPARAFORMAT reads the paragraphs of the current selection.
TParaAttributes::Format TParaAttributes::Get() const {
    Format format{};
    format.cbSize = sizeof(PARAFORMAT2);
    SendMessageW(richEdit_.Handle(), EM_GETPARAFORMAT, 0, LPARAM(static_cast<PARAFORMAT2*>(&format)));
    return format;
}

void TParaAttributes::Set(Format& format) const {
    format.cbSize = sizeof(PARAFORMAT2);
    SendMessageW(richEdit_.Handle(), EM_SETPARAFORMAT, 0, LPARAM(static_cast<PARAFORMAT2*>(&format)));
}

TAlignment TParaAttributes::Alignment() const {
    // Any alignment other than right or center, such as justified, reads as left.
    switch (Get().wAlignment) {
    case PFA_RIGHT: return TAlignment::taRightJustify;
    case PFA_CENTER: return TAlignment::taCenter;
    default: return TAlignment::taLeftJustify;
    }
}

void TParaAttributes::SetAlignment(TAlignment value) {
    // The table is indexed by the TAlignment value: 0 gives left, 1 right, 2 center.
    static constexpr WORD kAlign[] = {PFA_LEFT, PFA_RIGHT, PFA_CENTER};
    Format format{};
    format.dwMask = PFM_ALIGNMENT;
    format.wAlignment = kAlign[int(value)];
    Set(format);
}

// The window keeps the first line's indent absolute and the others' relative
// to it; here the first line's is FirstIndent and the others' LeftIndent.
int TParaAttributes::FirstIndent() const { return Get().dxStartIndent / kTwipsPerPoint; }

void TParaAttributes::SetFirstIndent(int points) {
    Format format{};
    format.dwMask = PFM_STARTINDENT;
    // Points become twips here: SetFirstIndent(10) sends 200.
    format.dxStartIndent = points * kTwipsPerPoint;
    Set(format);
}

int TParaAttributes::LeftIndent() const { return Get().dxOffset / kTwipsPerPoint; }

void TParaAttributes::SetLeftIndent(int points) {
    Format format{};
    format.dwMask = PFM_OFFSET;
    format.dxOffset = points * kTwipsPerPoint;
    Set(format);
}

int TParaAttributes::RightIndent() const { return Get().dxRightIndent / kTwipsPerPoint; }

void TParaAttributes::SetRightIndent(int points) {
    Format format{};
    format.dwMask = PFM_RIGHTINDENT;
    format.dxRightIndent = points * kTwipsPerPoint;
    Set(format);
}

TNumberingStyle TParaAttributes::Numbering() const {
    // Only bullets are recognized; any other numbering type reads as nsNone.
    return Get().wNumbering == PFN_BULLET ? TNumberingStyle::nsBullet : TNumberingStyle::nsNone;
}

void TParaAttributes::SetNumbering(TNumberingStyle value) {
    Format format{};
    format.dwMask = PFM_NUMBERING;
    format.wNumbering = value == TNumberingStyle::nsBullet ? PFN_BULLET : 0;
    Set(format);
}

void TParaAttributes::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TParaAttributes*>(source)) {
        Format format = other->Get();
        // The mask is replaced with these five fields, so exactly the properties this class
        // exposes are copied.
        format.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_NUMBERING;
        Set(format);
        return;
    }
    TPersistent::Assign(source);
}

// ------------------------------------------------------------------ TRichEditStrings

TRichEditStrings::TRichEditStrings(TRichEdit& richEdit) : TMemoLines(richEdit), richEdit_(richEdit) {}

std::vector<TRichEditStrings::TLineSpan> TRichEditStrings::Spans(int& length) const {
    // The text as the window counts its positions: paragraphs end in a CR alone.
    HWND window = richEdit_.Handle();
    // Codepage 1200 asks for the length in UTF-16 characters, counted precisely, so it matches the
    // buffer read next.
    GETTEXTLENGTHEX ask{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const int chars = int(SendMessageW(window, EM_GETTEXTLENGTHEX, WPARAM(&ask), 0));
    // One extra character leaves room for the terminator; the buffer is then cut to the count the
    // window reports it copied.
    std::wstring text(std::size_t(std::max(chars, 0)) + 1, L'\0');
    GETTEXTEX get{DWORD(text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    text.resize(std::size_t(SendMessageW(window, EM_GETTEXTEX, WPARAM(&get), LPARAM(text.data()))));
    length = int(text.size());
    std::vector<TLineSpan> spans;
    int start = 0;
    // Each CR or LF ends a line. For "ab\rcd" (length 5) the spans are {0,2,break} and {3,5,no
    // break}; empty text gives no lines.
    for (int i = 0; i < length; ++i)
        if (text[std::size_t(i)] == L'\r' || text[std::size_t(i)] == L'\n') {
            spans.push_back({start, i, true});
            start = i + 1;
        }
    if (start < length) // text after the last break is a line; nothing after it is not
        spans.push_back({start, length, false});
    return spans;
}

void TRichEditStrings::Replace(int start, int end, const std::string& text) {
    HWND window = richEdit_.Handle();
    CHARRANGE range{start, end};
    // Selects the range and replaces it with the UTF-16 text; FALSE leaves the change out of the
    // undo history. Positions are in characters.
    SendMessageW(window, EM_EXSETSEL, 0, LPARAM(&range));
    SendMessageW(window, EM_REPLACESEL, FALSE, LPARAM(Widen(text).c_str()));
}

void TRichEditStrings::Put(int index, const std::string& s) {
    int length = 0;
    const auto spans = Spans(length);
    if (index < 0 || index >= static_cast<int>(spans.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    // Only the line's text is replaced; its break stays.
    Replace(spans[std::size_t(index)].Start, spans[std::size_t(index)].End, s);
}

void TRichEditStrings::Insert(int index, const std::string& s) {
    int length = 0;
    const auto spans = Spans(length);
    const int count = static_cast<int>(spans.size());
    if (index < 0 || index > count)
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    // Inserting before an existing line puts the text and a CR at that line's start, so the old
    // line moves down with its formatting.
    if (index < count)
        Replace(spans[std::size_t(index)].Start, spans[std::size_t(index)].Start, s + "\r");
    else if (count == 0 || spans.back().HasBreak)
        Replace(length, length, s);
    else
        Replace(length, length, "\r" + s);
}

void TRichEditStrings::Delete(int index) {
    int length = 0;
    const auto spans = Spans(length);
    if (index < 0 || index >= static_cast<int>(spans.size()))
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    const TLineSpan& line = spans[std::size_t(index)];
    // A line with a break loses its break too: End + 1 covers the CR.
    if (line.HasBreak)
        Replace(line.Start, line.End + 1, "");
    else if (index > 0)
        Replace(spans[std::size_t(index) - 1].End, line.End, ""); // the break before it goes too
    else
        Replace(0, length, "");
}

void TRichEditStrings::LoadFromStream(TStream& stream) {
    // Only the bytes from the stream's current position to its end are read, and the size limit is
    // checked before anything is read.
    const std::int64_t size = stream.Size() - stream.Position();
    if (size < 0 || size > richEdit_.MaxLoadBytes())
        throw ERichEditError("Failed to Load Stream: the data is larger than the rich edit takes");
    std::string data(static_cast<std::size_t>(size), '\0');
    stream.ReadBuffer(data.data(), size);
    // The window is asked to parse rich text only when PlainText is off and the data starts with
    // the rich text header; all other data is taken as UTF-8 text.
    const bool richText = !richEdit_.PlainText() && LooksLikeRichText(data);
    if (!richEdit_.StreamIn(data, richText))
        throw ERichEditError("Failed to Load Stream");
}

void TRichEditStrings::SaveToStream(TStream& stream) const {
    const std::string data = richEdit_.StreamOut(!richEdit_.PlainText());
    stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
}

// ------------------------------------------------------------------ TRichEdit

TRichEdit::TRichEdit(TComponent* owner)
    : TMemo(owner),
      selAttributes_(std::make_unique<TTextAttributes>(*this, TAttributeType::atSelected)),
      defAttributes_(std::make_unique<TTextAttributes>(*this, TAttributeType::atDefaultText)),
      paragraph_(std::make_unique<TParaAttributes>(*this)) {
    // Swaps in the rich edit's lines, so the cast in TRichEdit::Lines() refers to a
    // TRichEditStrings.
    ReplaceLines(std::make_unique<TRichEditStrings>(*this));
}

TRichEdit::~TRichEdit() = default;

void TRichEdit::CreateParams(TCreateParams& params) {
    // The library is loaded before the class name is set, so the window class exists by the time
    // the window is created.
    EnsureRichEditClass();
    TMemo::CreateParams(params);
    params.BaseClassName = RICHEDIT_CLASSW;
}

void TRichEdit::CreateWnd() {
    TMemo::CreateWnd();
    // A rich edit reports changes only when asked to.
    SendMessageW(Handle(), EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    // Its own limit is 32K characters; what Lines may load is bounded instead.
    const int maxLength = MaxLength();
    // A MaxLength of 0 or less raises the window's limit to 0x7FFFFFF0 characters.
    SendMessageW(Handle(), EM_EXLIMITTEXT, 0, maxLength > 0 ? maxLength : 0x7FFFFFF0);
}

std::string TRichEdit::StreamOut(bool richText) {
    std::string data;
    TStreamBuffer target{&data};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&target), 0, WriteCallback};
    // WriteCallback collects the output in data; a nonzero dwError means the window stopped early,
    // and the partial data is discarded by the throw.
    SendMessageW(Handle(), EM_STREAMOUT, richText ? SF_RTF : kTextFormat, LPARAM(&stream));
    if (stream.dwError != 0)
        throw ERichEditError("Failed to Save Stream");
    return richText ? data : FromWindowText(data);
}

bool TRichEdit::StreamIn(const std::string& data, bool richText) {
    // Kept to put back when the window gives up half-way.
    const std::string before = StreamOut(true);
    std::string source = richText ? data : ToWindowText(data);
    TStreamBuffer buffer{&source};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&buffer), 0, ReadCallback};
    SendMessageW(Handle(), EM_STREAMIN, richText ? SF_RTF : kTextFormat, LPARAM(&stream));
    if (stream.dwError == 0)
        return true;
    std::string previous = before;
    TStreamBuffer restore{&previous};
    EDITSTREAM back{reinterpret_cast<DWORD_PTR>(&restore), 0, ReadCallback};
    // Streams the saved content back in as rich text, so a refused load leaves the window as it
    // was.
    SendMessageW(Handle(), EM_STREAMIN, SF_RTF, LPARAM(&back));
    return false;
}

} // namespace vk
