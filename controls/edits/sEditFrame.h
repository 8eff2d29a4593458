#pragma once
// What every skinned edit does alike: the system edit keeps drawing its own
// text, the skin paints the frame (the non-client strip) from the cached
// image, and the whole control while it is disabled. A skinned edit is
//
//     class TsEdit : public TsEditControl<TEdit> { ... };
//
// and owns its bound label and disabled look through it.

#include "controls/buttons/sPushButton.h"
#include "controls/panels/sLabel.h"
#include "framework/sBoundLabel.h"
#include "framework/vkSkinnedControl.h"
#include "vcl/vclEdit.h"
#include "windows/wrappers/vkMainWnd.h"

#include <functional>
#include <string>

namespace vk {

// What the frame logic asks of its edit.
class IvkEditHost {
public:
    virtual ~IvkEditHost() = default;
    // The text the cached image shows (password characters already applied).
    virtual std::string ShownText() const = 0;
    // Word-wrapped lines rather than one line.
    virtual bool MultiLine() const { return false; }
    // The edit's graphic children (a combo edit's button) into dc, after the
    // edit itself was painted there.
    virtual void PaintChildren(HDC dc) = 0;
};

class TvkScrollWnd;

class TsEditFrame {
public:
    using THandler = std::function<void(TMessage&)>;
    // skinned: the handling with the shared skinned protocol; plain: the
    // standard edit's own, past it.
    TsEditFrame(TEdit& host, TsCtrlSkinData& data, IvkSkinnedPainter& painter, IvkEditHost& edit,
                THandler skinned, THandler plain);
    TsEditFrame(const TsEditFrame&) = delete;
    TsEditFrame& operator=(const TsEditFrame&) = delete;

    TsDisabledKinds DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(TsDisabledKinds value);

    // The width of the frame strip: 2 for a single border, else 0.
    int FrameWidth() const;
    // 1 when focused or under the mouse, within the section's states.
    int SkinState() const;
    // Text and disabled look over the section.
    void PaintContent(TvkBitmap& cache, int state);
    void WndProc(TMessage& message);
    // The frame strip painted again from a fresh cached image.
    void RepaintFrame();
    // The skin's scroll bars on the edit's window (multi-line edits): from
    // the window's making until it goes. Null without them.
    void AttachScrollBars();
    void DetachScrollBars() { bars_.reset(); }
    TvkScrollWnd* ScrollBars() const;

private:
    bool Skinned() const { return data_.IsSkinnedNow(); }
    void NcPaint(TMessage& message);
    void Paint(TMessage& message);
    void Print(TMessage& message);
    void CopyFrame(HDC windowDC);
    void AfterInherited(const TMessage& message);
    bool SkinCommandMessage(TMessage& message);
    void FollowEnabled();

    TEdit& host_;
    TsCtrlSkinData& data_;
    IvkSkinnedPainter& painter_;
    IvkEditHost& edit_;
    THandler skinned_, plain_;
    TCanvas textCanvas_;
    TsDisabledKinds disabledKind_ = dkBlendedBit;
    TvkWrapperPtr bars_;
};

// A standard edit (TEdit or one of its descendants) with the skinned frame.
template <class Base>
class TsEditControl : public TsSkinned<Base>, protected IvkEditHost {
public:
    explicit TsEditControl(TComponent* owner)
        : TsSkinned<Base>(owner), frame_(*this, *this->SkinData(), *this, *this,
                                         [this](TMessage& m) { TsSkinned<Base>::WndProc(m); },
                                         [this](TMessage& m) { Base::WndProc(m); }),
          boundLabel_(*this->SkinData(), &MakeEditLabel) {
        this->SkinData()->ControlKind = 3;
        this->SkinData()->BoundLabel = &boundLabel_;
    }
    ~TsEditControl() override { this->SkinData()->BoundLabel = nullptr; }

    TsBoundLabel& BoundLabel() { return boundLabel_; }
    // Only dkBlended has a meaning for edits.
    TsDisabledKinds DisabledKind() const { return frame_.DisabledKind(); }
    void SetDisabledKind(TsDisabledKinds value) { frame_.SetDisabledKind(value); }

    void WndProc(TMessage& message) override { frame_.WndProc(message); }

protected:
    int SkinState() const override { return frame_.SkinState(); }
    void PaintContent(TvkBitmap& cache, int state) override { frame_.PaintContent(cache, state); }
    std::string ShownText() const override {
        const std::string text = this->GetText();
        if (!this->PasswordChar())
            return text;
        // One password character per character of the text, not per byte.
        std::size_t characters = 0;
        for (unsigned char c : text)
            characters += (c & 0xC0) != 0x80;
        const wchar_t pc = this->PasswordChar();
        return pc < 0x80 ? std::string(characters, char(pc)) : std::string(characters, '*');
    }
    void PaintChildren(HDC dc) override {
        for (int i = 0; i < this->ControlCount(); ++i) {
            TControl* child = this->Controls(i);
            if (dynamic_cast<TWinControl*>(child) || !child->Visible())
                continue;
            TSavedDC saved(dc);
            // The client DC starts at the client's corner, as the children's places do.
            OffsetViewportOrgEx(dc, child->Left(), child->Top(), nullptr);
            IntersectClipRect(dc, 0, 0, child->Width(), child->Height());
            child->Perform(WM_PAINT, WPARAM(dc), 0);
        }
    }
    TsEditFrame& Frame() { return frame_; }
    void CreateWnd() override {
        TsSkinned<Base>::CreateWnd();
        if (this->MultiLine())
            frame_.AttachScrollBars();
    }
    void DestroyWnd() override {
        frame_.DetachScrollBars();
        TsSkinned<Base>::DestroyWnd();
    }

private:
    TsEditFrame frame_;
    TsBoundLabel boundLabel_;
};

} // namespace vk
