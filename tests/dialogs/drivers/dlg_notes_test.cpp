// The driver notes: lines come back unchanged (an empty last line too), a change is reported,
// the window reopens where it was, and the driver dialogs' notes take only what OK changed.

#include "dialogs/drivers/dlg_notes.h"

#include "ui/toolkit/text_edit.h"

#include "driver_dialog_fixture.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

// Exercises the notes dialog at three levels: the text taken from it directly, its geometry across
// two instances, and editDriverNotes, which runs it modally on a driver's notes. Both takeNotes
// and editDriverNotes answer whether something changed and hand the lines back through a vector.
TEST(DlgNotes, LinesComeBackAndChangesAreReported)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        QString typed; // empty: left as shown
        std::vector<std::string> expected;
        bool changed;
    };
    // A line break ends a line and does not open another: "\n" alone gives one empty line, which
    // is not the same as having no notes.
    const Case cases[] = {
        {"unchanged", {"Bought 2024", "", "sharpened twice"}, {}, {"Bought 2024", "", "sharpened twice"}, false},
        {"empty last line kept", {"A note", ""}, {}, {"A note", ""}, false},
        {"no notes", {}, {}, {}, false},
        {"a line added", {"A note"}, "A note\nAnother", {"A note", "Another"}, true},
        {"all removed", {"A note"}, "\n", {""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgNotes dialog(c.lines, "hidd_drivernotes.htm");
        if (!c.typed.isEmpty())
            dialog.textEdit()->setPlainText(c.typed);
        // Filled beforehand so that takeNotes has to replace the content even when it answers
        // false; the row without notes expects an empty vector.
        std::vector<std::string> out{"stale"};
        EXPECT_EQ(dialog.takeNotes(out), c.changed);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(DlgNotes, ReopensWhereItWasClosed)
{
    QRect closedAt;
    {
        DlgNotes dialog({"x"}, "hidd_drivernotes.htm");
        EXPECT_EQ(dialog.windowTitle(), "Notes");
        EXPECT_FALSE(saveDialogScreenshot(dialog, "drivers_notes").empty());
        dialog.show();
        dialog.setGeometry(120, 110, 500, 333);
        QApplication::processEvents();
        // Read back after events have run, since the window system may not grant exactly 500 by
        // 333.
        closedAt = dialog.geometry();
        // Cancel discards edits, but the geometry is still remembered.
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }
    DlgNotes again({}, "hidd_drivernotes.htm");
    EXPECT_EQ(again.size(), closedAt.size());
}

// The cutter, machine and postprocessor dialogs mark themselves modified when this answers true.
TEST(DlgNotes, DriverNotesTakeOnlyWhatOkChanged)
{
    struct Case {
        const char* name;
        QString typed; // empty: left as shown
        QDialogButtonBox::StandardButton pressed;
        bool changed;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"OK with a line added", "Bought 2024\nsharpened", QDialogButtonBox::Ok, true, {"Bought 2024", "sharpened"}},
        {"OK unchanged", {}, QDialogButtonBox::Ok, false, {"Bought 2024"}},
        {"Cancel after an edit", "thrown away", QDialogButtonBox::Cancel, false, {"Bought 2024"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> notes{"Bought 2024"};
        // An ASSERT inside the callback leaves only the callback, so this flag tells the test
        // whether the right dialog was reached.
        bool ran = false;
        onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<DlgNotes*>(modal);
            ASSERT_NE(dialog, nullptr);
            ran = true;
            if (!c.typed.isEmpty())
                dialog->textEdit()->setPlainText(c.typed);
            dialog->findChild<QDialogButtonBox*>("buttonBox")->button(c.pressed)->click();
        });
        QWidget parent;
        // Runs the dialog modally and returns after the button press. In the Cancel row the typed
        // text must not reach the vector.
        EXPECT_EQ(editDriverNotes(notes, &parent), c.changed);
        EXPECT_TRUE(ran);
        EXPECT_EQ(notes, c.expected);
    }
}

} // namespace
} // namespace kelvora::test
