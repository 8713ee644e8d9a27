/*
 * Runs property sheets against a desktop that plays a scripted user, and checks which page
 * handlers run, in what order, and what the desktop records. A script is queued before DoModal,
 * because the modal call works through its steps and returns once the sheet has ended. The pages
 * append their handler calls to a vector of strings, so the order across several pages can be
 * compared as one list. Mismatches between script and sheet do not stop the run: they arrive
 * through a callback that fills the failures vector, which is why the tests check that vector as
 * well as the result.
 */
#include "platform/desktop/HeadlessDesktop.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/ui/ButtonCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using desktop::DialogAction;
using desktop::SheetAction;

// Makes UTF-16 text printable in test messages. Each unit from 0x80 up becomes one '?', so a
// surrogate pair gives two and different non-ASCII texts can compare equal.
std::string narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// A page with a radio group and a check box kept in fields, that writes down every handler the sheet
// calls on it, and can be told to refuse being left or being applied.
class LoggingPage : public ui::PropertyPage {
public:
    // The log is kept by reference, so it must outlive the page; pages of one sheet share it to
    // get a common order of calls.
    LoggingPage(desktop::Desktop& desktop, int id, std::u16string caption, std::vector<std::string>& log)
        : PropertyPage(desktop, pageTemplate(id, std::move(caption))), log_(log)
    {
        onClicked(12, [this] {
            // The constructor's parameter hides the member function desktop(), hence the explicit
            // this->. The box opens inside the click handler, while the sheet's own modal run is
            // still going on.
            if (askOnClick)
                this->desktop().messageBox(u"Sure?", u"Page", ui::MB_OK);
        });
        // The test for onOne is needed because calling an empty std::function throws.
        onClicked(10, [this] {
            if (onOne)
                onOne();
        });
    }

    // Index within the radio group, counted from 0: 0 is "One" (control 10), 1 is "Two" (control
    // 11).
    int choice = 1;
    win::BOOL flag = win::FALSE;
    bool refuseLeaving = false;
    bool refuseApply = false;
    bool askOnClick = false;
    std::function<void()> onOne;

protected:
    ui::BOOL OnInitDialog() override
    {
        // Written before the base class runs, so this entry comes ahead of whatever the base call
        // causes. The handlers below keep the same order.
        note("init");
        return PropertyPage::OnInitDialog();
    }
    void DoDataExchange(ui::DataExchange& exchange) override
    {
        // Serves both directions, fields to controls and back. The radio group is named by its
        // first button, so 10 with choice 1 means that button 11 is checked.
        exchange.radio(10, choice);
        exchange.check(12, flag);
    }
    ui::BOOL OnSetActive() override
    {
        note("set-active");
        return PropertyPage::OnSetActive();
    }
    ui::BOOL OnKillActive() override
    {
        note("kill-active");
        // A refusal is logged like a consent, so the log shows every attempt to leave the page.
        // When refusing, the base handler is skipped.
        return refuseLeaving ? win::FALSE : PropertyPage::OnKillActive();
    }
    ui::BOOL OnApply() override
    {
        note("apply");
        return refuseApply ? win::FALSE : PropertyPage::OnApply();
    }
    // Logs the field values, not the controls, so the entry shows what had been read into the page
    // by the time it was told OK.
    void OnOK() override { note("ok choice " + std::to_string(choice) + " flag " + std::to_string(flag)); }
    void OnCancel() override { note("cancel"); }

private:
    static ui::DialogTemplate pageTemplate(int id, std::u16string caption)
    {
        using namespace ui;
        // WS_GROUP on 10 opens the radio group and WS_GROUP on 12 closes it, which leaves exactly
        // 10 and 11 exclusive of each other. Scripts may name a button or page without the '&' of
        // its text: "One" finds "&One".
        return {id, std::move(caption), dialogRect(0, 0, 100, 50), WS_CHILD | DS_SETFONT, {},
                {{ControlClass::button, 10, dialogRect(5, 5, 40, 10), u"&One", BS_AUTORADIOBUTTON | WS_GROUP},
                 {ControlClass::button, 11, dialogRect(5, 17, 40, 10), u"&Two", BS_AUTORADIOBUTTON},
                 {ControlClass::button, 12, dialogRect(5, 29, 40, 10), u"Flag", BS_AUTOCHECKBOX | WS_GROUP}}};
    }

    // The caption keeps its '&', so the first fixture page logs as "&First init".
    void note(const std::string& what) { log_.push_back(narrow(caption()) + " " + what); }

    std::vector<std::string>& log_;
};

class PropertySheetTest : public ::testing::Test {
protected:
    // Declared before the desktop, whose callback writes into it: members are destroyed in reverse
    // order, so the vector is still there for as long as the desktop is.
    std::vector<std::u16string> failures;
    desktop::ScriptedDesktop desktop{[this](const std::u16string& failure) { failures.push_back(failure); }};
    // Must stand before the pages, which bind a reference to it when they are constructed.
    std::vector<std::string> log;
    LoggingPage first{desktop, 301, u"&First", log};
    LoggingPage second{desktop, 302, u"Second", log};
    LoggingPage third{desktop, 303, u"Third", log};

    // A sheet of the three pages; only the one in the test's scope runs.
    int run(ui::PropertySheet& sheet)
    {
        // The order of these calls sets the page indexes that scripts use: first is 0, second 1,
        // third 2.
        sheet.AddPage(first);
        sheet.AddPage(second);
        sheet.AddPage(third);
        return sheet.DoModal();
    }
};

TEST_F(PropertySheetTest, OkAsksThePageShownToLetGoThenAppliesEveryCreatedPageInPageOrder)
{
    // Clicking "One" on the third page makes its choice 0, and clicking 12 after returning makes
    // the first page's flag 1. The two "ok" entries in the log carry these values.
    desktop.answerPropertySheet(u"Sheet", {SheetAction::selectPage(u"Third"), DialogAction::click(u"One"),
                                           SheetAction::selectPage(0), DialogAction::click(12), DialogAction::ok()});
    ui::PropertySheet sheet(desktop, u"Sheet");
    EXPECT_EQ(run(sheet), ui::IDOK);

    EXPECT_TRUE(failures.empty());
    // The second page was never shown: it hears nothing. Leaving a page reads its controls into its fields.
    EXPECT_EQ(log, (std::vector<std::string>{"&First init", "&First set-active", "&First kill-active", "Third init",
                                             "Third set-active", "Third kill-active", "&First set-active",
                                             "&First kill-active", "&First apply", "&First ok choice 1 flag 1",
                                             "Third apply", "Third ok choice 0 flag 0"}));
    // A page's window is made when the page is first shown, not when it is added.
    EXPECT_FALSE(second.isCreated());
}

TEST_F(PropertySheetTest, ComingBackToAPageFillsItsControlsFromItsFieldsAgain)
{
    // What another page did to the first page's fields while it was hidden shows when it comes back.
    third.onOne = [this] { first.flag = win::FALSE; };
    // Leaving the first page stores flag 1, the click on the third page sets the field to 0, and
    // coming back unchecks the box. OK then reads 0. Were the box not filled again, it would still
    // be checked and OK would read 1.
    desktop.answerPropertySheet(u"Sheet", {DialogAction::click(u"Flag"), SheetAction::selectPage(u"Third"),
                                           DialogAction::click(u"One"), SheetAction::selectPage(u"&First"),
                                           DialogAction::ok()});
    ui::PropertySheet sheet(desktop, u"Sheet");
    EXPECT_EQ(run(sheet), ui::IDOK);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(first.flag, win::FALSE);
    EXPECT_NE(narrow(desktop.record().at(0)).find("12 check box \"Flag\" unchecked"), std::string::npos);
}

TEST_F(PropertySheetTest, CancelResetsTheCreatedPagesWithoutReadingThem)
{
    // The Cancel button, the Escape key and closing the window must give the same result and the
    // same log. Each round has its own pages and sheet, and clears the log they share with the
    // fixture.
    for (const DialogAction& end : {DialogAction::cancel(), DialogAction::escape(), DialogAction::close()}) {
        log.clear();
        desktop.answerPropertySheet(u"Sheet", {SheetAction::selectPage(u"Second"), DialogAction::click(u"One"), end});
        LoggingPage one(desktop, 301, u"One", log);
        LoggingPage two(desktop, 302, u"Second", log);
        ui::PropertySheet sheet(desktop, u"Sheet");
        sheet.AddPage(one);
        sheet.AddPage(two);
        EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
        // The second page gets no kill-active, since cancelling does not ask the shown page to let
        // go. The first page's kill-active comes from the switch between pages.
        EXPECT_EQ(log, (std::vector<std::string>{"One init", "One set-active", "One kill-active", "Second init",
                                                 "Second set-active", "One cancel", "Second cancel"}));
        // "One" was clicked, which would have made the choice 0, but the control was never read.
        EXPECT_EQ(two.choice, 1);
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftKeepsItselfShownAndTheSheetOpen)
{
    first.refuseLeaving = true;
    // Both steps run into the refusal, hence two kill-active entries. Choosing page 2 is reported
    // at once; the refused OK leaves the sheet open with no steps left, which is the second
    // failure and cancels it.
    desktop.answerPropertySheet(u"Sheet", {SheetAction::selectPage(2), DialogAction::ok()});
    ui::PropertySheet sheet(desktop, u"Sheet");
    EXPECT_EQ(run(sheet), ui::IDCANCEL);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(narrow(failures[0]), "property sheet \"Sheet\": the script chooses page 2, but page \"&First\" stays shown");
    // Only the first line is compared, as a failure may go on with a description of the sheet.
    EXPECT_EQ(narrow(failures[1].substr(0, failures[1].find(u'\n'))),
              "property sheet \"Sheet\" is still open at the end of its script, and is cancelled");
    EXPECT_EQ(log, (std::vector<std::string>{"&First init", "&First set-active", "&First kill-active",
                                             "&First kill-active", "&First cancel"}));
}

TEST_F(PropertySheetTest, APageThatRefusesToApplyIsShownAndTheSheetStaysOpen)
{
    third.refuseApply = true;
    // OK is given on the second page. Each page's apply is followed directly by its own ok, so the
    // first two are finished before the third refuses. The later Cancel still reaches all three.
    desktop.answerPropertySheet(u"Sheet", {SheetAction::selectPage(u"Third"), SheetAction::selectPage(u"Second"),
                                           DialogAction::ok(), DialogAction::cancel()});
    ui::PropertySheet sheet(desktop, u"Sheet");
    EXPECT_EQ(run(sheet), ui::IDCANCEL);
    // A refused apply is no script failure as long as a further step ends the sheet.
    EXPECT_TRUE(failures.empty());
    // The pages before the refusing one have applied; the refusing page is shown without the page shown
    // being asked again.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "&First init", "&First set-active", "&First kill-active", "Third init", "Third set-active",
                       "Third kill-active", "Second init", "Second set-active", "Second kill-active", "&First apply",
                       "&First ok choice 1 flag 0", "Second apply", "Second ok choice 1 flag 0", "Third apply",
                       "Third set-active", "&First cancel", "Second cancel", "Third cancel"}));
}

TEST_F(PropertySheetTest, TheRecordShowsTheTitleTheButtonsAndEachPageWithItsControls)
{
    // The click on "Flag" now raises a message box, so a second answer is queued behind the
    // sheet's. In the record the sheet stands before the box, though the box is answered first.
    first.askOnClick = true;
    desktop
        .answerPropertySheet(u"a.txt Properties",
                             {SheetAction::selectPage(u"First"), DialogAction::click(u"Flag"), DialogAction::ok()})
        .answerMessageBox(ui::IDOK, u"Sure?");
    // Starting on the third page: the first is made only when it is chosen.
    ui::PropertySheet sheet(desktop, u"a.txt Properties", nullptr, 2);
    // Has to come before DoModal. The record then reads "OK/Cancel" where an untouched sheet has
    // "OK/Cancel/Apply".
    sheet.RemoveApplyButton();
    EXPECT_EQ(run(sheet), ui::IDOK);

    EXPECT_TRUE(failures.empty());
    // The sheet's pages are part of its window: the desktop hears of no window of theirs, and they go with
    // the sheet.
    EXPECT_EQ(desktop.record(), (std::vector<std::u16string>{
                                    u"property sheet \"a.txt Properties\" OK/Cancel -> OK\n"
                                    u"  page 301 \"&First\" active\n"
                                    u"    10 radio \"&One\" unchecked\n"
                                    u"    11 radio \"&Two\" checked\n"
                                    u"    12 check box \"Flag\" checked\n"
                                    u"  page 302 \"Second\" not shown\n"
                                    u"  page 303 \"Third\"\n"
                                    u"    10 radio \"&One\" unchecked\n"
                                    u"    11 radio \"&Two\" checked\n"
                                    u"    12 check box \"Flag\" unchecked\n",
                                    u"message box \"Page\" plain OK: Sure? -> OK",
                                }));
    EXPECT_FALSE(win::IsWindow(sheet.hwnd()));
    EXPECT_FALSE(win::IsWindow(first.hwnd()));
}

TEST_F(PropertySheetTest, ASheetKeepsItsApplyButtonUnlessRemoved)
{
    desktop.answerPropertySheet(u"Plain", {DialogAction::cancel()});
    ui::PropertySheet sheet(desktop, u"Plain");
    sheet.AddPage(first);
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
    ASSERT_EQ(desktop.shown().size(), 1u);
    EXPECT_EQ(narrow(desktop.shown()[0].describe().substr(0, desktop.shown()[0].describe().find(u'\n'))),
              "property sheet \"Plain\" OK/Cancel/Apply -> Cancel");
}

// One script played against a sheet of two pages, with the failure it must cause.
struct SheetFault {
    const char* name;
    const char16_t* scriptedTitle; // null: no answer at all
    std::vector<SheetAction> script;
    std::u16string failure; // the first failure, up to the end of its first line
};

TEST_F(PropertySheetTest, ScriptsThatDoNotFitTheSheetFailWithItsFullText)
{
    // Scripts with a bad step go on to Cancel, so the sheet still ends after the failure. In the
    // last row OK ends the sheet with one step left over, hence "the last 1 steps".
    const SheetFault faults[] = {
        {"no answer", nullptr, {}, u"unexpected property sheet \"Sheet\""},
        {"another sheet", u"Other", {DialogAction::ok()},
         u"property sheet \"Sheet\" appears, the script expects property sheet \"Other\""},
        {"no such caption", u"Sheet", {SheetAction::selectPage(u"Fourth"), DialogAction::cancel()},
         u"property sheet \"Sheet\": it has no page \"Fourth\""},
        {"no such index", u"Sheet", {SheetAction::selectPage(3), DialogAction::cancel()},
         u"property sheet \"Sheet\": it has no page 3"},
        {"no such control", u"Sheet", {DialogAction::click(u"Nope"), DialogAction::cancel()},
         u"property sheet \"Sheet\": page \"&First\": it has no button \"Nope\""},
        {"steps after the end", u"Sheet", {DialogAction::ok(), DialogAction::cancel()},
         u"property sheet \"Sheet\" ended with OK before the last 1 steps of its script"},
    };
    for (const SheetFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        failures.clear();
        // A null title queues nothing, so the sheet appears without any answer waiting.
        if (fault.scriptedTitle)
            desktop.answerPropertySheet(fault.scriptedTitle, fault.script);
        std::vector<std::string> ignored;
        LoggingPage one(desktop, 301, u"&First", ignored);
        LoggingPage two(desktop, 302, u"Second", ignored);
        ui::PropertySheet sheet(desktop, u"Sheet");
        sheet.AddPage(one);
        sheet.AddPage(two);
        sheet.DoModal();
        ASSERT_FALSE(failures.empty());
        EXPECT_EQ(narrow(failures[0].substr(0, failures[0].find(u'\n'))), narrow(fault.failure));
        // An answer that did not fit must be used up as well, or it would meet the sheet of the
        // next row.
        EXPECT_EQ(desktop.pendingAnswers(), 0u);
    }
    // The unexpected sheet's failure shows its pages.
    failures.clear();
    LoggingPage one(desktop, 301, u"&First", log);
    ui::PropertySheet sheet(desktop, u"Sheet");
    sheet.AddPage(one);
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
    ASSERT_EQ(failures.size(), 1u);
    // The leading line break anchors the match behind the failure's first line. "One" is unchecked
    // because choice starts at 1.
    EXPECT_NE(failures[0].find(u"\n  page 301 \"&First\" active\n    10 radio \"&One\" unchecked\n"),
              std::u16string::npos);
}

TEST_F(PropertySheetTest, WithoutPagesNothingIsShownAndNobodyAsksTheDesktop)
{
    ui::PropertySheet sheet(desktop, u"Empty");
    // With no pages the result is -1, not a button id. No answer was queued, so a sheet reaching
    // the desktop would have added a failure.
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_TRUE(desktop.shown().empty());
    EXPECT_TRUE(failures.empty());
}

TEST_F(PropertySheetTest, ADesktopWithNobodyThereCancelsTheSheet)
{
    desktop::HeadlessDesktop nobody;
    // The fixture's pages belong to the scripted desktop, so this sheet needs a page made on its
    // own desktop.
    LoggingPage one(nobody, 301, u"One", log);
    ui::PropertySheet sheet(nobody, u"Sheet");
    sheet.AddPage(one);
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
    // The page is still created and activated before the cancel, so its handlers run even with no
    // user.
    EXPECT_EQ(log, (std::vector<std::string>{"One init", "One set-active", "One cancel"}));
}

} // namespace
