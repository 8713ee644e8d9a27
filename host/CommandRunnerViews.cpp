// View actions: what a person does with the mouse and the keyboard in the tree and the list.
#include "host/CommandRunner.h"

#include "host/CommandArguments.h"
#include "host/HostSession.h"
#include "host/core/PersonInput.h"
#include "host/core/ScriptError.h"
#include "host/core/ValueText.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

namespace host {
namespace {

// Plays mouse and keyboard input on the tree and list windows. viewWindow and viewPoint turn the
// words of a command into a window and a point in it, and the input helpers then act there. Keys
// go to whichever window has the focus, so a script must give a view the focus before enter,
// ctrl-a or key. The drags of column dividers and the splitter first ask for the present position,
// because the press has to land on it.
Modifier modifierOf(const std::string& word)
{
    if (word == "ctrl")
        return Modifier::control;
    if (word == "shift")
        return Modifier::shift;
    throw ScriptError("\"" + word + "\" is no modifier: ctrl or shift");
}

// The window with the keyboard focus, which keys go to.
win::HWND focused()
{
    const win::HWND window = win::GetFocus();
    if (!window)
        throw ScriptError("no view has the keyboard focus (focus tree, or focus list)");
    return window;
}

} // namespace

// This is where a view's name is checked. viewPoint treats each word other than "tree" as the
// list, so callers need this function to refuse a misspelt view.
win::HWND CommandRunner::viewWindow(const std::string& view) const
{
    const ViewDriver views = session_.views();
    if (view == "tree")
        return views.treeWindow();
    if (view == "list")
        return views.listWindow();
    throw ScriptError("\"" + view + "\" is no view: tree or list");
}

// The point is worked out afresh on each call from the current items, so it should be asked for
// just before the click that uses it.
win::POINT CommandRunner::viewPoint(const std::string& view, const std::u16string& where) const
{
    const ViewDriver views = session_.views();
    if (view == "tree")
        return views.treePoint(views.treeItem(where));
    // An empty name means the blank area of the list, not a row. The tree has no such form, and
    // its path goes to treeItem even when empty.
    if (where.empty())
        return views.listBlankPoint();
    return views.listPoint(views.listRow(where));
}

void CommandRunner::selectDirectory(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "select-dir PATH");
    const ViewDriver views = session_.views();
    click(views.treeWindow(), viewPoint("tree", wide(command.arguments[0])));
}

void CommandRunner::focus(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "focus tree|list");
    win::SetFocus(viewWindow(command.arguments[0].text));
}

void CommandRunner::select(const ScriptCommand& command)
{
    const ViewDriver views = session_.views();
    // Without names, the click on the blank area takes the selection away, as it does for a
    // person.
    if (command.arguments.empty()) {
        click(views.listWindow(), views.listBlankPoint());
        return;
    }
    // The first name alone, then the others added with Ctrl, as a person picks several rows.
    for (std::size_t i = 0; i < command.arguments.size(); ++i)
        click(views.listWindow(), viewPoint("list", wide(command.arguments[i])), i == 0 ? Modifier::none : Modifier::control);
}

void CommandRunner::clickCommand(const ScriptCommand& command)
{
    expectArguments(command, 1, 3, "click tree PATH | click list [NAME] [ctrl|shift]");
    const std::string& view = command.arguments[0].text;
    // The words go by position: the second is always the name, so click list ctrl looks for a row
    // called ctrl. To hold Ctrl over the blank area, the name is given as "".
    const std::u16string where = command.arguments.size() > 1 ? wide(command.arguments[1]) : std::u16string();
    const Modifier modifier = command.arguments.size() > 2 ? modifierOf(command.arguments[2].text) : Modifier::none;
    click(viewWindow(view), viewPoint(view, where), modifier);
}

void CommandRunner::doubleClickCommand(const ScriptCommand& command)
{
    expectArguments(command, 2, 2, "double-click tree PATH | double-click list NAME");
    const std::string& view = command.arguments[0].text;
    doubleClick(viewWindow(view), viewPoint(view, wide(command.arguments[1])));
}

void CommandRunner::rightClickCommand(const ScriptCommand& command)
{
    expectArguments(command, 1, 2, "right-click tree PATH | right-click list [NAME]");
    const std::string& view = command.arguments[0].text;
    const std::u16string where = command.arguments.size() > 1 ? wide(command.arguments[1]) : std::u16string();
    rightClick(viewWindow(view), viewPoint(view, where));
}

void CommandRunner::context(const ScriptCommand& command)
{
    expectArguments(command, 2, 2, "context tree|list \"ENTRY/PATH\"");
    const std::string& view = command.arguments[0].text;
    const ViewDriver views = session_.views();
    // Where the person right-clicks: on the selection, so that it stays as it is.
    win::POINT point;
    if (view == "tree") {
        // The right-click needs a target that is already selected, and the tree has no blank point
        // to fall back on, so no selection is an error here.
        const ui::HTREEITEM selected = views.tree().GetSelectedItem();
        if (!selected)
            throw ScriptError("the tree has no selected directory to right-click");
        point = views.treePoint(selected);
    } else {
        // Searching from -1 includes row 0 and finds the first selected row. With none the result
        // is negative, and the click goes to the blank area, for the menu of the list itself.
        const int row = views.list().GetNextItem(-1, ui::LVNI_SELECTED);
        point = row >= 0 ? views.listPoint(row) : views.listBlankPoint();
    }
    // The view's name is checked before the answer is queued. The branch above took an unknown
    // word for the list, and it must throw here without leaving an answer behind.
    const win::HWND window = viewWindow(view);
    // The answer has to be in place before the right-click, because the menu asks for it while
    // that click is being handled.
    expectFirst(command, MenuAnswer{MenuAnswer::By::entry, wide(command.arguments[1]), 0});
    rightClick(window, point);
}

void CommandRunner::enter(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "enter");
    pressKey(focused(), win::VK_RETURN);
}

void CommandRunner::controlA(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "ctrl-a");
    pressControlA(focused());
}

void CommandRunner::key(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "key enter|escape|delete|tab|space|backspace|f5");
    // Names are matched exactly and in lower case. A new key needs an entry here and its name in
    // the two texts that list them.
    static const std::map<std::string, win::WPARAM> keys{
        {"enter", win::VK_RETURN}, {"escape", win::VK_ESCAPE}, {"delete", win::VK_DELETE}, {"tab", win::VK_TAB},
        {"space", win::VK_SPACE}, {"backspace", win::VK_BACK}, {"f5", win::VK_F5}};
    const auto found = keys.find(command.arguments[0].text);
    if (found == keys.end())
        throw ScriptError("\"" + command.arguments[0].text + "\" is no key: enter, escape, delete, tab, space, backspace, f5");
    pressKey(focused(), found->second);
}

void CommandRunner::header(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "header COLUMN");
    const ViewDriver views = session_.views();
    static_cast<void>(views.detailsList()); // the other views show no header, whatever the column
    // The column is found by its caption and clicked in its header, in the same window as the
    // rows.
    click(views.listWindow(), views.headerPoint(views.listColumn(wide(command.arguments[0]))));
}

void CommandRunner::columnWidth(const ScriptCommand& command)
{
    // Wider than that, the drag would leave the coordinates a mouse message carries.
    constexpr long long widest = 10000;
    constexpr const char* usage = "column-width COLUMN PIXELS (0 to 10000)";
    expectArguments(command, 2, 2, usage);
    const std::optional<long long> pixels = parseNumber(command.arguments[1].text);
    // The range is tested on the wide number before it is narrowed to int for the drag. A width of
    // 0 is allowed.
    if (!pixels || *pixels < 0 || *pixels > widest)
        throw ScriptError(std::string("usage: ") + usage);
    const ViewDriver views = session_.views();
    const ui::ListCtrl& list = views.detailsList();
    const int column = views.listColumn(wide(command.arguments[0]));
    const win::POINT from = views.dividerPoint(column);
    // The present width is read before the drag, since the distance to move is the difference
    // between the wanted width and this one.
    const int width = list.GetColumn(column)->width;
    // With the divider at x 150, a width of 100 and 130 wanted, the pointer is released at 150 +
    // 130 - 100 = 180, which is 30 to the right. The height stays the same, so the pointer never
    // leaves the header.
    dragMouse(views.listWindow(), from, {from.x + static_cast<int>(*pixels) - width, from.y});
    // The width is read again because the drag is only input, and the list decides what comes of
    // it. A width that differs from the one asked for fails the command.
    if (list.GetColumn(column)->width != *pixels)
        throw ScriptError("the column \"" + command.arguments[0].text + "\" is " +
            std::to_string(list.GetColumn(column)->width) + " pixels wide after its divider was dragged");
}

void CommandRunner::splitter(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "splitter X");
    const std::optional<long long> x = parseNumber(command.arguments[0].text);
    if (!x)
        throw ScriptError("usage: splitter X");
    // A call without arguments reads the property. The type is tested because asLong below needs a
    // VT_I4.
    const MemberResult position = session_.control().call(u"SplitterPos", {});
    if (com::FAILED(position.hr) || position.value.vt() != com::VT_I4)
        throw ScriptError("the control does not tell where its splitter is");
    // A press in the band right of the splitter's position, a move, the release.
    const int y = ui::TreeCtrl::itemHeight;
    // X is the place where the pointer is released, not an offset: with the splitter at 200,
    // splitter 300 presses at 202 and releases at 300. The height is that of one tree row, near
    // the top of the control.
    dragMouse(session_.views().control(), {position.value.asLong() + 2, y}, {static_cast<int>(*x), y});
}

} // namespace host
