/*
 * Holds the single set of counters, made at the first call.
 */
#include "phone/Diag/Kiv/SequenceCounters.h"

namespace Diag::Kiv {

SequenceCounters& SequenceCounters::module()
{
    static SequenceCounters counters;
    return counters;
}

} // namespace Diag::Kiv
