// Rich edits: rich and plain text streamed in and out through Lines, the
// character attributes of the selection and of new text, paragraph format.
#include "StdControlsFixture.h"

#include "vcl/vclRichEdit.h"
#include "vcl/vclText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::TStdForm;

// Copies the whole stream from its start whatever the current position, as raw bytes.
std::string Bytes(TMemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

// Rewinding before the load makes Lines read the data from its first byte.
void Load(TRichEdit& rich, const std::string& data) {
    TMemoryStream stream;
    stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    stream.SetPosition(0);
    rich.Lines().LoadFromStream(stream);
}

std::string Save(TRichEdit& rich) {
    TMemoryStream stream;
    rich.Lines().SaveToStream(stream);
    return Bytes(stream);
}

// The rich edit is owned by the form, which frees it, and parented to it so it gets a window for
// the messages the tests send.
class RichEditTest : public ::testing::Test {
protected:
    RichEditTest() {
        rich = new TRichEdit(&form);
        rich->SetParent(&form);
        rich->SetBounds(10, 10, 300, 120);
    }
    TStdForm form;
    TRichEdit* rich;
};

TEST_F(RichEditTest, LoadsAndSavesRichTextThroughLines) {
    EXPECT_FALSE(rich->PlainText()) << "rich text unless asked otherwise";
    // \fs20 is in half-points, so the text is 10 points, checked below.
    Load(*rich, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 plain \\b bold\\b0\\par second\\par}");
    ASSERT_GE(rich->Lines().Count(), 2);
    EXPECT_EQ(rich->Lines().Get(0), "plain bold");
    EXPECT_EQ(rich->Lines().Get(1), "second");
    // The bold word came through as formatting, not as text.
    SendMessageW(rich->Handle(), EM_SETSEL, 6, 10);
    EXPECT_EQ(rich->SelAttributes().Style() & fsBold, fsBold);
    SendMessageW(rich->Handle(), EM_SETSEL, 0, 5);
    EXPECT_EQ(rich->SelAttributes().Style() & fsBold, 0u);
    EXPECT_EQ(rich->SelAttributes().Size(), 10);

    const std::string saved = Save(*rich);
    // rfind with position 0 only matches at the start, so this checks that the saved text begins
    // with "{\rtf".
    EXPECT_EQ(saved.rfind("{\\rtf", 0), 0u) << saved.substr(0, 40);
    EXPECT_NE(saved.find("\\b"), std::string::npos) << "the bold run is saved";

    // The saved rich text reads back the same, also through a file.
    TRichEdit* other = new TRichEdit(&form);
    other->SetParent(&form);
    Load(*other, saved);
    EXPECT_EQ(other->Lines().Get(0), "plain bold");
    SendMessageW(other->Handle(), EM_SETSEL, 6, 10);
    EXPECT_EQ(other->SelAttributes().Style() & fsBold, fsBold);

    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::string path = Narrow(dir) + "vk_rich.rtf";
    rich->Lines().SaveToFile(path);
    // Clearing first means the lines checked below can only come from the file.
    other->Clear();
    other->Lines().LoadFromFile(path);
    DeleteFileW(Widen(path).c_str());
    EXPECT_EQ(other->Lines().Get(1), "second");
}

// Whether the characters [start, end) are all bold.
bool Bold(TRichEdit& rich, int start, int end) {
    SendMessageW(rich.Handle(), EM_SETSEL, start, end);
    const TTextAttributes& sel = rich.SelAttributes();
    // Both bits are needed: ConsistentAttributes says bold is the same across the whole selection,
    // and Style says it is on.
    return (sel.ConsistentAttributes() & caBold) && (sel.Style() & fsBold);
}

TEST_F(RichEditTest, LinesSeenAsPlainStringsStillCarryRichText) {
    // Through a plain TStrings reference, load and save must still go through the rich edit's own
    // handling.
    TStrings& lines = rich->Lines();
    const std::string rtf = "{\\rtf1\\ansi \\b bold\\b0\\par plain}";
    TMemoryStream in;
    in.WriteBuffer(rtf.data(), static_cast<std::int64_t>(rtf.size()));
    in.SetPosition(0);
    lines.LoadFromStream(in);
    ASSERT_EQ(lines.Count(), 2);
    // Read as rich text, "\b" turns into formatting; read as plain text, the first line would be
    // the RTF source.
    EXPECT_EQ(lines.Get(0), "bold") << "read as rich text, not as its source";
    EXPECT_TRUE(Bold(*rich, 0, 4));

    TMemoryStream out;
    lines.SaveToStream(out);
    const std::string saved = Bytes(out);
    EXPECT_EQ(saved.rfind("{\\rtf", 0), 0u) << saved.substr(0, 40);

    // The file versions go the same way.
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::string path = Narrow(dir) + "vk_rich_strings.rtf";
    lines.SaveToFile(path);
    TRichEdit* other = new TRichEdit(&form);
    other->SetParent(&form);
    // Reached through the memo it derives from, the lines are still rich.
    TMemo& asMemo = *other;
    // Reached through the TMemo base, the load must still read the file as rich text.
    asMemo.Lines().LoadFromFile(path);
    TStringList source;
    // A plain string list reads the file as it is on disk, so its first line shows whether rich
    // text was written.
    source.LoadFromFile(path);
    DeleteFileW(Widen(path).c_str());
    EXPECT_EQ(other->Lines().Get(1), "plain");
    EXPECT_TRUE(Bold(*other, 0, 4));
    ASSERT_GT(source.Count(), 0);
    EXPECT_EQ(source.Get(0).rfind("{\\rtf", 0), 0u) << "the file holds rich text";
}

TEST_F(RichEditTest, ChangingLinesKeepsTheFormattingOfTheOthers) {
    Load(*rich, "{\\rtf1\\ansi \\b bold\\b0\\par plain}");
    ASSERT_TRUE(Bold(*rich, 0, 4));
    // The position of "bold" is given as a character index. After "insert first" it is 4: three
    // letters of "new" and one for the line break.
    struct Case {
        const char* change;
        std::function<void(TStrings&)> apply;
        std::vector<std::string> lines;
        int boldStart; // where "bold" is afterwards
    } cases[] = {
        {"add", [](TStrings& l) { l.Add("added"); }, {"bold", "plain", "added"}, 0},
        {"insert first", [](TStrings& l) { l.Insert(0, "new"); }, {"new", "bold", "plain"}, 4},
        {"put", [](TStrings& l) { l.Put(1, "other"); }, {"bold", "other"}, 0},
        {"delete last", [](TStrings& l) { l.Delete(1); }, {"bold"}, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from the same two lines, so earlier changes do not carry over.
        Load(*rich, "{\\rtf1\\ansi \\b bold\\b0\\par plain}");
        c.apply(rich->Lines());
        std::vector<std::string> lines;
        for (int i = 0; i < rich->Lines().Count(); ++i)
            lines.push_back(rich->Lines().Get(i));
        EXPECT_EQ(lines, c.lines) << c.change;
        EXPECT_TRUE(Bold(*rich, c.boldStart, c.boldStart + 4)) << c.change << ": the bold line stays bold";
    }
    // Deleting the first line leaves the second as it was.
    Load(*rich, "{\\rtf1\\ansi plain\\par \\b bold\\b0}");
    // Removing the first line must not move the bold of the following line onto other text.
    rich->Lines().Delete(0);
    EXPECT_EQ(rich->Lines().Count(), 1);
    EXPECT_EQ(rich->Lines().Get(0), "bold");
    EXPECT_TRUE(Bold(*rich, 0, 4));
    // With one line left, index 5 is out of range.
    EXPECT_THROW(rich->Lines().Delete(5), EStringListError);
    rich->Lines().Clear();
    EXPECT_EQ(rich->Lines().Count(), 0);
    rich->Lines().Add("first");
    EXPECT_EQ(rich->Lines().Get(0), "first");
}

TEST_F(RichEditTest, PlainTextAndTextThatIsNotRich) {
    // Text that does not start as rich text is read as UTF-8 text, braces and all.
    const std::string text = "{not rich} caf\xC3\xA9\r\nline two";
    // Without a leading "{\rtf" the data is plain text. The bytes C3 A9 are the UTF-8 for é, and
    // CRLF splits the lines.
    Load(*rich, text);
    EXPECT_EQ(rich->Lines().Get(0), "{not rich} caf\xC3\xA9");
    EXPECT_EQ(rich->Lines().Get(1), "line two");

    // With PlainText, rich text is kept as the characters it is made of, and saved as text.
    rich->SetPlainText(true);
    // With PlainText set, the RTF is shown as the characters it is made of, and not interpreted.
    Load(*rich, "{\\rtf1 \\b x\\b0}");
    EXPECT_EQ(rich->Lines().Get(0), "{\\rtf1 \\b x\\b0}");
    // A lone \r separates the two paragraphs.
    rich->SetText("one\rtwo");
    const std::string saved = Save(*rich);
    // Saved as plain text, so no "{\rtf" header appears.
    EXPECT_EQ(saved.find("{\\rtf"), std::string::npos);
    EXPECT_NE(saved.find("one"), std::string::npos);
    EXPECT_NE(saved.find("two"), std::string::npos);
}

TEST_F(RichEditTest, LoadingIsBoundedAndFailuresKeepTheText) {
    rich->SetText("keep me");
    // With a 64-byte limit, the 7 + 100 + 1 = 108-byte load below is refused.
    rich->SetMaxLoadBytes(64);
    const std::string big = "{\\rtf1 " + std::string(100, 'x') + "}";
    // The limit is checked as the load runs, and it must throw without touching the text set
    // above.
    EXPECT_THROW(Load(*rich, big), ERichEditError);
    EXPECT_EQ(rich->Lines().Get(0), "keep me") << "a refused load changes nothing";

    // Within the bound, a large load is not cut at the window's own small limit (32K characters).
    rich->SetMaxLoadBytes(TRichEdit::kDefaultMaxLoadBytes);
    std::string many;
    for (int i = 0; i < 600; ++i)
        many += "line " + std::to_string(i) + std::string(55, '.') + "\r\n";
    ASSERT_GT(many.size(), 32768u);
    Load(*rich, many);
    ASSERT_GE(rich->Lines().Count(), 600);
    EXPECT_EQ(rich->Lines().Get(599), "line 599" + std::string(55, '.'));

    // The file cannot be opened, so the error is a stream error and the lines loaded before stay
    // as they were.
    EXPECT_THROW(rich->Lines().LoadFromFile("Z:\\no\\such\\file.rtf"), EStreamError);
    EXPECT_EQ(rich->Lines().Get(599), "line 599" + std::string(55, '.'));
}

TEST_F(RichEditTest, SelectionAndDefaultAttributes) {
    rich->SetText("alpha beta");
    SendMessageW(rich->Handle(), EM_SETSEL, 0, 5);
    TTextAttributes& sel = rich->SelAttributes();
    sel.SetName("Courier New");
    sel.SetSize(14);
    sel.SetColor(clRed);
    sel.SetStyle(fsBold | fsUnderline);
    EXPECT_EQ(sel.Name(), "Courier New");
    EXPECT_EQ(sel.Size(), 14);
    // Height in pixels is points * PixelsPerInch / 72, rounded. 14 points at 96 per inch gives
    // 18.67, rounded to 19.
    EXPECT_EQ(sel.Height(), MulDiv(14, Screen().PixelsPerInch(), 72));
    EXPECT_EQ(sel.Color(), clRed);
    EXPECT_EQ(sel.Style(), fsBold | fsUnderline);
    // Only these four bits are checked; the mask ignores the others.
    EXPECT_EQ(sel.ConsistentAttributes() & (caBold | caFace | caSize | caColor), caBold | caFace | caSize | caColor);

    // Only the selection changed; over both words the attributes are mixed.
    SendMessageW(rich->Handle(), EM_SETSEL, 6, 10);
    // The same reference now reports on the new selection, so it is read from the edit each time,
    // not held as a copy.
    EXPECT_EQ(sel.Style() & fsBold, 0u);
    EXPECT_NE(sel.Size(), 14);
    SendMessageW(rich->Handle(), EM_SETSEL, 0, 10);
    // Across both words, bold and size differ, so their consistency bits are clear.
    EXPECT_EQ(sel.ConsistentAttributes() & (caBold | caSize), 0u);

    // Height in pixels sets the size in points.
    SendMessageW(rich->Handle(), EM_SETSEL, 6, 10);
    // 20 points at 96 per inch is 26.67, rounded to 27 pixels, which must convert back to 20
    // points.
    sel.SetHeight(MulDiv(20, Screen().PixelsPerInch(), 72));
    EXPECT_EQ(sel.Size(), 20);
    sel.SetStyle(fsItalic | fsStrikeOut);
    EXPECT_EQ(sel.Style(), fsItalic | fsStrikeOut);
    sel.SetColor(clWindowText);
    // clWindowText must be reported back as itself, the automatic colour, not as some fixed
    // colour.
    EXPECT_EQ(sel.Color(), clWindowText) << "the automatic colour";

    // A font in, a font out.
    TFont font;
    font.SetName("Arial");
    font.SetSize(11);
    font.SetStyle(fsItalic);
    font.SetColor(clBlue);
    // Font to attributes and back: name, size, style and colour each have to survive the trip.
    rich->DefAttributes().Assign(&font);
    EXPECT_EQ(rich->DefAttributes().Name(), "Arial");
    EXPECT_EQ(rich->DefAttributes().Size(), 11);
    EXPECT_EQ(rich->DefAttributes().Style(), fsItalic);
    EXPECT_EQ(rich->DefAttributes().Color(), clBlue);
    TFont back;
    back.Assign(&rich->DefAttributes());
    EXPECT_EQ(back.Name(), "Arial");
    EXPECT_EQ(back.Size(), 11);
    EXPECT_EQ(back.Style(), fsItalic);

    // Selection attributes copied from one rich edit to another.
    rich->SetText("alpha beta");
    SendMessageW(rich->Handle(), EM_SETSEL, 0, 5);
    sel.SetStyle(fsBold);
    sel.SetSize(16);
    TRichEdit* other = new TRichEdit(&form);
    other->SetParent(&form);
    other->SetText("gamma");
    SendMessageW(other->Handle(), EM_SETSEL, 0, 5);
    // Attributes assigned from one edit's selection to another's carry style and size.
    other->SelAttributes().Assign(&rich->SelAttributes());
    EXPECT_EQ(other->SelAttributes().Style() & fsBold, fsBold);
    EXPECT_EQ(other->SelAttributes().Size(), 16);
}

TEST_F(RichEditTest, ParagraphFormat) {
    rich->SetText("first\rsecond");
    // An empty selection at 0 puts the caret in the first paragraph, the one the settings below
    // apply to.
    SendMessageW(rich->Handle(), EM_SETSEL, 0, 0);
    TParaAttributes& para = rich->Paragraph();
    para.SetAlignment(TAlignment::taCenter);
    para.SetFirstIndent(12);
    para.SetLeftIndent(6);
    para.SetRightIndent(9);
    para.SetNumbering(TNumberingStyle::nsBullet);
    EXPECT_EQ(para.Alignment(), TAlignment::taCenter);
    EXPECT_EQ(para.FirstIndent(), 12);
    EXPECT_EQ(para.LeftIndent(), 6);
    EXPECT_EQ(para.RightIndent(), 9);
    EXPECT_EQ(para.Numbering(), TNumberingStyle::nsBullet);
    // The second paragraph keeps its own format.
    SendMessageW(rich->Handle(), EM_SETSEL, 7, 7);
    // "first" and its break take positions 0 to 5, so 7 is inside "second", which kept the default
    // left alignment and no numbering.
    EXPECT_EQ(para.Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(para.Numbering(), TNumberingStyle::nsNone);
    para.SetAlignment(TAlignment::taRightJustify);
    EXPECT_EQ(para.Alignment(), TAlignment::taRightJustify);
}

} // namespace
