// The multi-line text edit: lines in and out, visible spaces, and only the user's changes
// reported.

#include "ui/toolkit/text_edit.h"

#include "artefacts.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora {
namespace {

using Lines = std::vector<std::string>;

TEST(TextEdits, LinesRoundTrip)
{
    // A line feed ends a line here and does not start a new one. So "a\nb\n" holds two lines, "\n"
    // holds one empty line and "" holds none, while a last line without a line feed, as in "G0
    // X1", still counts.
    const struct {
        std::string text;
        Lines lines;
    } splits[] = {{"a\nb\n", {"a", "b"}}, {"a\n\nb", {"a", "", "b"}}, {"", {}}, {"\n", {""}}, {"G0 X1", {"G0 X1"}}};
    TextEditStdString edit;
    for (const auto& c : splits) {
        edit.setValue(c.text);
        Lines out;
        edit.lines(out);
        EXPECT_EQ(out, c.lines) << c.text;
    }
    for (const Lines& lines : {Lines{"a", ""}, Lines{"a", "", "b"}, Lines{}, Lines{""}}) {
        edit.setLines(lines);
        Lines out;
        edit.lines(out);
        EXPECT_EQ(out, lines);
        EXPECT_EQ(edit.lineCount(), static_cast<int>(lines.size()));
    }
    // An empty last line survives because setLines ends it with a line feed too. Were the feeds
    // put just between lines, this would give "a\n", which reads back as the single line "a".
    edit.setLines({"a", ""});
    EXPECT_EQ(edit.value(), "a\n\n");
}

TEST(TextEdits, VisibleSpacesAndEditSignals)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new TextEditStdString;
    auto* other = new TextEditStdString;
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // Qt gives keyboard focus to a widget only in the active window, so without this the focus
    // changes below would not reach the edits.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The dots show while the edit lacks the focus, so the focus is parked on its neighbour first.
    other->setFocus();

    QSignalSpy edited(edit, &TextEditStdString::textEdited);
    edit->setVisibleSpaces(true);
    edit->setValue("G0 X10");
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("G0\u00B7X10"));
    EXPECT_EQ(edit->value(), "G0 X10");
    EXPECT_EQ(edited.count(), 0); // set by the program

    edit->setFocus();
    EXPECT_EQ(edit->toPlainText(), "G0 X10"); // real spaces while editing
    EXPECT_EQ(edited.count(), 0);
    // The cursor goes behind "X10" so that the two typed keys append, one signal for each.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, " Y");
    EXPECT_EQ(edited.count(), 2);
    EXPECT_EQ(edit->value(), "G0 X10 Y");
    EXPECT_FALSE(test::saveScreenshot(window, "text_edits").empty());
    other->setFocus();
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("G0\u00B7X10\u00B7Y"));
    edit->setVisibleSpaces(false);
    EXPECT_EQ(edit->toPlainText(), "G0 X10 Y");
}

} // namespace
} // namespace kelvora
