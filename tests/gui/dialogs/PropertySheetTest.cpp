// The Properties sheet on screen: one tab per page, each page's controls once the sheet has made it,
// tabs and buttons going to the sheet's model, which decides what is shown and when it ends.

#include "LayoutCheck.h"
#include "Person.h"
#include "ScreenActions.h"
#include "ScreenDesktop.h"

#include "gui/dialogs/DialogWindow.h"
#include "gui/dialogs/WxText.h"

#include "operations/FileAttributesPage.h"
#include "operations/FileInfoPage.h"
#include "operations/FilePropertyTemplates.h"
#include "operations/FileTimePage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "text/Utf8.h"
#include "views/DirItem.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

namespace gui::testing {
namespace {

using namespace operations;

// 2024-01-07 12:00:00 on the phone's clock, which counts seconds from 1980-01-06.
views::CDirItem reportRecord()
{
    return views::CDirItem(views::kFile, u"report.txt", u"/Phone/Documents/report.txt", {}, 1'388'664'000, 1234);
}

// The Properties sheet as the control builds it: info, attributes and time, without Apply.
struct PropertiesSheet {
    // Each page gets the address of the same record, so what the time page applies on OK shows in
    // the caller's record. The record has to outlive this struct.
    explicit PropertiesSheet(desktop::Desktop& desktop, views::CDirItem& record)
        : info(desktop, &record, true, u""), attributes(desktop, &record), time(desktop, &record, true),
          sheet(desktop, u"report.txt Properties")
    {
        // The order of the calls gives the page numbers the tests use: info is 0, attributes 1 and
        // time 2, as in "page-2".
        sheet.AddPage(info);
        sheet.AddPage(attributes);
        sheet.AddPage(time);
        sheet.RemoveApplyButton();
    }

    // Members are destroyed in reverse order, so the sheet goes before the pages that were added
    // to it.
    CFileInfoPage info;
    CFileAttributesPage attributes;
    CFileTimePage time;
    ui::PropertySheet sheet;
};

// Looks at the sheet's direct children only. The exception, thrown inside a step, is caught by
// Person::run, which fails the test and closes the window.
wxNotebook& tabsOf(wxWindow& sheet)
{
    for (wxWindow* child : sheet.GetChildren()) {
        if (auto* notebook = dynamic_cast<wxNotebook*>(child))
            return *notebook;
    }
    throw std::runtime_error("the sheet has no tabs");
}

// Tells whether the sheet has made a page's controls, by looking for a direct child whose name
// starts with "ctl-". False means the page's panel is there but empty; a missing panel makes
// namedWidget throw instead.
bool hasControls(wxWindow& sheet, int page)
{
    for (wxWindow* child : namedWidget(sheet, wxString::Format("page-%d", page)).GetChildren()) {
        if (child->GetName().StartsWith("ctl-"))
            return true;
    }
    return false;
}

// DoModal returns only when the sheet has ended, so all four steps are queued before it and run
// from the person's timer inside the sheet's loop. What a step sets off is checked in the next
// one, on a later tick.
TEST(PropertySheet, TabsShowThePagesTheSheetMakesAndOkAppliesThem)
{
    ScreenDesktop desktop;
    views::CDirItem record = reportRecord();
    // Copied now because OK writes the new time into this same record.
    const std::uint32_t timeBefore = record.timeA;
    PropertiesSheet properties(desktop, record);
    Person person;
    person.at(dialogWindowName(u"report.txt Properties"),
              {[&](wxWindow& window) {
                   // A failed ASSERT in a step returns from that lambda only, so the steps after
                   // it still run and the last one still ends the sheet.
                   wxNotebook& tabs = tabsOf(window);
                   ASSERT_EQ(tabs.GetPageCount(), 3u);
                   EXPECT_EQ(fromWx(tabs.GetPageText(0)), properties.info.caption());
                   EXPECT_EQ(fromWx(tabs.GetPageText(2)), properties.time.caption());
                   EXPECT_EQ(tabs.GetSelection(), 0);
                   // Only the start page exists yet.
                   EXPECT_TRUE(hasControls(window, 0));
                   EXPECT_FALSE(hasControls(window, 1));
                   EXPECT_FALSE(hasControls(window, 2));
                   wxWindow& page = namedWidget(window, "page-0");
                   EXPECT_EQ(widgetOf<wxStaticText>(page, IDC_INFO_FILENAME).GetLabelText(), "/Phone/Documents/report.txt");
                   // The target line of a link starts hidden.
                   EXPECT_FALSE(controlWidget(page, IDC_INFO_TARGET).IsShown());
                   // The control's sheet has no Apply.
                   EXPECT_EQ(wxWindow::FindWindowByName("sheet-apply", &window), nullptr);
                   saveScreenshot(window, "properties-info");
                   chooseTab(window, 2);
               },
               [&](wxWindow& window) {
                   EXPECT_EQ(properties.sheet.GetActiveIndex(), 2);
                   EXPECT_EQ(tabsOf(window).GetSelection(), 2);
                   // Going from tab 0 straight to tab 2 passes over the attributes page, which
                   // must stay without controls because it was never shown.
                   EXPECT_FALSE(hasControls(window, 1));
                   wxWindow& page = namedWidget(window, "page-2");
                   EXPECT_TRUE(widgetOf<wxRadioButton>(page, IDC_CHANGE_DONT_CHANGE).GetValue());
                   // The custom choice comes before the date and time are entered: both helpers
                   // throw on a field that is hidden or disabled.
                   click(page, IDC_CHANGE_CUSTOM);
               },
               [&](wxWindow& window) {
                   wxWindow& page = namedWidget(window, "page-2");
                   pickDate(page, IDC_CHANGE_DATE, wxDateTime(1, wxDateTime::Mar, 2025));
                   // The time is typed as "08:30:00"; the date part of this wxDateTime is not
                   // used.
                   pickTime(page, IDC_CHANGE_TIME, wxDateTime(8, 30, 0));
               },
               [&](wxWindow& window) {
                   saveScreenshot(window, "properties-time");
                   click(namedWidget(window, "sheet-ok"));
               }});
    EXPECT_EQ(properties.sheet.DoModal(), ui::IDOK);
    // Has to be an ASSERT, because the next check dereferences the optional.
    ASSERT_TRUE(properties.time.chosenChangeTime().has_value());
    // 2025-03-01 08:30:00 on the phone's clock, as the record now holds it.
    EXPECT_EQ(*properties.time.chosenChangeTime(), 1'424'853'000u);
    EXPECT_NE(record.timeA, timeBefore);
}

// Queues two steps for each page, one to choose its tab and one to compare its layout on a later
// tick, then a Cancel: seven steps for three pages.
TEST(PropertySheet, EachPageIsLaidOutAsItsTemplate)
{
    ScreenDesktop desktop;
    views::CDirItem record = reportRecord();
    PropertiesSheet properties(desktop, record);
    std::vector<Step> steps;
    for (int index = 0; index < properties.sheet.GetPageCount(); ++index) {
        steps.push_back([index](wxWindow& window) { chooseTab(window, index); });
        // The index is captured by value, since the loop variable is gone when the step runs; the
        // sheet and its pages are still alive then, so references do for them.
        steps.push_back([&, index](wxWindow& window) {
            SCOPED_TRACE("page " + std::to_string(index));
            expectLaidOutAsTemplate(namedWidget(window, wxString::Format("page-%d", index)),
                                    *properties.sheet.GetPage(index), Frame::skip);
            saveScreenshot(window, "properties-page-" + std::to_string(index));
        });
    }
    steps.push_back([](wxWindow& window) { click(namedWidget(window, "sheet-cancel")); });
    Person person;
    person.at(dialogWindowName(u"report.txt Properties"), steps);
    EXPECT_EQ(properties.sheet.DoModal(), ui::IDCANCEL);
}

// Enters a date the time page cannot accept and presses OK. The sheet has to report it once, stay
// open and leave no chosen time behind.
TEST(PropertySheet, APageThatRefusesOkKeepsTheSheetOpen)
{
    ScreenDesktop desktop;
    // One answer for one box: a second message box would find the queue empty and fail the test.
    // The box is answered inside the call and opens no window, so the person needs no steps for
    // it.
    desktop.answerMessageBox(ui::IDOK);
    views::CDirItem record = reportRecord();
    PropertiesSheet properties(desktop, record);
    Person person;
    person.at(dialogWindowName(u"report.txt Properties"),
              {[](wxWindow& window) { chooseTab(window, 2); },
               [](wxWindow& window) { click(namedWidget(window, "page-2"), IDC_CHANGE_CUSTOM); },
               // Before the phone's clock begins.
               [](wxWindow& window) { pickDate(namedWidget(window, "page-2"), IDC_CHANGE_DATE, wxDateTime(1, wxDateTime::Jan, 1975)); },
               [](wxWindow& window) { click(namedWidget(window, "sheet-ok")); },
               [&](wxWindow& window) {
                   EXPECT_EQ(desktop.messageBoxTexts().size(), 1u);
                   EXPECT_FALSE(properties.sheet.hasEnded());
                   EXPECT_TRUE(window.IsShown());
                   // The notebook and the sheet's model must still agree on the page after the
                   // refusal.
                   EXPECT_EQ(tabsOf(window).GetSelection(), properties.sheet.GetActiveIndex());
                   saveScreenshot(window, "properties-refused");
                   // The sheet refused to end on OK, so Cancel is what lets DoModal return.
                   click(namedWidget(window, "sheet-cancel"));
               }});
    EXPECT_EQ(properties.sheet.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(properties.time.chosenChangeTime().has_value());
}

// A page that will not be left, as one whose fields do not validate.
class StayingPage final : public ui::PropertyPage {
public:
    explicit StayingPage(desktop::Desktop& desktop) : PropertyPage(desktop, fileInfoTemplate()) {}
    int leaveAttempts = 0;

protected:
    // FALSE refuses to let the page go. The counter shows that the sheet asked, and how often.
    ui::BOOL OnKillActive() override
    {
        ++leaveAttempts;
        return win::FALSE;
    }
};

// Choosing tab 1 must ask the first page once, leave both the model and the notebook on page 0,
// and make no controls for the page that was refused.
TEST(PropertySheet, ATabThePageShownRefusesToLeaveIsNotShown)
{
    ScreenDesktop desktop;
    StayingPage staying(desktop);
    ui::PropertyPage other(desktop, fileTimeTemplate());
    ui::PropertySheet sheet(desktop, u"Staying");
    sheet.AddPage(staying);
    sheet.AddPage(other);
    Person person;
    person.at(dialogWindowName(u"Staying"), {[](wxWindow& window) { chooseTab(window, 1); },
                                             [&](wxWindow& window) {
                                                 // Counted before Cancel is pressed, so nothing that
                                                 // ending the sheet does can change the number.
                                                 EXPECT_EQ(staying.leaveAttempts, 1);
                                                 EXPECT_EQ(sheet.GetActiveIndex(), 0);
                                                 EXPECT_EQ(tabsOf(window).GetSelection(), 0);
                                                 EXPECT_FALSE(hasControls(window, 1));
                                                 click(namedWidget(window, "sheet-cancel"));
                                             }});
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
}

// RemoveApplyButton is not called here, so the button has to exist, but disabled. Escape must end
// the sheet with the same result as Cancel.
TEST(PropertySheet, ApplyIsThereOnlyWhenTheSheetKeepsItAndCannotApplyAlone)
{
    ScreenDesktop desktop;
    ui::PropertyPage info(desktop, fileInfoTemplate());
    ui::PropertySheet sheet(desktop, u"With Apply");
    sheet.AddPage(info);
    Person person;
    person.at(dialogWindowName(u"With Apply"), {[](wxWindow& window) {
                  // The cast to a reference throws std::bad_cast if the widget is not a button,
                  // and Person::run reports that as a failure.
                  auto& apply = dynamic_cast<wxButton&>(namedWidget(window, "sheet-apply"));
                  EXPECT_FALSE(apply.IsEnabled());
                  saveScreenshot(window, "sheet-with-apply");
                  pressEscape(window);
              }});
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
}

} // namespace
} // namespace gui::testing
