#include "gui/ConfirmReplace.h"

#include "control/IKIVExpOverwriteQuestion.h"
#include "host/core/EmbeddedControl.h"
#include "platform/com/Bstr.h"
#include "text/Utf8.h"

#include <memory>

namespace gui {

ReplaceQuestion confirmReplace(const host::EmbeddedControl* control)
{
    com::ComPtr<control::IKIVExpOverwriteQuestion> question;
    if (control)
        question = control->as<control::IKIVExpOverwriteQuestion>();
    auto always = std::make_shared<bool>(false);
    return [question, always](const std::string& hostPath) {
        if (*always)
            return true;
        if (!question)
            return false;
        const com::Bstr name(Lang::Platform::fromUtf8(hostPath));
        com::BOOL tick = 0;
        // Only a Yes replaces: No, a closed question and a failure to ask all keep the file.
        if (question->AskOverwrite(name.get(), &tick) != com::S_OK)
            return false;
        *always = tick != 0;
        return true;
    };
}

} // namespace gui
