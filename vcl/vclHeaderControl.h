#pragma once
// The header control: a superclass of the system header. Sections are
// laid out left to right; their widths stay within MinWidth..MaxWidth
// whoever changes them, and clicks, drags and owner draw are reported. A
// section the user drags elsewhere moves in Sections too, so the list order
// is always the order on screen.

#include "vcl/vclImageList.h"
#include "vcl/vclImageListSlot.h"
#include "vcl/vclLabel.h"
#include "vcl/vclWinControl.h"

#include <memory>
#include <vector>

namespace vk {

enum class THeaderSectionStyle { hsText, hsOwnerDraw };
// The sort arrow a section shows.
enum class THeaderSortSymbol { ssNone, ssUp, ssDown };
enum class TSectionTrackState { tsTrackBegin, tsTrackMove, tsTrackEnd };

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
    // The picture in the header's Images; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    THeaderSortSymbol SortSymbol() const { return sortSymbol_; }
    void SetSortSymbol(THeaderSortSymbol value);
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
    int imageIndex_ = -1;
    THeaderSortSymbol sortSymbol_ = THeaderSortSymbol::ssNone;
};

class THeaderControl : public TWinControl {
    VK_CLASS(THeaderControl, TWinControl)
public:
    explicit THeaderControl(TComponent* owner);
    ~THeaderControl() override;
    void Dispatch(TMessage& message) override;

    int SectionCount() const { return static_cast<int>(sections_.size()); }
    THeaderSection& Sections(int index) { return *sections_.at(std::size_t(index)); }
    THeaderSection& AddSection(const std::string& text, int width);
    void DeleteSection(int index);
    // The section at a client x, or -1.
    int SectionAt(int x) const;
    // Moves a section to another place, as a drag by the user would; no events.
    void MoveSection(int fromIndex, int toIndex);

    TCustomImageList* Images() const { return images_.Get(); }
    void SetImages(TCustomImageList* list);
    // The user may drag sections to new places.
    bool DragReorder() const { return dragReorder_; }
    void SetDragReorder(bool value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value);

    TControlCanvas& Canvas() { return canvas_; }
    std::function<void(THeaderControl*, THeaderSection&)> OnSectionClick, OnSectionResize;
    std::function<void(THeaderControl*, THeaderSection&, const TRect&, bool pressed)> OnDrawSection;
    // A dragged section is dropped on toSection's place; allowDrag false keeps the order.
    std::function<void(THeaderControl*, THeaderSection& fromSection, THeaderSection& toSection, bool& allowDrag)>
        OnSectionDrag;
    // A drag of a section ended, whether it moved or not.
    std::function<void(THeaderControl*)> OnSectionEndDrag;
    // The user drags a section's edge; width is where the edge is now.
    std::function<void(THeaderControl*, THeaderSection&, int width, TSectionTrackState)> OnSectionTrack;

protected:
    friend class THeaderSection;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    void UpdateSection(int index);
    void UpdateSections();

private:
    // Answers one notification of the window; false when it is not ours to answer.
    bool Notify(const NMHEADERW& header, LRESULT& result);
    void EndDrag(int fromIndex, int toOrder);
    void Track(int index, int width, TSectionTrackState state);

    std::vector<std::unique_ptr<THeaderSection>> sections_;
    TControlCanvas canvas_;
    TImageListSlot images_{*this, HDM_SETIMAGELIST};
    bool dragReorder_ = false, hotTrack_ = false;
    int trackedWidth_ = -1; // the width last told to OnSectionTrack during a track
};

} // namespace vk
