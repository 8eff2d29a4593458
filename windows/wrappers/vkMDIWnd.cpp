/*
 * Paints an MDI client's background from the MDIAREA section, with the cache filled in the section
 * colour and the section painted over it. WndProc answers WM_ERASEBKGND by rebuilding the cache
 * and copying it into the given DC. Without that section the inherited background painting is used
 * instead.
 */
#include "windows/wrappers/vkMDIWnd.h"

#include "paint/sGraphUtils.h"
#include "paint/sZudevGraph.h"
#include "skin/vkSkin.h"

namespace vk {

TvkMDIWnd::TvkMDIWnd(const TvkWrapParams& params, TCustomForm* form) : TvkMainWnd(params), form_(form) {}

void TvkMDIWnd::PaintBackground(TvkBitmap& cache, int state) {
    const TvkSkin* skin = Skin();
    // -1 stands for no skin, and IsValidSectionIndex rejects it.
    const int area = skin ? skin->SectionIndexOf("MDIAREA") : -1;
    if (!skin || !skin->IsValidSectionIndex(area)) {
        TvkMainWnd::PaintBackground(cache, state);
        return;
    }
    const TRect all = Rect(0, 0, cache.Width(), cache.Height());
    FillPixels(cache, all, skin->Sections[std::size_t(area)].Color);
    TvkSectionPaint p;
    p.Skin = skin;
    p.Section = area;
    p.Target = &cache;
    p.Rect = all;
    p.Parent = MakeCacheInfo(cache);
    PaintSection(p);
}

void TvkMDIWnd::WndProc(TMessage& m) {
    // The erase is handled here only with a DC and outside a skin update; otherwise it goes on to
    // the inherited handling.
    if (Skinned() && m.Msg == WM_ERASEBKGND && m.WParam && !SkinData().Updating) {
        // The children are drawn by themselves; the area around them is ours.
        RebuildCache(false);
        CopyCacheTo(reinterpret_cast<HDC>(m.WParam));
        m.Result = 1;
        return;
    }
    if (m.Msg == WM_SIZE && !Destroyed())
        InvalidateRect(Handle(), nullptr, TRUE);
    TvkMainWnd::WndProc(m);
}

} // namespace vk
