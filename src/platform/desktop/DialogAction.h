#pragma once

#include "platform/ui/SystemTime.h"

#include <string>
#include <utility>

namespace desktop {

// One thing a person does in a modal dialog, for the scripted desktop to do in their place. Controls are
// found by id, or by a label: a button's or check box's own text, or for an edit the static text or group
// box before it. A label matches with or without its mnemonic ampersands ("&YES" or "YES").
struct DialogAction {
    enum class Kind {
        typeText,    // select an edit's text and type over it
        click,       // a push button, check box or radio button
        pickDateTime,
        ok,          // click the OK button; Enter when the dialog has none
        cancel,      // click the Cancel button; Escape when the dialog has none
        escape,      // the Escape key
        close,       // the window's close box
    };

    Kind kind = Kind::ok;
    int control = 0; // 0: find it by `label`
    std::u16string label;
    std::u16string text;
    ui::SYSTEMTIME time;

    static DialogAction typeText(int id, std::u16string text) { return {Kind::typeText, id, {}, std::move(text), {}}; }
    static DialogAction typeText(std::u16string label, std::u16string text)
    {
        return {Kind::typeText, 0, std::move(label), std::move(text), {}};
    }
    static DialogAction click(int id) { return {Kind::click, id, {}, {}, {}}; }
    static DialogAction click(std::u16string label) { return {Kind::click, 0, std::move(label), {}, {}}; }
    static DialogAction pickDateTime(int id, ui::SYSTEMTIME time) { return {Kind::pickDateTime, id, {}, {}, time}; }
    static DialogAction ok() { return {Kind::ok, 0, {}, {}, {}}; }
    static DialogAction cancel() { return {Kind::cancel, 0, {}, {}, {}}; }
    static DialogAction escape() { return {Kind::escape, 0, {}, {}, {}}; }
    static DialogAction close() { return {Kind::close, 0, {}, {}, {}}; }
};

} // namespace desktop
