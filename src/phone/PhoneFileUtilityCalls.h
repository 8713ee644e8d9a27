#pragma once

#include "phone/IPhoneFileUtility.h"
#include "platform/com/ComPtr.h"

#include <string_view>

namespace phone {

// Wrappers of IPhoneFileUtility: a failure or a null utility raises _com_error.
com::ComPtr<com::IUnknown> openFileStream(IPhoneFileUtility* utility, std::u16string_view path);
com::Bstr getLinkTarget(IPhoneFileUtility* utility, std::u16string_view linkPath);
void deleteTree(IPhoneFileUtility* utility, std::u16string_view path);
// The item-file calls hand back their success code: only S_OK means stored or delivered.
com::HRESULT putItemFile(IPhoneFileUtility* utility, std::u16string_view path, com::LONG count, const com::BYTE* bytes);
// `count`: the buffer's capacity in, the bytes delivered out.
com::HRESULT getItemFile(IPhoneFileUtility* utility, std::u16string_view path, com::LONG& count, com::BYTE* buffer);

} // namespace phone
