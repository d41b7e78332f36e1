// The printing commands as a user meets them: margins set in the page setup keep their value
// when the distance unit changes, rounded to the other unit's steps (0.001 inch, 0.1 mm); the
// report of a project opened with its toolpaths, printed to PDF and read back, gives their
// milling time.

#include "program_scenario.h"

#include "app/load/project_load_control.h"
#include "dialogs/ncoutput/dlg_milling_time.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace kelvora::test {
namespace {

class PrintScenarios : public ProgramScenario {
protected:
    void TearDown() override
    {
        // The program is started once for all tests, so its preferences outlive this one. A test
        // that ended in inch, or stopped halfway by a failed assertion, would otherwise hand that
        // unit to the next.
        if (Preferences* preferences = activePreferences())
            preferences->setDistanceUnitQuietly(false);
        ProgramScenario::TearDown();
    }
    // File > Page Setup of the project data, the dialog answered by `answer`.
    void pageSetup(const std::function<void(QPageSetupDialog&)>& answer)
    {
        // The queue gets its own copy of the answer. The answers capture the test's locals by
        // reference, which holds because the dialog is opened and closed within the trigger()
        // below.
        modals.then<QPageSetupDialog>([answer](QPageSetupDialog& d) { answer(d); });
        trigger(QStringLiteral("actionPrintProjectDataPageSetup"));
    }
    // The left, top, right and bottom margin typed into the page setup, in the unit it shows.
    static void typeMargins(QPageSetupDialog& d, const QStringList& values)
    {
        // These are the object names of the spin boxes inside Qt's page setup dialog. Their order
        // fixes which entry of `values` goes to which side, and callers must pass four entries, as
        // values[k] is read for each name.
        const char* names[] = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
        for (int k = 0; k < 4; ++k)
            typeInto(child<QDoubleSpinBox>(&d, QString::fromLatin1(names[k])), values[k]);
    }
};

TEST_F(PrintScenarios, MarginsFollowTheDistanceUnitRoundedToItsSteps)
{
    ASSERT_NE(activePreferences(), nullptr);
    ASSERT_FALSE(activePreferences()->isInch());
    QMarginsF first;
    pageSetup([&](QPageSetupDialog& d) {
        // Asked for in millimetres explicitly, so the layout converts whatever unit it holds and
        // the inch of margin reads as 25.4.
        first = d.printer()->pageLayout().margins(QPageLayout::Millimeter);

        typeMargins(d, {"10", "10", "10", "10"});
        pressOk(d);
    });
    EXPECT_NEAR(first.left(), 25.4, 1e-9) << "a new printer has an inch of margin";

    // The unit changes between two openings of the dialog, so the second one has to show the 10 mm
    // margins converted: 10 / 25.4 = 0.3937, which is 0.394 in steps of 0.001.
    activePreferences()->setDistanceUnitQuietly(true);
    QPageLayout inInch;
    pageSetup([&](QPageSetupDialog& d) {
        // The layout is copied before anything is typed, so it holds what the dialog opened with
        // and not the new margins.
        inInch = d.printer()->pageLayout();
        // Margins a user sets in inch, back in millimetres at the next change.
        typeMargins(d, {"0.5", "0.25", "1", "0.12"});
        pressOk(d);
    });
    EXPECT_EQ(inInch.units(), QPageLayout::Inch);
    const QMarginsF m = inInch.margins();
    for (double side : {m.left(), m.top(), m.right(), m.bottom()})
        EXPECT_DOUBLE_EQ(side, 0.394) << "10 mm in inch to the thousandth";

    activePreferences()->setDistanceUnitQuietly(false);
    QPageLayout inMm;
    pageSetup([&](QPageSetupDialog& d) {
        inMm = d.printer()->pageLayout();
        pressCancel(d);
    });
    EXPECT_EQ(inMm.units(), QPageLayout::Millimeter);
    // 0.5 and 1 inch fall exactly on a 0.1 mm step (12.7 and 25.4), while 0.25 and 0.12 inch need
    // rounding. The four values differ, so a mix-up of sides would show as well.
    EXPECT_DOUBLE_EQ(inMm.margins().left(), 12.7);
    EXPECT_DOUBLE_EQ(inMm.margins().top(), 6.4) << "6.35 mm to the tenth";
    EXPECT_DOUBLE_EQ(inMm.margins().right(), 25.4);
    EXPECT_DOUBLE_EQ(inMm.margins().bottom(), 3.0) << "3.048 mm to the tenth";
}

TEST_F(PrintScenarios, TheReportOfAProjectOpenedWithItsToolpathsGivesTheirMillingTime)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    modals.then<DlgMillingTime>([](DlgMillingTime& d) { d.accept(); });
    trigger(QStringLiteral("actionCalculateToolpaths"));
    // The calculation can go on after the command returns, so the moves are polled for up to 20
    // seconds. project() is fetched anew on each poll.
    ASSERT_TRUE(waitUntil([&] { return calculatedMoves(*project().activePart()) > 0; }, 20000));
    const QString path = scratchPath(QStringLiteral("box.kvj"));
    // The filter selects the project format that stores toolpaths; the check after reopening
    // relies on moves read from that file.
    files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, path, projectFileWithToolpathsFilter()); });
    trigger(QStringLiteral("actionProject_SaveAs"));
    ASSERT_TRUE(QFileInfo::exists(path));

    files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, path); });
    trigger(QStringLiteral("actionProject_Open"));
    ASSERT_TRUE(waitUntil([&] { return calculatedMoves(*project().activePart()) > 0; }, 20000))
        << "the project opens with its toolpaths";

    const QString pdf = scratchPath(QStringLiteral("report.pdf"));
    modals.then<QPrintDialog>([pdf](QPrintDialog& d) {
        // The dialog's own printer choice: the PDF file.
        auto* printers = child<QComboBox>(&d, QStringLiteral("printers"));
        // Any entry whose text contains "PDF" is taken, the last one if there are several. If the
        // combo box is missing, the loop does not run.
        for (int k = 0; printers && k < printers->count(); ++k)
            if (printers->itemText(k).contains(QStringLiteral("PDF")))
                printers->setCurrentIndex(k);
        if (auto* name = child<QLineEdit>(&d, QStringLiteral("filename")))
            name->setText(pdf);
        pressOk(d);
    });
    trigger(QStringLiteral("actionPrintProjectData"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess text;
    // With -layout a label and its value stay on one line, which the line filter below needs. The
    // final "-" sends the text to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    const QStringList lines = report.split('\n').filter(QStringLiteral("Estimated milling time:"));
    ASSERT_GE(lines.size(), 2) << "the part's and the operation's line: " << report.toStdString();
    // Each line found must name a unit of time. The singular is enough for the match, as "seconds"
    // contains "second".
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("not calculated"))) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("second")) || line.contains(QStringLiteral("minute"))
                    || line.contains(QStringLiteral("hour")))
            << line.toStdString();
    }
}

} // namespace
} // namespace kelvora::test
