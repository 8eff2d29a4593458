// A thousand skin switches over a form with one of each skinned edit and
// combo box open keep windows and GDI objects flat.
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
#include "controls/edits/sMemo.h"
#include "controls/edits/sSpinEdit.h"

#include "../../vcl/ThreadWindows.h"
#include "EditSkins.h"
#include "vcl/vclApplication.h"
#include "vcl/vclGdi.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {

// Put creates a control owned by the form and lays it out in three columns 200 pixels apart, with
// rows 34 pixels apart; index 4, for example, lands at x = 90 + 1 * 200 = 290 and y = 10 + 1 * 34
// = 44. Every third control (index % 3 == 2) is 22 high instead of 24, so both heights are
// exercised. Its bound label gets a caption and is made active, so the label's window and drawing
// are counted too.
template <class T>
T* Put(TForm& form, int index) {
    auto* control = new T(&form);
    control->SetParent(&form);
    control->SetBounds(90 + (index % 3) * 200, 10 + (index / 3) * 34, 110, index % 3 == 2 ? 22 : 24);
    control->BoundLabel().SetCaption("Label " + std::to_string(index));
    control->BoundLabel().SetActive(true);
    return control;
}

TEST(EditsSoak, ThousandSkinSwitchesKeepWindowsAndGdiObjectsFlat) {
    // Fading is switched off so that each skin change paints at once and leaves no animation
    // between cycles. It is set back at the end.
    FadingDisabled = true;
    TEditSkins skins;
    TForm form(&Application());
    form.SetBounds(0, 0, 640, 360);
    int i = 0;
    Put<TsEdit>(form, i++)->SetTextValue("edit");
    Put<TsMaskEdit>(form, i++)->SetEditMask("000;1;_");
    Put<TsComboBox>(form, i++)->Items().Add("one");
    Put<TsMemo>(form, i++)->Lines().Add("memo");
    Put<TsRichEdit>(form, i++);
    Put<TsColorBox>(form, i++)->SetSelected(clRed);
    Put<TsComboEdit>(form, i++);
    Put<TsFilenameEdit>(form, i++);
    Put<TsFontComboBox>(form, i++);
    Put<TsDirectoryEdit>(form, i++);
    Put<TsDateEdit>(form, i++);
    Put<TsFilterComboBox>(form, i++);
    Put<TsCalcEdit>(form, i++)->SetValue(1.5);
    Put<TsCurrencyEdit>(form, i++);
    Put<TsComboBoxEx>(form, i++)->AddItem("ex");
    Put<TsSpinEdit>(form, i++)->SetValue(3);
    Put<TsDecimalSpinEdit>(form, i++);
    Put<TsTimePicker>(form, i++);
    auto* disabled = Put<TsEdit>(form, i++);
    disabled->SetTextValue("off");
    disabled->SetEnabled(false);
    form.Show();
    // Odd n selects "Other" and even n selects "Edits", so each call switches skins. Every
    // hundredth call also forces a full synchronous redraw of frames and children, so painting
    // runs as well as the switching.
    auto cycle = [&](int n) {
        skins.manager->SetSkinName(n % 2 ? "Other" : "Edits");
        if (n % 100 == 0)
            RedrawWindow(form.Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Application().ProcessMessages();
    };
    for (int n = 0; n < 4; ++n)
        cycle(n); // every cache made once
    // The warm-up ends on n = 3 ("Other"). This extra cycle(0) puts back "Edits" with a forced
    // redraw, the same state the measured loop starts from, before the baseline is taken.
    cycle(0);
    // These are baseline counts of live GDI objects and of this thread's windows. Both must match
    // exactly after 1000 more switches, so a leak of even one object per switch fails.
    const int gdi = LiveGdiObjects(), windows = vktest::ThreadWindows();
    for (int n = 0; n < 1000; ++n)
        cycle(n);
    EXPECT_EQ(LiveGdiObjects(), gdi);
    EXPECT_EQ(vktest::ThreadWindows(), windows);
    FadingDisabled = false;
}

} // namespace
