#pragma once
// The skinning of a frame: an adapter placed on the frame hooks its
// procedure, paints its background from a section ("GROUPBOX" unless set)
// over what its parent shows through it, passes the skin commands on to
// the frame's controls and keeps the frame's popup menus skinned.

#include "framework/sCommonData.h"
#include "vcl/vclComponent.h"
#include "windows/provider/vkFormHook.h"
#include "windows/wrappers/vkMainWnd.h"

#include <memory>

namespace vk {

class TCustomFrame;

// The control kind of a skinned frame.
inline constexpr int kFrameAdapterKind = 226;

class TsFrameAdapter : public TComponent {
    VK_CLASS(TsFrameAdapter, TComponent)
public:
    // owner: the frame; anything else is refused with EInvalidOperation.
    explicit TsFrameAdapter(TComponent* owner);
    ~TsFrameAdapter() override;

    // ---- published
    TsCommonData* SkinData() const { return skinData_.get(); }

    TCustomFrame* Frame() const { return frame_; }
    void AfterConstruction();

protected:
    void Loaded() override;

private:
    void WndProc(TMessage& message);
    void Dispatch(TMessage& message);
    bool HandleSkinCommand(TMessage& message);
    void PreparePopups();
    // A frame that names no section is painted as a group box.
    void UseDefaultSection();
    void RepaintWithChildren();
    void EraseBackground(HDC dc);

    TCustomFrame* frame_ = nullptr;
    std::unique_ptr<TsCommonData> skinData_;
    std::unique_ptr<TvkWindowHook> hook_;
    TvkWrapperPtr scrollWrapper_;
};

} // namespace vk
