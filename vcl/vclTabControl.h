#pragma once
// Tab controls over the system's tab class: the shared base (tabs, their
// position and style, the display area, change notifications) and the
// plain tab control whose tabs are a list of strings.

#include "vcl/vclStrings.h"
#include "vcl/vclWinControl.h"

#include <memory>

namespace vk {

enum class TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum class TTabStyle { tsTabs, tsButtons, tsFlatButtons };

using TTabChangingEvent = std::function<void(TObject*, bool& allowChange)>;

class TCustomTabControl : public TWinControl {
    VK_CLASS(TCustomTabControl, TWinControl)
public:
    explicit TCustomTabControl(TComponent* owner);
    void Dispatch(TMessage& message) override;

    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition value);
    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle value);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value);
    int TabHeight() const { return tabHeight_; }
    int TabWidth() const { return tabWidth_; }
    // 0 for the size the captions ask for.
    void SetTabSize(int width, int height);

    // The client area without the tabs and the frame.
    TRect DisplayRect();
    // The tab at a client point, or -1.
    int IndexOfTabAt(int x, int y);
    TRect TabRect(int index);
    int TabCount();
    // The selected tab, or -1.
    int TabIndex() { return ShownIndex(); }

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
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
    TTabPosition tabPosition_ = TTabPosition::tpTop;
    TTabStyle style_ = TTabStyle::tsTabs;
    bool multiLine_ = false;
    bool hotTrack_ = false;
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
