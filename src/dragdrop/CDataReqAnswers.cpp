/*
 * Indexes the member answerers by the clipboard format each reports, so a request's format number
 * leads to its answerer.
 */
#include "dragdrop/CDataReqAnswers.h"

namespace dragdrop {

CDataReqAnswers::CDataReqAnswers()
{
    // emplace keeps the earlier entry should two formats be equal.
    for (CAnswerDataReq* answerer : {static_cast<CAnswerDataReq*>(&fileDescriptor_),
             static_cast<CAnswerDataReq*>(&fileContents_), static_cast<CAnswerDataReq*>(&preferredDropEffect_)})
        byFormat_.emplace(answerer->format().cfFormat, answerer);
}

CAnswerDataReq* CDataReqAnswers::find(com::CLIPFORMAT format) const
{
    const auto found = byFormat_.find(format);
    return found == byFormat_.end() ? nullptr : found->second;
}

} // namespace dragdrop
