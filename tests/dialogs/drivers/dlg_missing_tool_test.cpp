// The missing-driver dialog: a remembered replacement applied without a window to every
// operation that misses the same name, the questions shown otherwise with their buttons and
// texts, and the choices kept in the user settings.

#include "dialogs/drivers/dlg_missing_tool.h"

#include "driver_dialog_fixture.h"

#include "foundation/settings/user_settings.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/label.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora::test {
namespace {

// Sets up a project in which two operations miss the same cutter name and a third misses another,
// then puts questions to the missing-driver dialog. The tests bring settings, library or project
// into a known state, build a DlgMissingTool and call askReplacement. Where a window is expected,
// onNextModal has to be armed beforehand, because the call returns only after that window has
// closed. The outcome is read from the returned 1 or 0, from the driver and missing name left in
// the project and, for remembered choices, from the user settings.
class DlgMissingToolTest : public DriverFolderFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the context and the project that the lines below fill.
        DriverFolderFixture::SetUp();
        UserSettings settings(QStringLiteral("Settings"));
        // A replacement left in the settings by an earlier run could answer a question without a
        // window, so both the cutter and the machine keys are emptied before each test.
        for (const char* key : {"KnownMissingCutterReplacements", "KnownMissingCutterReplacementNames",
                                "KnownMissingCutterAutoReplace", "KnownMissingMachineReplacements",
                                "KnownMissingMachineReplacementNames", "KnownMissingMachineAutoReplace"})
            settings.remove(QLatin1String(key));
        auto ballCutter = std::make_unique<Cutter>(CutterType::BallNose, 6.0);
        ballCutter->setName("Ball 6");
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // library owns the cutter from then on.
        ball = ballCutter.get();
        context->cutterLibrary().addTool(std::move(ballCutter), "ball6");
        // Two parts; the first operation of each misses "Flat 6mm", a second one "Other".
        for (int i = 0; i < 2; ++i) {
            // addNewPart answers with the index that part() takes, and the new part already has an
            // operation 0 to work on.
            Part* part = project->part(project->addNewPart(ball));
            part->setName(i == 0 ? "Part A" : "Part B");
            part->operation(0)->setName("Roughing");
            part->operation(0)->setMissingCutterName("Flat 6mm");
        }
        // Only the second part gets this operation, so op(0, 0) and op(1, 0) miss "Flat 6mm" while
        // op(1, 1) misses "Other" and must stay untouched when the first name is replaced.
        OperationBase* other = project->part(1)->addOperation(OperationBase::kGeometry, ball);
        other->setName("Finishing");
        other->setMissingCutterName("Other");
    }
    // Stores the entries and the automatic flag but no remembered names, so after SetUp an entry
    // is matched by the hash of the missing name alone.
    static void store(const QStringList& entries, bool autoReplace)
    {
        UserSettings settings(QStringLiteral("Settings"));
        settings.setValue(QStringLiteral("KnownMissingCutterReplacements"), entries);
        settings.setValue(QStringLiteral("KnownMissingCutterAutoReplace"), autoReplace);
    }
    // Builds an entry as it is stored: the decimal hash of "Flat 6mm", a bar, then the name of the
    // cutter to use instead.
    static QString flatEntry(const char* replacement)
    {
        return QString::number(missingNameHash("Flat 6mm")) + "|" + replacement;
    }
    OperationBase* op(int part, int index) const { return project->part(part)->operation(index); }

    // Owned by the context's cutter library. The operations hold it while the cutter they ask for
    // is missing.
    Cutter* ball = nullptr;
};

// Only op(0, 0) is handed to the dialog, yet op(1, 0) has to change too: one answer covers the
// whole project.
TEST_F(DlgMissingToolTest, KnownReplacementIsAppliedWithoutAWindowToEveryOperationMissingTheName)
{
    struct Case {
        const char* name;
        const char* stored;
    };
    // The library holds "Flat 3", so the second row is found only if the lookup ignores letter
    // case.
    const Case cases[] = {{"same name", "Flat 3"}, {"other letter case", "FLAT 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 2; ++i) {
            // The first pass leaves flat in place and the missing name empty, so both are put back
            // before the second.
            op(i, 0)->setCutter(ball, false);
            op(i, 0)->setMissingCutterName("Flat 6mm");
        }
        store({flatEntry(c.stored)}, true);
        // A window would run its own event loop: the watch notes it and closes it.
        bool shown = false;
        // The timer fires only while an event loop runs, so it stays silent when askReplacement
        // returns without opening anything.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        watch.start(10);
        {
            DlgMissingTool dialog(&context->cutterLibrary(), project.get());
            EXPECT_EQ(dialog.askReplacement("Flat 6mm", op(0, 0)), 1);
        }
        EXPECT_FALSE(shown);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(op(i, 0)->cutter(), flat);
            EXPECT_TRUE(op(i, 0)->missingCutterName().empty());
        }
        EXPECT_EQ(op(1, 1)->cutter(), ball);
        EXPECT_EQ(op(1, 1)->missingCutterName(), "Other");
    }
    // The choice is written back with the name it was made for.
    UserSettings settings(QStringLiteral("Settings"));
    // The last pass stored "FLAT 3". Finding "Flat 3" here shows that the name is written back in
    // the library's spelling.
    EXPECT_EQ(settings.value("KnownMissingCutterReplacements").toStringList(), QStringList({flatEntry("Flat 3")}));
    // store() never writes this key, so its content comes from the dialog. The same hash stands in
    // front of both lists and ties a name to its entry.
    EXPECT_EQ(settings.value("KnownMissingCutterReplacementNames").toStringList(),
              QStringList({QString::number(missingNameHash("Flat 6mm")) + "|Flat 6mm"}));
    EXPECT_TRUE(settings.value("KnownMissingCutterAutoReplace").toBool());
}

TEST_F(DlgMissingToolTest, WithoutAKnownReplacementTheQuestionIsShownAndOkReplacesAll)
{
    // The automatic flag alone decides nothing: with no entry for the name the question is still
    // asked, and the box in the window starts unchecked although the setting is true.
    store({}, true);
    DlgMissingTool dialog(&context->cutterLibrary(), project.get());
    QString label;
    QString missing;
    // Starts as the opposite of what is expected, so a callback that never ran fails the check
    // below.
    bool boxChecked = true;
    onNextModal([&](QWidget* modal) {
        auto* d = static_cast<DlgMissingTool*>(modal);
        label = d->notFoundLabel()->text();
        missing = d->missingNameEdit()->text();
        boxChecked = d->autoReplaceBox()->isChecked();
        d->combo()->selectText(std::string("Flat 3"));
        d->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialog.askReplacement("Flat 6mm", op(0, 0)), 1);
    // The location is built from the operation passed in: the name of its part, an arrow, its own
    // name.
    EXPECT_EQ(label, "The following cutter could not be found (in Part A -> Roughing)");
    EXPECT_EQ(missing, "Flat 6mm");
    EXPECT_FALSE(boxChecked);
    EXPECT_EQ(op(0, 0)->cutter(), flat);
    EXPECT_EQ(op(1, 0)->cutter(), flat); // not asked about
    EXPECT_EQ(op(1, 1)->missingCutterName(), "Other");

    // The next question of the series: the label carries one location only; Skip keeps the
    // reader's cutter and the missing name.
    onNextModal([&](QWidget* modal) {
        auto* d = static_cast<DlgMissingTool*>(modal);
        label = d->notFoundLabel()->text();
        d->buttonBox()->button(QDialogButtonBox::No)->click();
    });
    EXPECT_EQ(dialog.askReplacement("Other", op(1, 1)), 0);
    EXPECT_EQ(label, "The following cutter could not be found (in Part B -> Finishing)");
    EXPECT_EQ(op(1, 1)->cutter(), ball);
    EXPECT_EQ(op(1, 1)->missingCutterName(), "Other");
    EXPECT_FALSE(dialog.isSkipAll());

    // Skip all returns 0 just as Skip does. The two differ only in isSkipAll(), which a caller has
    // to read to know that no more questions are wanted.
    onNextModal([](QWidget* modal) {
        static_cast<DlgMissingTool*>(modal)->buttonBox()->button(QDialogButtonBox::NoToAll)->click();
    });
    EXPECT_EQ(dialog.askReplacement("Other", op(1, 1)), 0);
    EXPECT_TRUE(dialog.isSkipAll());
    EXPECT_FALSE(saveDialogScreenshot(dialog, "drivers_missing_cutter").empty());
}

// The library passed in decides the kind: with the machine library the dialog reports itself as a
// machine dialog and changes its title and label.
TEST_F(DlgMissingToolTest, MachineDialogHidesTheSkipButtonsForTheDefaultProject)
{
    struct Case {
        const char* name;
        bool defaultProject;
        bool skipShown;
    };
    const Case cases[] = {{"ordinary project", false, true}, {"default project", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KvProject target(c.defaultProject, machine);
        DlgMissingTool dialog(&context->machineLibrary(), &target);
        EXPECT_TRUE(dialog.isMachine());
        EXPECT_EQ(dialog.windowTitle(), "Missing Machine Replacement");
        QString label;
        bool skip = false, skipAll = true, skipLabel = false;
        onNextModal([&](QWidget* modal) {
            auto* d = static_cast<DlgMissingTool*>(modal);
            label = d->notFoundLabel()->text();
            // Visibility has to be read while the window is open, because the children of a closed
            // window count as not visible.
            skip = d->buttonBox()->button(QDialogButtonBox::No)->isVisible();
            skipAll = d->buttonBox()->button(QDialogButtonBox::NoToAll)->isVisible();
            skipLabel = d->skipLabel()->isVisible();
            if (!c.defaultProject)
                saveDialogScreenshot(*d, "drivers_missing_machine");
            d->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        // A machine belongs to the project and not to an operation, so null is passed and the
        // label ends after its blank with no location.
        EXPECT_EQ(dialog.askReplacement("Gone Router", nullptr), 1);
        EXPECT_EQ(label, "The following machine could not be found ");
        EXPECT_EQ(skip, c.skipShown);
        // Skip all stays hidden in both rows; only Skip and its label depend on the project.
        EXPECT_FALSE(skipAll);
        EXPECT_EQ(skipLabel, c.skipShown);
        // OK takes the combo's current entry. The fixture loads a single machine, so the project
        // ends with that one and its missing name is empty.
        EXPECT_EQ(target.millingMachine(), machine);
        EXPECT_TRUE(target.missingMachineName().empty());
    }
}

// Names from a project file are shown as they are, never read as markup; with no driver to
// choose, OK cannot be pressed.
TEST_F(DlgMissingToolTest, ProjectNamesArePlainTextAndOkNeedsADriver)
{
    project->part(0)->setName("<b>Bold</b> part");
    Library_Cutter empty;
    // The dialog gets this empty library in place of the context's, so its combo has no cutter to
    // offer.
    DlgMissingTool dialog(&empty, project.get());
    Qt::TextFormat format = Qt::RichText;
    QString label;
    bool okEnabled = true;
    onNextModal([&](QWidget* modal) {
        auto* d = static_cast<DlgMissingTool*>(modal);
        format = d->notFoundLabel()->textFormat();
        label = d->notFoundLabel()->text();
        okEnabled = d->buttonBox()->button(QDialogButtonBox::Ok)->isEnabled();
        // Calling accept() directly goes past the disabled button, so the dialog itself has to
        // refuse.
        d->accept(); // refused: nothing to apply
        QApplication::processEvents();
        // After the refusal the window is still open and needs an answer, or askReplacement would
        // not return. Skip gives the 0 expected below.
        if (d->isVisible())
            d->buttonBox()->button(QDialogButtonBox::No)->click();
    });
    EXPECT_EQ(dialog.askReplacement("Flat 6mm", op(0, 0)), 0);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(label.endsWith("(in <b>Bold</b> part -> Roughing)"));
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(op(0, 0)->missingCutterName(), "Flat 6mm");
}

// With nobody to answer (a batch output) a question counts as skipped and no window opens;
// a known automatic replacement still applies.
TEST_F(DlgMissingToolTest, WithoutAPersonOnlyAutomaticReplacementsApply)
{
    struct Case {
        const char* name;
        bool autoReplace;
        int result;
    };
    // Both rows store the same usable entry. Only the flag differs, so it alone decides between 1
    // and 0.
    const Case cases[] = {{"automatic", true, 1}, {"would ask", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op(0, 0)->setCutter(ball, false);
        op(0, 0)->setMissingCutterName("Flat 6mm");
        store({flatEntry("Flat 3")}, c.autoReplace);
        bool shown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        watch.start(10);
        DlgMissingTool dialog(&context->cutterLibrary(), project.get());
        // Has to be set before the question is put, as askReplacement would otherwise open a
        // window for the second row.
        dialog.setAskingAllowed(false);
        EXPECT_EQ(dialog.askReplacement("Flat 6mm", op(0, 0)), c.result);
        EXPECT_FALSE(shown);
        EXPECT_EQ(op(0, 0)->cutter(), c.autoReplace ? flat : ball);
    }
}

} // namespace
} // namespace kelvora::test
