#pragma once
// The gallery's lower pages that live in source files of their own. The
// form lists them in one table (vkGalleryForm.cpp); a page file fills the
// tab sheet it is given with controls owned by the form.

#include "vcl/vclForm.h"
#include "vcl/vclPageControl.h"

#include <string>

namespace vk {

class TGalleryForm;

struct TGalleryPage {
    const char* Caption;
    int Picture; // index into the form's Pictures
    void (*Fill)(TGalleryForm& form, TTabSheet& page);
};

// Labeled edit, hot key, date-time pickers, month calendar, value list editor.
void FillPickersPage(TGalleryForm& form, TTabSheet& page);
// A cool bar with bands, and a button that opens an MDI window.
void FillBarsPage(TGalleryForm& form, TTabSheet& page);
// A frame form of the system's MDI kind owned by the gallery: a bar of
// arranging buttons, a Window menu that lists the children, and three
// children, the last with a menu of its own that joins the frame's while it
// is active.
TForm* OpenMDIWindow(TGalleryForm& owner);

// A control owned by owner on parent, at x, y (and w x h when given).
template <class T>
T* PlaceOn(TComponent& owner, TWinControl& parent, int x, int y, int w = 0, int h = 0) {
    auto* control = new T(&owner);
    if (w > 0 && h > 0)
        control->SetBounds(x, y, w, h);
    else
        control->SetBounds(x, y, control->Width(), control->Height());
    control->SetParent(&parent);
    return control;
}

// A control owned by and placed on parent at x, y, w x h (the skinned pages).
template <class T>
T* Put(TWinControl* parent, int x, int y, int w, int h) {
    auto* control = new T(parent);
    control->SetBounds(x, y, w, h);
    control->SetParent(parent);
    return control;
}
// The same with a caption.
template <class T>
T* Put(TWinControl* parent, int x, int y, int w, int h, const std::string& caption) {
    T* control = Put<T>(parent, x, y, w, h);
    control->SetCaption(caption);
    return control;
}

} // namespace vk
