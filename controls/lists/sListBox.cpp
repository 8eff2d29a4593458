/*
 * Paints one item of a skinned list box. The list's skin background is kept in a bitmap the size
 * of the list. The item's part of it is copied into an item bitmap, and the program's OnDrawItem
 * or the skin's selection, content and text are drawn over it. The finished item reaches the
 * list's canvas in one copy, so it never shows half drawn.
 */
#include "controls/lists/sListBox.h"

#include "framework/vkDottedFrame.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"

#include <algorithm>

namespace vk {

void TvkListItemPainter::Draw(int index, const TRect& rect, TOwnerDrawState state, const TContent& content,
                              const TItemFont& itemFont) {
    if (rect.IsEmpty())
        return;
    // The cached background is painted again when it is marked dirty or the list's size changed; a
    // size of 1 keeps an empty list from making an empty bitmap.
    if (dirty_ || background_.Width() != list_.Width() || background_.Height() != list_.Height()) {
        background_ = TvkBitmap(std::max(1, list_.Width()), std::max(1, list_.Height()));
        painter_.PaintBackground(background_, painter_.SkinState());
        dirty_ = false;
    }
    TvkBitmap item(rect.Width(), rect.Height());
    const TPoint origin = frame_.ClientOrigin();
    // The background is read at the item's place shifted by the frame's client origin; for
    // example, an item at (0,20) with origin (2,2) is read from (2,22).
    CopyPixels(item, Rect(0, 0, item.Width(), item.Height()), background_,
               TPoint{rect.Left + origin.X, rect.Top + origin.Y});
    TCanvas& target = list_.Canvas();
    const HDC itemDC = target.Handle();
    {
        TvkMemoryDC memory(item);
        if (list_.OnDrawItem) {
            // The handler draws at the item's place, over the skin under it.
            const int saved = SaveDC(memory.Handle());
            // Moving the viewport lets the handler draw at the item's list coordinates; for
            // example, drawing at y 40 for an item whose top is 40 lands at row 0 of the bitmap.
            SetViewportOrgEx(memory.Handle(), -rect.Left, -rect.Top, nullptr);
            target.SetHandle(memory.Handle());
            target.Font().Assign(&list_.Font());
            try {
                list_.OnDrawItem(&list_, index, rect, state);
            } catch (...) {
                // The canvas gets its own device context back before the error passes on, so it is
                // not left holding the memory context.
                target.SetHandle(itemDC);
                RestoreDC(memory.Handle(), saved);
                throw;
            }
            target.SetHandle(itemDC);
            RestoreDC(memory.Handle(), saved);
        } else {
            // The platform may tell the focus apart from the item's paint: the
            // caret item of the focused list has it all the same.
            const bool selected = (state & odSelected) != 0;
            // The item also counts as focused when the list has the focus and its caret index is
            // this item.
            const bool focused = (state & odFocused) != 0 ||
                                 (GetFocus() == list_.Handle() &&
                                  int(SendMessageW(list_.Handle(), LB_GETCARETINDEX, 0, 0)) == index);
            const TRect whole = Rect(0, 0, item.Width(), item.Height());
            // For a selected item, section is what PaintListSelection answers; otherwise it only
            // tells whether the skin has a "SELECTION" section.
            const bool section = selected ? PaintListSelection(data_, item, whole, focused)
                                          : data_.Skin() && data_.Skin()->SectionIndexOf("SELECTION") >= 0;
            // The content callback draws first, for example the check box, and answers where the
            // text begins; without one the text starts at 0.
            const int textLeft = content ? content(item, memory.Handle(), whole) : 0;
            if (index >= 0 && index < list_.Count()) {
                canvas_.SetHandle(memory.Handle());
                canvas_.Font().Assign(&list_.Font());
                if (itemFont)
                    itemFont(canvas_.Font());
                WriteListItemText(canvas_, data_, list_.Items().Get(index), Rect(textLeft, 0, whole.Right, whole.Bottom),
                                  selected, focused, list_.Enabled(), section);
                // Without a selection section the focused item is shown by a frame.
                if (focused && !section)
                    DrawDottedFrame(canvas_, whole, canvas_.Font().Color(), canvas_.Font().Color());
                // canvas_ lets go of the memory context before that context ends with the block.
                canvas_.SetHandle(nullptr);
            }
        }
        // The copy happens inside the block, while the memory context still holds the item bitmap.
        BitBlt(itemDC, rect.Left, rect.Top, rect.Width(), rect.Height(), memory.Handle(), 0, 0, SRCCOPY);
    }
}

} // namespace vk
