#pragma once
// The skinned page control: tabs and page area from the skin, a hot tab
// under the mouse, close buttons on the tabs, and page changes that blend
// the old page into the new one. Its pages take their background from its
// cached image.

#include "controls/tabs/sTabLogic.h"
#include "controls/tabs/sTabSheet.h"
#include "framework/sFade.h"
#include "vcl/vclPageControl.h"

#include <functional>
#include <memory>

namespace vk {

class TvkPageBlend;

// What a close button does with its page: hide its tab or free it.
enum TvkCloseAction : int { cbaHide = 0, cbaFree = 1 };
using TvkCloseBtnClick =
    std::function<void(TComponent* sender, int tabIndex, bool& canClose, TvkCloseAction& action)>;

class TsPageControl : public TsSkinned<TPageControl>, private IvkTabHost {
    VK_CLASS(TsPageControl, TsSkinned<TPageControl>)
public:
    explicit TsPageControl(TComponent* owner);
    ~TsPageControl() override;

    TvkAnimatEvents AnimatEvents() const { return animatEvents_; }
    void SetAnimatEvents(TvkAnimatEvents value) { animatEvents_ = value; }
    bool ShowCloseBtns() const { return logic_.Painter().ShowCloseBtns(); }
    void SetShowCloseBtns(bool value);
    const std::string& CloseBtnSkin() const { return logic_.Painter().CloseBtnSkin(); }
    void SetCloseBtnSkin(const std::string& value) { logic_.Painter().SetCloseBtnSkin(value); }
    bool ShowFocus() const { return logic_.Painter().ShowFocus; }
    void SetShowFocus(bool value);
    TvkCloseBtnClick OnCloseBtnClick;

    bool Skinned() const { return SkinData()->IsSkinnedNow(); }
    TsTabLogic& TabLogic() { return logic_; }
    TsTabPainter& TabPainter() { return logic_.Painter(); }
    // The cached image, made again first when it is out of date; null when
    // the control is not skinned or has no size.
    TvkBitmap* FreshCache();
    // A page's tab skin changed: the tabs are painted again.
    void TabSkinChanged();
    // A page's UseCloseBtn changed.
    void CloseButtonsChanged();
    // A page's close button was clicked while the control has no skin; the
    // page closes once the click is over.
    void RequestClose(TsTabSheet* sheet);
    // Runs the close button of a tab as a press and release on it would.
    void CloseTab(int tabIndex) override;

    // Page changes blend in one step, for tests and for screenshots.
    bool BlendAtOnce = false;
    // The blend of the last page change while it runs (or its last frame kept
    // with BlendAtOnce), or null.
    TvkPageBlend* Blend() { return blend_.get(); }

    void WndProc(TMessage& message) override;

protected:
    int SkinState() const override { return 0; }
    void PaintBackground(TvkBitmap& cache, int state) override;
    void Loaded() override;
    bool CanChange() override;
    void Change() override;

private:
    std::string TabSkinOf(int tabIndex) const override;
    bool TabCloses(int tabIndex) const override;
    bool PageChangeAnimated() const;
    void UpdateCloseButtons();
    void ClosePending();

    TsTabLogic logic_;
    TvkAnimatEvents animatEvents_ = AnimatEvent(aeGlobalDef);
    std::unique_ptr<TvkPageBlend> blend_;
    TTabSheet* pendingClose_ = nullptr; // kept as the base: compared, never used, until found among the pages
    int visibleTabs_ = -1;
};

} // namespace vk
