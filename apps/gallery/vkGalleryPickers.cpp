// The gallery page of pickers: a labeled edit, a hot-key field, date and
// time pickers, a month calendar and a value list editor.
#include "apps/gallery/vkGalleryForm.h"
#include "apps/gallery/vkGalleryPages.h"

#include "vcl/vclDateTimePicker.h"
#include "vcl/vclHotKey.h"
#include "vcl/vclLabel.h"
#include "vcl/vclLabeledEdit.h"
#include "vcl/vclMonthCalendar.h"
#include "vcl/vclValueListEditor.h"

#include <algorithm>

namespace vk {

void FillPickersPage(TGalleryForm& form, TTabSheet& page) {
    // Fixed values, so screenshots show the same thing every day.
    const TDateTime day = EncodeDate(2026, 12, 15);
    // The page's client area before the page control has laid it out.
    const int pageWidth = 736, pageHeight = 186;

    auto* name = PlaceOn<TLabeledEdit>(form, page, 8, 22, 130, 21);
    name->EditLabel()->SetCaption("Labeled edit:");
    name->SetText("Vesperkit");
    PlaceOn<TLabel>(form, page, 8, 52)->SetCaption("Hot key:");
    auto* key = PlaceOn<THotKey>(form, page, 8, 68, 130, 21);
    key->SetHotKey(TShortCut(scCtrl | scShift | 'K'));
    auto* left = PlaceOn<TLabeledEdit>(form, page, 8, 114, 130, 21);
    left->EditLabel()->SetCaption("Left:");
    left->SetLabelPosition(TLabelPosition::lpLeft);
    const int besideLabel = left->EditLabel()->Width() + left->LabelSpacing();
    left->SetBounds(8 + besideLabel, 114, 130 - besideLabel, 21);
    left->SetText("label beside");

    auto* date = PlaceOn<TDateTimePicker>(form, page, 146, 22, 196, 21);
    date->SetDateTime(day + EncodeTime(17, 40, 0, 0));
    auto* longDate = PlaceOn<TDateTimePicker>(form, page, 146, 52, 196, 21);
    longDate->SetDateTime(day);
    longDate->SetDateFormat(TDTDateFormat::dfLong);
    longDate->SetShowCheckbox(true);
    auto* time = PlaceOn<TDateTimePicker>(form, page, 146, 82, 196, 21);
    time->SetDateTime(day + EncodeTime(17, 40, 0, 0));
    time->SetKind(TDateTimeKind::dtkTime);
    auto* upDown = PlaceOn<TDateTimePicker>(form, page, 146, 112, 196, 21);
    upDown->SetDateTime(day);
    upDown->SetDateMode(TDTDateMode::dmUpDown);
    upDown->SetFormat("yyyy'-'MM'-'dd");

    auto* calendar = PlaceOn<TMonthCalendar>(form, page, 350, 4, 10, 10);
    calendar->OnGetMonthInfo = [](TObject*, int, std::uint32_t& bold) { bold = 1u << 14; };
    calendar->SetDate(day);
    calendar->SetShowTodayCircle(false);
    const TRect least = calendar->MinimumSize();
    calendar->SetBounds(350, 4, least.Width(), std::min(least.Height(), pageHeight - 8));

    auto* values = PlaceOn<TValueListEditor>(form, page, 0, 0);
    const int valuesLeft = calendar->Left() + calendar->Width() + 8;
    values->SetBounds(valuesLeft, 4, std::max(120, pageWidth - valuesLeft - 4), pageHeight - 8);
    values->Strings().SetText("Skin=Walnut\r\nHue=120\r\nSaturation=-20\r\nAnimations=on\r\n");
    // Values edit in place (F2, Enter, a double click or typing); keys too, since keys may be added.
    values->SetOptions(values->Options() | goEditing);
    values->SetKeyOptions(keyAdd | keyDelete | keyUnique);
    values->ItemProps("Animations").PickList().SetCommaText("on,off");
    values->ItemProps("Animations").EditStyle = TEditStyle::esPickList;
}

} // namespace vk
