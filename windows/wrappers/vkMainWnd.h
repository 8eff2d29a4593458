#pragma once
// The base of the wrappers of foreign windows: a wrapper takes over the
// procedure of one window that is not the library's own (a standard
// control of the component layer, a control of a system dialog), paints
// what the skin changes and passes everything else on. It speaks the skin
// command protocol through its TsCommonData like every skinned object.
//
// A wrapper is found from its window through the "VKSBSC" property, but the
// property is only a hint that any program may set: Find answers a wrapper
// only when it is the live wrapper registered for that very window.

#include "framework/sCommonData.h"
#include "paint/sZudevGraph.h"
#include "vcl/vclMessages.h"
#include "windows/provider/vkFormHook.h"

#include <windows.h>

#include <memory>
#include <string>

namespace vk {

class RoZiroVudediz;
class TControl;
class TFont;
class TWinControl;

// The window property that names a window's wrapper.
inline constexpr const wchar_t* kWrapperProperty = L"VKSBSC";

struct TvkWrapParams {
    HWND Window = nullptr;
    // Given by the caller (not owned), else the wrapper makes its own.
    TsCommonData* SkinData = nullptr;
    RoZiroVudediz* Manager = nullptr;
    std::string Section;
    // Recompute the frame at once (scroll wrappers).
    bool RecalcFrame = false;
    // The window belongs to a standard dialog.
    bool DialogMode = false;
    // Scroll wrappers: only the bars. The window's control keeps its own
    // painting and answers the skin commands itself.
    bool BarsOnly = false;
};

class TvkMainWnd {
public:
    explicit TvkMainWnd(const TvkWrapParams& params);
    virtual ~TvkMainWnd();
    TvkMainWnd(const TvkMainWnd&) = delete;
    TvkMainWnd& operator=(const TvkMainWnd&) = delete;

    // The live wrapper of window, or null (a "VKSBSC" property that names
    // anything else is ignored).
    static TvkMainWnd* Find(HWND window);
    // Frees wrapper now, or, while one of its own messages runs, when the
    // outermost of them returns.
    static void Free(TvkMainWnd* wrapper);

    // Hooks the window; false when it cannot be wrapped (gone, another
    // thread's, already wrapped). Called once, right after construction.
    bool Attach();
    // Gives the window its own procedure and colours back (once).
    void Release();

    HWND Handle() const { return window_; }
    bool Destroyed() const { return destroyed_; }
    TsCommonData& SkinData() const { return *data_; }
    // The component layer's control of the window, while it lives.
    TWinControl* Control() const { return destroyed_ ? nullptr : control_; }
    RoZiroVudediz* Manager() const;
    bool DlgMode() const { return dlgMode_; }
    const std::string& CaptionText() const { return caption_; }
    // Skinned now: an active manager and a section of its skin.
    bool Skinned() const;
    // One of its own messages is running now.
    bool InMessage() const { return depth_ > 0; }
    // The skin data given by its owner, kept alive by the wrapper when the
    // owner goes while a message of the wrapper still runs.
    void AdoptSkinData(std::unique_ptr<TsCommonData> data) { adopted_ = std::move(data); }

protected:
    // ---- the slots every wrapper may fill
    // The control's own colours remembered, given back, set from the skin.
    virtual void SaveParams() {}
    virtual void RestoreParams() {}
    virtual void ApplyParams() {}
    // Own messages first, then TvkMainWnd::WndProc for the common handling.
    virtual void WndProc(TMessage& message);
    // A scroll wrapper takes its bars out of the frame when hooked.
    virtual void AfterHook(bool recalcFrame) { (void)recalcFrame; }
    // What the window shows again after release.
    virtual void RedrawAfterRelease();
    // The cached image: section over the parent's background, then content.
    virtual void PaintBackground(TvkBitmap& cache, int state);
    virtual void PaintContent(TvkBitmap& cache, int state) { (void)cache, (void)state; }
    virtual int SkinState() const;
    // The size of the cached image: the client area, or the whole window
    // for wrappers that paint a frame.
    virtual TSize CacheSize() const { return ClientSize(); }

    // ---- for the wrappers
    void CallOld(TMessage& message);
    LRESULT CallOld(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // The cached image rebuilt at the window's size when marked changed (or always).
    TvkBitmap* RebuildCache(bool always = false);
    // The client part of the cached image to dc, child windows left out.
    void CopyCacheTo(HDC dc);
    // WM_PAINT and WM_PRINTCLIENT from the cached image; true when painted.
    bool PaintFromCache(TMessage& message);
    // What shows through the window, and the window's place in it.
    TCacheInfo ParentBackground() const;
    TPoint PlaceInParent() const;
    TSize WindowSize() const;
    TSize ClientSize() const;
    const TsGeneralData* Section() const { return data_->Section(); }
    const TvkSkin* Skin() const;
    // The window's font as a component-layer font.
    void TakeWindowFont(TFont& font) const;
    // text into the cached image in the colours of a section (-1: the
    // wrapper's own) with the platform's text-format flags; the rectangle
    // the text took when measure is given (nothing drawn then).
    void WriteText(TvkBitmap& cache, const std::string& text, TRect rect, unsigned flags, bool hot,
                   int section = -1, TRect* measure = nullptr) const;
    // The glow-free disabled look: blended into the parent's background.
    void PaintDisabled(TvkBitmap& cache);
    bool Hot() const;
    bool Enabled() const { return IsWindowEnabled(window_) != FALSE; }
    bool Visible() const { return IsWindowVisible(window_) != FALSE; }
    void Invalidate(bool frame = false);
    // The window became hot or left (the manager's active control).
    void TrackHover();
    // The window's text read again (it may come after the hook, as a
    // dialog's caption does).
    void RereadCaption();

    bool busy_ = false; // while ApplyParams runs

private:
    void Proc(TMessage& message);
    bool HandleSkinCommand(TMessage& message);
    void PassOnToChildren(TMessage& message);
    void OnDestroyMessage(TMessage& message);

    HWND window_;
    TWinControl* control_ = nullptr;
    std::unique_ptr<TComponent> hostStub_; // the skin data's host for a window without control
    std::unique_ptr<TsCommonData> ownData_;
    std::unique_ptr<TsCommonData> adopted_;
    TsCommonData* data_ = nullptr;
    RoZiroVudediz* manager_ = nullptr;
    std::unique_ptr<TvkWindowHook> hook_;
    std::string section_;
    std::string caption_;
    bool dlgMode_ = false;
    bool recalcFrame_ = false;
    bool attached_ = false;
    bool destroyed_ = false;
    bool releasing_ = false;
    bool themeOff_ = false;
    int depth_ = 0;
    bool freeWhenIdle_ = false;
};

struct TvkWrapperFree {
    void operator()(TvkMainWnd* wrapper) const { TvkMainWnd::Free(wrapper); }
};
using TvkWrapperPtr = std::unique_ptr<TvkMainWnd, TvkWrapperFree>;

// True while a skin is being removed or an adapter frees all its items in
// one go: released windows are then not repainted one by one.
bool WrappersReleasingInBulk();
class TvkBulkRelease {
public:
    TvkBulkRelease();
    ~TvkBulkRelease();
    TvkBulkRelease(const TvkBulkRelease&) = delete;
    TvkBulkRelease& operator=(const TvkBulkRelease&) = delete;
};

// The number of live wrappers (handle checks in tests and soak runs).
int LiveWrapperCount();

} // namespace vk
