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
    header_.UpdateSection(Index());
}

void THeaderSection::SetWidth(int value) {
    value = Bounded(std::max(0, value));
    if (value == width_)
        return;
    width_ = value;
    header_.UpdateSection(Index());
}

void THeaderSection::SetMinWidth(int value) {
    minWidth_ = std::max(0, value);
    SetWidth(width_);
}

void THeaderSection::SetMaxWidth(int value) {
    maxWidth_ = std::max(0, value);
    SetWidth(width_);
}

void THeaderSection::SetAlignment(TAlignment value) {
    alignment_ = value;
    header_.UpdateSection(Index());
}

void THeaderSection::SetStyle(THeaderSectionStyle value) {
    style_ = value;
    header_.UpdateSection(Index());
}

int THeaderSection::Index() const {
    for (int i = 0; i < header_.SectionCount(); ++i)
        if (&header_.Sections(i) == this)
            return i;
    return -1;
}

int THeaderSection::Left() const {
    int left = 0;
    for (int i = 0; i < Index(); ++i)
        left += header_.Sections(i).Width();
    return left;
}

// ------------------------------------------------------------------ header

THeaderControl::THeaderControl(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetBounds(0, 0, 250, 17);
    SetAlign(TAlign::alTop);
    SetColor(clBtnFace);
}

void THeaderControl::CreateParams(TCreateParams& params) {
    InitCommonControl(ICC_LISTVIEW_CLASSES);
    TWinControl::CreateParams(params);
    params.BaseClassName = WC_HEADERW;
    params.Style |= HDS_BUTTONS | HDS_HORZ | HDS_FULLDRAG;
}

void THeaderControl::CreateWnd() {
    TWinControl::CreateWnd();
    UpdateSections();
}

THeaderSection& THeaderControl::AddSection(const std::string& text, int width) {
    sections_.push_back(std::make_unique<THeaderSection>(*this));
    THeaderSection& section = *sections_.back();
    section.text_ = text;
    section.width_ = section.Bounded(std::max(0, width));
    UpdateSections();
    return section;
}

void THeaderControl::DeleteSection(int index) {
    if (index < 0 || index >= SectionCount())
        return;
    sections_.erase(sections_.begin() + index);
    UpdateSections();
}

int THeaderControl::SectionAt(int x) const {
    int left = 0;
    for (int i = 0; i < SectionCount(); ++i) {
        const int right = left + sections_[std::size_t(i)]->Width();
        if (x >= left && x < right)
            return i;
        left = right;
    }
    return -1;
}

void THeaderControl::UpdateSections() {
    if (!HandleAllocated())
        return;
    while (SendMessageW(Handle(), HDM_GETITEMCOUNT, 0, 0) > 0)
        SendMessageW(Handle(), HDM_DELETEITEM, 0, 0);
    for (int i = 0; i < SectionCount(); ++i) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(Handle(), HDM_INSERTITEMW, WPARAM(i), LPARAM(&item));
        UpdateSection(i);
    }
}

void THeaderControl::UpdateSection(int index) {
    if (!HandleAllocated() || index < 0 || index >= SectionCount())
        return;
    const THeaderSection& section = *sections_[std::size_t(index)];
    std::wstring text = Widen(section.Text());
    static constexpr int kAlign[] = {HDF_LEFT, HDF_RIGHT, HDF_CENTER};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.cxy = section.Width();
    item.pszText = text.data();
    item.fmt = section.Style() == THeaderSectionStyle::hsOwnerDraw ? HDF_OWNERDRAW : HDF_STRING | kAlign[int(section.Alignment())];
    SendMessageW(Handle(), HDM_SETITEMW, WPARAM(index), LPARAM(&item));
}

void THeaderControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CN_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHEADERW*>(message.LParam);
        const int index = header->iItem;
        const bool known = index >= 0 && index < SectionCount();
        switch (header->hdr.code) {
        case HDN_ITEMCLICKW:
        case HDN_ITEMCLICKA:
            if (known && sections_[std::size_t(index)]->AllowClick && OnSectionClick)
                OnSectionClick(this, *sections_[std::size_t(index)]);
            message.Result = 0;
            return;
        case HDN_ITEMCHANGINGW:
        case HDN_ITEMCHANGINGA:
            // A width outside the section's bounds is refused, whether dragged or set.
            if (known && header->pitem && (header->pitem->mask & HDI_WIDTH)) {
                const THeaderSection& section = *sections_[std::size_t(index)];
                message.Result = header->pitem->cxy != section.Bounded(header->pitem->cxy);
                return;
            }
            message.Result = FALSE;
            return;
        case HDN_ITEMCHANGEDW:
        case HDN_ITEMCHANGEDA:
            if (known && header->pitem && (header->pitem->mask & HDI_WIDTH)) {
                THeaderSection& section = *sections_[std::size_t(index)];
                if (header->pitem->cxy != section.width_) {
                    section.width_ = header->pitem->cxy;
                    if (OnSectionResize)
                        OnSectionResize(this, section);
                }
            }
            message.Result = 0;
            return;
        default: break;
        }
        break;
    }
    case CN_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        const int index = int(item.itemID);
        if (index >= 0 && index < SectionCount()) {
            TCanvasPaintScope scope(canvas_, item.hDC, Font());
            canvas_.Brush().SetColor(Color());
            const TRect rect = Rect(item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
            if (OnDrawSection)
                OnDrawSection(this, *sections_[std::size_t(index)], rect, (item.itemState & ODS_SELECTED) != 0);
            else
                canvas_.FillRect(rect);
        }
        message.Result = 1;
        return;
    }
    default: break;
    }
    TWinControl::Dispatch(message);
}

} // namespace vk
