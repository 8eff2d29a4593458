#pragma once
// A shown form with a folder tree of the test's own, and the message box
// this thread shows read and answered from inside its loop.

#include "../../vcl/LaterAction.h"
#include "../../vcl/TempFolderTree.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vcl/vclShell.h"

#include <gtest/gtest.h>

#include <memory>

namespace vktest {

class ShellFormTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<vk::TForm>(&vk::Application());
        form->SetBounds(30, 30, 640, 420);
        form->Show();
    }
    void TearDown() override { form.reset(); }

    template <class T>
    T* Make(int x, int y, int w, int h) {
        auto* control = new T(form.get());
        control->SetBounds(x, y, w, h);
        control->SetParent(form.get());
        return control;
    }

    vk::TComApartment com;
    TTempFolderTree folders;
    std::unique_ptr<vk::TForm> form;
};

// The text of a message box's message.
inline std::string BoxText(HWND box) {
    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1023);
    return vk::Narrow(text);
}

inline std::string WindowCaption(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 255);
    return vk::Narrow(text);
}

} // namespace vktest
