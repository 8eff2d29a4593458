/*
 * Implements header sections and the header control over the system header window. Section setters
 * clamp widths with Bounded and call Changed. The collection's Update sends that on to
 * UpdateSection or UpdateSections, which write items only while a handle exists. Reflected
 * notifications go through Notify, which enforces width bounds, copies widths back from the window
 * and reports edge tracking through Track. For drag reordering it refuses the window's own reorder
 * and moves the collection item instead, so window items always match Sections by index.
 * Owner-drawn sections are painted in CN_DRAWITEM.
 */
#include "vcl/vclHeaderControl.h"

#include "vcl/vclCommonControls.h"
#include "vcl/vclText.h"

#include <commctrl.h>

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ sections

int THeaderSection::Bounded(int width) const { return std::clamp(width, minWidth_, std::max(minWidth_, maxWidth_)); }

void THeaderSection::SetText(const std::string& text) {
    text_ = text;
    Changed(false);
}

void THeaderSection::SetWidth(int value) {
    // Negative widths become 0 before the bounds apply; an unchanged result skips Changed, so the
    // window is not written.
    value = Bounded(std::max(0, value));
    if (value == width_)
        return;
    width_ = value;
    Changed(false);
}

void THeaderSection::SetMinWidth(int value) {
    // Setting the width again clamps the current width into the new bounds.
    minWidth_ = std::max(0, value);
    SetWidth(width_);
}

void THeaderSection::SetMaxWidth(int value) {
    maxWidth_ = std::max(0, value);
    SetWidth(width_);
}

void THeaderSection::SetAlignment(TAlignment value) {
    alignment_ = value;
    Changed(false);
}

void THeaderSection::SetStyle(THeaderSectionStyle value) {
    style_ = value;
    Changed(false);
}

void THeaderSection::SetImageIndex(int value) {
    if (value == imageIndex_)
        return;
    imageIndex_ = value;
    Changed(false);
}

void THeaderSection::SetSortSymbol(THeaderSortSymbol value) {
    if (value == sortSymbol_)
        return;
    sortSymbol_ = value;
    Changed(false);
}

THeaderControl* THeaderSection::HeaderControl() const {
    // The owning collection's owner is the header; a section outside any collection has none.
    return Collection() ? static_cast<THeaderControl*>(static_cast<TOwnedCollection*>(Collection())->Owner()) : nullptr;
}

int THeaderSection::Left() const {
    THeaderControl* header = HeaderControl();
    // Left is the sum of the widths before this section, and 0 without a header.
    int left = 0;
    for (int i = 0; header && i < Index(); ++i)
        left += header->Sections(i).Width();
    return left;
}

THeaderSections::THeaderSections(THeaderControl* header)
    : TOwnedCollection(header, ItemClass<THeaderSection>()), header_(header) {}

void THeaderSections::Update(TCollectionItem* item) {
    // Updates arriving during teardown are skipped, so the window is not touched then; a null item
    // means the whole collection changed.
    if (header_->HasState(csDestroying))
        return;
    if (item)
        header_->UpdateSection(item->Index());
    else
        header_->UpdateSections();
}

// ------------------------------------------------------------------ header

THeaderControl::THeaderControl(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetBounds(0, 0, 250, 17);
    SetAlign(TAlign::alTop);
    SetColor(clBtnFace);
}

THeaderControl::~THeaderControl() {
    // Marks the control as destroying first, so clearing the sections later does not reach the
    // window through THeaderSections::Update.
    Destroying();
}

void THeaderControl::CreateParams(TCreateParams& params) {
    InitCommonControl(ICC_LISTVIEW_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = WC_HEADERW;
    params.Style |= HDS_BUTTONS | HDS_HORZ | HDS_FULLDRAG;
    // These style bits are read only when the window is made, which is why their setters call
    // RecreateWnd.
    if (dragReorder_)
        params.Style |= HDS_DRAGDROP;
    if (hotTrack_)
        params.Style |= HDS_HOTTRACK;
}

void THeaderControl::CreateWnd() {
    TWinControl::CreateWnd();
    // A new window starts without items or image list, so both are written again.
    images_.Apply();
    UpdateSections();
}

void THeaderControl::SetImages(TCustomImageList* list) {
    if (images_.Set(list) && HandleAllocated())
        UpdateSections(); // sections with a picture gain or lose HDF_IMAGE
}

void THeaderControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Items are rebuilt only when the removed component was the image list.
    if (operation == TOperation::opRemove && images_.Forget(component) && HandleAllocated() &&
        !HasState(csDestroying))
        UpdateSections();
}

void THeaderControl::SetDragReorder(bool value) {
    if (value == dragReorder_)
        return;
    dragReorder_ = value;
    RecreateWnd();
}

void THeaderControl::SetHotTrack(bool value) {
    if (value == hotTrack_)
        return;
    hotTrack_ = value;
    RecreateWnd();
}

void THeaderControl::MoveSection(int fromIndex, int toIndex) {
    const int count = SectionCount();
    if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count || fromIndex == toIndex)
        return;
    // Moving the item in the collection reaches the window through the collection's update.
    sections_.Items(fromIndex)->SetIndex(toIndex);
}

THeaderSection& THeaderControl::AddSection(const std::string& text, int width) {
    // Text and width are set directly without Changed; the single update at EndUpdate writes the
    // section with both values.
    sections_.BeginUpdate();
    THeaderSection& section = *sections_.Add();
    section.text_ = text;
    section.width_ = section.Bounded(std::max(0, width));
    sections_.EndUpdate();
    return section;
}

void THeaderControl::DeleteSection(int index) {
    if (index < 0 || index >= SectionCount())
        return;
    sections_.Delete(index);
}

int THeaderControl::SectionAt(int x) const {
    int left = 0;
    for (int i = 0; i < SectionCount(); ++i) {
        // Ranges are half-open: with widths 50 and 80, x 50 falls in section 1, and x 130 or more
        // gives -1.
        const int right = left + sections_.Items(i)->Width();
        if (x >= left && x < right)
            return i;
        left = right;
    }
    return -1;
}

void THeaderControl::UpdateSections() {
    if (!HandleAllocated())
        return;
    // As many items as sections: rewriting them in place keeps the window's
    // order the identity (item i is Sections(i)), also in the middle of a drag.
    if (SendMessageW(Handle(), HDM_GETITEMCOUNT, 0, 0) == SectionCount()) {
        for (int i = 0; i < SectionCount(); ++i)
            UpdateSection(i);
        return;
    }
    // On a count mismatch, every item is deleted from the front and the items are rebuilt.
    while (SendMessageW(Handle(), HDM_GETITEMCOUNT, 0, 0) > 0)
        SendMessageW(Handle(), HDM_DELETEITEM, 0, 0);
    for (int i = 0; i < SectionCount(); ++i) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        // A blank item is inserted first; UpdateSection fills it in.
        SendMessageW(Handle(), HDM_INSERTITEMW, WPARAM(i), LPARAM(&item));
        UpdateSection(i);
    }
}

void THeaderControl::UpdateSection(int index) {
    if (!HandleAllocated() || index < 0 || index >= SectionCount())
        return;
    const THeaderSection& section = *sections_.Items(index);
    std::wstring text = Widen(section.Text());
    static constexpr int kAlign[] = {HDF_LEFT, HDF_RIGHT, HDF_CENTER};
    // Indexed by THeaderSortSymbol's value: ssNone, ssUp, ssDown.
    static constexpr int kSort[] = {0, HDF_SORTUP, HDF_SORTDOWN};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_IMAGE;
    item.cxy = section.Width();
    item.pszText = text.data();
    // Owner-drawn sections drop the text and alignment flags but still keep the sort arrow.
    item.fmt = section.Style() == THeaderSectionStyle::hsOwnerDraw ? HDF_OWNERDRAW : HDF_STRING | kAlign[int(section.Alignment())];
    item.fmt |= kSort[int(section.SortSymbol())];
    item.iImage = section.ImageIndex();
    // iImage is always sent, but HDF_IMAGE is set only with an image list and a non-negative
    // index.
    if (images_ && section.ImageIndex() >= 0)
        item.fmt |= HDF_IMAGE;
    SendMessageW(Handle(), HDM_SETITEMW, WPARAM(index), LPARAM(&item));
}

bool THeaderControl::Notify(const NMHEADERW& header, LRESULT& result) {
    // Only header notifications carry the rest of NMHEADER; custom draw and
    // capture notifications are other structures.
    if (header.hdr.code > UINT(HDN_FIRST) || header.hdr.code < UINT(HDN_LAST))
        return false;
    const int index = header.iItem;
    const bool known = index >= 0 && index < SectionCount();
    auto hasWidth = [&header] { return header.pitem && (header.pitem->mask & HDI_WIDTH); };
    result = 0;
    switch (header.hdr.code) {
    case HDN_ITEMCLICKW:
    case HDN_ITEMCLICKA:
        if (known && sections_.Items(index)->AllowClick && OnSectionClick)
            OnSectionClick(this, *sections_.Items(index));
        return true;
    case HDN_ITEMCHANGINGW:
    case HDN_ITEMCHANGINGA:
        // A width outside the section's bounds is refused, whether dragged or set.
        if (known && hasWidth()) {
            const THeaderSection& section = *sections_.Items(index);
            // A nonzero result refuses the change: with MinWidth 30, a width of 20 is bounded to
            // 30, which differs, so the result is 1.
            result = header.pitem->cxy != section.Bounded(header.pitem->cxy);
        }
        return true;
    case HDN_ITEMCHANGEDW:
    case HDN_ITEMCHANGEDA:
        if (known && hasWidth()) {
            THeaderSection& section = *sections_.Items(index);
            // Writing an item from UpdateSection also raises this notification; the width then
            // already matches, so no event fires.
            if (header.pitem->cxy != section.width_) {
                section.width_ = header.pitem->cxy;
                // A full drag moves the edge through item changes, not HDN_TRACK.
                if (GetCapture() == Handle())
                    Track(index, section.width_, TSectionTrackState::tsTrackMove);
                if (OnSectionResize)
                    OnSectionResize(this, section);
            }
        }
        return true;
    case HDN_BEGINTRACKW:
    case HDN_BEGINTRACKA:
        if (known)
            Track(index, sections_.Items(index)->width_, TSectionTrackState::tsTrackBegin);
        return true;
    case HDN_TRACKW:
    case HDN_TRACKA:
        if (known && hasWidth())
            Track(index, sections_.Items(index)->Bounded(header.pitem->cxy), TSectionTrackState::tsTrackMove);
        return true;
    case HDN_ENDTRACKW:
    case HDN_ENDTRACKA:
        if (known)
            Track(index, sections_.Items(index)->width_, TSectionTrackState::tsTrackEnd);
        return true;
    case HDN_BEGINDRAG:
        // FALSE lets the drag start; TRUE refuses it.
        result = dragReorder_ && known ? FALSE : TRUE;
        return true;
    case HDN_ENDDRAG:
        // We move the section ourselves and refuse the window's own reorder.
        result = TRUE;
        // iOrder is the drop place. Moving the collection item keeps the count, so UpdateSections
        // rewrites the items in place.
        if (known && header.pitem && (header.pitem->mask & HDI_ORDER))
            EndDrag(index, header.pitem->iOrder);
        if (OnSectionEndDrag)
            OnSectionEndDrag(this);
        return true;
    default: return false;
    }
}

void THeaderControl::EndDrag(int fromIndex, int toOrder) {
    // A drop on the section's own place changes nothing.
    if (!dragReorder_ || toOrder < 0 || toOrder >= SectionCount() || toOrder == fromIndex)
        return;
    bool allow = true;
    if (OnSectionDrag)
        OnSectionDrag(this, *sections_.Items(fromIndex), *sections_.Items(toOrder), allow);
    if (allow)
        MoveSection(fromIndex, toOrder); // checks the indices again: the handler may have changed the sections
}

void THeaderControl::Track(int index, int width, TSectionTrackState state) {
    // A window may tell one move twice (HDN_TRACK and a full-drag item change).
    if (state == TSectionTrackState::tsTrackMove && width == trackedWidth_)
        return;
    // The end resets trackedWidth_ to -1, so the next track's first move is always reported. After
    // a begin at 50, a move to 50 is dropped and a move to 60 is reported.
    trackedWidth_ = state == TSectionTrackState::tsTrackEnd ? -1 : width;
    if (OnSectionTrack)
        OnSectionTrack(this, *sections_.Items(index), width, state);
}

void THeaderControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_NOTIFY: {
        // The notification is read as NMHEADERW, but Notify looks past the common header only
        // after checking the code.
        const auto& header = *reinterpret_cast<const NMHEADERW*>(message.LParam);
        if (Notify(header, message.Result))
            return;
        break;
    }
    case CN_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        const int index = int(item.itemID);
        if (index >= 0 && index < SectionCount()) {
            // For this call the canvas draws on the item's DC in the control's font.
            TCanvasPaintScope scope(canvas_, item.hDC, Font());
            canvas_.Brush().SetColor(Color());
            const TRect rect = Rect(item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
            if (OnDrawSection)
                OnDrawSection(this, *sections_.Items(index), rect, (item.itemState & ODS_SELECTED) != 0);
            else
                canvas_.FillRect(rect);
        }
        // Each draw request is answered as handled, even for an index outside the sections.
        message.Result = 1;
        return;
    }
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
