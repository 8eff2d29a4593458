/*
 * Builds the wrapper that hooks a window. Each path fills a TvkWrapParams and passes it to Make,
 * which constructs the wrapper class for the kind and attaches it. CreateWrapper maps a kind to
 * its class. WrapScrollBars hooks bars alone. WrapStandardWindow picks the kind from the window's
 * platform class, styles and visibility.
 */
#include "windows/wrappers/vkWrappers.h"

#include "framework/sMessages.h"
#include "vcl/vclText.h"
#include "windows/wrappers/vkBarWnds.h"
#include "windows/wrappers/vkButtonWnds.h"
#include "windows/wrappers/vkEditWnd.h"

namespace vk {

namespace {

// Constructs W and hooks it, returning null when Attach fails, so callers only ever receive an
// attached wrapper.
template <class W>
TvkWrapperPtr Make(const TvkWrapParams& params) {
    TvkWrapperPtr wrapper(new W(params));
    if (!wrapper->Attach())
        return nullptr;
    return wrapper;
}

} // namespace

TvkWrapParams ParamsSpeakingFor(HWND window, TsCommonData& data) {
    TvkWrapParams params;
    params.Window = window;
    params.SkinData = &data;
    params.Manager = data.StoredSkinManager();
    params.Section = data.SkinSection();
    return params;
}

// Params arrive by value, so forcing bars-only and a frame recalculation leaves the caller's copy
// untouched.
TvkWrapperPtr WrapScrollBars(TvkWrapParams params) {
    params.BarsOnly = true;
    params.RecalcFrame = true;
    return Make<TvkScrollWnd>(params);
}

TvkWrapperPtr CreateWrapper(TvkWrapperKind kind, const TvkWrapParams& params) {
    using K = TvkWrapperKind;
    switch (kind) {
    case K::Static: return Make<TvkStaticWnd>(params);
    case K::Edge: return Make<TvkEdgeWnd>(params);
    case K::Icon: return Make<TvkIconWnd>(params);
    case K::Link: return Make<TvkLinkWnd>(params);
    case K::Button: return Make<TvkBtnWnd>(params);
    case K::BitBtn: return Make<TvkBitBtnWnd>(params);
    case K::CheckBox: return Make<TvkCheckBoxWnd>(params);
    case K::GroupBox: return Make<TvkGroupBoxWnd>(params);
    case K::Sizer: return Make<TvkSizerWnd>(params);
    case K::Spin: return Make<TvkSpinWnd>(params);
    case K::Track: return Make<TvkTrackWnd>(params);
    case K::ToolBar: return Make<TvkToolBarWnd>(params);
    case K::ToolBarVCL: return Make<TvkToolBarVCLWnd>(params);
    case K::StatusBar: return Make<TvkStatusBarWnd>(params);
    case K::TransPanel: return Make<TvkTransPanelWnd>(params);
    case K::Panel: return Make<TvkPanelWnd>(params);
    case K::Page: return Make<TvkPageWnd>(params);
    case K::Scroll: return Make<TvkScrollWnd>(params);
    // Several kinds share one wrapper class: these three get the edit wrapper, and both grid kinds
    // get the grid wrapper.
    case K::Edit:
    case K::WWComboBox:
    case K::VirtualTree: return Make<TvkEditWnd>(params);
    case K::ComboList: return Make<TvkComboListWnd>(params);
    case K::ComboBox: return Make<TvkComboBoxWnd>(params);
    case K::ListView: return Make<TvkListViewWnd>(params);
    case K::TreeView: return Make<TvkTreeViewWnd>(params);
    case K::Grid:
    case K::GridEh: return Make<TvkGridWnd>(params);
    case K::TabControl: return Make<TvkTabControlWnd>(params);
    case K::PageControl: return Make<TvkPageControlWnd>(params);
    // These kinds deliberately get no wrapper.
    case K::None:
    case K::SpeedButton: return nullptr;
    }
    // Reached only for a value outside the listed kinds.
    return nullptr;
}

TvkWrapperPtr WrapStandardWindow(HWND window, RoZiroVudediz* manager, TvkWindowChoice* out) {
    // Windows that are null, already wrapped, or already skinned are left alone.
    if (!window || TvkMainWnd::Find(window) || IsSkinnedWindow(window))
        return nullptr;
    // Zero-filled, so a failed GetClassNameW leaves an empty name; longer names are cut to the
    // buffer.
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    const auto style = std::uint32_t(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = std::uint32_t(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const TvkWindowChoice choice = WrapperOfWindowClass(Narrow(std::wstring(name)), style, exStyle,
                                                        IsWindowVisible(window) != FALSE);
    // The choice is reported even when its kind is None or attaching later fails.
    if (out)
        *out = choice;
    if (choice.Kind == TvkWrapperKind::None)
        return nullptr;
    TvkWrapParams params;
    params.Window = window;
    params.Manager = manager;
    params.Section = choice.Section;
    params.DialogMode = choice.DialogMode;
    params.RecalcFrame = true;
    return CreateWrapper(choice.Kind, params);
}

} // namespace vk
