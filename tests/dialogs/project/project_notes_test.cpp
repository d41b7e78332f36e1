// The project notes window writes what was typed into the item when it is hidden, and the
// notes keep their empty lines (also a last one) through the window and the .kvj file.

#include "project_dialog_fixture.h"

#include "dialogs/project/dlg_project_notes.h"

#include "ui/toolkit/text_edit.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

using ProjectNotes = ProjectDialogFixture;

TEST_F(ProjectNotes, TypedLinesSurviveHideAndTheFile)
{
    struct Case {
        const char* name;
        const char* typed;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"trailing empty line", "first\nsecond\n\n", {"first", "second", ""}},
        {"empty lines inside", "a\n\n\nb", {"a", "", "", "b"}},
        {"single line", "only", {"only"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = projectWithParts({"A"});
        DlgProjectNotes notes(nullptr, true);
        notes.setItem(project.get());
        QSignalSpy changed(&notes, &DlgProjectNotes::notesChanged);
        notes.editor()->setPlainText(QString::fromUtf8(c.typed));
        notes.onButtonClose();
        EXPECT_FALSE(notes.isVisible());
        EXPECT_EQ(project->notes(), c.lines);
        EXPECT_EQ(changed.count(), 1);

        auto reread = roundTrip(*project);
        EXPECT_EQ(reread->notes(), c.lines);
        // shown again and hidden without an edit, the notes stay as they are
        DlgProjectNotes again(nullptr, true);
        again.setItem(reread.get());
        QSignalSpy unchanged(&again, &DlgProjectNotes::notesChanged);
        again.onButtonClose();
        EXPECT_EQ(reread->notes(), c.lines);
        EXPECT_EQ(unchanged.count(), 0);
    }
}

TEST_F(ProjectNotes, WithoutItemNothingIsWritten)
{
    DlgProjectNotes notes(nullptr, false);
    notes.setItem(nullptr);
    QSignalSpy changed(&notes, &DlgProjectNotes::notesChanged);
    notes.editor()->setPlainText(QStringLiteral("lost"));
    notes.commit();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(screenshot(notes, "project_notes").empty());
}

} // namespace
} // namespace kelvora::test
