#pragma once
// The bitmap button: an owner-drawn push button with a glyph beside its
// caption. A Kind other than bkCustom gives it a standard caption, glyph and
// modal result, and makes OK and Yes the default, Cancel and No the cancel
// button. Changing one of those afterwards keeps the user's value: a changed
// caption keeps the kind; a changed glyph, modal result or default/cancel
// role makes the kind read bkCustom from then on.

#include "vcl/vclBitBtnKinds.h"
#include "vcl/vclButton.h"
#include "vcl/vclButtonGlyph.h"

namespace vk {

class TBitBtn : public TButton {
    VK_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* owner);
    void Dispatch(TMessage& message) override;
    void Click() override;

    TBitmap& Glyph() { return glyph_.Glyph(); }
    void SetGlyph(const TBitmap* bitmap);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int value) { glyph_.SetNumGlyphs(value); }
    TButtonLayout Layout() const { return glyph_.Layout(); }
    void SetLayout(TButtonLayout value) { glyph_.SetLayout(value); }
    int Margin() const { return glyph_.Margin(); }
    void SetMargin(int value) { glyph_.SetMargin(value); }
    int Spacing() const { return glyph_.Spacing(); }
    void SetSpacing(int value) { glyph_.SetSpacing(value); }
    TBitBtnKind Kind() const;
    void SetKind(TBitBtnKind kind);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // The help topic a help button asks the application for (0: none).
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }
    // The rectangle the caption took at the last paint, for tests and skins.
    const TRect& LastTextRect() const { return lastTextRect_; }

protected:
    void CreateParams(TCreateParams& params) override;
    virtual void DrawItem(const DRAWITEMSTRUCT& item);

private:
    TButtonGlyph glyph_;
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
    bool modifiedGlyph_ = false; // a glyph set after the kind's own
    bool wordWrap_ = false;
    int helpContext_ = 0;
    TRect lastTextRect_{};
    TControlCanvas canvas_;
};

} // namespace vk
