#pragma once
// Tab controls over the system's tab class: the shared base (tabs, their
// position and style, the display area, change notifications) and the
// plain tab control whose tabs are a list of strings.

#include "vcl/vclImageList.h"
#include "vcl/vclImageListSlot.h"
#include "vcl/vclStrings.h"
#include "vcl/vclWinControl.h"

#include <memory>

namespace vk {

enum class TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum class TTabStyle { tsTabs, tsButtons, tsFlatButtons };

using TTabChangingEvent = std::function<void(TObject*, bool& allowChange)>;
// Lets the program pick the picture of a tab; imageIndex arrives as the default.
using TTabGetImageEvent = std::function<void(TObject*, int tabIndex, int& imageIndex)>;
// Draws one tab of an owner-drawn control on its canvas; rect is the tab's face.
class TCustomTabControl;
using TDrawTabEvent = std::function<void(TCustomTabControl*, int tabIndex, const TRect& rect, bool active)>;

class TCustomTabControl : public TWinControl {
    VK_CLASS(TCustomTabControl, TWinControl)
public:
    explicit TCustomTabControl(TComponent* owner);
    ~TCustomTabControl() override;
    void Dispatch(TMessage& message) override;

    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition value);
    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle value);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool value);
    // Rows of a multi-line control keep their natural width instead of filling the line.
    bool RaggedRight() const { return raggedRight_; }
    void SetRaggedRight(bool value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value);
    int TabHeight() const { return tabHeight_; }
    int TabWidth() const { return tabWidth_; }
    // 0 for the size the captions ask for.
    void SetTabSize(int width, int height);
    void SetTabHeight(int value) { SetTabSize(tabWidth_, value); }
    void SetTabWidth(int value) { SetTabSize(value, tabHeight_); }
    // Tabs drawn by OnDrawTab instead of the window.
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool value);
    TCustomImageList* Images() const { return images_.Get(); }
    void SetImages(TCustomImageList* list);
    // Bound to the tab's device context while OnDrawTab runs.
    TControlCanvas& Canvas() { return canvas_; }

    // The client area without the tabs and the frame.
    TRect DisplayRect();
    // The tab at a client point, or -1.
    int IndexOfTabAt(int x, int y);
    TRect TabRect(int index);
    int TabCount();
    // Rows of tabs the window shows (1 for a single-line control with tabs).
    int RowCount();
    // The selected tab, or -1.
    int TabIndex() { return ShownIndex(); }

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;
    TTabGetImageEvent OnGetImageIndex;
    TDrawTabEvent OnDrawTab;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The picture of a tab: TabImage's answer, then OnGetImageIndex's say.
    int GetImageIndex(int tabIndex) const;
    virtual int TabImage(int tabIndex) const { return tabIndex; }
    // Paints a tab of an owner-drawn control; the default fills it.
    virtual void DrawTab(int tabIndex, const TRect& rect, bool active);
    TRect AdjustClientRect(TRect rect) const override;
    // The captions the window shows, in order.
    virtual std::vector<std::string> TabCaptions() const = 0;
    // Puts TabCaptions into the window and selects shownIndex.
    void UpdateTabs(int shownIndex);
    int ShownIndex();
    void ShowIndex(int index);
    virtual bool CanChange();
    virtual void Change();

private:
    void StyleChanged();

    TTabPosition tabPosition_ = TTabPosition::tpTop;
    TTabStyle style_ = TTabStyle::tsTabs;
    bool multiLine_ = false;
    bool raggedRight_ = false;
    bool hotTrack_ = false;
    bool ownerDraw_ = false;
    TImageListSlot images_{*this, TCM_SETIMAGELIST};
    TControlCanvas canvas_;
    int tabHeight_ = 0, tabWidth_ = 0;
    int savedIndex_ = -1;
};

class TTabControl : public TCustomTabControl {
    VK_CLASS(TTabControl, TCustomTabControl)
public:
    explicit TTabControl(TComponent* owner);
    TStrings& Tabs() { return *tabs_; }
    // Selects a tab in code (no OnChanging or OnChange); out of range is -1.
    void SetTabIndex(int index);

protected:
    std::vector<std::string> TabCaptions() const override;

private:
    std::unique_ptr<TStringList> tabs_;
};

} // namespace vk
