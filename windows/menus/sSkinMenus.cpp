/*
 * Implements the process's menu painter. A menu is prepared by setting each item's OnMeasureItem
 * and OnAdvancedDrawItem to this painter's handlers and turning on owner drawing; hooked_ records
 * these items by command, so turning off removes only what was set here. When an item is drawn,
 * its popup window is found from the DC and wrapped in a TvkMnuWnd. A background bitmap is cached
 * per popup, keyed by the popup's first visible item (or by window handle for popups of other
 * origin). It is painted once per size and reused by every item of that popup. Skin changes clear
 * the caches, and wrappers of vanished windows are dropped before any new window is wrapped.
 */
#include "windows/menus/sSkinMenus.h"

#include "paint/sZudevGraph.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkSkin.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclBitmap.h"
#include "vcl/vclForm.h"
#include "vcl/vclImageList.h"
#include "vcl/vclListBox.h"
#include "vcl/vclText.h"
#include "windows/provider/vkFrameMetrics.h"
#include "windows/wrappers/vkMnuWnd.h"

#include <algorithm>

namespace vk {

namespace {

// The message posted to the application's window to ask for the popup of an item; its lParam
// carries the first item's command.
constexpr UINT kSkinPopupOfItem = 0xBCB3;
// The first item of the skin list in a form's system menu: its popup shows no extra line.
constexpr const char* kSkinListName = "SkinSelectItem";

// Copies only the name, height, bold and italic; other styles and the colour are dropped.
TvkFont FontOf(const TFont& font) {
    TvkFont f;
    f.Name = font.Name();
    f.Height = font.Height();
    f.Bold = (font.Style() & fsBold) != 0;
    f.Italic = (font.Style() & fsItalic) != 0;
    return f;
}

// Starts from the platform's non-client menu font and makes it bold for the default item.
TvkFont MenuFontOf(const TMenuItem* item) {
    TvkFont font = NonClientFont(&NONCLIENTMETRICSW::lfMenuFont);
    font.Bold = font.Bold || item->Default();
    return font;
}

// Measures on a 1x1 scratch bitmap, since DT_CALCRECT only computes the rectangle. The face name
// is cut to LF_FACESIZE-1 characters so the zeroed last one terminates it. The old font is
// selected back before the new one's handle goes out of scope.
TSize TextExtent(const TvkFont& font, const std::string& text) {
    TvkBitmap scratch = NewBitmap32(1, 1);
    TvkMemoryDC dc(scratch);
    LOGFONTW lf{};
    lf.lfHeight = font.Height;
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Italic;
    const std::wstring face = Widen(font.Name);
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    TFontHandle handle(CreateFontIndirectW(&lf));
    const HGDIOBJ old = SelectObject(dc.Handle(), handle.Get());
    RECT r{0, 0, 0, 0};
    const std::wstring wide = Widen(text);
    DrawTextW(dc.Handle(), wide.c_str(), int(wide.size()), &r,
              DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE);
    SelectObject(dc.Handle(), old);
    return TSize{r.right - r.left, r.bottom - r.top};
}

// The popup's first visible item, which keys the caches the whole popup shares. Falls back to item
// itself when it has no parent or no sibling is visible.
TMenuItem* FirstVisibleSibling(TMenuItem* item) {
    TMenuItem* parent = item ? item->ParentItem() : nullptr;
    if (!parent)
        return item;
    for (int i = 0; i < parent->Count(); ++i)
        if (parent->Items(i)->Visible())
            return parent->Items(i);
    return item;
}

TImageList* ImagesOf(const TMenuItem* item) {
    TMenu* menu = item->GetParentMenu();
    return menu ? menu->Images() : nullptr;
}

TSize GlyphSizeOf(const TMenuItem* item) {
    if (TImageList* images = ImagesOf(item); images && images->Width() > 0 && images->Height() > 0)
        return TSize{images->Width(), images->Height()};
    // The fallback when the menu has no image list or the list has a zero size.
    return TSize{16, 16};
}

// The system menu's own commands show the frame's button glyphs.
char WebdingOf(const TMenuItem* item) {
    static constexpr std::pair<const char*, char> kGlyphs[] = {
        {"vkIN", '0'}, {"vkIX", '1'}, {"vkIR", '2'}, {"vkIC", 'r'}};
    // Requires an exact match on Name; any other item gets 0.
    for (auto [name, glyph] : kGlyphs)
        if (item->Name() == name)
            return glyph;
    return 0;
}

void CopyToDC(HDC dc, TvkBitmap& work, TPoint at) {
    TvkMemoryDC source(work);
    BitBlt(dc, at.X, at.Y, work.Width(), work.Height(), source.Handle(), 0, 0, SRCCOPY);
}

} // namespace

// A caption is a top-level item of a main menu: its parent is the root item, which has no parent.
TsMenuItemType MenuItemTypeOf(const TMenuItem* item) {
    if (item->IsLine())
        return smDivider;
    const TMenuItem* parent = item->ParentItem();
    TMenu* menu = item->GetParentMenu();
    if (parent && !parent->ParentItem() && menu && menu->InheritsFrom("TMainMenu"))
        return smCaption;
    return smNormal;
}

TsSkinableMenus& SkinableMenus() {
    static TsSkinableMenus menus(nullptr);
    // The link is set again on every call, not only when the static is built.
    ManagerLinks().MenuPainter = &menus;
    return menus;
}

TsSkinableMenus::TsSkinableMenus(RoZiroVudediz*) {}

TsSkinableMenus::~TsSkinableMenus() {
    // Clears the link only if it still points at this painter.
    if (ManagerLinks().MenuPainter == this)
        ManagerLinks().MenuPainter = nullptr;
    // The painter lives until the process ends, after the manager its
    // wrappers' skin data names: their windows are gone by then, and the
    // wrappers are let go without running their release against it.
    for (TvkWrapperPtr& popup : popups_)
        (void)popup.release();
}

RoZiroVudediz* TsSkinableMenus::Owner() const { return DefaultManager(); }

bool TsSkinableMenus::Active() const {
    const RoZiroVudediz* manager = Owner();
    // Requires a manager, the manager to be active, and the skin data to be active.
    return manager && manager->Active() && manager->Skin().SkinData.Active;
}

int TsSkinableMenus::SkinBorderWidth() const {
    if (!Active())
        return 0;
    const TvkSkin& skin = Owner()->Skin();
    const int mask = skin.MaskIndexOf(skin.SectionIndexOf("MAINMENU"), "MAINMENU", "BORDERSMASK");
    if (!skin.IsValidMaskIndex(mask))
        return 0;
    const TsMaskData& m = skin.Masks[std::size_t(mask)];
    // The widest of the mask's four sides; 0 when inactive or when the skin has no such mask.
    return std::max({int(m.WL), int(m.WT), int(m.WR), int(m.WB)});
}

TvkMenuPaintRules TsSkinableMenus::Rules() const {
    TvkMenuPaintRules r;
    r.Margin = Margin;
    r.Spacing = Spacing;
    // Takes the larger of the property and the skin's border. For example, BorderWidth 3 with
    // sides 2, 4, 2, 2 gives 4.
    r.BorderWidth = std::max(BorderWidth, SkinBorderWidth());
    r.Alignment = Alignment;
    if (const RoZiroVudediz* manager = Owner(); manager && manager->MenuSupport.UseExtraLine)
        r.ExtraLineWidth = std::max(0, manager->MenuSupport.ExtraLineWidth);
    return r;
}

// ------------------------------------------------------------------ preparing

void TsSkinableMenus::Hook(TMenuItem* item, bool on) {
    // Depth first over every descendant, but not item itself.
    for (int i = 0; i < item->Count(); ++i) {
        HookOne(item->Items(i), on);
        Hook(item->Items(i), on);
    }
}

void TsSkinableMenus::PrepareLooseItem(TMenuItem* item, bool on) {
    if (item)
        HookOne(item, on);
}

void TsSkinableMenus::HookOne(TMenuItem* child, bool on) {
    if (on) {
        // The lambdas capture this and child, so the item must not be drawn or measured after
        // either one is gone.
        child->OnMeasureItem = [this, child](TObject*, TCanvas& canvas, int& w, int& h) {
            MeasureItem(child, canvas, w, h);
        };
        child->OnAdvancedDrawItem = [this, child](TObject*, TCanvas& canvas, const TRect& r, unsigned state) {
            AdvancedDrawItem(child, canvas, r, state);
        };
        hooked_.insert(child->Command());
    } else if (hooked_.erase(child->Command())) {
        // Only handlers this painter set go: a program's own stay.
        child->OnMeasureItem = nullptr;
        child->OnAdvancedDrawItem = nullptr;
        // The caches keyed by the same command go too, so a re-hooked item starts fresh.
        extraLines_.erase(child->Command());
        backgrounds_.erase(child->Command());
    }
}

// Looks only at the menu's top-level items.
bool TsSkinableMenus::HookedAny(const TMenu* menu) const {
    TMenuItem& root = const_cast<TMenu*>(menu)->Items();
    for (int i = 0; i < root.Count(); ++i)
        if (hooked_.count(root.Items(i)->Command()))
            return true;
    return false;
}

void TsSkinableMenus::PrepareMenuItem(TMenuItem* item, bool on) {
    if (!item)
        return;
    Hook(item, on);
    if (TMenu* menu = item->GetParentMenu())
        menu->MenuChanged();
}

void TsSkinableMenus::PrepareMainMenu(TMainMenu* menu, bool on) {
    // Off only gives back what this painter took.
    if (!menu || (!on && !HookedAny(menu)))
        return;
    Hook(&menu->Items(), on);
    // SetOwnerDraw only on a real change; otherwise MenuChanged still makes the new handlers take
    // effect.
    if (menu->OwnerDraw() != on)
        menu->SetOwnerDraw(on);
    else
        menu->MenuChanged();
}

void TsSkinableMenus::PreparePopupMenu(TPopupMenu* menu, bool on) {
    if (!menu || (!on && !HookedAny(menu)))
        return;
    Hook(&menu->Items(), on);
    if (menu->OwnerDraw() != on)
        menu->SetOwnerDraw(on);
}

void TsSkinableMenus::PrepareFormMenus(TCustomForm* form, bool on) {
    if (!form)
        return;
    // Popup menus are found only among the components the form owns.
    PrepareMainMenu(form->Menu(), on);
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* popup = dynamic_cast<TPopupMenu*>(form->Components(i)))
            PreparePopupMenu(popup, on);
}

void TsSkinableMenus::HookNewItems(TMenu* menu) {
    // Only for menus already owner-drawn, and only while active. Existing items get their handlers
    // set again as well.
    if (menu && menu->OwnerDraw() && Active())
        Hook(&menu->Items(), true);
}

// While inactive, this turns the menu's owner drawing off.
void TsSkinableMenus::PreparePopup(TPopupMenu* menu) { PreparePopupMenu(menu, Active()); }

// ------------------------------------------------------------------ measuring

void TsSkinableMenus::MeasureItem(TMenuItem* item, TCanvas&, int& width, int& height) {
    // When inactive, width and height stay as the caller passed them.
    if (!Active())
        return;
    const TsMenuItemType type = MenuItemTypeOf(item);
    const TvkFont font = MenuFontOf(item);
    std::string text;
    // A caption is measured with a dash on each side for room. A divider gets no text, so its text
    // size stays empty.
    if (type == smCaption)
        text = "-" + MenuCaptionWithoutAccelerators(item->Caption()) + "-";
    else if (type == smNormal)
        text = MenuCaptionWithoutAccelerators(item->Caption()) +
               (item->ShortCut() ? ShortCutToText(item->ShortCut()) : std::string());
    TvkMenuPaintRules rules = Rules();
    // Items of a popup whose first item shows no extra line are not widened for one.
    if (type == smNormal && rules.ExtraLineWidth > 0 && !ExtraLineOf(FirstVisibleSibling(item)).Visible)
        rules.ExtraLineWidth = 0;
    // The height of "W" gives the line height, whatever the caption is.
    const TSize size = MeasureMenuItem(type, TextExtent(font, "W").cy, text.empty() ? TSize{} : TextExtent(font, text),
                                       GlyphSizeOf(item), rules);
    width = size.cx;
    height = size.cy;
}

const TvkExtraLine& TsSkinableMenus::ExtraLineOf(TMenuItem* first) {
    // Cached by the first item's command, and by 0 for a null item. The first call decides the
    // result until ClearCache.
    const UINT key = first ? first->Command() : 0;
    if (auto it = extraLines_.find(key); it != extraLines_.end())
        return it->second;
    TvkExtraLine& line = extraLines_[key];
    RoZiroVudediz* manager = Owner();
    // The line is hidden for a null item, for the skin list's popup, with no manager, or when
    // extra lines are off.
    if (!first || first->Name() == kSkinListName || !manager || !manager->MenuSupport.UseExtraLine) {
        line.Visible = false;
        return line;
    }
    if (manager->OnGetMenuExtraLineData) {
        TBitmap* glyph = nullptr;
        manager->OnGetMenuExtraLineData(first, line.Section, line.Caption, glyph, line.Visible);
        if (glyph && line.Visible)
            line.Glyph = glyph->Image().Clone();
    }
    std::erase(line.Caption, '&');
    if (!line.Visible)
        line.Glyph = TvkBitmap();
    return line;
}

// ------------------------------------------------------------------ drawing

const TvkBitmap* TsSkinableMenus::PopupBackground(TMenuItem* first, TSize size) {
    // Each side must be between 1 and 8192.
    if (!Active() || size.cx <= 0 || size.cy <= 0 || size.cx > 8192 || size.cy > 8192)
        return nullptr;
    TvkBitmap& bmp = backgrounds_[first ? first->Command() : 0];
    // Repainted only when the size changes; for example, a popup growing from 120x200 to 120x220
    // gets a new picture, while one of the same size reuses it.
    if (bmp.Width() != size.cx || bmp.Height() != size.cy) {
        bmp = NewBitmap32(size.cx, size.cy);
        const TvkExtraLine* line = first ? &ExtraLineOf(first) : nullptr;
        const RoZiroVudediz* manager = Owner();
        PaintPopupBackground(bmp, manager->Skin(), Rules(), line && line->Visible ? line : nullptr,
                             FontOf(manager->MenuSupport.ExtraLineFont));
    }
    return &bmp;
}

const TvkBitmap* TsSkinableMenus::PopupBackground(HWND popup) {
    RECT r{};
    if (!popup || !GetWindowRect(popup, &r))
        return nullptr;
    const TSize size{r.right - r.left, r.bottom - r.top};
    // A popup of the component layer is drawn over its first item's picture.
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    // When the first item belongs to the component layer and has a draw handler, the popup shares
    // that item's cache.
    if (menu && GetMenuItemInfoW(menu, 0, TRUE, &info))
        if (TMenuItem* item = TMenuItem::FromItemData(info.dwItemData); item && item->OnAdvancedDrawItem)
            return PopupBackground(FirstVisibleSibling(item), size);
    if (!Active() || size.cx <= 0 || size.cy <= 0 || size.cx > 8192 || size.cy > 8192)
        return nullptr;
    // Keyed by window; the entry lasts until DropGoneWrappers finds the window gone.
    TvkBitmap& bmp = foreignBackgrounds_[popup];
    if (bmp.Width() != size.cx || bmp.Height() != size.cy) {
        bmp = NewBitmap32(size.cx, size.cy);
        PaintPopupBackground(bmp, Owner()->Skin(), Rules(), nullptr, TvkFont{});
    }
    return &bmp;
}

void TsSkinableMenus::AdvancedDrawItem(TMenuItem* item, TCanvas& canvas, const TRect& rect, TOwnerDrawState state) {
    const HDC dc = canvas.Handle();
    // An empty or oversized rectangle draws nothing.
    if (rect.IsEmpty() || rect.Width() > 8192 || rect.Height() > 8192)
        return;
    if (!Active()) {
        // Skin gone while the menu is still owner-drawn: plain system colours.
        canvas.Brush().SetColor((state & odSelected) ? clHighlight : clMenu);
        TRect area = rect;
        canvas.FillRect(area);
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.Font().SetColor((state & odSelected) ? clHighlightText : clMenuText);
        if (!item->IsLine())
            canvas.TextRect(area, item->Caption(), DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        return;
    }
    const TvkSkin& skin = Owner()->Skin();
    const TsMenuItemType type = MenuItemTypeOf(item);
    TvkMenuItemLook look;
    look.Type = type;
    look.Caption = item->Caption();
    look.ShortCut = item->ShortCut() ? ShortCutToText(item->ShortCut()) : std::string();
    look.Selected = (state & odSelected) != 0;
    // The item is disabled if either the item or the draw state says so.
    look.Enabled = item->Enabled() && !(state & (odDisabled | odGrayed));
    look.Checked = item->Checked();
    look.Radio = item->RadioItem();
    look.Default = item->Default();
    look.Glyph = GlyphSizeOf(item);
    look.Font = MenuFontOf(item);
    look.Webding = WebdingOf(item);
    TImageList* images = ImagesOf(item);
    // An image is drawn only when the index lies within the image list.
    look.HasImage = images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count();

    TvkMenuPaintRules rules = Rules();
    const TvkBitmap* background = nullptr;
    // Menu bar captions have no popup window, so no background or wrapping applies to them.
    const HWND popup = type == smCaption ? nullptr : WindowFromDC(dc);
    TMenuItem* first = FirstVisibleSibling(item);
    if (type != smCaption) {
        if (rules.ExtraLineWidth > 0 && !ExtraLineOf(first).Visible)
            rules.ExtraLineWidth = 0;
        if (popup) {
            if (const RoZiroVudediz* manager = Owner(); manager->SkinnedPopups() && !TvkMainWnd::Find(popup)) {
                // The window was made before any hook saw it: wrapped now,
                // its border painted with the next paint.
                SkinPopupWindow(popup);
                InvalidateRect(popup, nullptr, FALSE);
            }
            // Right-to-left is read from the popup window's extended style.
            look.RightToLeft = (GetWindowLongPtrW(popup, GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) != 0;
            RECT wr{};
            GetWindowRect(popup, &wr);
            // A loose item shares the picture of the popup it was put in.
            background = item->ParentItem() ? PopupBackground(first, TSize{wr.right - wr.left, wr.bottom - wr.top})
                                            : PopupBackground(popup);
        } else if (std::find(postedItems_.begin(), postedItems_.end(), first) == postedItems_.end()) {
            // Drawn before its window exists: the popup is skinned once it shows.
            postedItems_.push_back(first);
            PostMessageW(Application().Handle(), kSkinPopupOfItem, 0, LPARAM(first->Command()));
        }
    }
    // The item is painted into a bitmap the size of rect and copied to the DC in one blit.
    TvkBitmap work = NewBitmap32(rect.Width(), rect.Height());
    // Passed only when HasImage is true, so images is non-null whenever this runs.
    const auto drawImage = [&](TvkBitmap& target, TRect at) {
        TvkMemoryDC memory(target);
        TCanvas c;
        c.SetHandle(memory.Handle());
        images->Draw(c, at.Left, at.Top, item->ImageIndex(), look.Enabled);
        c.SetHandle(nullptr);
    };
    PaintMenuItem(work, skin, look, background, TPoint{rect.Left, rect.Top}, rules,
                  look.HasImage ? std::function<void(TvkBitmap&, TRect)>(drawImage) : nullptr);
    if (OnDrawItem) {
        TvkMemoryDC memory(work);
        TCanvas c;
        c.SetHandle(memory.Handle());
        // The program's handler draws over the skinned painting, with a rectangle in the work
        // bitmap's own coordinates.
        OnDrawItem(item, c, Rect(0, 0, rect.Width(), rect.Height()), state, type);
        c.SetHandle(nullptr);
    }
    CopyToDC(dc, work, TPoint{rect.Left, rect.Top});
}

// ------------------------------------------------------------------ popup windows

void TsSkinableMenus::ClearCache() {
    // Only the caches are cleared; the popup wrappers stay.
    backgrounds_.clear();
    foreignBackgrounds_.clear();
    extraLines_.clear();
}

void TsSkinableMenus::RefreshAfterSkinChange() {
    ClearCache();
    // Live wrapped popups are repainted with erase so they pick up the new skin.
    for (const TvkWrapperPtr& popup : popups_)
        if (popup && !popup->Destroyed())
            InvalidateRect(popup->Handle(), nullptr, TRUE);
}

void TsSkinableMenus::ResetBorderWidth() { RefreshAfterSkinChange(); }

void TsSkinableMenus::DropGoneWrappers() {
    // Two passes: first the backgrounds of vanished windows, then wrappers that are destroyed or
    // whose window is gone, together with their windows' backgrounds.
    std::erase_if(foreignBackgrounds_, [](const auto& entry) { return !IsWindow(entry.first); });
    std::erase_if(popups_, [this](const TvkWrapperPtr& w) {
        if (w && !w->Destroyed() && IsWindow(w->Handle()))
            return false;
        if (w)
            foreignBackgrounds_.erase(w->Handle());
        return true;
    });
}

void TsSkinableMenus::SkinPopupWindow(HWND popup) {
    DropGoneWrappers();
    RoZiroVudediz* manager = Owner();
    // A window already wrapped is skipped, so it never gets a second wrapper.
    if (!popup || !manager || !manager->SkinnedPopups() || !Active() || TvkMainWnd::Find(popup))
        return;
    TvkWrapParams params;
    params.Window = popup;
    params.Manager = manager;
    params.Section = "MAINMENU";
    // The wrapper fetches its background through this painter on each paint.
    TvkWrapperPtr wrapper(new TvkMnuWnd(params, [this](HWND window) { return PopupBackground(window); }));
    if (wrapper->Attach())
        popups_.push_back(std::move(wrapper));
}

void TsSkinableMenus::SkinPopupOf(TMenuItem* item) {
    // Dropped from the posted list first, so a later draw can post again if no window matches.
    std::erase(postedItems_, item);
    if (!item || !item->ParentItem())
        return;
    // A nested item's popup is its parent's submenu; a top-level item of a popup menu uses the
    // whole menu's handle.
    const HMENU menu = item->ParentItem()->ParentItem() ? item->ParentItem()->Handle()
                       : item->GetParentMenu()                   ? item->GetParentMenu()->Handle()
                                                                 : nullptr;
    // "#32768" is the system's popup menu window class; only this thread's windows are considered.
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
         w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
        if (GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId())
            continue;
        if (reinterpret_cast<HMENU>(SendMessageW(w, 0x01E1 /* MN_GETHMENU */, 0, 0)) == menu) {
            SkinPopupWindow(w);
            InvalidateRect(w, nullptr, TRUE);
        }
    }
}

void TsSkinableMenus::ReskinPopups() {
    // Only visible popup windows of this thread are wrapped.
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
         w = FindWindowExW(nullptr, w, L"#32768", nullptr))
        if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() && IsWindowVisible(w))
            SkinPopupWindow(w);
}

int TsSkinableMenus::PopupWrapperCount() const {
    // Counts only wrappers whose window still exists.
    return int(std::count_if(popups_.begin(), popups_.end(),
                             [](const TvkWrapperPtr& w) { return w && !w->Destroyed() && IsWindow(w->Handle()); }));
}

} // namespace vk
