/*
 * Answers a host's general calls on the control: its verbs, its saved state, its type information
 * and its other interfaces. Save and Load move a single four-byte version number, and Load hands
 * what it read to acceptVersion, which decides whether the data can be used. The properties verb
 * opens a frame whose pages come from the module's own DllGetClassObject.
 */
#include "control/KIVExpCtl.h"

#include "control/CKIVExpPropPage.h"
#include "control/KIVExpContainerSide.h"
#include "control/KIVExpModule.h"
#include "control/KIVExpTypeInfo.h"
#include "phone/StringTable.h"
#include "platform/ui/PropertyFrame.h"

#include <array>

namespace control {

std::vector<CKIVExpCtl::Verb> CKIVExpCtl::verbs() const
{
    return {{OLEIVERB_PRIMARY, u"&Edit"}, {OLEIVERB_PROPERTIES, u"&Properties..."}};
}

com::HRESULT CKIVExpCtl::DoVerb(com::LONG verb)
{
    if (verb == OLEIVERB_PRIMARY)
        return com::S_OK;
    if (verb != OLEIVERB_PROPERTIES)
        return com::E_NOTIMPL;
    // The frame makes the page from its class identifier, as a container's frame does.
    com::IUnknown* objects[] = {static_cast<com::IDispatch*>(this)};
    const std::vector<com::CLSID> pages = propertyPages();
    return ui::OleCreatePropertyFrame(desktop(), hwnd(), phone::loadString(1) + u" Properties", objects, pages,
                                      [](const com::CLSID& clsid, const com::IID& iid, void** object) {
                                          return DllGetClassObject(clsid, iid, object);
                                      });
}

com::HRESULT CKIVExpCtl::Save(com::IStream& stream) const
{
    // The version goes out lowest byte first whatever the machine's own byte order, and Load puts
    // it together the same way: 0x00010002 is written as 02 00 01 00.
    const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(kVersion), static_cast<std::uint8_t>(kVersion >> 8),
                                            static_cast<std::uint8_t>(kVersion >> 16), static_cast<std::uint8_t>(kVersion >> 24)};
    com::ULONG written = 0;
    const com::HRESULT hr = stream.Write(bytes.data(), static_cast<com::ULONG>(bytes.size()), &written);
    if (com::FAILED(hr))
        return hr;
    // A stream can report success after taking only part of the data, so the count decides.
    return written == bytes.size() ? com::S_OK : com::STG_E_MEDIUMFULL;
}

com::HRESULT CKIVExpCtl::Load(com::IStream& stream)
{
    std::array<std::uint8_t, 4> bytes{};
    com::ULONG read = 0;
    const com::HRESULT hr = stream.Read(bytes.data(), static_cast<com::ULONG>(bytes.size()), &read);
    if (com::FAILED(hr))
        return hr;
    // A short read can also count as success; stopping here leaves loadedVersion_ as it was.
    if (read != bytes.size())
        return com::STG_E_READFAULT;
    return acceptVersion(com::DWORD{bytes[0]} | com::DWORD{bytes[1]} << 8 | com::DWORD{bytes[2]} << 16 |
                         com::DWORD{bytes[3]} << 24);
}

// Only the upper 16 bits are compared: against a kVersion of 0x00010000, 0x0001FFFF is accepted
// and 0x00020000 refused.
com::HRESULT CKIVExpCtl::acceptVersion(com::DWORD version)
{
    // Data of a newer major version was written by a control this one does not understand.
    if ((version >> 16) > (kVersion >> 16))
        return com::STG_E_OLDDLL;
    loadedVersion_ = version;
    return com::S_OK;
}

com::HRESULT CKIVExpCtl::GetTypeInfoCount(com::UINT* count)
{
    if (!count)
        return com::E_POINTER;
    *count = 1;
    return com::S_OK;
}

com::HRESULT CKIVExpCtl::GetTypeInfo(com::UINT index, com::LCID, com::ITypeInfo** typeInfo)
{
    if (!typeInfo)
        return com::E_POINTER;
    *typeInfo = nullptr;
    if (index != 0)
        return com::DISP_E_BADINDEX;
    // detach passes the reference on to the caller, who has to release it.
    const TypeLibrary& library = kivExpTypeLibrary();
    *typeInfo = interfaceTypeInfo(library, library.dispatch).detach();
    return *typeInfo ? com::S_OK : com::E_OUTOFMEMORY;
}

com::IUnknown* CKIVExpCtl::findInterface(const com::IID& iid) { return containerSide_->find(iid); }

} // namespace control
