// Push buttons as command links and split buttons, with images per state:
// the drop-down part, what the window is handed, and the picture each state
// shows.
#include "StdControlsFixture.h"

#include "vcl/vclMenus.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vk;
using vktest::ClickAt;
using vktest::Pump;
using vktest::TPictures;
using vktest::TStdForm;

// A drop-down menu that notes where it was asked to show instead of running
// the system's modal menu loop.
class TNotedMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void Popup(int x, int y) override { shownAt.push_back(TPoint{x, y}); }
    std::vector<TPoint> shownAt;
};

// The image lists a button hands its window, as the window receives them.
class TImageListRecorder {
public:
    explicit TImageListRecorder(TControl& control) : control_(control) {
        previous_ = control.WindowProc;
        control.WindowProc = TWndMethod::Of<&TImageListRecorder::Proc>(this);
    }
    ~TImageListRecorder() { control_.WindowProc = previous_; }
    std::optional<BUTTON_IMAGELIST> last;
    int count = 0;

private:
    void Proc(TMessage& message) {
        if (message.Msg == BCM_SETIMAGELIST) {
            last = *reinterpret_cast<const BUTTON_IMAGELIST*>(message.LParam);
            ++count;
        }
        previous_(message);
    }
    TControl& control_;
    TWndMethod previous_;
};

struct TSplitScene {
    TStdForm form;
    TButton* button = new TButton(&form);
    TNotedMenu* menu = new TNotedMenu(&form);
    int clicks = 0, dropDowns = 0;
    TSplitScene() {
        button->SetParent(&form);
        button->SetBounds(20, 20, 120, 30);
        button->SetCaption("Save");
        button->SetStyle(TButtonStyle::bsSplitButton);
        button->SetDropDownMenu(menu);
        button->OnClick = [this](TObject*) { ++clicks; };
        button->OnDropDownClick = [this](TObject*) {
            ++dropDowns;
            EXPECT_TRUE(menu->shownAt.empty()) << "the event comes before the menu";
        };
        Pump();
    }
};

TEST(SplitButton, ThePressOnTheArrowDropsTheMenuDownBelowTheButton) {
    TSplitScene scene;
    TButton& button = *scene.button;
    // This system's button class has no split buttons: the part is the control's own.
    if (button.SystemDrawsStyle())
        GTEST_SKIP() << "the system draws split buttons here; the notification test covers them";
    ASSERT_TRUE(button.OwnSplitPart());
    EXPECT_EQ(GetWindowLongW(button.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON)
        << "a class that does not know the style gets a push button it can draw";

    ClickAt(button, button.Width() - TButton::kSplitArrowWidth / 2, 15);
    Pump();
    EXPECT_EQ(scene.dropDowns, 1);
    EXPECT_EQ(scene.clicks, 0) << "the arrow is no click of the button";
    ASSERT_EQ(scene.menu->shownAt.size(), 1u);
    EXPECT_EQ(scene.menu->shownAt[0], button.ClientToScreen(TPoint{0, button.Height()}));
    EXPECT_EQ(scene.menu->PopupComponent(), &button);

    ClickAt(button, 10, 15);
    Pump();
    EXPECT_EQ(scene.clicks, 1) << "the body clicks as ever";
    EXPECT_EQ(scene.dropDowns, 1);

    // A push button has no arrow part.
    button.SetStyle(TButtonStyle::bsPushButton);
    EXPECT_FALSE(button.OwnSplitPart());
    ClickAt(button, button.Width() - 4, 15);
    Pump();
    EXPECT_EQ(scene.clicks, 2);
    EXPECT_EQ(scene.dropDowns, 1);
}

// Where the system draws the split part it tells the parent of the press
// on the arrow; that notification drops the menu down the same way.
TEST(SplitButton, TheSystemsDropDownNotificationDropsTheMenu) {
    TSplitScene scene;
    TButton& button = *scene.button;
    NMBCDROPDOWN notice{};
    notice.hdr.hwndFrom = button.Handle();
    notice.hdr.idFrom = UINT_PTR(GetDlgCtrlID(button.Handle()));
    notice.hdr.code = BCN_DROPDOWN;
    SendMessageW(scene.form.Handle(), WM_NOTIFY, notice.hdr.idFrom, LPARAM(&notice));
    EXPECT_EQ(scene.dropDowns, 1);
    EXPECT_EQ(scene.menu->shownAt.size(), 1u);

    // Without a menu only the event fires; a freed menu is forgotten.
    button.OnDropDownClick = [&](TObject*) { ++scene.dropDowns; };
    delete scene.menu;
    EXPECT_EQ(button.DropDownMenu(), nullptr);
    button.DropDown();
    EXPECT_EQ(scene.dropDowns, 2);
}

TEST(SplitButton, TheDefaultFrameFollowsTheFocusInEveryStyle) {
    struct Case {
        TButtonStyle style;
    } cases[] = {{TButtonStyle::bsPushButton}, {TButtonStyle::bsSplitButton}, {TButtonStyle::bsCommandLink}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        TStdForm form;
        auto* first = new TButton(&form);
        first->SetParent(&form);
        first->SetBounds(10, 10, 120, 30);
        first->SetStyle(c.style);
        first->SetDefault(true);
        auto* second = new TButton(&form);
        second->SetParent(&form);
        second->SetBounds(10, 50, 120, 30);
        Pump();
        const LONG plainType = GetWindowLongW(first->Handle(), GWL_STYLE) & BS_TYPEMASK & ~1;
        EXPECT_EQ(GetWindowLongW(first->Handle(), GWL_STYLE) & 1, 1) << "the default kind of its type";
        second->SetFocus();
        Pump();
        EXPECT_FALSE(first->Active());
        EXPECT_EQ(GetWindowLongW(first->Handle(), GWL_STYLE) & BS_TYPEMASK, plainType);
    }
}

TEST(ButtonImages, EachStateShowsItsOwnPictureOrTheNormalOne) {
    TPictures pictures; // three pictures: 0, 1, 2
    TStdForm form;
    auto* button = new TButton(&form);
    button->SetParent(&form);
    struct Case {
        int normal, hot, pressed, disabled, selected;
        int want[6]; // normal, hot, pressed, disabled, focused, stylus hot
    } cases[] = {
        {-1, -1, -1, -1, -1, {-1, -1, -1, -1, -1, -1}},
        {2, -1, -1, -1, -1, {2, 2, 2, 2, 2, 2}},
        {0, 1, 2, 1, 2, {0, 1, 2, 1, 2, 1}},
        {2, 7, -3, 1, 3, {2, 2, 2, 1, 2, 2}}, // out of the list: the normal picture
        {5, 1, -1, -1, -1, {-1, 1, -1, -1, -1, 1}}, // no normal picture in the list
    };
    for (const Case& c : cases) {
        button->SetImages(&pictures.list);
        button->SetImageIndex(c.normal);
        button->SetHotImageIndex(c.hot);
        button->SetPressedImageIndex(c.pressed);
        button->SetDisabledImageIndex(c.disabled);
        button->SetSelectedImageIndex(c.selected);
        for (int state = 0; state < 6; ++state)
            EXPECT_EQ(button->ImageForState(TButtonImageState(state)), c.want[state])
                << "normal " << c.normal << ", state " << state;
    }
    button->SetImages(nullptr);
    EXPECT_EQ(button->ImageForState(TButtonImageState::Normal), -1) << "no list, no picture";
}

TEST(ButtonImages, TheWindowGetsOnePicturePerStateWithMarginsAndAlignment) {
    TPictures pictures;
    TStdForm form;
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetCaption("Open");
    button->HandleNeeded();
    TImageListRecorder recorder(*button);

    button->SetImages(&pictures.list);
    EXPECT_EQ(recorder.last->himl, nullptr) << "no picture while ImageIndex is not in the list";
    button->SetImageIndex(1);
    ASSERT_NE(recorder.last->himl, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(recorder.last->himl), 6);
    button->SetImageAlignment(TImageAlignment::iaRight);
    EXPECT_EQ(recorder.last->uAlign, UINT(BUTTON_IMAGELIST_ALIGN_RIGHT));
    button->ImageMargins().SetLeft(3);
    button->ImageMargins().SetBottom(5);
    EXPECT_EQ(recorder.last->margin.left, 3);
    EXPECT_EQ(recorder.last->margin.bottom, 5);
    const int sent = recorder.count;
    button->ImageMargins().SetBottom(5);
    button->SetImageAlignment(TImageAlignment::iaRight);
    EXPECT_EQ(recorder.count, sent) << "unchanged values send nothing";

    // Each state's picture in the handed list: normal 1 (lime), hot 2 (blue),
    // the rest fall back to the normal one.
    button->SetHotImageIndex(2);
    const std::uint32_t lime = 0xFF00FF00u, blue = 0xFF0000FFu;
    const std::uint32_t want[6] = {lime, blue, lime, lime, lime, blue};
    for (int state = 0; state < 6; ++state) {
        IMAGEINFO info{};
        ASSERT_TRUE(ImageList_GetImageInfo(recorder.last->himl, state, &info));
        TvkBitmap all;
        ASSERT_TRUE(ReadBitmapHandle(info.hbmImage, all));
        EXPECT_EQ(all.Row32(info.rcImage.top + 5)[info.rcImage.left + 5], want[state]) << "state " << state;
    }
}

} // namespace
