#pragma once
// A report-view list view for the list-view tests.

#include "StdControlsFixture.h"

#include "vcl/vclListView.h"

namespace vktest {

// A report-view list view on the form with one "Name" column of 120 pixels.
inline vk::TListView* MakeReport(TStdForm& form) {
    auto* view = new vk::TListView(&form);
    view->SetViewStyle(vk::TViewStyle::vsReport);
    view->SetParent(&form);
    view->SetBounds(10, 10, 300, 200);
    view->AddColumn("Name", 120);
    return view;
}

} // namespace vktest
