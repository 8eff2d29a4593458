#pragma once
// HTML hint text on a bitmap's canvas: the layout of paint/vkHtmlLayout drawn
// and measured through the canvas's GDI text functions, in one pass. The
// canvas's font is the font in effect at the start and afterwards holds the
// font the text ended in.

#include "paint/vkHtmlLayout.h"
#include "paint/vkTypes.h"

#include <memory>
#include <string>

namespace vk {

class TBitmap;
class TCanvas;

class TsHtml {
public:
    TsHtml();
    ~TsHtml();
    TsHtml(const TsHtml&) = delete;
    TsHtml& operator=(const TsHtml&) = delete;

    // target is not owned; area's left and top are where the text starts.
    void Init(TBitmap* target, const std::string& text, TRect area);
    // Lays out and draws the whole text; (0, 0, widest, total height). A SIZE
    // value that is no number raises EConvertError; Result() is set all the same.
    TRect Render();
    TRect Result() const { return layout_.Result(); }

private:
    class TCanvasSurface;
    TBitmap* target_ = nullptr;
    std::string text_;
    TRect area_{};
    std::unique_ptr<TCanvasSurface> surface_;
    TvkHtmlLayout layout_;
};

} // namespace vk
