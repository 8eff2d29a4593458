#pragma once
// The grid's in-place editor: a borderless system edit laid over the cell
// being edited. It keeps the keys that stay inside the text (characters,
// Left, Right, Home, End) and hands the grid those that end or move the edit
// (Enter, Escape, Up, Down, Page Up, Page Down, Tab with goTabs); the grid
// decides what they do.

#include "vcl/vclEdit.h"

namespace vk {

class TCustomGrid;

class TInplaceEdit : public TEdit {
    VK_CLASS(TInplaceEdit, TEdit)
public:
    // Owned by the grid and placed on it.
    explicit TInplaceEdit(TCustomGrid& grid);
    void Dispatch(TMessage& message) override;

    TCustomGrid& Grid() const { return grid_; }

protected:
    void CreateParams(TCreateParams& params) override;

private:
    // True when the key went to the grid (and the edit may be gone).
    bool GridKey(TMessage& message);

    TCustomGrid& grid_;
};

} // namespace vk
