#pragma once
// The memo: a multi-line superclass of the system edit, with Lines as a
// list of strings over the window's text.

#include "vcl/vclEdit.h"
#include "vcl/vclLabel.h"
#include "vcl/vclStrings.h"

#include <memory>
#include <vector>

namespace vk {

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo;

// The memo's lines: read from and written to the window text, CR LF apart.
class TMemoLines : public TStrings {
    VK_CLASS(TMemoLines, TStrings)
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    int Count() const override;
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;

private:
    std::vector<std::string> Split() const;
    void Join(const std::vector<std::string>& lines);
    TMemo& memo_;
};

class TMemo : public TEdit {
    VK_CLASS(TMemo, TEdit)
public:
    explicit TMemo(TComponent* owner);
    TStrings& Lines() { return *lines_; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool value) { wantReturns_ = value; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool value) { wantTabs_ = value; }
    // The caret's line and column.
    TPoint CaretPos();
    void Dispatch(TMessage& message) override;

protected:
    // A memo whose lines know more (rich text) puts them in place of the
    // plain ones, so Lines reaches them through a TMemo too.
    void ReplaceLines(std::unique_ptr<TMemoLines> lines) { lines_ = std::move(lines); }
    void CreateParams(TCreateParams& params) override;

private:
    std::unique_ptr<TMemoLines> lines_;
    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
    bool wordWrap_ = true;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
};

} // namespace vk
