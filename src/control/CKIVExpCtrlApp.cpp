/*
 * Builds the single module object on first use, with the control's factory ahead of the page's,
 * both counting on the same usage object.
 */
#include "control/CKIVExpCtrlApp.h"

#include "control/CKIVExpCtlFactory.h"
#include "control/CKIVExpPropPageFactory.h"

namespace control {

CKIVExpCtrlApp& CKIVExpCtrlApp::theApp()
{
    static CKIVExpCtrlApp app;
    return app;
}

CKIVExpCtrlApp::CKIVExpCtrlApp()
{
    factories_.push_back(com::make<CKIVExpCtl::CKIVExpCtlFactory>(usage_));
    factories_.push_back(com::make<CKIVExpPropPage::CKIVExpPropPageFactory>(usage_));
}

CKIVExpCtrlApp::~CKIVExpCtrlApp() = default;

} // namespace control
