/*
 * Holds the command summary of the script language as one constant text and hands it out
 * unchanged.
 */
#include "host/HelpText.h"

namespace host {

// The pointer refers to a string literal, which lives as long as the program, so a caller may keep
// it and must not free it. No state is involved, and repeated calls give the same text.
const char* helpText()
{
    // A raw string: quotes and backslashes stand for themselves, and line breaks and leading
    // blanks appear in the output just as they are typed here. The text begins right after the
    // opening parenthesis, so there is no blank line at the top, and it ends with a line break, so
    // whatever is printed next starts on a new line. A closing parenthesis directly followed by a
    // double quote would end the literal early; a line that needs this pair calls for a delimiter,
    // as in R"x(...)x". In the summary, square brackets mark optional parts, a bar separates
    // alternatives and three dots mean repetition, so a new entry should keep to these signs to be
    // read correctly.
    return R"(One command a line; texts in double quotes ("" inside is one quote); # starts a comment.
Members of the control (any property or method of _DKIVExp, by name):
  NAME [ARG...]        call a method or read a property: Explore "", NewDir, GetListState, OptionMask
  NAME = VALUE         set a property: OptionMask = 0x108
  values: "text" 12 0x1F TRUE FALSE null (a null text) phone (the phone object) nothing
  start [ROOT]         StartupEx phone, PhoneReady and PhoneLocked TRUE, Explore ROOT
The views:
  select-dir PATH      click a directory in the tree ("/" is the root)
  focus tree|list      give a view the keyboard focus
  select [NAME...]     click a row in the list, Ctrl+click the others; no names: click beside the rows
  click tree PATH | click list [NAME] [ctrl|shift]
  double-click tree PATH | double-click list NAME
  right-click tree PATH | right-click list [NAME]      (shows the view's menu)
  context tree|list "ENTRY"   right-click the selection and choose the entry: "New/Directory..."
  enter | ctrl-a | key escape|delete|tab|space|backspace|f5      keys to the focused view
  header COLUMN        click a column's header (details view): "Name", "Size", ... or its number;
                       the list scrolls sideways to it first
  column-width COLUMN PIXELS   drag the divider right of the column until it is PIXELS wide
  splitter X           drag the splitter to X
Drops and drags:
  drop tree PATH FILE... [ctrl] | drop list NAME|- FILE... [ctrl]      PC files and folders
  drag NAME... to tree PATH [ctrl] | drag NAME... to list NAME|-       from the list, between the views
  drag-out NAME... to FOLDER          to a PC folder: the host fetches the virtual files and writes them
Answers, given before the action that needs them (at the prompt, whatever has none is asked):
  box OK|Cancel|Yes|No ["TEXT"]       the next message box (with the text it must show)
  menu "ENTRY/PATH" | menu COMMAND | menu dismiss
  dialog ID|"TITLE"  ...  end         the next dialog; the lines between are its steps:
      type ID|"LABEL" "TEXT"   click ID|"LABEL"   pick ID [YYYY-MM-DD] [HH:MM:SS]
      ok   cancel   escape   close
  sheet "TITLE"  ...  end             the next property sheet: the steps above and page "CAPTION"|INDEX
  file PATH... | file cancel          the next file chooser
  shell ok|noassoc|RESULT             the next request to open a file with its application
  cancel-wait BYTES [DIALOG]          press Cancel in the DIALOGth wait dialog (1) at BYTES
  answers                             the answers not asked for yet
Dumps (each shows what came since it last ran, where that applies):
  tree [shown]   list   columns   events   boxes   waits   shown   calls [METHOD...]   layout
  phone-files [alternate]   phone-entry PATH [alternate]   pc-files FOLDER   echo TEXT
The control as a container sees it:
  save FILE | load FILE               save the control, or load a saved one into a new control
  verb 0|-7|N                         run a verb (-7: the property frame)
  page                                drive the property page through kivexp's own frame
  typeinfo                            the members and their types, from the type information
The phone:
  fail METHOD [path=P] [object=O] [after=N] [always] [hresult=H]   |   fail clear
At the prompt: help, quit.
)";
}

} // namespace host
