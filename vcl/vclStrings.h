#pragma once
// String lists: TStrings (the interface with text forms, names and values)
// and TStringList (storage, sorting, duplicates, case sensitivity).

#include "vcl/vclComponent.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class EStringListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TStream;

class TStrings : public TPersistent {
    VK_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void Put(int index, const std::string& s);
    virtual TObject* ObjectAt(int index) const { (void)index; return nullptr; }
    virtual void PutObject(int index, TObject* object) { (void)index; (void)object; }
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(const std::string& s) const;
    virtual int Add(const std::string& s);
    int AddObject(const std::string& s, TObject* object);
    void InsertObject(int index, const std::string& s, TObject* object);
    void AddStrings(const TStrings& strings);
    void Append(const std::string& s) { Add(s); }
    void Exchange(int a, int b);
    void Move(int from, int to);
    int IndexOfObject(const TObject* object) const;
    void Assign(const TPersistent* source) override;

    std::string operator[](int index) const { return Get(index); }
    std::string Strings(int index) const { return Get(index); }
    TObject* Objects(int index) const { return ObjectAt(index); }

    // Lines joined by CR LF, each line ended; set: split at CR LF, CR or LF.
    std::string Text() const;
    void SetText(const std::string& text);
    // Items separated by commas, quoted with '"' when they hold blanks,
    // commas or quotes; set: the same grammar read back.
    std::string CommaText() const;
    void SetCommaText(const std::string& text);
    char Delimiter = ',';
    char QuoteChar = '"';
    bool StrictDelimiter = false;
    std::string DelimitedText() const;
    void SetDelimitedText(const std::string& text);

    // "name=value" lines.
    char NameValueSeparator = '=';
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Values(const std::string& name) const;
    void SetValue(const std::string& name, const std::string& value);
    int IndexOfName(const std::string& name) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // The text from the stream's position to its end replaces the list's
    // lines; saving writes Text. Lists that hold more than lines (rich text)
    // read and write their own form; the file versions go through these.
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream) const;
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

    virtual bool CaseSensitive() const { return false; }

protected:
    virtual void SetUpdateState(bool updating) { (void)updating; }
    int CompareStrings(const std::string& a, const std::string& b) const;

private:
    int updateCount_ = 0;
};

class TStringList : public TStrings {
    VK_CLASS(TStringList, TStrings)
public:
    TStringList() = default;
    ~TStringList() override;

    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    TObject* ObjectAt(int index) const override;
    void PutObject(int index, TObject* object) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const std::string& s) override;
    int IndexOf(const std::string& s) const override;
    // Binary search of a sorted list: true and the index when found, else the insert position.
    bool Find(const std::string& s, int& index) const;
    void Sort();
    void CustomSort(const std::function<int(TStringList&, int, int)>& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    bool CaseSensitive() const override { return caseSensitive_; }
    void SetCaseSensitive(bool value);
    TDuplicates Duplicates = TDuplicates::dupIgnore;
    // The list deletes its objects when it deletes their strings.
    bool OwnsObjects = false;

    TNotifyEvent OnChange, OnChanging;

protected:
    void SetUpdateState(bool updating) override;
    void Changed();
    void Changing();

private:
    struct Item {
        std::string text;
        TObject* object = nullptr;
    };
    void CheckIndex(int index) const;
    void InsertItem(int index, const std::string& s, TObject* object);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
};

} // namespace vk
