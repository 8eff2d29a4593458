// String lists: sorting, duplicates, case, comma text, text and streams.
#include "StringsFixture.h"

#include "vcl/vclStrings.h"
#include "vcl/vclStreams.h"

#include <gtest/gtest.h>

namespace {

using namespace vk;

using vktest::Items;

// The input order is cherry, apple, Banana, Apple. With case ignored, "Apple" equals "apple", so
// dupIgnore drops it and dupAccept keeps it.
TEST(StringList, SortedListsKeepOrderAndHandleDuplicatesByRule) {
    struct Case {
        TDuplicates duplicates;
        bool caseSensitive;
        std::vector<std::string> expected;
    } cases[] = {
        {TDuplicates::dupIgnore, false, {"apple", "Banana", "cherry"}},
        // An accepted duplicate goes before the equal strings already there.
        {TDuplicates::dupAccept, false, {"Apple", "apple", "Banana", "cherry"}},
        {TDuplicates::dupIgnore, true, {"Apple", "Banana", "apple", "cherry"}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetCaseSensitive(c.caseSensitive);
        list.Duplicates = c.duplicates;
        list.SetSorted(true);
        for (const char* s : {"cherry", "apple", "Banana", "Apple"})
            list.Add(s);
        EXPECT_EQ(Items(list), c.expected);
        int index = -1;
        // Find on a sorted list reports the position; cherry is last in every case.
        EXPECT_TRUE(list.Find("cherry", index));
        EXPECT_EQ(index, list.Count() - 1);
    }
    TStringList strict;
    strict.SetSorted(true);
    strict.Duplicates = TDuplicates::dupError;
    strict.Add("a");
    // "A" clashes with "a" here, so a new list compares without case.
    EXPECT_THROW(strict.Add("A"), EStringListError);
    EXPECT_THROW(strict.Insert(0, "b"), EStringListError) << "a sorted list decides positions itself";
}

// A space outside quotes splits an item, and the list is written back with commas. A doubled quote
// inside quotes is one quote, a trailing comma adds an empty last item, and empty text gives no
// items.
TEST(StringList, CommaTextRoundTrips) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
        const char* written;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}, "a,b,c"},
        {"\"two words\",x", {"two words", "x"}, "\"two words\",x"},
        {"one two", {"one", "two"}, "one,two"},
        {"\"say \"\"hi\"\"\",", {"say \"hi\"", ""}, "\"say \"\"hi\"\"\","},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(Items(list), c.items) << c.text;
        EXPECT_EQ(list.CommaText(), c.written) << c.text;
    }
}

TEST(StringList, TextSplitsAtEveryLineEndAndNamesValues) {
    TStringList list;
    // The lines end with CRLF, a lone CR and a lone LF, and the last line has no line end.
    list.SetText("a=1\r\nb=2\rc\nd=");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a=1", "b=2", "c", "d="}));
    // Text ends every line, the last one too, with CRLF.
    EXPECT_EQ(list.Text(), "a=1\r\nb=2\r\nc\r\nd=\r\n");
    // The name lookup ignores case: "B" finds "b=2".
    EXPECT_EQ(list.Values("B"), "2");
    EXPECT_EQ(list.IndexOfName("c"), -1) << "a line without '=' has no name";
    list.SetValue("a", "");
    // After an empty value is set, the name "a" is no longer found.
    EXPECT_EQ(list.IndexOfName("a"), -1);
}

TEST(StringList, ObjectsFollowTheirStringsAndOwnedOnesAreFreed) {
    // Static, so the local struct's destructor can reach it without capturing anything.
    static int freed = 0;
    struct TCounted : TObject {
        ~TCounted() override { ++freed; }
    };
    {
        TStringList list;
        list.OwnsObjects = true;
        auto* b = new TCounted;
        list.AddObject("b", b);
        list.AddObject("a", new TCounted);
        // Sorting puts "a" first, and b's object moves with its string to index 1.
        list.Sort();
        EXPECT_EQ(list.Objects(1), b);
        // The list owns its objects, so deleting "a" frees the object that went with it.
        list.Delete(0);
        EXPECT_EQ(freed, 1);
    }
    // Destroying the list frees the object still in it.
    EXPECT_EQ(freed, 2);
}

TEST(StringList, StreamsCarryTheTextFromThePositionOn) {
    TMemoryStream stream;
    const std::string data = "skipped\r\none\ntwo\r\n";
    stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    // Nine is the length of "skipped\r\n", 7 characters plus 2.
    stream.SetPosition(9);
    TStringList list;
    list.Add("old");
    list.LoadFromStream(stream);
    // "old" is replaced rather than kept, and the LF-only line comes back with CRLF.
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\n") << "the lines before the position stay unread";
    EXPECT_EQ(stream.Position(), stream.Size());

    TMemoryStream out;
    out.WriteBuffer("head:", 5);
    // The stream stands at 5 after "head:", so the text goes after it.
    list.SaveToStream(out);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Memory()), std::size_t(out.Size())), "head:one\r\ntwo\r\n")
        << "written where the stream stands";

    TMemoryStream empty;
    // Loading from an empty stream leaves an empty list.
    list.LoadFromStream(empty);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
