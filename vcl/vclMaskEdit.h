#pragma once
// The masked edit: an edit whose text follows an edit mask such as
// "!90/90/0000;1; " — mask characters, then whether literals are kept in
// Text (1) or not (0), then the character shown in empty places.
//
// Mask characters: 0 digit, 9 optional digit, # optional digit or sign,
// L letter, l optional letter, A letter or digit, a optional letter or
// digit, C any character, c optional any; > upper case and < lower case
// from here (<> neither); \ takes the next character as a literal; ! keeps
// optional blanks at the start of Text rather than the end; anything else
// is a literal.

#include "vcl/vclEdit.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

// Raised when a masked edit is left with a required place empty.
class EDBEditError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TEditMask {
public:
    explicit TEditMask(const std::string& mask = "");
    bool Empty() const { return slots_.empty(); }
    int Length() const { return static_cast<int>(slots_.size()); }
    bool IsLiteral(int index) const;
    // The character a literal place shows (0 for a place that takes input).
    char LiteralAt(int index) const;
    char Blank() const { return blank_; }
    bool SaveLiterals() const { return saveLiterals_; }
    // The display text with nothing entered: literals, blanks elsewhere.
    std::string EmptyText() const;
    // Whether c may stand at index; out receives it in the slot's case.
    bool Accepts(int index, char c, char& out) const;
    // The first place at or after (before) index that takes input, or -1.
    int NextEditable(int index) const;
    int PrevEditable(int index) const;
    // Every required place filled.
    bool Complete(const std::string& editText) const { return FirstMissing(editText) < 0; }
    // The first required place left blank, or -1.
    int FirstMissing(const std::string& editText) const;
    // Text from the display text: blanks become spaces, literals kept or dropped.
    std::string Value(const std::string& editText) const;
    // The display text for a value, placed from the left, skipping what does not fit.
    std::string Display(const std::string& value) const;

private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, Alnum, Any };
    enum class Case { Keep, Upper, Lower };
    struct Slot {
        Kind kind = Kind::Literal;
        bool required = false;
        Case letterCase = Case::Keep;
        char literal = 0;
    };
    std::vector<Slot> slots_;
    bool saveLiterals_ = true;
    bool blanksLead_ = false;
    char blank_ = '_';
};

class TMaskEdit : public TEdit {
    VK_CLASS(TMaskEdit, TEdit)
public:
    explicit TMaskEdit(TComponent* owner);
    void Dispatch(TMessage& message) override;

    const std::string& EditMask() const { return maskText_; }
    void SetEditMask(const std::string& mask);
    bool IsMasked() const { return !mask_.Empty(); }
    // The value (per the mask's literal rule); setting it places it in the mask.
    std::string Text() const;
    void SetTextValue(const std::string& value);
    // What the window shows, blanks included.
    std::string EditText() const { return GetText(); }
    // Every required place filled (always true without a mask).
    bool IsValid() const;
    // Raises EDBEditError, with the caret on the first empty required place,
    // when the mask is not complete. Leaving the edit calls it.
    virtual void ValidateEdit();

    // Clipboard edits that keep the mask: cut leaves blanks, paste fills the
    // places that take input and refuses text the mask forbids (as a whole),
    // copy takes the selection as shown, without literals when the mask
    // keeps none in Text.
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    // Blanks the places of the selection that take input (not when read-only).
    void ClearSelection();

private:
    void TypeChar(char c);
    void Erase(bool backwards);
    void SetCaret(int position);
    int Caret();
    // Sets the shown text as the user's edit: marked modified.
    void SetUserText(const std::string& text);
    // The shown text at the mask's length (a window text set from outside may differ).
    std::string FullText() const;
    // Places the characters of pasted at the caret; false when one is refused.
    bool Paste(const std::string& pasted);
    bool Reset();

    std::string maskText_;
    TEditMask mask_;
    std::string enterText_; // the text when the edit got the focus, for Esc
};

} // namespace vk
