#pragma once
// The one home of what every skinned control does alike. A skinned control
// is its standard control with skin data:
//
//     class TsButton : public TsSkinned<TButton> { ... };
//
// TsSkinned hands every message to the shared handling first (skin
// commands, the host notifications, the cached image copied on paint,
// erase and print-client), and the control adds only what it paints over
// its section (PaintContent) and which state it shows (SkinState).

#include "framework/sCommonData.h"
#include "vcl/vclWinControl.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace vk {

// What a skinned control adds to the shared handling.
// How a disabled skinned control is drawn: bits of a TsDisabledKinds value.
using TsDisabledKinds = unsigned;
inline constexpr TsDisabledKinds dkBlendedBit = 1u << 0;
inline constexpr TsDisabledKinds dkGrayedBit = 1u << 1;

class IvkSkinnedPainter {
public:
    virtual ~IvkSkinnedPainter() = default;
    // The state its section is painted in now (0 normal, 1 hot, 2 pressed...).
    virtual int SkinState() const = 0;
    // Its section over what lies behind it, into the cleared cached image.
    virtual void PaintBackground(TvkBitmap& cache, int state) = 0;
    // Its content over the section in the cached image.
    virtual void PaintContent(TvkBitmap& cache, int state) = 0;
    // How the cached image of the disabled host is changed after its
    // content (answered to GetDisabledKind too); none when the painter
    // shows the disabled look itself.
    virtual std::optional<TsDisabledKinds> DisabledLook() const { return std::nullopt; }
};

// The shared handling; true when the message was answered in full.
bool SkinnedWndProc(TControl& host, TsCommonData& data, IvkSkinnedPainter& painter, TMessage& message);
// The paint protocol into dc; false when the platform paints (not skinned).
bool PaintSkinned(TControl& host, TsCommonData& data, IvkSkinnedPainter& painter, HDC dc);
// The cached image made again for the current state.
void RebuildCache(TsCommonData& data, IvkSkinnedPainter& painter);
// A disabled host's cached image faded towards what lies under it and/or
// grayed, as kinds says; nothing while the host is enabled.
void PaintDisabledKinds(TvkBitmap& cache, TsDisabledKinds kinds, const TControl& host, const TsCommonData& data);
// The host's section in a state over its parent's background.
void PaintSectionOverParent(TControl& host, const TsCommonData& data, TvkBitmap& cache, int state);
// After the host's bounds changed: a graphic host has no window to be told
// of moves and sizes; a bound label follows either kind.
void NotifyBoundsChanged(TsCommonData& data, bool moved, bool sized, bool windowed);
// Passes a message to the platform's own handling with the window's drawing
// held off, so what the platform draws at once (focus marks, the default
// frame, a new caption) never shows over the skin. False when a handler
// freed the host meanwhile: the caller must not touch it then.
bool InheritWithoutDrawing(TWinControl& host, const std::function<void(TMessage&)>& inherited,
                           TMessage& message);

template <class Base>
class TsSkinned : public Base, protected IvkSkinnedPainter {
    static_assert(std::is_base_of_v<TControl, Base>, "a skinned control is a control");

public:
    template <class... Args>
    explicit TsSkinned(Args&&... args) : Base(std::forward<Args>(args)...), skinData_(this, true) {}

    TsCtrlSkinData* SkinData() { return &skinData_; }
    const TsCtrlSkinData* SkinData() const { return &skinData_; }

    void WndProc(TMessage& message) override {
        if (!SkinnedWndProc(*this, skinData_, *this, message))
            Base::WndProc(message);
    }

    void SetBounds(int left, int top, int width, int height) override {
        const bool moved = left != this->Left() || top != this->Top();
        const bool sized = width != this->Width() || height != this->Height();
        Base::SetBounds(left, top, width, height);
        if (moved || sized)
            NotifyBoundsChanged(skinData_, moved, sized, std::is_base_of_v<TWinControl, Base>);
    }

    void SetParent(TWinControl* parent) override {
        Base::SetParent(parent);
        if (parent && !this->HasState(csLoading | csDestroying))
            skinData_.ReapplySection();
    }

protected:
    int SkinState() const override { return skinData_.IsActive() ? 1 : 0; }
    void PaintBackground(TvkBitmap& cache, int state) override {
        PaintSectionOverParent(*this, skinData_, cache, state);
    }
    void PaintContent(TvkBitmap&, int) override {}

    void Loaded() override {
        Base::Loaded();
        skinData_.ReapplySection();
    }

private:
    TsCtrlSkinData skinData_;
};

} // namespace vk
