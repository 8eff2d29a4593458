#include "apps/gallery/vkGalleryForm.h"

#include "vcl/vclButton.h"
#include "vcl/vclEdit.h"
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

namespace vk {

template <class T>
T* TGalleryForm::Make(TWinControl* parent) {
    auto* control = new T(this);
    control->SetParent(parent);
    return control;
}

template <class T>
T* TGalleryForm::Place(TWinControl* parent, int x, int y, int w, int h) {
    auto* control = new T(this);
    if (w > 0 && h > 0)
        control->SetBounds(x, y, w, h);
    control->SetParent(parent);
    return control;
}

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
    SetName("GalleryForm");
    SetCaption("Standard controls");
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(760, 590);

    auto* tools = Make<TToolBar>(this);
    tools->SetShowCaptions(true);
    tools->SetButtonSize(64, 22);
    for (auto [caption, style] : {std::pair{"New", TToolButtonStyle::tbsButton},
                                  {"Open", TToolButtonStyle::tbsDropDown},
                                  {"", TToolButtonStyle::tbsSeparator},
                                  {"Bold", TToolButtonStyle::tbsCheck}}) {
        auto* button = new TToolButton(this);
        button->SetCaption(caption);
        button->SetStyle(style);
        button->SetToolBar(tools);
        if (style == TToolButtonStyle::tbsCheck)
            button->SetDown(true);
    }
    const int top = 30; // below the tool bar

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
    Place<TPanel>(box, 8, 8, 120, 100)->SetCaption("Scroll box");

    // ---- pages: tree, list view, header and tabs
    Pages = Place<TPageControl>(this, 8, top + 316, 744, 216);
    auto page = [&](const char* caption) {
        auto* sheet = new TTabSheet(this);
        sheet->SetCaption(caption);
        sheet->SetPageControl(Pages);
        return sheet;
    };
    TTabSheet* treePage = page("Tree view");
    TTabSheet* listPage = page("List view");
    TTabSheet* headerPage = page("Header and tabs");
    TTabSheet* gridPage = page("Grid");
    TTabSheet* morePage = page("More edits");
    auto* tree = Place<TTreeView>(treePage, 0, 0, 0, 0);
    tree->SetAlign(TAlign::alLeft);
    tree->SetWidth(300);
    TTreeNode* root = tree->Items().Add(nullptr, "Controls");
    for (const char* family : {"Buttons", "Lists", "Common controls"}) {
        TTreeNode* node = tree->Items().AddChild(root, family);
        tree->Items().AddChild(node, "member");
    }
    root->Expand(false);
    tree->Items().Item(1)->Expand(false);
    tree->SetSelected(tree->Items().Item(1));
    auto* view = Place<TListView>(listPage, 0, 0, 0, 0);
    view->SetAlign(TAlign::alClient);
    view->SetViewStyle(TViewStyle::vsReport);
    view->SetRowSelect(true);
    view->AddColumn("Control", 160);
    view->AddColumn("Window class", 160);
    for (auto [name, cls] : {std::pair{"TListView", "SysListView32"}, {"TTreeView", "SysTreeView32"},
                             {"TTabControl", "SysTabControl32"}}) {
        TListItem& item = view->AddItem(name);
        item.SubItems().Add(cls);
    }
    view->SetItemIndex(0);
    auto* header = Place<THeaderControl>(headerPage, 0, 0, 0, 0);
    header->AddSection("Name", 160);
    header->AddSection("Size", 80);
    header->AddSection("Date", 120);
    auto* tabs = Place<TTabControl>(headerPage, 8, 28, 400, 140);
    for (const char* s : {"First", "Second", "Third"})
        tabs->Tabs().Add(s);
    tabs->SetTabIndex(0);
    auto* grid = Place<TStringGrid>(gridPage, 0, 0, 0, 0);
    grid->SetAlign(TAlign::alClient);
    grid->SetColCount(6);
    grid->SetRowCount(12);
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
    Pages->SetActivePage(treePage);
}

} // namespace vk
