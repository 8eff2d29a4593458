#pragma once
// The magnifier's window: borderless, on top of everything, it shows the
// screen under it enlarged inside its frame picture. Where the platform's
// magnification service is there, a child window of that service draws the
// picture; otherwise a 20 ms timer copies the screen under the lens and
// stretches it itself.

#include "controls/magnifier/vkMagnFrame.h"
#include "paint/vkBitmap.h"
#include "vcl/vclForm.h"

#include <functional>
#include <memory>

namespace vk {

class TTimer;
class TPopupMenu;
class TMenuItem;
class TvkMagnService;

enum class TvkSizingMode { asmNone, asmFreeAspectRatio, asmFixedAspectRatio };
enum class TvkMagnStyle { amsRectangle, amsLens };
using TPosChangingEvent = std::function<void(TObject* sender, int& x, int& y)>;

class TvkMagnForm : public TForm {
    VK_CLASS(TvkMagnForm, TForm)
public:
    static constexpr int kMinSize = 150, kMaxSize = 800;
    static constexpr unsigned kTickMs = 20;

    explicit TvkMagnForm(TComponent* owner);
    ~TvkMagnForm() override;

    int Zoom() const { return zoom_; }
    // 2..16; the checked zoom item follows.
    void SetZoom(int zoom);
    void SetStyle(TvkMagnStyle style);
    TvkSizingMode SizingMode = TvkSizingMode::asmFreeAspectRatio;
    // The smallest window the frame allows.
    TSize MinimumSize() const;
    // The service path or, without the platform's service, the own capture.
    void Prepare();
    bool UsesService() const { return service_ != nullptr; }
    // One refresh of the picture now (the timer does this every 20 ms).
    void Refresh();
    // The magnified picture of the last refresh (lens size) and the
    // window's picture it went into.
    const TvkBitmap& Lens() const { return lens_; }
    const TvkBitmap& Picture() const { return picture_; }
    // Where the magnified picture shows, in screen coordinates.
    TRect LensRect();
    // The screen area the lens magnifies.
    TRect SourceRect();

    TPopupMenu* Menu() const { return menu_; }
    // A menu of the program's instead of the built-in one (nullptr: built-in).
    void SetCustomMenu(TPopupMenu* menu) { customMenu_ = menu; }
    TMouseEvent OnMagnMouseDown, OnMagnMouseUp;
    TNotifyEvent OnMagnDblClick;
    TPosChangingEvent OnPosChanging;

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void BuildMenu();
    void StartMove(TMessage& message);
    void KeepSize(TMessage& message);
    int HitTest(POINT screen);

    TTimer* timer_ = nullptr;       // owned as a component
    TPopupMenu* menu_ = nullptr;    // owned as a component
    TPopupMenu* customMenu_ = nullptr;
    TvkMagnFrame frame_;
    TvkBitmap lens_, picture_;
    std::unique_ptr<TvkMagnService> service_;
    int zoom_ = 2;
    bool moved_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vk
