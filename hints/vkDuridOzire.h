#pragma once
// The hint manager: replaces the application's hint window with the layered,
// alpha-blended one of vkHintWindow, drawn from the active skin's hint
// section or from nine-part templates, with plain, HTML or frame content.
// At most one manager is installed at a time; a manager with Tag -98 never
// installs itself (the template editor's working copy).

#include "hints/vkHintTemplates.h"
#include "paint/vkBitmap.h"
#include "vcl/vclApplication.h"
#include "vcl/vclComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace vk {

class TFrame;
class RoZiroVudediz;

// The application's hint about to show; a handler may change the text,
// refuse it, or hand back a frame to show instead of the text (the manager
// frees it once it has been painted).
using TvkShowHintEvent = std::function<void(std::string& hintStr, bool& canShow, THintInfo& info, TFrame*& frame)>;

class TsDuridOzire : public TComponent {
    VK_CLASS(TsDuridOzire, TComponent)
public:
    explicit TsDuridOzire(TComponent* owner);
    ~TsDuridOzire() override;

    // The manager whose hint window is installed, or nullptr.
    static TsDuridOzire* Current();

    bool Active() const { return active_; }
    void SetActive(bool value);
    bool Animated() const { return animated_; }
    void SetAnimated(bool value) { animated_ = value; }
    bool HTMLMode() const { return htmlMode_; }
    void SetHTMLMode(bool value) { htmlMode_ = value; }
    // Wrap width of the text; 0 or less: the screen's width.
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int value) { maxWidth_ = value; }
    int PauseHide() const { return pauseHide_; }
    void SetPauseHide(int value);
    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(const std::string& value) { skinSection_ = value; }
    bool UseSkinData() const { return useSkinData_; }
    void SetUseSkinData(bool value) { useSkinData_ = value; }
    TvkHintTemplates& Templates() { return *templates_; }
    const TvkHintTemplates& Templates() const { return *templates_; }
    const std::string& TemplateName() const { return templateName_; }
    void SetTemplateName(const std::string& value);
    TvkShowHintEvent OnShowHint;

    void Assign(const TPersistent* source) override;
    void Loaded() override;

    // ---- what the hint window asks
    // The template named by TemplateName, or the built-in one.
    const TvkHintTemplate& CurrentTemplate() const;
    int TemplateIndex() const { return templateIndex_; }
    // The skin manager and section index a hint is drawn from, or -1 when
    // hints are drawn from templates.
    int SkinSectionIndex(RoZiroVudediz*& manager) const;
    // Where the hint was asked for: the stored position, else the pointer's.
    TPoint HintOrigin() const;
    void ClearHintOrigin() { origin_ = TPoint{-1, -1}; }
    int Direction() const { return direction_; }
    void SetDirection(int direction) { direction_ = direction & 3; }
    TFrame* HintFrame() const { return frame_.get(); }
    void FreeHintFrame();

    // ---- the fade-in's clock and the pictures it shows. FadeWait waits
    // between steps (the platform's Sleep when empty); OnLayeredUpdate hears
    // every picture handed to the layered window with its opacity.
    std::function<void(unsigned milliseconds)> FadeWait;
    std::function<void(const TvkBitmap& picture, int opacity)> OnLayeredUpdate;

private:
    void Install();
    void Uninstall();
    void ShowHintHandler(std::string& hintStr, bool& canShow, THintInfo& info);

    bool active_ = true;
    bool animated_ = true;
    bool htmlMode_ = false;
    int maxWidth_ = 120;
    int pauseHide_ = 5000;
    std::string skinSection_ = "HINT";
    bool useSkinData_ = false;
    std::unique_ptr<TvkHintTemplates> templates_;
    std::string templateName_;
    int templateIndex_ = -1;
    TPoint origin_{-1, -1};
    int direction_ = 0;
    std::unique_ptr<TFrame> frame_;
    bool handlerInstalled_ = false;
};

} // namespace vk
