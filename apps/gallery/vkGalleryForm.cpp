/*
 * Builds the standard-controls window. The constructor makes a shared 16 x 16 image list first,
 * then a tool bar, a status bar, three group boxes of buttons, edits and ranges, and a page
 * control. The page control's sheets hold a tree, a list view, a header, bit buttons, a grid, more
 * edits, dialogs and pictures, plus pages filled by FillPickersPage and FillBarsPage. Controls
 * made here are owned by the form, so the form frees them; Make and Place only choose the parent
 * and, for Place, the bounds. Pictures must exist before anything takes it as images, and Status
 * must exist before Report runs, which the constructor's order ensures.
 */
#include "apps/gallery/vkGalleryForm.h"
#include "apps/gallery/vkGalleryPages.h"

#include "vcl/vclButton.h"
#include "vcl/vclDialogs.h"
#include "vcl/vclEdit.h"
#include "vcl/vclFindDialog.h"
#include "vcl/vclMessageDialogs.h"
#include "vcl/vclPaintBox.h"
#include "vcl/vclBitmap.h"
#include "vcl/vclBevel.h"
#include "vcl/vclBitBtn.h"
#include "vcl/vclCheckBox.h"
#include "vcl/vclCheckListBox.h"
#include "vcl/vclColorBox.h"
#include "vcl/vclComboBoxEx.h"
#include "vcl/vclComboBox.h"
#include "vcl/vclGroupBox.h"
#include "vcl/vclHeaderControl.h"
#include "vcl/vclListBox.h"
#include "vcl/vclGrids.h"
#include "vcl/vclImage.h"
#include "vcl/vclImageList.h"
#include "vcl/vclLabel.h"
#include "vcl/vclListView.h"
#include "vcl/vclMaskEdit.h"
#include "vcl/vclMemo.h"
#include "vcl/vclPageControl.h"
#include "vcl/vclPanel.h"
#include "vcl/vclProgressBar.h"
#include "vcl/vclRadioButton.h"
#include "vcl/vclRadioGroup.h"
#include "vcl/vclRichEdit.h"
#include "vcl/vclScrollBar.h"
#include "vcl/vclScrollBox.h"
#include "vcl/vclShape.h"
#include "vcl/vclSpeedButton.h"
#include "vcl/vclSplitter.h"
#include "vcl/vclStatusBar.h"
#include "vcl/vclToolBar.h"
#include "vcl/vclTrackBar.h"
#include "vcl/vclTreeView.h"
#include "vcl/vclUpDown.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vk {

template <class T>
T* TGalleryForm::Make(TWinControl* parent) {
    // The form owns the control and frees it; the parent only decides where it shows.
    auto* control = new T(this);
    control->SetParent(parent);
    return control;
}

template <class T>
T* TGalleryForm::Place(TWinControl* parent, int x, int y, int w, int h) {
    // A zero width or height leaves the control's own size, for controls that an alignment sizes
    // later, such as the tree or grid placed with 0, 0, 0, 0.
    auto* control = new T(this);
    if (w > 0 && h > 0)
        control->SetBounds(x, y, w, h);
    control->SetParent(parent);
    return control;
}

void TGalleryForm::MakePictures() {
    // Made first in the constructor, since the tool bar, page tabs, tree, list view, header, tab
    // control and cool bar all take it as their images; indexes 0 to 5 follow the order of
    // kPictures.
    Pictures = new TImageList(this, 16, 16);
    struct Picture {
        TColor fill;
        enum { Box, Disc, Page, Diamond } shape;
    };
    static const Picture kPictures[] = {
        {TColor(0x00C0FF), Picture::Box},  // folder yellow
        {TColor(0x30A040), Picture::Disc}, // green
        {TColor(0xFFFFFF), Picture::Page}, // document
        {TColor(0x3030E0), Picture::Diamond},
        {TColor(0xD07020), Picture::Box},
        {TColor(0xA040A0), Picture::Disc},
    };
    // Each picture is painted on a fuchsia field that AddMasked then treats as see-through, so
    // only the shape shows.
    for (const Picture& picture : kPictures) {
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        TCanvas& c = bitmap.Canvas();
        c.Brush().SetColor(clFuchsia);
        c.FillRect(Rect(0, 0, 16, 16));
        c.Brush().SetColor(picture.fill);
        c.Pen().SetColor(TColor(0x404040));
        switch (picture.shape) {
        case Picture::Box: c.RoundRect(Rect(1, 3, 15, 14), 4, 4); break;
        case Picture::Disc: c.Ellipse(Rect(2, 2, 14, 14)); break;
        case Picture::Page:
            c.Rectangle(Rect(3, 1, 13, 15));
            // Lines at y 4, 7 and 10 stand for text on the page.
            for (int y = 4; y < 13; y += 3) {
                c.MoveTo(5, y);
                c.LineTo(11, y);
            }
            break;
        case Picture::Diamond:
            // Builds the diamond from rows: row 1 + y spans 8 - y to 8 + y, which is empty at y =
            // 0 and 12 wide at y = 6 (row 7). The mirrored row 14 - y fills the lower half from
            // row 8 to row 13.
            for (int y = 0; y < 7; ++y) {
                c.FillRect(Rect(8 - y, 1 + y, 8 + y, 2 + y));
                c.FillRect(Rect(8 - y, 14 - y, 8 + y, 15 - y));
            }
            break;
        }
        Pictures->AddMasked(bitmap, clFuchsia);
    }
}

void TGalleryForm::LetTreeNodesBeDragged() {
    // Automatic drag mode starts a drag when a node is pressed and moved.
    Tree->SetDragMode(TDragMode::dmAutomatic);
    Tree->OnDragOver = [this](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        TTreeNode* target = Tree->DropTarget();
        TTreeNode* dragged = Tree->Selected();
        // A drop is allowed only from this tree, onto a node other than the dragged one and not
        // below it; moving a node under its own descendant would cut that branch loose from the
        // tree.
        accept = source == Tree && target && dragged && target != dragged && !target->HasAsParent(dragged);
    };
    Tree->OnDragDrop = [this](TObject*, TObject*, int, int) {
        // The drop relies on the checks in OnDragOver; the selected node moves to become the last
        // child of the node under the pointer.
        if (TTreeNode* target = Tree->DropTarget())
            Tree->Selected()->MoveTo(target, TNodeAttachMode::naAddChild);
    };
}

// Writes to the first status panel. Status must exist first, which the constructor ensures by
// making it before FillDialogsPage.
void TGalleryForm::Report(const std::string& text) { Status->Panels(0).SetText(text); }

void TGalleryForm::FillDialogsPage(TWinControl& page) {
    struct DialogButton {
        const char* caption;
        std::function<void()> run;
    };
    // Dialogs are owned by the form and made once, so each button reuses its dialog along with the
    // dialog's last choice.
    auto* open = new TOpenDialog(this);
    open->Filter = "All files (*.*)|*.*";
    auto* save = new TSaveDialog(this);
    save->Filter = open->Filter;
    auto* colour = new TColorDialog(this);
    auto* font = new TFontDialog(this);
    auto* folder = new TFolderDialog(this);
    auto* find = new TFindDialog(this);
    // Find and Replace do not wait for an answer; their results come back through these events
    // each time a person presses Find or Replace.
    find->OnFind = [this, find](TObject*) { Report("Find \"" + find->FindText + "\""); };
    auto* replace = new TReplaceDialog(this);
    replace->OnReplace = [this, replace](TObject*) { Report("Replace with \"" + replace->ReplaceText + "\""); };
    auto* print = new TPrintDialog(this);
    auto* printerSetup = new TPrinterSetupDialog(this);
    // Reports the chosen value when the dialog returned true, and Cancelled otherwise.
    auto answer = [this](bool chosen, const std::string& what) { Report(chosen ? what : "Cancelled"); };
    const DialogButton buttons[] = {
        {"Open...", [=] { answer(open->Execute(), open->FileName); }},
        {"Save...", [=] { answer(save->Execute(), save->FileName); }},
        {"Colour...", [=] { answer(colour->Execute(), "Colour " + std::to_string(colour->Color)); }},
        {"Font...", [=] { answer(font->Execute(), font->Font().Name() + ", " + std::to_string(font->Font().Size()) + " pt"); }},
        {"Folder...", [=] { answer(folder->Execute(), folder->Directory); }},
        {"Find...", [=] { find->Execute(); }},
        {"Replace...", [=] { replace->Execute(); }},
        {"Print...", [=] { answer(print->Execute(), std::to_string(print->Copies) + " copies"); }},
        {"Printer setup...", [=] { answer(printerSetup->Execute(), "Printer chosen"); }},
        {"Message", [=] { ShowMessage("A message from the gallery."); }},
        {"Question", [this] {
             // Any answer other than Yes or No, including closing the box, reports Cancelled.
             const TModalResult r = MessageDlg("Keep the changes?", TMsgDlgType::mtConfirmation, mbYesNoCancel);
             Report(r == mrYes ? "Yes" : r == mrNo ? "No" : "Cancelled");
         }},
        {"Input...", [=] {
             // InputQuery edits name in place, starting from the default; cancelling reports
             // Cancelled.
             std::string name = "Vesperkit";
             answer(InputQuery("Input", "Your name:", name), "Hello, " + name);
         }},
    };
    int i = 0;
    for (const DialogButton& b : buttons) {
        // Three buttons go in each row, so i = 7 lands at x 8 + 1 × 104 = 112 and y 8 + 2 × 32 =
        // 72; the twelve buttons make four rows.
        auto* button = Place<TButton>(&page, 8 + (i % 3) * 104, 8 + (i / 3) * 32, 96, 25);
        button->SetCaption(b.caption);
        button->OnClick = [run = b.run](TObject*) { run(); };
        ++i;
    }

    // A picture drawn in code, shown by an image control.
    auto* image = Place<TImage>(&page, 330, 8, 96, 96);
    TBitmap& picture = image->Picture().Bitmap();
    picture.SetSize(96, 96);
    // Each pixel is opaque. The byte above the lowest grows with y and the byte above that with x,
    // from 0 at 0 to 255 at 95, while the lowest byte stays fixed.
    for (int y = 0; y < 96; ++y) {
        std::uint32_t* row = picture.Image().Row32(y);
        for (int x = 0; x < 96; ++x)
            row[x] = 0xFF000000u | std::uint32_t(x * 255 / 95) << 16 | std::uint32_t(y * 255 / 95) << 8 | 0xA0u;
    }
    // A paint box draws itself whenever it is painted.
    auto* box = Place<TPaintBox>(&page, 436, 8, 96, 96);
    // Repaints on every paint with five rings, each 9 pixels further in and alternating in colour,
    // so on 96 pixels the last ring spans 36 to 60.
    box->OnPaint = [box](TObject*) {
        TCanvas& c = box->Canvas();
        c.Brush().SetColor(clWhite);
        c.FillRect(Rect(0, 0, box->Width(), box->Height()));
        for (int r = 0; r < 5; ++r) {
            c.Brush().SetColor(r % 2 ? clWhite : TColor(0xD07020));
            c.Ellipse(Rect(r * 9, r * 9, box->Width() - r * 9, box->Height() - r * 9));
        }
    };
    auto* vertical = Place<TProgressBar>(&page, 544, 8, 18, 96);
    vertical->SetOrientation(TProgressBarOrientation::pbVertical);
    vertical->SetPosition(70);
    auto* marquee = Place<TProgressBar>(&page, 574, 8, 150, 18);
    marquee->SetStyle(TProgressBarStyle::pbstMarquee);
}

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
    SetName("GalleryForm");
    SetCaption("Standard controls");
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(760, 590);
    MakePictures();

    // The tool bar lists captions beside pictures from Pictures; -1 gives the separator no
    // picture, and the check button starts down.
    auto* tools = Make<TToolBar>(this);
    tools->SetShowCaptions(true);
    tools->SetList(true);
    tools->SetImages(Pictures);
    tools->SetButtonSize(76, 24);
    struct Tool {
        const char* caption;
        TToolButtonStyle style;
        int picture;
    };
    for (const Tool& tool : {Tool{"New", TToolButtonStyle::tbsButton, 2}, Tool{"Open", TToolButtonStyle::tbsDropDown, 0},
                             Tool{"", TToolButtonStyle::tbsSeparator, -1}, Tool{"Mark", TToolButtonStyle::tbsCheck, 3}}) {
        const TToolButtonStyle style = tool.style;
        auto* button = new TToolButton(this);
        button->SetCaption(tool.caption);
        button->SetStyle(style);
        button->SetImageIndex(tool.picture);
        button->SetToolBar(tools);
        if (style == TToolButtonStyle::tbsCheck)
            button->SetDown(true);
    }
    const int top = 30; // below the tool bar

    // Panel 0 carries Report's messages and is 200 pixels wide; panel 1 holds the skin state text.
    Status = Make<TStatusBar>(this);
    Status->AddPanel().SetText("Ready");
    Status->Panels(0).SetWidth(200);
    Status->AddPanel().SetText("Unskinned");

    // ---- buttons
    auto* buttons = Place<TGroupBox>(this, 8, top + 8, 240, 300);
    buttons->SetCaption("Buttons");
    Place<TButton>(buttons, 12, 24, 100, 25)->SetCaption("Button");
    Ok = Place<TBitBtn>(buttons, 124, 24, 100, 25);
    Ok->SetKind(TBitBtnKind::bkOK);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.Canvas().Brush().SetColor(clFuchsia);
    glyph.Canvas().FillRect(Rect(0, 0, 16, 16));
    glyph.Canvas().Brush().SetColor(clGreen);
    glyph.Canvas().Ellipse(Rect(2, 2, 14, 14));
    Ok->SetGlyph(&glyph);
    for (int i = 0; i < 3; ++i) {
        // Buttons A, B and C share group 1, so pressing one releases the others; A starts down.
        // Flat stays outside the group.
        auto* speed = Place<TSpeedButton>(buttons, 12 + i * 26, 58, 24, 24);
        speed->SetCaption(std::string(1, char('A' + i)));
        speed->SetGroupIndex(1);
        speed->SetDown(i == 0);
    }
    auto* flat = Place<TSpeedButton>(buttons, 96, 58, 60, 24);
    flat->SetCaption("Flat");
    flat->SetFlat(true);
    auto* check = Place<TCheckBox>(buttons, 12, 90, 100, 17);
    check->SetCaption("Check box");
    check->SetChecked(true);
    auto* grey = Place<TCheckBox>(buttons, 124, 90, 100, 17);
    grey->SetCaption("Grayed");
    grey->SetAllowGrayed(true);
    grey->SetState(TCheckBoxState::cbGrayed);
    Place<TRadioButton>(buttons, 12, 112, 100, 17)->SetCaption("Radio one");
    auto* radio = Place<TRadioButton>(buttons, 124, 112, 100, 17);
    radio->SetCaption("Radio two");
    radio->SetChecked(true);
    auto* group = Place<TRadioGroup>(buttons, 12, 138, 216, 90);
    group->SetCaption("Radio group");
    group->SetColumns(2);
    for (const char* s : {"Top", "Bottom", "Left", "Right"})
        group->Items().Add(s);
    // Index 1 picks Bottom, and two columns lay the four items out in two rows.
    group->SetItemIndex(1);
    auto* panel = Place<TPanel>(buttons, 12, 236, 216, 52);
    panel->SetCaption("Panel");
    panel->SetBevelInner(TPanelBevel::bvLowered);
    panel->SetBorderWidth(2);

    // ---- edits and lists
    auto* lists = Place<TGroupBox>(this, 256, top + 8, 250, 300);
    lists->SetCaption("Edits and lists");
    Place<TEdit>(lists, 12, 24, 150, 21)->SetText("Edit");
    auto* spinEdit = Place<TEdit>(lists, 170, 24, 50, 21);
    auto* spin = Place<TUpDown>(lists, 220, 24, 17, 21);
    // The up-down attaches to the small edit beside it and shows its position, 42, there.
    spin->SetAssociate(spinEdit);
    spin->SetPosition(42);
    auto* combo = Place<TComboBox>(lists, 12, 52, 226, 21);
    for (const char* s : {"Combo box", "Second", "Third"})
        combo->Items().Add(s);
    combo->SetItemIndex(0);
    auto* memo = Place<TMemo>(lists, 12, 80, 226, 60);
    memo->Lines().Add("A memo with");
    memo->Lines().Add("two lines");
    auto* list = Place<TListBox>(lists, 12, 148, 108, 140);
    for (const char* s : {"List box", "Red", "Green", "Blue"})
        list->Items().Add(s);
    list->SetItemIndex(1);
    auto* checks = Place<TCheckListBox>(lists, 130, 148, 108, 140);
    for (const char* s : {"Check list", "One", "Two"})
        checks->Items().Add(s);
    // Checks the second entry, One, and leaves the header entry unchecked.
    checks->SetChecked(1, true);

    // ---- ranges and decoration
    auto* ranges = Place<TGroupBox>(this, 514, top + 8, 238, 300);
    ranges->SetCaption("Ranges and decoration");
    auto* progress = Place<TProgressBar>(ranges, 12, 26, 214, 18);
    progress->SetPosition(60);
    auto* smooth = Place<TProgressBar>(ranges, 12, 52, 214, 18);
    smooth->SetSmooth(true);
    smooth->SetPosition(35);
    auto* track = Place<TTrackBar>(ranges, 12, 78, 214, 40);
    // The selection 3 to 7 is marked on the track, with the thumb at 5 inside it.
    track->SetSelection(3, 7);
    track->SetPosition(5);
    auto* bar = Place<TScrollBar>(ranges, 12, 126, 214, 17);
    bar->SetPageSize(20);
    bar->SetPosition(30);
    auto* bevel = Place<TBevel>(ranges, 12, 154, 100, 60);
    bevel->SetShape(TBevelShape::bsFrame);
    auto* circle = Place<TShape>(ranges, 126, 154, 100, 60);
    circle->SetShape(TShapeType::stEllipse);
    circle->Brush().SetColor(TColor(0xF0CAA6));
    auto* box = Place<TScrollBox>(ranges, 12, 222, 214, 66);
    // The 120 x 100 panel, placed at y 8, reaches below the 66-pixel box, so the box has content
    // to scroll.
    Place<TPanel>(box, 8, 8, 120, 100)->SetCaption("Scroll box");

    // ---- pages: tree, list view, header and tabs
    Pages = Place<TPageControl>(this, 8, top + 316, 744, 216);
    Pages->SetImages(Pictures);
    Pages->SetHotTrack(true);
    // Every sheet is owned by the form and shows a picture from Pictures; the lambda is reused
    // below for the pages kept in other files.
    auto page = [&](const char* caption, int picture) {
        auto* sheet = new TTabSheet(this);
        sheet->SetCaption(caption);
        sheet->SetPageControl(Pages);
        sheet->SetImageIndex(picture);
        return sheet;
    };
    TTabSheet* treePage = page("Tree view", 0);
    TTabSheet* listPage = page("List view", 2);
    TTabSheet* headerPage = page("Header and tabs", 4);
    TTabSheet* kindsPage = page("Bit buttons", 1);
    TTabSheet* gridPage = page("Grid", 5);
    TTabSheet* morePage = page("More edits", 3);
    TTabSheet* dialogsPage = page("Dialogs and pictures", 0);

    Tree = Place<TTreeView>(treePage, 0, 0, 0, 0);
    Tree->SetAlign(TAlign::alLeft);
    Tree->SetWidth(300);
    Tree->SetImages(Pictures);
    Tree->SetMultiSelect(true);
    // A root plus three family nodes, each with one member, makes seven nodes; item 1 is the first
    // family, Buttons.
    TTreeNode* root = Tree->Items().Add(nullptr, "Controls");
    root->SetImageIndex(1);
    root->SetSelectedIndex(1);
    for (const char* family : {"Buttons", "Lists", "Common controls"}) {
        TTreeNode* node = Tree->Items().AddChild(root, family);
        node->SetImageIndex(0);
        node->SetSelectedIndex(0);
        TTreeNode* member = Tree->Items().AddChild(node, "member");
        member->SetImageIndex(2);
        member->SetSelectedIndex(2);
    }
    // Expands the root and the Buttons node one level each, then selects Buttons.
    root->Expand(false);
    Tree->Items().Item(1)->Expand(false);
    Tree->SetSelected(Tree->Items().Item(1));
    LetTreeNodesBeDragged();
    auto* treeNote = Place<TLabel>(treePage, 312, 12, 400, 40);
    // Auto size is turned off before word wrap and bounds, so the note keeps 400 by 40 and wraps.
    treeNote->SetAutoSize(false);
    treeNote->SetWordWrap(true);
    treeNote->SetBounds(312, 12, 400, 40);
    treeNote->SetCaption("Drag a node onto another to move it there. Ctrl+click and Shift+click select several nodes.");

    auto* view = Place<TListView>(listPage, 0, 0, 0, 0);
    view->SetAlign(TAlign::alClient);
    view->SetViewStyle(TViewStyle::vsReport);
    view->SetRowSelect(true);
    view->SetSmallImages(Pictures);
    // Two columns, sorted by text, with an up arrow on the first.
    view->AddColumn("Control", 160);
    view->AddColumn("Window class", 160);
    view->Columns(0).SetSortArrow(TSortArrow::saUp);
    view->SetSortType(TSortType::stText);
    for (auto [name, cls] : {std::pair{"TTreeView", "SysTreeView32"}, {"TListView", "SysListView32"},
                             {"TTabControl", "SysTabControl32"}, {"THeaderControl", "SysHeader32"},
                             {"TToolBar", "ToolbarWindow32"}}) {
        TListItem& item = view->AddItem(name);
        item.SetImageIndex(3);
        item.SubItems().Add(cls);
    }
    view->SetItemIndex(0);

    // The header and tab control share one sheet, and the header's sections can be dragged into a
    // new order.
    auto* header = Place<THeaderControl>(headerPage, 0, 0, 0, 0);
    header->SetImages(Pictures);
    header->SetDragReorder(true);
    header->SetHotTrack(true);
    // The sorted section shows its arrow, the others their pictures.
    header->AddSection("Name", 160).SetSortSymbol(THeaderSortSymbol::ssUp);
    header->AddSection("Size", 80).SetImageIndex(2);
    header->AddSection("Date", 120).SetImageIndex(4);
    auto* tabs = Place<TTabControl>(headerPage, 8, 28, 400, 140);
    tabs->SetImages(Pictures);
    for (const char* s : {"First", "Second", "Third"})
        tabs->Tabs().Add(s);
    tabs->SetTabIndex(0);

    int kindIndex = 0;
    for (TBitBtnKind kind : {TBitBtnKind::bkOK, TBitBtnKind::bkCancel, TBitBtnKind::bkHelp, TBitBtnKind::bkYes,
                             TBitBtnKind::bkNo, TBitBtnKind::bkClose, TBitBtnKind::bkAbort, TBitBtnKind::bkRetry,
                             TBitBtnKind::bkIgnore, TBitBtnKind::bkAll}) {
        // Five buttons go in a row, 112 pixels apart, so the ten kinds make two rows 40 pixels
        // apart.
        auto* button = Place<TBitBtn>(kindsPage, 12 + (kindIndex % 5) * 112, 16 + (kindIndex / 5) * 40, 100, 28);
        button->SetKind(kind);
        // The gallery is no dialog: its buttons show their kinds without
        // closing it or taking Enter and Esc.
        button->SetModalResult(mrNone);
        button->SetDefault(false);
        button->SetCancel(false);
        ++kindIndex;
    }

    auto* grid = Place<TStringGrid>(gridPage, 0, 0, 0, 0);
    grid->SetAlign(TAlign::alClient);
    grid->SetColCount(6);
    grid->SetRowCount(12);
    // Row 0 and column 0 hold headers, with letters A to E across and row numbers down; column 1
    // holds each row's square, so row 11 shows 121.
    for (int c = 1; c < 6; ++c)
        grid->SetCells(c, 0, std::string(1, char('A' + c - 1)));
    for (int r = 1; r < 12; ++r) {
        grid->SetCells(0, r, std::to_string(r));
        grid->SetCells(1, r, std::to_string(r * r));
    }
    auto* mask = Place<TMaskEdit>(morePage, 8, 8, 120, 21);
    mask->SetEditMask("!90/90/0000;1;_");
    mask->SetTextValue("15/12/2026");
    auto* colours = Place<TColorBox>(morePage, 8, 36, 150, 22);
    colours->SetSelected(clTeal);
    auto* comboEx = Place<TComboBoxEx>(morePage, 8, 64, 150, 22);
    comboEx->AddItem("Extended combo");
    comboEx->SetItemIndex(0);
    auto* rich = Place<TRichEdit>(morePage, 170, 8, 250, 170);
    rich->Lines().Add("A rich edit");
    auto* splitter = Place<TSplitter>(morePage, 0, 0, 0, 0);
    splitter->SetAlign(TAlign::alRight);
    auto* side = Place<TPanel>(morePage, 0, 0, 0, 0);
    side->SetAlign(TAlign::alRight);
    side->SetWidth(150);
    side->SetCaption("Split panel");
    FillDialogsPage(*dialogsPage);

    // Pages kept in source files of their own; a new one is one more line.
    const TGalleryPage ownFiles[] = {
        {"Pickers", 4, &FillPickersPage},
        {"Bars and MDI", 2, &FillBarsPage},
    };
    // Each entry's function fills a new sheet made by page, with that entry's caption and picture.
    for (const TGalleryPage& own : ownFiles)
        own.Fill(*this, *page(own.Caption, own.Picture));
    // Set last, so the tree page shows first whatever the later pages did.
    Pages->SetActivePage(treePage);
}

} // namespace vk
