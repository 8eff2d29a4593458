#pragma once
// The skinning of an MDI form's inside: the client window wrapped so the
// area behind the children and its scroll bars show the skin, the menu bar
// painted again when a child's maximized state changes, and the window
// menu listing the children in skinned items.

#include "vcl/vclComponent.h"
#include "vcl/vclMenus.h"
#include "windows/wrappers/vkMainWnd.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace vk {

class TCustomForm;
class TsCommonData;
class TvkMDIWnd;

// The Tag bit of the window menu's items that stand for MDI children.
inline constexpr std::intptr_t kMDIChildItemTag = 0x200;

class TsMDIForm : public TPersistent {
    VK_CLASS(TsMDIForm, TPersistent)
public:
    // data: the skin data of the form's provider.
    TsMDIForm(TCustomForm* form, TsCommonData* data);
    ~TsMDIForm() override;

    TCustomForm* Form() const { return form_; }
    TvkMDIWnd* Wrapper() const;
    // The client wrapped again while the provider is skinned, freed otherwise.
    void Update();
    // The form's menu bar painted again (a child's maximized state or its
    // merged menu changed).
    void RepaintMenuBar();

    // The window menu about to show: the children's entries the platform
    // added are replaced by one skinned item per child; true when popup is
    // the window menu.
    bool InitWindowMenu(HMENU popup);
    // A click on one of those items brings its child to front; true when
    // command was one of them.
    bool HandleCommand(UINT command);
    // The items now listing the children, in the children's order.
    const std::vector<std::unique_ptr<TMenuItem>>& ChildItems() const { return childItems_; }

private:
    TCustomForm* form_;
    TsCommonData* data_;
    TvkWrapperPtr wrapper_;
    std::vector<std::unique_ptr<TMenuItem>> childItems_;
    std::vector<HWND> childWindows_;
};

} // namespace vk
