// Controls painted into a context of the program's choice: child windows
// that are no controls of ours (the combo box inside an extended combo box,
// a list view's header) show at their places, and every control once.
#include "StdControlsFixture.h"

#include "vcl/vclComboBoxEx.h"
#include "vcl/vclImageList.h"
#include "vcl/vclListView.h"
#include "vcl/vclPanel.h"
#include "vcl/vclTabControl.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

using namespace vk;
using vktest::Pump;
using vktest::TSnapshot;
using vktest::TStdForm;

TEST(PaintTo, AnExtendedComboBoxShowsItsInnerComboBox) {
    TStdForm form;
    TImageList images(&form, 16, 16);
    TBitmap red(16, 16);
    for (int y = 0; y < 16; ++y)
        std::fill_n(red.Image().Row32(y), 16, 0xFFFF0000u);
    images.Add(red);
    auto* box = new TComboBoxEx(&form);
    box->SetStyle(TComboBoxExStyle::csExDropDownList);
    box->SetParent(&form);
    box->SetBounds(10, 10, 160, 24);
    box->SetImages(&images);
    box->AddItem("Red", 0);
    box->SetItemIndex(0);
    Pump();
    TSnapshot shot(*box);
    EXPECT_GE(shot.Count(Rect(0, 0, shot.Width(), shot.Height()), 0xFF0000u), 16 * 12)
        << "the chosen item's image, painted by the inner combo box";
    EXPECT_LT(shot.Count(Rect(0, 0, shot.Width(), shot.Height()), 0xFF00FFu), shot.Width() * shot.Height() / 4)
        << "the inner combo box covers the control";
}

TEST(PaintTo, AReportListViewShowsItsHeaderAboveTheRows) {
    TStdForm form;
    auto* view = new TListView(&form);
    view->SetViewStyle(TViewStyle::vsReport);
    view->SetParent(&form);
    view->SetBounds(10, 10, 240, 120);
    view->AddColumn("Name", 120);
    view->AddItem("one");
    Pump();
    HWND header = reinterpret_cast<HWND>(SendMessageW(view->Handle(), LVM_GETHEADER, 0, 0));
    ASSERT_TRUE(header && IsWindowVisible(header));
    RECT place{};
    GetWindowRect(header, &place);
    MapWindowPoints(HWND_DESKTOP, view->Handle(), reinterpret_cast<POINT*>(&place), 2);
    ASSERT_GT(place.bottom - place.top, 4);

    TSnapshot shot(*view);
    // The header sits inside the list's sunken frame, at the client area's top.
    POINT client{0, 0};
    ClientToScreen(view->Handle(), &client);
    RECT frame{};
    GetWindowRect(view->Handle(), &frame);
    const int dx = client.x - frame.left, dy = client.y - frame.top;
    const COLORREF back = COLORREF(SendMessageW(view->Handle(), LVM_GETBKCOLOR, 0, 0));
    const std::uint32_t rgb = (GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back);
    const TRect headerArea = Rect(dx + place.left + 1, dy + place.top + 1, dx + 200, dy + place.bottom - 1);
    // The header's caption and edges (its face may be the list's colour).
    EXPECT_GT(headerArea.Width() * headerArea.Height() - shot.Count(headerArea, rgb), 60)
        << "the header, not only the list's background";
    const TRect below = Rect(dx + 130, dy + place.bottom + 30, dx + 200, dy + place.bottom + 60);
    EXPECT_EQ(shot.Count(below, rgb), below.Width() * below.Height()) << "the rows' background";
}

// Counts the times it is painted.
class TCountingPanel : public TPanel {
public:
    using TPanel::TPanel;
    int Paints = 0;
    void Dispatch(TMessage& message) override {
        if (message.Msg == WM_PAINT)
            ++Paints;
        TPanel::Dispatch(message);
    }
};

TEST(PaintTo, EachControlIsPaintedOnceInsideASystemClass) {
    TStdForm form;
    auto* tabs = new TTabControl(&form); // a system class: printed by the window
    tabs->SetParent(&form);
    tabs->SetBounds(10, 10, 200, 120);
    auto* panel = new TCountingPanel(tabs);
    panel->SetParent(tabs);
    panel->SetBounds(20, 30, 80, 40);
    panel->SetColor(clBlue);
    Pump();
    panel->Paints = 0;
    TSnapshot shot(form);
    EXPECT_EQ(panel->Paints, 1);
    // At its place in the tab control, inside the form.
    RECT place{};
    GetWindowRect(panel->Handle(), &place);
    MapWindowPoints(HWND_DESKTOP, form.Handle(), reinterpret_cast<POINT*>(&place), 2);
    const int x = (place.left + place.right) / 2, y = (place.top + place.bottom) / 2;
    EXPECT_EQ(shot.Pixel(x, y), 0x0000FFu);
    EXPECT_NE(shot.Pixel(x, place.top - 3), 0x0000FFu);
}

} // namespace
