/*
 * Helps the gauge and progress bar paint their filled parts. ProgressSectionIndex picks the skin
 * section, PaintProgressPart clips the target rectangle to the cached image and paints that
 * section into a bitmap of its own before copying it in, and RangeInnerRect works out the area
 * inside the control's border.
 */
#include "controls/ranges/vkRangePaint.h"

#include "paint/sGraphUtils.h"
#include "skin/vkSkin.h"

#include <algorithm>

namespace vk {

int ProgressSectionIndex(const TsCommonData& data, const std::string& progressSkin, bool vertical) {
    const TvkSkin* skin = data.Skin();
    if (!skin)
        return -1;
    if (!progressSkin.empty()) {
        // The control's own section name wins when the skin has it; an unknown name falls back to
        // the orientation's default section.
        const int own = skin->SectionIndexOf(progressSkin);
        if (skin->IsValidSectionIndex(own))
            return own;
    }
    const int index = skin->SectionIndexOf(vertical ? "PROGRESSV" : "PROGRESSH");
    return skin->IsValidSectionIndex(index) ? index : -1;
}

void PaintProgressPart(const TsCommonData& data, TvkBitmap& cache, const std::string& progressSkin, bool vertical,
                       TRect rect, TColor fallback) {
    // Clipping first keeps the part bitmap and the copy inside the cached image; a rectangle lying
    // wholly outside becomes empty and nothing is painted.
    rect = Rect(std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, cache.Width()),
                std::min(rect.Bottom, cache.Height()));
    if (rect.IsEmpty())
        return;
    const int section = ProgressSectionIndex(data, progressSkin, vertical);
    if (section < 0) {
        FillPixels(cache, rect, fallback);
        return;
    }
    // The part is painted apart, then copied in, so that its border frames
    // the part and not the whole control.
    TvkBitmap part(rect.Width(), rect.Height());
    TvkSectionPaint request;
    request.Skin = data.Skin();
    request.Section = section;
    request.Target = &part;
    request.Parent = MakeCacheInfo(cache);
    // Tells the section painter where the part lies in the cached image.
    request.Offset = TPoint{rect.Left, rect.Top};
    PaintSection(request);
    CopyPixels(cache, rect, part, TPoint{0, 0});
}

TRect RangeInnerRect(const TsCommonData& data, int width, int height) {
    int margin = 1;
    if (const TvkSkin* skin = data.Skin(); skin && skin->IsValidMaskIndex(data.BorderMaskIndex)) {
        const TsMaskData& m = skin->Masks[std::size_t(data.BorderMaskIndex)];
        // The margin is the widest of the border mask's four edges, held between 1 and 4; edges of
        // 2, 3, 6 and 2 give 4.
        margin = std::max({1, int(m.WL), int(m.WT), int(m.WR), int(m.WB)});
        margin = std::min(margin, 4);
    }
    // The right and bottom edges never drop below the margin, so a control only 3 wide yields an
    // empty rectangle rather than an inverted one.
    return Rect(margin, margin, std::max(margin, width - margin), std::max(margin, height - margin));
}

} // namespace vk
