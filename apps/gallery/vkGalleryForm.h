#pragma once
// The standard-controls gallery: every standard control of the component
// layer on one unskinned form, in groups and pages. The gallery program shows
// it alone, the tests check it, and the demonstration program shows it as a
// page.

#include "vcl/vclForm.h"

namespace vk {

class TBitBtn;
class TImageList;
class TPageControl;
class TStatusBar;
class TTreeView;

class TGalleryForm : public TForm {
    VK_CLASS(TGalleryForm, TForm)
public:
    explicit TGalleryForm(TComponent* owner);

    TStatusBar* Status = nullptr;
    TBitBtn* Ok = nullptr;
    TPageControl* Pages = nullptr;
    TTreeView* Tree = nullptr;
    // Small pictures drawn in code, shared by the tool bar, the tabs, the tree,
    // the list view and the header.
    TImageList* Pictures = nullptr;

private:
    void MakePictures();
    // Nodes dragged within the tree are moved to the node they are dropped on.
    void LetTreeNodesBeDragged();
    // Buttons that open each common dialog and message box, the answer shown
    // in the status bar; a picture, a paint box and the other progress bars.
    void FillDialogsPage(TWinControl& page);
    void Report(const std::string& text);
    template <class T>
    T* Make(TWinControl* parent);
    template <class T>
    T* Place(TWinControl* parent, int x, int y, int w, int h);
};

} // namespace vk
