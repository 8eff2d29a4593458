#pragma once
// The skinned splitter: its section (hot while the mouse is over it or it
// is being dragged) over what its parent shows, and its glyph centred.

#include "framework/vkSkinnedControl.h"
#include "vcl/vclBitmap.h"
#include "vcl/vclSplitter.h"

namespace vk {

class TsSplitter : public TsSkinned<TSplitter> {
    VK_CLASS(TsSplitter, TsSkinned<TSplitter>)
public:
    explicit TsSplitter(TComponent* owner);
    // Drawn centred over the section.
    TBitmap& Glyph() { return glyph_; }
    bool Dragging() const { return dragging_; }
    void WndProc(TMessage& message) override;

protected:
    int SkinState() const override;
    void PaintContent(TvkBitmap& cache, int state) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TBitmap glyph_;
    bool dragging_ = false;
};

} // namespace vk
