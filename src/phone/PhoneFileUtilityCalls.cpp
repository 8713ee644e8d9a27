/*
 * Wraps the stream, link target, tree deletion and item-file calls of IPhoneFileUtility, turning
 * failures into _com_error and handing outputs back as owning objects.
 */
#include "phone/PhoneFileUtilityCalls.h"

#include "phone/PhoneCall.h"

namespace phone {

com::ComPtr<com::IUnknown> openFileStream(IPhoneFileUtility* utility, std::u16string_view path)
{
    com::ComPtr<com::IUnknown> stream;
    checked(required(utility).OpenFileStream(com::Bstr(path).get(), stream.put(), 0));
    return stream;
}

com::Bstr getLinkTarget(IPhoneFileUtility* utility, std::u16string_view linkPath)
{
    com::Bstr target;
    checked(required(utility).GetLinkTarget(com::Bstr(linkPath).get(), target.put()));
    return target;
}

void deleteTree(IPhoneFileUtility* utility, std::u16string_view path)
{
    checked(required(utility).DeleteTree(com::Bstr(path).get()));
}

com::HRESULT putItemFile(IPhoneFileUtility* utility, std::u16string_view path, com::LONG count, const com::BYTE* bytes)
{
    // checked lets success codes through unchanged, so a code other than S_OK can come back
    // without an exception. A caller that ignores the return value would take it for a completed
    // transfer.
    return checked(required(utility).PutItemFile(com::Bstr(path).get(), count, bytes));
}

com::HRESULT getItemFile(IPhoneFileUtility* utility, std::u16string_view path, com::LONG& count, com::BYTE* buffer)
{
    // `count` is passed by address and changes with the call, so it must be set to the buffer's
    // capacity again before a further call with the same variable.
    return checked(required(utility).GetItemFile(com::Bstr(path).get(), &count, buffer));
}

} // namespace phone
