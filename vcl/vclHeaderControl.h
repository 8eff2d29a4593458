#pragma once
// The header control: a superclass of the system header. Sections are
// laid out left to right; their widths stay within MinWidth..MaxWidth
// whoever changes them, and clicks, drags and owner draw are reported. A
// section the user drags elsewhere moves in Sections too, so the list order
// is always the order on screen.

#include "vcl/vclClasses.h"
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

// A section of a header: an item of the header's Sections collection, so
// its Index, moves and removal come from the collection.
class THeaderSection : public TCollectionItem {
    VK_CLASS(THeaderSection, TCollectionItem)
public:
    explicit THeaderSection(TCollection* collection) : TCollectionItem(collection) {}
    THeaderControl* HeaderControl() const;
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
    int Left() const;
    int Right() const { return Left() + width_; }
    std::string DisplayName() const override { return text_.empty() ? ClassName() : text_; }

private:
    friend class THeaderControl;
    int Bounded(int width) const;
    std::string text_;
    int width_ = 50;
    int minWidth_ = 0;
    int maxWidth_ = 10000;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    THeaderSectionStyle style_ = THeaderSectionStyle::hsText;
    int imageIndex_ = -1;
    THeaderSortSymbol sortSymbol_ = THeaderSortSymbol::ssNone;
};

// The sections of a header; a change reaches the header's window.
class THeaderSections : public TOwnedCollection {
    VK_CLASS(THeaderSections, TOwnedCollection)
public:
    explicit THeaderSections(THeaderControl* header);
    THeaderSection* Add() { return static_cast<THeaderSection*>(TCollection::Add()); }
    THeaderSection* Insert(int index) { return static_cast<THeaderSection*>(TCollection::Insert(index)); }
    THeaderSection* Items(int index) const { return static_cast<THeaderSection*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;

private:
    THeaderControl* header_;
};

class THeaderControl : public TWinControl {
    VK_CLASS(THeaderControl, TWinControl)
public:
    explicit THeaderControl(TComponent* owner);
    ~THeaderControl() override;
    void Dispatch(TMessage& message) override;

    int SectionCount() const { return sections_.Count(); }
    THeaderSections& Sections() { return sections_; }
    THeaderSection& Sections(int index) { return *sections_.Items(index); }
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
    friend class THeaderSections;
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

    THeaderSections sections_{this};
    TControlCanvas canvas_;
    TImageListSlot images_{*this, HDM_SETIMAGELIST};
    bool dragReorder_ = false, hotTrack_ = false;
    int trackedWidth_ = -1; // the width last told to OnSectionTrack during a track
};

} // namespace vk
