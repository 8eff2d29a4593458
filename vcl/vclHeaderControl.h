#pragma once
// The header control: a superclass of the system header. Sections are
// laid out left to right; their widths stay within MinWidth..MaxWidth
// whoever changes them, and clicks, drags and owner draw are reported.

#include "vcl/vclLabel.h"
#include "vcl/vclWinControl.h"

#include <memory>
#include <vector>

namespace vk {

enum class THeaderSectionStyle { hsText, hsOwnerDraw };

class THeaderControl;

class THeaderSection {
public:
    explicit THeaderSection(THeaderControl& header) : header_(header) {}
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int Width() const { return width_; }
    void SetWidth(int value);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int value);
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    THeaderSectionStyle Style() const { return style_; }
    void SetStyle(THeaderSectionStyle value);
    bool AllowClick = true;
    int Index() const;
    int Left() const;
    int Right() const { return Left() + width_; }

private:
    friend class THeaderControl;
    int Bounded(int width) const;
    THeaderControl& header_;
    std::string text_;
    int width_ = 50;
    int minWidth_ = 0;
    int maxWidth_ = 10000;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    THeaderSectionStyle style_ = THeaderSectionStyle::hsText;
};

class THeaderControl : public TWinControl {
    VK_CLASS(THeaderControl, TWinControl)
public:
    explicit THeaderControl(TComponent* owner);
    void Dispatch(TMessage& message) override;

    int SectionCount() const { return static_cast<int>(sections_.size()); }
    THeaderSection& Sections(int index) { return *sections_.at(std::size_t(index)); }
    THeaderSection& AddSection(const std::string& text, int width);
    void DeleteSection(int index);
    // The section at a client x, or -1.
    int SectionAt(int x) const;

    TControlCanvas& Canvas() { return canvas_; }
    std::function<void(THeaderControl*, THeaderSection&)> OnSectionClick, OnSectionResize;
    std::function<void(THeaderControl*, THeaderSection&, const TRect&, bool pressed)> OnDrawSection;

protected:
    friend class THeaderSection;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void UpdateSection(int index);
    void UpdateSections();

private:
    std::vector<std::unique_ptr<THeaderSection>> sections_;
    TControlCanvas canvas_;
};

} // namespace vk
