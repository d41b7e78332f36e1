// Tabbed property dialogs: fan-out of the apply steps to the pages, tab switches guarded by
// validation, Restore Defaults, page help, the title, and geometry kept across runs.

#include "ui/toolkit/dlg_property_page.h"

#include "artefacts.h"
#include "control_fixtures.h"
#include "help_recorder.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/stacked_widget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora {
namespace {

using Log = std::vector<std::string>;

// A page that writes each protocol call into a log shared with the other pages, prefixed with its
// own title. One list therefore shows the order across pages as well as within a page.
class LogPage : public DlgPropertyPage {
public:
    LogPage(DlgPropertyPageTabs* dialog, const QString& title, Log& log) : DlgPropertyPage(dialog), m_log(log)
    {
        // The title must be set before any step runs, because note() reads it for the prefix: page
        // A storing gives "A:store".
        setWindowTitle(title);
        auto* layout = new QFormLayout(this);
        control = new test::CountingControl;
        control->setMinimumSize(200, 20);
        layout->addRow(new QLabel(title + " value"), new QLineEdit);
        layout->addRow(new QLabel("Checked"), control);
        layout->addRow(new QCheckBox("An option"));
    }
    test::CountingControl* control;
    // Answers of showWarnings and checkAfterStore. As both log before they return, the refusing
    // page still appears in the log.
    bool warns = true;
    bool afterStoreOk = true;

    void prepareStore() override { note("prepare"); }
    bool showWarnings() override { return note("warn"), warns; }
    void preStore(bool) override { note("pre"); }
    void store(bool) override { note("store"); }
    void postStore(bool) override { note("post"); }
    bool checkAfterStore() override { return note("after"), afterStoreOk; }
    void cancel() override { note("cancel"); }
    void setDefaults() override { note("defaults"); }
    void pageActivated() override { note("activated"); }

private:
    void note(const char* step) { m_log.push_back(windowTitle().toStdString() + ":" + step); }
    // Refers to the dialog's own log, so a page must not log once that dialog's members are gone.
    Log& m_log;
};

class TwoPageDialog : public DlgPropertyPageTabs {
public:
    explicit TwoPageDialog(bool defaultsMode = false, bool withApply = false)
        : DlgPropertyPageTabs(nullptr, defaultsMode, withApply)
    {
        setHelpTopic("hidd_parameters_vector_operation.htm");
        // Called from this constructor's body because a virtual call made while the base is being
        // built would not reach the override. By now log is constructed too, and the pages can
        // bind to it.
        createPages();
        restoreWindowGeometry("TwoPageDialog");
    }
    void createPages() override
    {
        a = new LogPage(this, "A", log);
        b = new LogPage(this, "B", log);
        // Only page A has a topic. It starts with '#', which makes it an anchor within the
        // dialog's help file and not a file of its own.
        a->setHelpTopic("#hidd_parameters_vector_operation_advanced");
        addPage(a);
        addPage(b);
        updatePages();
    }
    LogPage* a = nullptr;
    LogPage* b = nullptr;
    Log log;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The position is saved before the base class handles the event, while the window is still
        // open.
        saveWindowGeometry("TwoPageDialog");
        DlgPropertyPageTabs::closeEvent(event);
    }
};

TEST(PropertyDialogs, OkWithoutApplyRunsEveryPassPageByPage)
{
    TwoPageDialog dialog;
    dialog.show();
    dialog.accept();
    // Each pass visits both pages before the next pass begins, so A:post only comes after B:store
    // and can count on every page having stored.
    EXPECT_EQ(dialog.log, (Log{"A:prepare", "B:prepare", "A:warn", "B:warn", "A:pre", "B:pre", "A:store", "B:store",
                               "A:post", "B:post", "A:after", "B:after"}));
}

TEST(PropertyDialogs, WarningsAndAfterStoreChecksStopAtTheFirstRefusal)
{
    TwoPageDialog dialog;
    // Both refusals are set at once because they act in separate passes. Page B loses only its
    // "warn" and "after" entries; the passes between them still run for both pages.
    dialog.a->warns = false;
    dialog.a->afterStoreOk = false;
    dialog.show();
    dialog.accept();
    EXPECT_EQ(dialog.log, (Log{"A:prepare", "B:prepare", "A:warn", "A:pre", "B:pre", "A:store", "B:store", "A:post",
                               "B:post", "A:after"}));
    EXPECT_FALSE(dialog.isVisible()); // the apply went on
}

TEST(PropertyDialogs, InvalidPageKeepsItsTab)
{
    TwoPageDialog dialog;
    dialog.show();
    dialog.a->control->valid = false;
    // The tab bar itself accepts the new index, so the dialog has to put it back to 0 when page A
    // turns out invalid.
    dialog.tabs()->setCurrentIndex(1); // the user clicks the second tab
    EXPECT_EQ(dialog.tabs()->currentIndex(), 0);
    EXPECT_EQ(dialog.currentPage(), dialog.a);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());

    dialog.a->control->valid = true;
    // setCurrentPage returns the index of the page it switched to. With A valid again the switch
    // goes through, and activating B is the last thing logged.
    EXPECT_EQ(dialog.setCurrentPage(dialog.b), 1);
    EXPECT_EQ(dialog.tabs()->currentIndex(), 1);
    EXPECT_EQ(dialog.log.back(), "B:activated");
    EXPECT_TRUE(dialog.b->isCurrentPage());
    // Controls of the hidden page no longer take part in the dialog's validation.
    dialog.a->control->valid = false;
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(PropertyDialogs, RestoreDefaultsMarksModifiedInDefaultsMode)
{
    // The first argument turns on defaults mode, the second adds the Apply button whose state
    // shows the modification.
    TwoPageDialog dialog(true, true);
    dialog.show();
    QPushButton* restore = dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults);
    ASSERT_NE(restore, nullptr);
    EXPECT_FALSE(dialog.applyButton()->isEnabled());
    restore->click();
    EXPECT_EQ(dialog.log, (Log{"A:defaults", "B:defaults"}));
    EXPECT_TRUE(dialog.applyButton()->isEnabled());
    // The defaults reach both pages, but only the page in front is marked modified. That is enough
    // to enable Apply for the whole dialog.
    EXPECT_TRUE(dialog.a->isModified()); // the current page
    EXPECT_FALSE(dialog.b->isModified());

    // Defaults mode puts "Default" in front of the kind, and the name follows in single quotes.
    // The plain dialog below has neither the prefix nor a Restore Defaults button.
    dialog.setTitle("Part", "Bracket");
    EXPECT_EQ(dialog.windowTitle(), "Default Part Parameters - 'Bracket'");
    TwoPageDialog plain;
    plain.setTitle("Project", "Shop");
    EXPECT_EQ(plain.windowTitle(), "Project Parameters - 'Shop'");
    EXPECT_EQ(plain.buttonBox()->button(QDialogButtonBox::RestoreDefaults), nullptr);
}

TEST(PropertyDialogs, PageHelpAppendsItsAnchor)
{
    test::HelpRecorder help;
    TwoPageDialog dialog;
    dialog.show();
    // Page A is in front, so its topic is split off as the anchor, without the '#'. Page B has
    // none, and the same file is requested with an empty anchor.
    dialog.onHelp();
    dialog.setCurrentPage(dialog.b);
    dialog.onHelp();
    using Request = std::pair<QString, QString>;
    EXPECT_EQ(help.requests, (std::vector<Request>{
                                 {"hidd_parameters_vector_operation.htm", "hidd_parameters_vector_operation_advanced"},
                                 {"hidd_parameters_vector_operation.htm", ""}}));
}

TEST(PropertyDialogs, RemovingPagesKeepsTabsAndListAligned)
{
    TwoPageDialog dialog;
    dialog.removePage(dialog.a);
    EXPECT_EQ(dialog.tabs()->count(), 1);
    // The tab index and the position in pages() must go on naming the same page: with A gone, B
    // moves to 0 in both.
    EXPECT_EQ(dialog.tabs()->widget(0), dialog.b);
    EXPECT_EQ(dialog.pages(), std::vector<DlgPropertyPage*>{dialog.b});
    dialog.removePage(dialog.a); // not in the list
    EXPECT_EQ(dialog.tabs()->count(), 1);
    dialog.clearPages();
    EXPECT_EQ(dialog.tabs()->count(), 0);
    EXPECT_TRUE(dialog.pages().empty());
}

TEST(PropertyDialogs, GeometryIsRememberedAcrossRuns)
{
    QPoint placed;
    {
        TwoPageDialog first;
        first.show();
        // Moving by (37, 21) takes the window away from where it was first placed, so matching
        // positions can't come from default placement alone.
        first.move(first.pos() + QPoint(37, 21));
        placed = first.pos();
        // close() sends the close event in which the geometry is written; the first dialog is
        // destroyed before the second one reads it.
        first.close();
    }
    TwoPageDialog second; // a later run restores when built
    second.show();
    EXPECT_EQ(second.pos(), placed);
    EXPECT_FALSE(test::saveScreenshot(second, "property_dialog").empty());
}

} // namespace
} // namespace kelvora
