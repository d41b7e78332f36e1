// The dialog base: the apply protocol with and without an Apply button, change tracking,
// cancel, help and the close button.

#include "ui/toolkit/dlg_base.h"

#include "artefacts.h"
#include "control_fixtures.h"
#include "help_recorder.h"
#include "ui/toolkit/small_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// Records the protocol's steps; checkValues and confirm can refuse.
class StepDialog : public DlgBase {
public:
    // Both forms of the protocol use the same widgets; withApply only decides whether an Apply
    // button exists and is connected. The check box named excluded is a normal child that change
    // tracking has to leave out, so a click on it must not enable Apply.
    explicit StepDialog(bool withApply)
    {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit;
        check = new QCheckBox("Option");
        excluded = new QCheckBox("Not tracked");
        control = new test::CountingControl;
        layout->addWidget(edit);
        layout->addWidget(check);
        layout->addWidget(excluded);
        layout->addWidget(control);
        QDialogButtonBox::StandardButtons buttons =
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help;
        if (withApply)
            buttons |= QDialogButtonBox::Apply;
        box = new QDialogButtonBox(buttons);
        layout->addWidget(box);
        connectButtonBox(box);
        if (withApply)
            connectApply(box);
        excludeFromModified(excluded);
        setHelpTopic("hidd_test_dialog.htm");
    }

    QLineEdit* edit;
    QCheckBox* check;
    QCheckBox* excluded;
    test::CountingControl* control;
    QDialogButtonBox* box;
    // Holds the calls in the order they came. Tests compare the whole list, so a missing, extra or
    // reordered step fails them.
    std::vector<std::string> steps;
    // The two flags are what checkValues and confirmApply return. A refusing step is still logged,
    // because the note is written before the flag is read.
    bool valuesOk = true;
    bool confirmed = true;

protected:
    // The comma operator logs the step first and then yields the flag as the return value. The
    // bool argument is ignored.
    bool checkValues(bool) override { return note("check"), valuesOk; }
    bool confirmApply() override { return note("confirm"), confirmed; }
    // The closing flag goes into the log text, so an apply that also closes the dialog can't be
    // mistaken for one that leaves it open: the Apply button is expected to log "apply".
    void apply(bool closing) override { note(closing ? "apply(closing)" : "apply"); }
    void storeData() override { note("store"); }
    void applied() override { note("applied"); }
    void cancel() override { note("cancel"); }

private:
    void note(const char* step) { steps.emplace_back(step); }
};

using Steps = std::vector<std::string>;

// Without an Apply button nothing has to be edited first: OK goes through storeData instead of
// apply, and committed fires once. hasBeenModified stays false because storing is not an edit.
TEST(DlgBaseApply, WithoutApplyEveryOkStores)
{
    StepDialog dialog(false);
    QSignalSpy committed(&dialog, &DlgBase::committed);
    dialog.show();
    dialog.accept();
    EXPECT_EQ(dialog.steps, (Steps{"check", "confirm", "store", "applied"}));
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.hasBeenModified());
}

TEST(DlgBaseApply, WithApplyStoresOnlyChanges)
{
    StepDialog dialog(true);
    QSignalSpy committed(&dialog, &DlgBase::committed);
    dialog.show();
    QAbstractButton* apply = dialog.applyButton();
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled());

    // click() takes the user's path through the button and emits clicked, so it stands in for a
    // real edit.
    dialog.check->click();
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(dialog.isModified());
    apply->click();
    EXPECT_EQ(dialog.steps, (Steps{"check", "confirm", "apply", "applied"}));
    EXPECT_FALSE(apply->isEnabled());
    // Two different questions are asked here. isModified covers edits not yet applied and falls
    // back to false, while hasBeenModified remembers that an edit was applied at some point.
    EXPECT_FALSE(dialog.isModified());
    EXPECT_TRUE(dialog.hasBeenModified());
    EXPECT_TRUE(dialog.isVisible());

    // OK after Apply with no further edits stores nothing, runs applied and closes.
    dialog.steps.clear();
    // The log was cleared just before, so the list shows this OK alone. The checks and the
    // confirmation run again although nothing is pending; only the apply step drops out.
    dialog.accept();
    EXPECT_EQ(dialog.steps, (Steps{"check", "confirm", "applied"}));
    // The spy has been counting since before the Apply click, so Apply and OK together emit
    // committed just once.
    EXPECT_EQ(committed.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DlgBaseApply, RefusalsKeepTheDialogOpenAndUnchanged)
{
    // Each row switches off one of the three conditions and leaves the other two on, so a failure
    // points at a single refusal.
    const struct {
        bool valuesOk, confirmed, controlValid;
    } cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        StepDialog dialog(true);
        dialog.valuesOk = c.valuesOk;
        dialog.confirmed = c.confirmed;
        dialog.control->valid = c.controlValid;
        dialog.show();
        dialog.check->click();
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.isModified());
        EXPECT_TRUE(dialog.applyButton()->isEnabled());
        // Which steps run depends on who refuses, so the list is not compared exactly. "check" and
        // "confirm" may appear, but "apply(closing)", "store" or "applied" would mean that a
        // refused dialog still changed something.
        for (const std::string& step : dialog.steps)
            EXPECT_TRUE(step == "check" || step == "confirm") << step;
    }
}

// The protocol has to run to its last step even though the dialog stays visible, so keeping it
// open must not be confused with a refusal.
TEST(DlgBaseApply, CloseOnAcceptOffKeepsTheDialogOpen)
{
    StepDialog dialog(false);
    dialog.setCloseOnAccept(false);
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.steps.back(), "applied");
}

TEST(DlgBaseTracking, OnlyUserEditsOfTrackedWidgetsCount)
{
    StepDialog dialog(true);
    QSignalSpy modified(&dialog, &DlgBase::modified);
    dialog.show();
    // QLineEdit emits textChanged but not textEdited for setText, which is how a program's change
    // can be told from typing.
    dialog.edit->setText("set by the program");
    dialog.excluded->click();
    EXPECT_FALSE(dialog.isModified());
    EXPECT_EQ(modified.count(), 0);
    // Two key presses make two edits, so the count goes from 0 to 2; modified is not limited to
    // the first change.
    QTest::keyClicks(dialog.edit, "ab");
    EXPECT_TRUE(dialog.isModified());
    EXPECT_EQ(modified.count(), 2); // once per change
    // A second show does not double the connections.
    dialog.hide();
    dialog.show();
    // One more key must add exactly one, from 2 to 3. Connections made again by the second show
    // would push the count to 4.
    QTest::keyClicks(dialog.edit, "c");
    EXPECT_EQ(modified.count(), 3);
}

// A colour swatch is an input like any other: the colour the user picks in its dialog counts
// as a change, a cancelled dialog or the same colour again does not.
TEST(DlgBaseTracking, ColourPickedInASwatchMarksTheDialogModified)
{
    const QColor start(10, 20, 30);
    const struct {
        const char* name;
        std::optional<QColor> picked; // none: the colour dialog is cancelled
        // The expected number of modified signals; when it is above zero, the dialog and its Apply
        // button must also show the change.
        int changes;
    } cases[] = {
        {"other colour", QColor(200, 100, 0), 1},
        {"same colour", start, 0},
        {"cancelled", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The runner takes the place of running the colour dialog modally, which would wait for a
        // user. It captures the loop's case by reference, so it must not outlive the iteration.
        ColorBox::setDialogRunner([&c](QColorDialog& colourDialog) {
            if (!c.picked)
                return int(QDialog::Rejected);
            // The current colour only becomes the selected one when the dialog is accepted, so
            // both calls are needed.
            colourDialog.setCurrentColor(*c.picked);
            colourDialog.accept();
            return int(QDialog::Accepted);
        });
        StepDialog dialog(true);
        auto* swatch = new ColorBox;
        // The simulated click lands in the middle of the widget, so the swatch needs an area of
        // its own.
        swatch->setMinimumSize(20, 20);
        // Starting from (10, 20, 30) makes the second case pick the colour already there, which
        // must leave the count at 0.
        swatch->setColor(start);
        dialog.layout()->addWidget(swatch);
        QSignalSpy modified(&dialog, &DlgBase::modified);
        dialog.show();
        QTest::mouseClick(swatch, Qt::LeftButton);
        // The runner is set on the class, not on one swatch, so it is cleared before the next case
        // or test can meet it.
        ColorBox::setDialogRunner({});
        EXPECT_EQ(modified.count(), c.changes);
        EXPECT_EQ(dialog.isModified(), c.changes > 0);
        EXPECT_EQ(dialog.applyButton()->isEnabled(), c.changes > 0);
    }
}

TEST(DlgBaseTracking, CancelIgnoresLaterChangesAndTitleBarCloseCancelsOnce)
{
    StepDialog dialog(true);
    QSignalSpy modified(&dialog, &DlgBase::modified);
    dialog.show();
    QCloseEvent close; // as from the title bar
    // Despite its name, the helper sets the flag on any QEvent. Qt marks events that come from the
    // window system as spontaneous, and this one has to look like that.
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(&dialog, &close); // sendEvent would clear the flag
    EXPECT_EQ(dialog.steps, (Steps{"cancel"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The dialog has been rejected by now, yet its widgets still exist and can be clicked. Such a
    // late change must neither emit modified nor enable Apply.
    dialog.check->click();
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(dialog.applyButton()->isEnabled());
}

TEST(DlgBaseHelp, F1MovesToTheHelpButtonWhichOpensTheTopic)
{
    test::HelpRecorder help;
    StepDialog dialog(false);
    QPushButton* button = dialog.box->button(QDialogButtonBox::Help);
    EXPECT_EQ(button->shortcut(), QKeySequence(Qt::Key_F1));
    // Once the button holds F1, the dialog's one QShortcut child has to be off, since Qt reports
    // two enabled shortcuts with the same key as ambiguous and runs neither.
    const auto shortcuts = dialog.findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_FALSE(shortcuts[0]->isEnabled());
    dialog.show();
    button->click();
    ASSERT_EQ(help.requests.size(), 1u);
    // The second half of the pair is the anchor, empty here because the topic has none.
    EXPECT_EQ(help.requests[0], std::make_pair(QString("hidd_test_dialog.htm"), QString()));
}

TEST(DlgBasePresentation, CloseButtonSitsTopRightAndRejects)
{
    StepDialog dialog(false);
    dialog.createCloseButton();
    dialog.createCloseButton(); // replaces the first
    // No event loop has run since the second call, so the first button must already have left the
    // child tree; a deferred deletion alone would still give 2.
    EXPECT_EQ(dialog.findChildren<QToolButton*>().size(), 1);
    dialog.resize(300, 200);
    dialog.show();
    QToolButton* close = dialog.closeButton();
    // The button is 25 wide and 27 high with a margin of 4: x is 300 - 25 - 4 = 271, so its right
    // edge ends 4 pixels short of the dialog's width of 300.
    EXPECT_EQ(close->geometry(), QRect(300 - 25 - 4, 4, 25, 27));
    EXPECT_FALSE(close->icon().pixmap(24).isNull());
    EXPECT_FALSE(test::saveScreenshot(dialog, "dialog_close_button").empty());
    close->click();
    EXPECT_EQ(dialog.steps, (Steps{"cancel"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    StepDialog black(false);
    black.setLabelsBlack();
    EXPECT_EQ(black.check->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    black.check->setChecked(true);
    EXPECT_FALSE(test::saveScreenshot(black, "dialog_base").empty());
}

} // namespace
} // namespace kelvora
