#pragma once
// The blend of a page change: the control's look is pictured before the
// change and shown over it by a cover window; after the change the new look
// is pictured and the cover blends from the old picture to the new one in
// 12 ms steps, then goes away.

#include "paint/vkBitmap.h"

#include <memory>

namespace vk {

class TWinControl;
class TTimer;

class TvkPageBlend {
public:
    static constexpr unsigned kStepMilliseconds = 12;

    // Pictures the control as it looks now and covers it with that picture.
    explicit TvkPageBlend(TWinControl& control);
    ~TvkPageBlend();
    TvkPageBlend(const TvkPageBlend&) = delete;
    TvkPageBlend& operator=(const TvkPageBlend&) = delete;

    // After the change: pictures the new look and blends into it over time
    // milliseconds (time div 12 steps), or in one step when atOnce.
    void Start(unsigned time, bool atOnce);
    bool Running() const { return running_; }
    bool Covering() const { return cover_ != nullptr; }
    const TvkBitmap& OldPicture() const { return old_; }
    const TvkBitmap& NewPicture() const { return new_; }
    // The picture the cover shows (kept after the end: the last one shown).
    const TvkBitmap& Frame() const { return frame_; }
    int FramesShown() const { return shown_; }
    // One step of the blend; the last one ends it.
    void Step();
    // Shows the new picture and takes the cover away.
    void Finish();

private:
    class TCover;
    void Show();

    TWinControl& control_;
    TvkBitmap old_, new_, frame_;
    std::unique_ptr<TCover> cover_;
    std::unique_ptr<TTimer> timer_;
    int steps_ = 0;
    int index_ = 0;
    int shown_ = 0;
    bool running_ = false;
};

} // namespace vk
