/*
 * Implements the shared string-list behaviour in terms of a few virtual primitives (Count, Get,
 * Insert, Delete, Clear and the object accessors), and TStringList, which keeps text and object
 * pairs in a vector. Line text, delimited text, name=value lookups and stream or file loading are
 * all written against those primitives, so any subclass gets them. BeginUpdate and EndUpdate nest
 * through a counter and call SetUpdateState only at the outermost level. TStringList uses that
 * hook to fire OnChanging and OnChange once, and it skips per-item notifications while the counter
 * is above zero. A sorted TStringList places items by binary search and rejects positional Insert
 * and Put.
 */
#include "vcl/vclStrings.h"

#include "vcl/vclStreams.h"

#include <algorithm>
#include <cctype>

namespace vk {
namespace {

// Compares byte by byte after toupper. When one string is a prefix of the other, the shorter sorts
// first, so "ab" against "ABC" gives -1.
int CompareText(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int TStrings::CompareStrings(const std::string& a, const std::string& b) const {
    // Both branches yield only -1, 0 or 1. Case sensitivity comes from the virtual CaseSensitive,
    // so TStringList can switch it.
    if (CaseSensitive())
        return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return CompareText(a, b);
}

// Replaces by deleting and re-inserting at the same index, carrying the object across. This works
// for any subclass; TStringList overrides it with an in-place assignment.
void TStrings::Put(int index, const std::string& s) {
    TObject* object = ObjectAt(index);
    Delete(index);
    InsertObject(index, s, object);
}

// Linear scan through CompareStrings, so the list's case rule applies; returns -1 when no item
// matches.
int TStrings::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), s) == 0)
            return i;
    return -1;
}

int TStrings::Add(const std::string& s) {
    const int index = Count();
    Insert(index, s);
    return index;
}

// Uses the index Add returns, which for a sorted TStringList is the sorted slot rather than the
// end, so the object lands beside its string.
int TStrings::AddObject(const std::string& s, TObject* object) {
    const int index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    Insert(index, s);
    PutObject(index, object);
}

// The update bracket makes observers of a TStringList see one OnChanging/OnChange pair for the
// whole batch.
void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    for (int i = 0; i < strings.Count(); ++i)
        AddObject(strings.Get(i), strings.ObjectAt(i));
    EndUpdate();
}

// Both strings and objects are read before anything is written, because each Put overwrites a
// slot. Put throws on a sorted TStringList, so Exchange does too.
void TStrings::Exchange(int a, int b) {
    std::string sa = Get(a), sb = Get(b);
    TObject *oa = ObjectAt(a), *ob = ObjectAt(b);
    Put(a, sb);
    PutObject(a, ob);
    Put(b, sa);
    PutObject(b, oa);
}

// The target index applies after the removal. Moving 0 to 2 in [a,b,c,d] deletes a, giving
// [b,c,d], then inserts at 2, giving [b,c,a,d].
void TStrings::Move(int from, int to) {
    if (from == to)
        return;
    std::string s = Get(from);
    TObject* object = ObjectAt(from);
    BeginUpdate();
    Delete(from);
    InsertObject(to, s, object);
    EndUpdate();
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (ObjectAt(i) == object)
            return i;
    return -1;
}

void TStrings::Assign(const TPersistent* source) {
    if (auto* s = dynamic_cast<const TStrings*>(source)) {
        // Assigning to itself must return early, because Clear would empty the source before
        // AddStrings copied it.
        if (s == this)
            return;
        BeginUpdate();
        Clear();
        AddStrings(*s);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

// Every line gets its CR LF, including the last: ["a","b"] gives "a\r\nb\r\n", and an empty list
// gives "".
std::string TStrings::Text() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        out += Get(i);
        out += "\r\n";
    }
    return out;
}

// A trailing line break adds no empty line because the loop stops when start reaches the end.
// "a\n\nb" gives "a", "" and "b".
void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    Clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            Add(text.substr(start));
            break;
        }
        Add(text.substr(start, end - start));
        // A CR followed by LF counts as one break. A lone CR or LF counts as one break each, so
        // "a\r\rb" gives "a", "" and "b".
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    EndUpdate();
}

std::string TStrings::DelimitedText() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        const std::string s = Get(i);
        // An empty string is quoted only when it is the sole item. A one-item list of "" then
        // gives "\"\"", which reads back as one item, whereas empty text would read back as no
        // items.
        bool quote = s.empty() && Count() == 1;
        // Without StrictDelimiter, any byte up to space (blanks and control bytes) forces quotes,
        // because SetDelimitedText treats such bytes as separators.
        for (char c : s)
            if (c == Delimiter || c == QuoteChar || (!StrictDelimiter && static_cast<unsigned char>(c) <= ' '))
                quote = true;
        if (i)
            out += Delimiter;
        if (quote) {
            out += QuoteChar;
            for (char c : s) {
                // Quote characters inside an item are doubled, so a"b is written as "a""b".
                if (c == QuoteChar)
                    out += QuoteChar;
                out += c;
            }
            out += QuoteChar;
        } else {
            out += s;
        }
    }
    return out;
}

// Blanks are skipped and also separate items unless StrictDelimiter is set. A quoted item runs to
// its closing quote, with doubled quotes collapsed. For example, a b,"c,d" gives "a", "b" and
// "c,d".
void TStrings::SetDelimitedText(const std::string& text) {
    BeginUpdate();
    Clear();
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto isSpace = [this](char c) { return !StrictDelimiter && static_cast<unsigned char>(c) <= ' '; };
    while (i < n && isSpace(text[i]))
        ++i;
    while (i < n) {
        std::string item;
        if (text[i] == QuoteChar) {
            ++i;
            while (i < n) {
                if (text[i] == QuoteChar) {
                    if (i + 1 < n && text[i + 1] == QuoteChar) {
                        item += QuoteChar;
                        i += 2;
                        continue;
                    }
                    // A closing quote ends the item; any text after it, up to the next delimiter,
                    // starts a new item.
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i] != Delimiter && !isSpace(text[i]))
                item += text[i++];
        }
        Add(item);
        while (i < n && isSpace(text[i]))
            ++i;
        // One delimiter is consumed per item, so adjacent delimiters yield an empty item: "a,,b"
        // gives "a", "" and "b".
        if (i < n && text[i] == Delimiter) {
            ++i;
            // A trailing delimiter stands for one more, empty item.
            if (i == n)
                Add("");
            while (i < n && isSpace(text[i]))
                ++i;
        }
    }
    EndUpdate();
}

// DelimitedText reads the public Delimiter, QuoteChar and StrictDelimiter fields. So the list's
// own settings are swapped for comma, double quote and non-strict, then put back; const_cast
// allows this inside a const method.
std::string TStrings::CommaText() const {
    auto* self = const_cast<TStrings*>(this);
    const char d = Delimiter, q = QuoteChar;
    const bool strict = StrictDelimiter;
    self->Delimiter = ',';
    self->QuoteChar = '"';
    self->StrictDelimiter = false;
    std::string out = DelimitedText();
    self->Delimiter = d;
    self->QuoteChar = q;
    self->StrictDelimiter = strict;
    return out;
}

// Temporarily forces the comma grammar for SetDelimitedText, then restores the caller's delimiter
// settings.
void TStrings::SetCommaText(const std::string& text) {
    const char d = Delimiter, q = QuoteChar;
    const bool strict = StrictDelimiter;
    Delimiter = ',';
    QuoteChar = '"';
    StrictDelimiter = false;
    SetDelimitedText(text);
    Delimiter = d;
    QuoteChar = q;
    StrictDelimiter = strict;
}

// Splits at the first separator, so "a=b=c" has name "a" and value "b=c". A line without a
// separator has an empty name and value.
std::string TStrings::Names(int index) const {
    const std::string s = Get(index);
    const std::size_t p = s.find(NameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::ValueFromIndex(int index) const {
    const std::string s = Get(index);
    const std::size_t p = s.find(NameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// Lines without a separator never match, even when their whole text equals name.
int TStrings::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string s = Get(i);
        const std::size_t p = s.find(NameValueSeparator);
        if (p != std::string::npos && CompareStrings(s.substr(0, p), name) == 0)
            return i;
    }
    return -1;
}

std::string TStrings::Values(const std::string& name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

// An empty value removes the line instead of storing "name=". Otherwise an existing line is
// replaced in place through Put, or a new one is appended.
void TStrings::SetValue(const std::string& name, const std::string& value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    const std::string line = name + NameValueSeparator + value;
    if (i >= 0)
        Put(i, line);
    else
        Add(line);
}

void TStrings::BeginUpdate() {
    // Only the 0-to-1 step calls SetUpdateState(true), so nested brackets notify once.
    if (updateCount_++ == 0)
        SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // An unmatched EndUpdate at zero is ignored instead of driving the counter negative.
    if (updateCount_ > 0 && --updateCount_ == 0)
        SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream& stream) {
    // Reads only from the current position to the end; a negative remainder is clamped to zero.
    // ReadBuffer throws rather than returning fewer bytes.
    const std::int64_t size = stream.Size() - stream.Position();
    std::string text(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
    stream.ReadBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    SetText(text);
}

void TStrings::SaveToStream(TStream& stream) const {
    const std::string text = Text();
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

void TStrings::SaveToFile(const std::string& fileName) const {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

// ------------------------------------------------------------------ TStringList

TStringList::~TStringList() {
    // Handlers are cleared first, so the final Clear, which may delete owned objects, calls no
    // OnChanging or OnChange during destruction.
    OnChange = nullptr;
    OnChanging = nullptr;
    Clear();
}

// Valid indexes are 0 to Count-1. Insert checks separately because inserting at Count is allowed.
void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::Changed() {
    // While an update is open, this stays silent; EndUpdate's SetUpdateState(false) fires one
    // OnChange at the end.
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

std::string TStringList::Get(int index) const {
    CheckIndex(index);
    return items_[index].text;
}

void TStringList::Put(int index, const std::string& s) {
    // Sorted lists refuse replacement, which keeps the order that Find relies on.
    if (sorted_)
        throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(index);
    Changing();
    items_[index].text = s;
    Changed();
}

TObject* TStringList::ObjectAt(int index) const {
    CheckIndex(index);
    return items_[index].object;
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    Changing();
    items_[index].object = object;
    Changed();
}

// Does no bounds check; Insert and Add validate or compute the index first.
void TStringList::InsertItem(int index, const std::string& s, TObject* object) {
    Changing();
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
}

void TStringList::Insert(int index, const std::string& s) {
    if (sorted_)
        throw EStringListError("Operation not allowed on sorted list");
    if (index < 0 || index > Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    InsertItem(index, s, nullptr);
}

// Unsorted lists append. Sorted lists take Find's slot, and Duplicates decides on a match:
// dupIgnore returns the existing index without inserting, dupError throws, and dupAccept inserts
// there.
int TStringList::Add(const std::string& s) {
    if (!sorted_) {
        InsertItem(Count(), s, nullptr);
        return Count() - 1;
    }
    int index = 0;
    if (Find(s, index)) {
        switch (Duplicates) {
        case TDuplicates::dupIgnore: return index;
        case TDuplicates::dupError: throw EStringListError("String list does not allow duplicates");
        case TDuplicates::dupAccept: break;
        }
    }
    InsertItem(index, s, nullptr);
    return index;
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    Changing();
    TObject* object = items_[index].object;
    // The item is erased before any owned object is deleted, so the list never holds a deleted
    // pointer.
    items_.erase(items_.begin() + index);
    if (OwnsObjects)
        delete object;
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list sends no notifications.
    if (items_.empty())
        return;
    Changing();
    std::vector<Item> old;
    // Items are moved out first, so the list is already empty while owned objects are deleted.
    old.swap(items_);
    if (OwnsObjects)
        for (Item& item : old)
            delete item.object;
    Changed();
}

// On a match the search goes on leftwards. With dupAccept it ends at the first equal item.
// Otherwise lo=mid ends the loop at the match found. Example: ["a","c"] searched for "b" gives
// false and index 1, the insert position.
bool TStringList::Find(const std::string& s, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(items_[mid].text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (Duplicates != TDuplicates::dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::IndexOf(const std::string& s) const {
    if (!sorted_)
        return TStrings::IndexOf(s);
    int index = 0;
    return Find(s, index) ? index : -1;
}

void TStringList::Sort() {
    // Sorting through CustomSort with CompareStrings honours the current case sensitivity.
    CustomSort([](TStringList& list, int a, int b) {
        return list.CompareStrings(list.items_[a].text, list.items_[b].text);
    });
}

void TStringList::CustomSort(const std::function<int(TStringList&, int, int)>& compare) {
    if (items_.size() < 2)
        return;
    Changing();
    // Sort indices through the caller's comparison, then permute.
    std::vector<int> order(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // stable_sort keeps equal items in their current order. Sorting indices lets compare read
    // items_ by index while it is still unchanged.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : order)
        sorted.push_back(std::move(items_[i]));
    items_ = std::move(sorted);
    Changed();
}

// Turning sorting on sorts once; turning it off leaves the current order as it is.
void TStringList::SetSorted(bool value) {
    if (value == sorted_)
        return;
    if (value)
        Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value) {
    if (value == caseSensitive_)
        return;
    caseSensitive_ = value;
    // The order depends on case. Case-sensitively "B" sorts before "a" (66 < 97); insensitively
    // "a" comes first. So a sorted list must be re-sorted.
    if (sorted_)
        Sort();
}

} // namespace vk
