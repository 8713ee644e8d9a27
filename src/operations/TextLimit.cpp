/*
 * Checks an edit's text length in both directions of a dialog's data exchange.
 */
#include "operations/TextLimit.h"

#include "phone/MessageFormat.h"
#include "phone/StringTable.h"
#include "platform/desktop/Desktop.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditCtrl.h"
#include "platform/ui/MessageBox.h"

namespace operations {

void limitText(ui::DataExchange& exchange, int id, const std::u16string& field, com::UINT maxChars)
{
    // An exchange that has already failed is left alone, so the person gets no second message.
    if (exchange.failed())
        return;
    ui::Dialog& dialog = exchange.dialog();
    if (!exchange.saving()) {
        if (auto* edit = dialog.item<ui::EditCtrl>(id))
            edit->LimitText(maxChars);
        return;
    }
    // The length counts UTF-16 units, so a character outside the basic plane counts as two;
    // exactly maxChars units still pass.
    if (field.size() <= maxChars)
        return;
    const std::u16string message =
        phone::formatMessage(phone::loadString(phone::IDS_TEXT_TOO_LONG), {static_cast<std::uint32_t>(maxChars)});
    dialog.desktop().messageBox(message, phone::loadString(phone::IDS_APP_TITLE), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    exchange.fail(id);
}

} // namespace operations
