#pragma once
// The rich edit: a memo over the system's rich text class (version 2).
// Lines load and save rich text (or plain text with PlainText) through the
// window's own streaming; SelAttributes and DefAttributes are the character
// format of the selection and of new text, Paragraph the paragraph format of
// the selection.

#include "vcl/vclMemo.h"
#include "vcl/vclStreams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vk {

class TRichEdit;

enum class TAttributeType { atSelected, atDefaultText };

// Which attributes are the same over the whole selection.
enum TConsistentAttribute : unsigned {
    caBold = 1,
    caColor = 2,
    caFace = 4,
    caItalic = 8,
    caSize = 16,
    caStrikeOut = 32,
    caUnderline = 64,
    caProtected = 128,
};
using TConsistentAttributes = unsigned;

// Character attributes read from and written to the window each time.
class TTextAttributes : public TPersistent {
    VK_CLASS(TTextAttributes, TPersistent)
public:
    TTextAttributes(TRichEdit& richEdit, TAttributeType type) : richEdit_(richEdit), type_(type) {}
    // From a font or other text attributes, in one change; a font takes
    // them with its own Assign.
    void Assign(const TPersistent* source) override;

    std::string Name() const;
    void SetName(const std::string& name);
    // Size in points; Height in pixels of the screen.
    int Size() const;
    void SetSize(int points);
    int Height() const;
    void SetHeight(int pixels);
    // clWindowText where the text takes the automatic colour.
    TColor Color() const;
    void SetColor(TColor color);
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);
    BYTE Charset() const;
    void SetCharset(BYTE charset);
    bool Protected() const;
    void SetProtected(bool value);
    TConsistentAttributes ConsistentAttributes() const;

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    struct Format; // the window's character format record
    Format Get() const;
    void Set(Format& format) const;
    TRichEdit& richEdit_;
    TAttributeType type_;
};

enum class TNumberingStyle { nsNone, nsBullet };

// The paragraph format of the selection; indents in points.
class TParaAttributes : public TPersistent {
    VK_CLASS(TParaAttributes, TPersistent)
public:
    explicit TParaAttributes(TRichEdit& richEdit) : richEdit_(richEdit) {}
    void Assign(const TPersistent* source) override;

    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    int FirstIndent() const;
    void SetFirstIndent(int points);
    int LeftIndent() const;
    void SetLeftIndent(int points);
    int RightIndent() const;
    void SetRightIndent(int points);
    TNumberingStyle Numbering() const;
    void SetNumbering(TNumberingStyle value);

private:
    struct Format;
    Format Get() const;
    void Set(Format& format) const;
    TRichEdit& richEdit_;
};

// The rich edit's lines: changed in place, so the formatting of the other
// lines stays, and streamed in the rich edit's format.
class TRichEditStrings : public TMemoLines {
    VK_CLASS(TRichEditStrings, TMemoLines)
public:
    explicit TRichEditStrings(TRichEdit& richEdit);
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    // Rich text unless PlainText; a stream that does not start as rich text
    // is read as text. UTF-8 text. The previous content stays on failure.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;

private:
    // Where each line starts and where its text ends (at its break, if any), in characters.
    struct TLineSpan {
        int Start, End;
        bool HasBreak;
    };
    std::vector<TLineSpan> Spans(int& length) const;
    void Replace(int start, int end, const std::string& text);
    TRichEdit& richEdit_;
};

// Loading or saving failed.
class ERichEditError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class TRichEdit : public TMemo {
    VK_CLASS(TRichEdit, TMemo)
public:
    explicit TRichEdit(TComponent* owner);
    ~TRichEdit() override;

    TRichEditStrings& Lines() { return static_cast<TRichEditStrings&>(TMemo::Lines()); }
    // Lines load and save plain text rather than rich text.
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool value) { plainText_ = value; }
    TTextAttributes& SelAttributes() { return *selAttributes_; }
    TTextAttributes& DefAttributes() { return *defAttributes_; }
    TParaAttributes& Paragraph() { return *paragraph_; }

    // The most bytes Lines reads from a stream or file: rich text comes from
    // outside, and a larger one is refused before the window sees it.
    std::int64_t MaxLoadBytes() const { return maxLoadBytes_; }
    void SetMaxLoadBytes(std::int64_t value) { maxLoadBytes_ = value; }
    static constexpr std::int64_t kDefaultMaxLoadBytes = 32 * 1024 * 1024;

    // The content as rich text or plain text, through the window's streaming.
    std::string StreamOut(bool richText);
    // Replaces the content; false when the window refused the data.
    bool StreamIn(const std::string& data, bool richText);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    std::unique_ptr<TTextAttributes> selAttributes_, defAttributes_;
    std::unique_ptr<TParaAttributes> paragraph_;
    bool plainText_ = false;
    std::int64_t maxLoadBytes_ = kDefaultMaxLoadBytes;
};

} // namespace vk
