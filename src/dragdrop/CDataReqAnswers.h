#pragma once

#include "dragdrop/CAnswerDataReqFileCnts.h"
#include "dragdrop/CAnswerDataReqFileDesc.h"
#include "dragdrop/CAnswerDataReqPrefDropEff.h"

#include <map>

namespace dragdrop {

// The answerers of the delayed formats of a drag out, by clipboard format number.
class CDataReqAnswers {
public:
    using ByFormat = std::map<com::CLIPFORMAT, CAnswerDataReq*>;

    CDataReqAnswers();
    virtual ~CDataReqAnswers() = default;
    // The map points into this object.
    CDataReqAnswers(const CDataReqAnswers&) = delete;
    CDataReqAnswers& operator=(const CDataReqAnswers&) = delete;

    // Null for a format no answerer answers.
    CAnswerDataReq* find(com::CLIPFORMAT format) const;
    const ByFormat& byFormat() const noexcept { return byFormat_; }

private:
    CAnswerDataReqFileDesc fileDescriptor_;
    CAnswerDataReqFileCnts fileContents_;
    CAnswerDataReqPrefDropEff preferredDropEffect_;
    ByFormat byFormat_;
};

} // namespace dragdrop
