/*
 * Allocates the request buffer, sized by the derived class's GetSize().
 */
#include "phone/Diag/Kiv/Request.h"

namespace Diag::Kiv {

const SharedBytes& Request::Build()
{
    buffer_ = SharedBytes(GetSize());
    return buffer_;
}

} // namespace Diag::Kiv
