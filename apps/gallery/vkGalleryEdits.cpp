/*
 * Builds the "Skinned edits" tab in three columns. Plain edits, a mask, a memo and a rich edit sit
 * at x 92; combo, file, folder, date, number and spin edits at 340; and the combo box kinds at
 * 600. Every control comes through Labelled, which puts it on the page and turns on its bound
 * label, so each column's x leaves room for the captions on its left. The page is a plain
 * TTabSheet, unlike the checks and animations pages, which nest a skinned page control.
 */
#include "apps/gallery/vkGalleryEdits.h"
#include "apps/gallery/vkGalleryPages.h"

#include "controls/edits/sColorBox.h"
#include "controls/edits/sComboBox.h"
#include "controls/edits/sComboBoxEx.h"
#include "controls/edits/sComboEdit.h"
#include "controls/edits/sCurrEdit.h"
#include "controls/edits/sDateEdit.h"
#include "controls/edits/sEdit.h"
#include "controls/edits/sFileDirEdit.h"
#include "controls/edits/sFilterComboBox.h"
#include "controls/edits/sFontComboBox.h"
#include "controls/edits/sMaskEdit.h"
#include "controls/edits/sMemo.h"
#include "controls/edits/sSpinEdit.h"
#include "vcl/vclDateUtils.h"
#include "vcl/vclPageControl.h"

#include <string>

namespace vk {
namespace {

// A control with its caption bound on its left.
template <class T>
T* Labelled(TWinControl* parent, int x, int y, int w, int h, const char* caption) {
    auto* control = Put<T>(parent, x, y, w, h);
    control->BoundLabel().SetCaption(caption);
    control->BoundLabel().SetActive(true);
    return control;
}

void AddEdits(TWinControl* page) {
    Labelled<TsEdit>(page, 92, 8, 150, 21, "Edit:")->SetTextValue("Walnut and brass");
    auto* password = Labelled<TsEdit>(page, 92, 36, 150, 21, "Password:");
    password->SetPasswordChar(L'*');
    password->SetTextValue("secret");
    auto* off = Labelled<TsEdit>(page, 92, 64, 150, 21, "Disabled:");
    off->SetTextValue("Not now");
    off->SetEnabled(false);
    auto* mask = Labelled<TsMaskEdit>(page, 92, 92, 150, 21, "Phone:");
    // In the edit mask, 9 is an optional digit and 0 a required one; the 1 after the first
    // semicolon keeps the brackets, space and dash in the text, and _ marks empty places.
    mask->SetEditMask("(999) 000-0000;1;_");
    auto* memo = Labelled<TsMemo>(page, 92, 120, 150, 70, "Memo:");
    memo->Lines().Add("A memo with its frame");
    memo->Lines().Add("painted from the skin.");
    auto* rich = Labelled<TsRichEdit>(page, 92, 198, 150, 56, "Rich edit:");
    rich->Lines().Add("Rich text, skinned frame.");
}

void AddComboEdits(TWinControl* page) {
    const int x = 340;
    Labelled<TsComboEdit>(page, x, 8, 150, 21, "Combo edit:")->SetTextValue("Press the button");
    Labelled<TsFilenameEdit>(page, x, 36, 150, 21, "File:")->SetTextValue("C:\\skins\\Walnut.vkz");
    Labelled<TsDirectoryEdit>(page, x, 64, 150, 21, "Folder:")->SetTextValue("C:\\skins");
    auto* date = Labelled<TsDateEdit>(page, x, 92, 100, 21, "Date:");
    date->SetDate(EncodeDate(2026, 12, 17));
    auto* calc = Labelled<TsCalcEdit>(page, x, 120, 120, 21, "Calculator:");
    calc->SetValue(1234.5);
    auto* money = Labelled<TsCurrencyEdit>(page, x, 148, 120, 21, "Amount:");
    money->SetValue(-98765.25);
    auto* off = Labelled<TsComboEdit>(page, x, 176, 150, 21, "Disabled:");
    off->SetTextValue("No button action");
    off->SetEnabled(false);
}

void AddSpinEdits(TWinControl* page) {
    const int x = 340;
    auto* spin = Labelled<TsSpinEdit>(page, x, 204, 80, 21, "Spin:");
    // MinValue and MaxValue are plain fields set before the value, and 42 lies within them.
    spin->MinValue = 0;
    spin->MaxValue = 100;
    spin->SetValue(42);
    auto* decimal = Labelled<TsDecimalSpinEdit>(page, x, 232, 80, 21, "Decimal:");
    // Each spin step moves by a quarter, so 3.75 goes to 4.0 up or to 3.5 down.
    decimal->Increment = 0.25;
    decimal->SetValue(3.75);
    auto* time = Labelled<TsTimePicker>(page, x + 160, 232, 80, 21, "Time:");
    // EncodeTime takes hours, minutes, seconds and milliseconds, in that order.
    time->SetTime(EncodeTime(23, 59, 30, 0));
}

void AddComboBoxes(TWinControl* page) {
    const int x = 600;
    auto* list = Labelled<TsComboBox>(page, x, 8, 140, 22, "List:");
    list->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* name : {"Daylight", "Walnut", "Obsidian", "Horizon", "Bare"})
        list->Items().Add(name);
    list->SetItemIndex(1);
    auto* editable = Labelled<TsComboBox>(page, x, 38, 140, 22, "Editable:");
    for (const char* name : {"Small", "Medium", "Large"})
        editable->Items().Add(name);
    // An editable combo takes free text; here the text matches the item Medium.
    editable->SetTextValue("Medium");
    auto* readOnly = Labelled<TsComboBox>(page, x, 68, 140, 22, "Read-only:");
    readOnly->SetStyle(TComboBoxStyle::csDropDownList);
    readOnly->Items().Add("Fixed choice");
    readOnly->SetItemIndex(0);
    // Read-only is added on top of the drop-down list style, with the combo's one item already
    // chosen.
    readOnly->SetReadOnly(true);
    auto* fonts = Labelled<TsFontComboBox>(page, x, 98, 140, 22, "Font:");
    fonts->Reset();
    fonts->SetItemIndex(0);
    auto* filter = Labelled<TsFilterComboBox>(page, x, 128, 140, 22, "Filter:");
    // Filters come in description and pattern pairs split by |, giving three choices.
    filter->SetFilter("Skins (*.vkz)|*.vkz|Pictures (*.png)|*.png|All files (*.*)|*.*");
    auto* colours = Labelled<TsColorBox>(page, x, 158, 140, 22, "Colour:");
    // The colour style flags combine with |, so the list holds standard, extended and custom
    // colours with readable names.
    colours->SetColorStyle(cbStandardColors | cbExtendedColors | cbPrettyNames | cbCustomColor);
    colours->SetSelected(clNavy);
    auto* ex = Labelled<TsComboBoxEx>(page, x, 188, 140, 22, "Extended:");
    // The extended combo is a drop-down list too, so only its three items can be chosen.
    ex->SetStyle(TComboBoxExStyle::csExDropDownList);
    for (const char* name : {"First", "Second", "Third"})
        ex->AddItem(name);
    ex->SetItemIndex(0);
    auto* off = Labelled<TsComboBox>(page, x, 218, 140, 22, "Disabled:");
    off->SetStyle(TComboBoxStyle::csDropDownList);
    off->Items().Add("Not now");
    off->SetItemIndex(0);
    off->SetEnabled(false);
}

} // namespace

// A plain sheet in the page control. The four Add functions fill it in order, each in its own area
// of the page.
TTabSheet* AddSkinnedEditsPage(TPageControl& pages) {
    auto* page = new TTabSheet(&pages);
    page->SetCaption("Skinned edits");
    page->SetPageControl(&pages);
    AddEdits(page);
    AddComboEdits(page);
    AddSpinEdits(page);
    AddComboBoxes(page);
    return page;
}

} // namespace vk
