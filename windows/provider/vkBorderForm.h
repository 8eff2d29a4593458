#pragma once
// Extended borders: a layered companion window behind a skinned form that
// shows the skin's "EXBORDER" picture (its frame and drop shadow) around the
// form, wider than the platform's frame. The companion follows the form's
// moves, sizes, activation and visibility, and goes away with the skin.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"
#include "vcl/vclMessages.h"

#include <windows.h>

#include <memory>

namespace vk {

class TsSkinProvider;
class TvkCompanionWindow;
class TvkSkin;

class TvkBorderForm {
public:
    explicit TvkBorderForm(TsSkinProvider& provider);
    ~TvkBorderForm();
    TvkBorderForm(const TvkBorderForm&) = delete;
    TvkBorderForm& operator=(const TvkBorderForm&) = delete;

    // The form's provider handled a message: the companion made, placed,
    // repainted or freed as the form and the skin now are.
    void Follow(const TMessage& message);
    // Made, placed and painted now, or freed when the form should have none.
    void Update();
    // The companion window; nullptr while there is none.
    HWND Companion() const;
    // How far the companion reaches beyond the form's window on each side.
    TRect Margins() const { return margins_; }
    // The picture last put into the companion.
    const TvkBitmap& Picture() const { return picture_; }
    // The companion is being shown or hidden by an effect: updates wait.
    bool Showing = false;

private:
    // The skin when the form should have extended borders, else nullptr.
    const TvkSkin* SkinForBorders() const;
    void Paint(const TvkSkin& skin, int w, int h, bool active);
    void Free();

    TsSkinProvider& provider_;
    std::unique_ptr<TvkCompanionWindow> window_;
    TvkBitmap picture_;
    TRect margins_{};
    TSize paintedSize_{};
    bool paintedActive_ = false;
    const TvkSkin* paintedSkin_ = nullptr;
};

} // namespace vk
