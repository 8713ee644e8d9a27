#include "gui/ConfirmReplace.h"

#include "platform/ui/MessageBox.h"
#include "text/Utf8.h"
#include "views/ConfirmDlg.h"

#include <memory>

namespace gui {

ReplaceQuestion confirmReplace(desktop::Desktop& desktop)
{
    auto always = std::make_shared<bool>(false);
    return [&desktop, always](const std::string& hostPath) {
        if (*always)
            return true;
        views::CConfirmDlg question(desktop);
        question.SetFile(Lang::Platform::fromUtf8(hostPath));
        if (question.DoModal() != ui::IDOK)
            return false;
        *always = question.alwaysOverwrite() != 0;
        return true;
    };
}

} // namespace gui
