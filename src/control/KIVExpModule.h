#pragma once

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

// The module's four entry points, with C linkage so that a host finds them by name in the loaded module.
// They work on CKIVExpCtrlApp::theApp(): its registry, module file and factories.
extern "C" {
// Registers the type library, then each class: S_OK, SELFREG_E_TYPELIB or SELFREG_E_CLASS, stopping at
// the first failure. The registry is left as the steps made it; the host saves it.
com::HRESULT DllRegisterServer();
// Unregisters the type library (version 1.0, language neutral), then each class; the same results.
com::HRESULT DllUnregisterServer();
// The factory of `clsid` as `iid`; CLASS_E_CLASSNOTAVAILABLE for a class the module does not have.
com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object);
// S_OK when no object and no lock is outstanding, S_FALSE otherwise.
com::HRESULT DllCanUnloadNow();
}
