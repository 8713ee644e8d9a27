#pragma once

#include "platform/com/ProxyTable.h"

namespace com {

// The proxies this layer brings for its own interfaces: IUnknown (an object known by no other
// interface yet) and IStream. Null for any other interface.
ProxyMaker standardProxyMaker(const IID& iid) noexcept;

} // namespace com
