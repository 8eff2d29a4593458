/*
 * Keeps a label beside or above a host control and moving with it. SetActive makes the label
 * through the maker, or a plain TLabel when there is none, copies the stored font, caption,
 * visibility and enabled state onto it, then colours it and places it. Each setter stores its
 * value in a field first, so settings made while inactive take effect when the label is next made.
 * Setters that change the look call UpdatePosition or ApplySkinColor again. The label is deleted
 * on deactivation and in the destructor.
 */
#include "framework/sBoundLabel.h"

#include "framework/sCommonData.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclWinControl.h"

#include <algorithm>

namespace vk {

TsBoundLabel::TsBoundLabel(TsCommonData& data, TvkLabelMaker makeLabel) : data_(data), makeLabel_(makeLabel) {}

TsBoundLabel::~TsBoundLabel() { SetActive(false); }

TControl* TsBoundLabel::Host() const { return data_.HostControl; }

// Before the label exists, edits go to the stored font_; SetActive copies that font onto the new
// label, so changes made before activation carry over.
TFont& TsBoundLabel::Font() { return label_ ? label_->Font() : font_; }

void TsBoundLabel::SetActive(bool value) {
    // Activating twice, or deactivating an inactive label, does nothing, so a second label is
    // never made.
    if (value == Active())
        return;
    if (!value) {
        delete std::exchange(label_, nullptr);
        return;
    }
    TControl* host = Host();
    // With no host there is nothing to name or place, so the object stays inactive.
    if (!host)
        return;
    label_ = makeLabel_ ? makeLabel_() : new TLabel(nullptr);
    label_->SetName(host->Name() + "Label");
    label_->Font().Assign(&font_);
    // An empty caption shows the host's name: a host named Edit1 shows "Edit1", while its label is
    // named "Edit1Label".
    label_->SetCaption(caption_.empty() ? host->Name() : caption_);
    label_->SetFocusControl(dynamic_cast<TWinControl*>(host));
    label_->SetTransparent(true);
    label_->SetVisible(host->Visible());
    label_->SetEnabled(host->Enabled());
    ApplySkinColor();
    UpdatePosition();
}

void TsBoundLabel::SetCaption(const std::string& value) {
    caption_ = value;
    if (label_) {
        TControl* host = Host();
        label_->SetCaption(caption_.empty() && host ? host->Name() : caption_);
        UpdatePosition();
    }
}

void TsBoundLabel::SetIndent(int value) {
    indent_ = value;
    UpdatePosition();
}

void TsBoundLabel::SetLayout(TsCaptionLayout value) {
    layout_ = value;
    if (label_) {
        label_->SetAlignment(value == TsCaptionLayout::sclTopLeft     ? TAlignment::taLeftJustify
                             : value == TsCaptionLayout::sclTopCenter ? TAlignment::taCenter
                                                                      : TAlignment::taRightJustify);
    }
    UpdatePosition();
}

void TsBoundLabel::SetMaxWidth(int value) {
    // Negative widths become 0, which UpdatePosition treats as autosize.
    maxWidth_ = std::max(0, value);
    UpdatePosition();
}

void TsBoundLabel::SetUseSkinColor(bool value) {
    useSkinColor_ = value;
    ApplySkinColor();
}

void TsBoundLabel::ApplySkinColor() {
    if (!label_ || !useSkinColor_)
        return;
    const TvkSkin* skin = data_.Skin();
    // With no active skin the colour is clKeyColor, which the next line treats as no skin colour
    // and replaces with font_'s colour.
    const TColor colour = skin ? skin->GlobalFontColor() : clKeyColor;
    label_->Font().SetColor(colour != clKeyColor ? colour : font_.Color());
}

void TsBoundLabel::UpdatePosition() {
    TControl* host = Host();
    if (!label_ || !host)
        return;
    label_->SetParent(host->Parent());
    label_->SetVisible(host->Visible());
    // A hidden host leaves the label hidden and unmoved; the label is placed again on the first
    // call after the host shows.
    if (!host->Visible())
        return;
    // A fixed width wraps the text and makes the label at least as tall as the host.
    if (maxWidth_ != 0) {
        label_->SetAutoSize(false);
        label_->SetWordWrap(true);
        label_->SetWidth(maxWidth_);
        label_->SetHeight(std::max(label_->Height(), host->Height()));
    } else {
        label_->SetAutoSize(true);
    }
    const int w = label_->Width(), h = label_->Height();
    // In the top layouts the label's bottom sits indent_ pixels above the host's top.
    const int above = host->Top() - h - indent_;
    switch (layout_) {
    case TsCaptionLayout::sclLeft:
        // Host at left 100, top 50, height 21 with a 40x13 label and indent 0 gives x = 100-40-0-4
        // = 56 and y = 50+(21-13)/2-1 = 53.
        label_->SetBounds(host->Left() - w - indent_ - 4, host->Top() + (host->Height() - h) / 2 - 1, w, h);
        break;
    case TsCaptionLayout::sclTopLeft:
        label_->SetBounds(host->Left(), above, w, h);
        break;
    case TsCaptionLayout::sclTopCenter:
        label_->SetBounds(host->Left() + (host->Width() - w) / 2, above, w, h);
        break;
    case TsCaptionLayout::sclTopRight:
        label_->SetBounds(host->Left() + host->Width() - w, above, w, h);
        break;
    }
}

} // namespace vk
