// Text line edits: required and pattern checks with the label text in the messages, the
// replaced state, visible spaces, file titles, time read-outs and spin-driven factors.

#include "ui/toolkit/line_edit.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/shell_hooks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace kelvora {
namespace {

// Delivers a focus event straight to the widget and returns once it is handled, so the result can
// be checked on the next line. Only the handlers run: no window has to be shown, and the
// application's own focus widget stays as it was.
void sendFocus(QWidget& widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QApplication::sendEvent(&widget, &event);
}

TEST(LineEdits, RequiredAndPatternChecks)
{
    struct Case {
        bool required;
        // Decides whether blanks count as content: three spaces fail a required edit unless this
        // is set.
        bool noTrim;
        // The pattern must match the whole text: [A-Z]+ refuses AB1 although its first two letters
        // fit. It applies whether or not the edit is required.
        const char* pattern; // null for none
        const char* text;
        const char* message; // null when valid
    };
    const Case cases[] = {
        {false, false, nullptr, "", nullptr},
        {true, false, nullptr, "", "Name can not be empty."},
        {true, false, nullptr, "   ", "Name can not be empty."},
        {true, true, nullptr, "   ", nullptr},
        {true, false, "[A-Z]+", "ABC", nullptr},
        {true, false, "[A-Z]+", "AB1", "Name is invalid."},
        {false, false, "[A-Z]+", "", "Name is invalid."}, // the empty text is checked too
        {false, false, "[A-Z]*", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "' pattern " << (c.pattern ? c.pattern : "-"));
        test::ScriptedMessageRunner runner;
        if (c.message)
            runner.answer(QMessageBox::Ok);
        LineEdit edit;
        edit.setLabelText("Name");
        if (c.required)
            edit.setRequired();
        if (c.noTrim)
            edit.setNoTrim();
        if (c.pattern)
            edit.setRegularExpression(QRegularExpression(c.pattern));
        edit.setText(c.text); // as typed, past the validator
        // The silent check comes first. The runner collects its requests, so after validate(true)
        // the check for no requests would fail on the invalid rows.
        EXPECT_EQ(edit.validate(false), c.message == nullptr);
        EXPECT_TRUE(runner.requests.empty());
        EXPECT_EQ(edit.validate(true), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(runner.requests.size(), 1u);
            EXPECT_EQ(runner.requests[0].text, c.message);
            // A refusal leaves the whole text selected, so the next key replaces it. For an empty
            // text both sides are empty.
            EXPECT_EQ(edit.selectedText(), edit.text());
        } else {
            EXPECT_TRUE(runner.requests.empty());
        }
    }
}

TEST(LineEdits, ReplacementWhenDisabledAndLocked)
{
    LineEdit edit;
    edit.setShowReplacementWhenDisabled(true);
    edit.setValueText("12", false);
    // Disabling puts 12 aside and shows the replacement, which is still empty because no other
    // text was set.
    edit.setEnabled(false);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.valueText(), "");
    EXPECT_TRUE(edit.isReplaced());
    // Text set while replaced is neither shown nor kept for later: enabling brings back 12, not
    // 99.
    edit.setValueText("99", false);
    EXPECT_EQ(edit.text(), "") << "a replaced edit shows nothing new";
    edit.setEnabled(true);
    EXPECT_EQ(edit.text(), "12");
    EXPECT_TRUE(edit.isEnabled());

    edit.setReplacementText("-");
    edit.setReplaced(true, true);
    EXPECT_EQ(edit.text(), "-");
    // The replacement is no content: the edit counts as empty although a dash is shown.
    EXPECT_TRUE(edit.isEmpty());
    edit.setLocked(true, false); // leaves the replaced state and drops the saved text
    // Showing the replacement when disabled is still switched on, yet locking, which disables the
    // edit too, must not bring the dash back.
    EXPECT_FALSE(edit.isReplaced());
    EXPECT_EQ(edit.text(), "");
    EXPECT_FALSE(edit.isEnabled());
}

TEST(LineEdits, LetterCaseAndEditedSignal)
{
    LineEdit edit;
    edit.setUpperCase();
    int edits = 0;
    QObject::connect(&edit, &QLineEdit::textEdited, [&edits] { ++edits; });
    // The letter case is applied to text set by the program as well. The true makes the call emit
    // textEdited, which QLineEdit's own setText() does not do.
    edit.setValueText("g0 x1", true);
    EXPECT_EQ(edit.text(), "G0 X1");
    EXPECT_EQ(edits, 1);
    edit.setValueText("G0 X1", true);
    EXPECT_EQ(edits, 1) << "no change, no signal";
}

// Without the focus each space stands in the text as a middle dot, so text() and value() differ
// and value() has to turn the dots back. With the focus the text holds real spaces, so those are
// what the user edits.
TEST(LineEdits, VisibleSpacesFollowTheFocus)
{
    LineEditStdString edit;
    edit.setVisibleSpaces(true);
    edit.setValue("G0 X");
    EXPECT_EQ(edit.text(), QString("G0") + QChar(0x00B7) + "X");
    EXPECT_EQ(edit.value(), "G0 X");
    sendFocus(edit, QEvent::FocusIn);
    EXPECT_EQ(edit.text(), "G0 X");
    EXPECT_EQ(edit.value(), "G0 X");
    sendFocus(edit, QEvent::FocusOut);
    EXPECT_EQ(edit.text(), QString("G0") + QChar(0x00B7) + "X");
    // The edit is without focus here, so the value passes through the dotted form, and its leading
    // and trailing blanks must survive that.
    edit.setValue(" M3 ");
    EXPECT_EQ(edit.value(), " M3 ") << "kept spaces belong to the value";
}

TEST(LineEdits, FileTitleChecks)
{
    const QString pathMessage = "Filename should not include drive, path or extension.";
    const QString invalid = "Filename is invalid";
    // A point, a colon or either slash hints at a full path and gets the longer message, while
    // characters such as * $ | get the short one. A blank inside the title is allowed.
    const struct {
        const char* text;
        std::optional<QString> message;
    } cases[] = {
        {"part 7", std::nullopt}, {"part.nc", pathMessage}, {"c:part", pathMessage}, {"a/b", pathMessage},
        {"a\\b", pathMessage},    {"part*", invalid},       {"$part", invalid},      {"a|b", invalid},
    };
    for (const auto& c : cases) {
        test::ScriptedMessageRunner runner;
        if (c.message)
            runner.answer(QMessageBox::Ok);
        LineEditFileTitle edit;
        edit.setText(c.text);
        EXPECT_EQ(edit.validate(true), !c.message) << c.text;
        if (c.message) {
            ASSERT_EQ(runner.requests.size(), 1u) << c.text;
            EXPECT_EQ(runner.requests[0].text, *c.message) << c.text;
        }
    }
}

TEST(LineEdits, TimeReadOut)
{
    // The text is hours and minutes. Zero seconds show nothing, while 30 already show a minute.
    // 3725 seconds are 62 minutes and 5 seconds, shown as 1:02, so left-over seconds are not
    // always rounded up. The last row exceeds 32 bits: 4620000000 / 60 = 77000000 minutes, or
    // 1283333 hours and 20 minutes.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, ""},
                 {30, "0:01"},
                 {59, "0:01"},
                 {60, "0:01"},
                 {3725, "1:02"},
                 {7200, "2:00"},
                 {4'620'000'000LL, "1283333:20"}};
    LineEditTime edit;
    for (const auto& c : cases) {
        edit.setSeconds(c.seconds);
        EXPECT_EQ(edit.text(), c.text) << c.seconds;
    }
}

TEST(LineEdits, SpinDrivenFactor)
{
    QWidget dialog;
    auto* edit = new LineEditSpinIntFactor(&dialog);
    auto* spin = new QSpinBox(&dialog);
    auto* reset = new QPushButton(&dialog);
    edit->setSpinBox(spin);
    edit->setResetButton(reset);
    EXPECT_EQ(edit->text(), "1 : 1");
    // From 0 upwards the factor is the spin value plus one, below 0 it is the spin value minus
    // one, so 0 and -1 never come up as factors. A positive factor reads "factor : 1"; a negative
    // one puts its absolute value on the right.
    const struct {
        int spin;
        int factor;
        const char* text;
    } cases[] = {{0, 1, "1 : 1"}, {1, 2, "2 : 1"}, {3, 4, "4 : 1"}, {-1, -2, "1 : 2"}, {-3, -4, "1 : 4"}};
    for (const auto& c : cases) {
        spin->setValue(c.spin);
        EXPECT_EQ(edit->factor(), c.factor);
        EXPECT_EQ(edit->text(), c.text);
        // Moves the spin box to an unrelated value first, so setFactor() has to move it back and
        // the check cannot pass on a leftover.
        spin->setValue(99);
        edit->setFactor(c.factor);
        EXPECT_EQ(spin->value(), c.spin);
    }
    // No spin value stands for a factor of 0. It is taken to spin value -1, which then reads back
    // as factor -2.
    edit->setFactor(0);
    EXPECT_EQ(spin->value(), -1);
    EXPECT_EQ(edit->text(), "1 : 2");
    reset->click();
    EXPECT_EQ(edit->factor(), 1);
    // The spin box ends one short of the int range, so the factor never overflows.
    spin->setValue(spin->maximum());
    EXPECT_EQ(edit->factor(), INT_MAX);
    spin->setValue(spin->minimum());
    EXPECT_EQ(edit->factor(), INT_MIN);
    // 2147483648 is one more than INT_MAX, so this number cannot be had by negating the factor as
    // an int.
    EXPECT_EQ(edit->text(), "1 : 2147483648");
    // The spin box and the button are siblings of the edit, not children, so Qt would not disable
    // them along with it; the edit has to pass the state on.
    edit->setEnabled(false);
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_FALSE(reset->isEnabled());
}

TEST(LineEdits, CompactPath)
{
    LineEditCompactPath edit;
    edit.setValue("");
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.value(), "");
    // The width decides how much of the path fits, so it is fixed before the value is set. 140
    // pixels are too few for the full path, which leaves the file name behind an ellipsis.
    edit.resize(140, edit.sizeHint().height());
    edit.setValue("/home/user/projects/kelvora/long folder name/part.kvp");
    EXPECT_EQ(edit.value(), "/home/user/projects/kelvora/long folder name/part.kvp");
    EXPECT_TRUE(edit.text().endsWith(".../part.kvp")) << edit.text().toStdString();
    // Only the shown text is shortened, so the full path can return for editing.
    sendFocus(edit, QEvent::FocusIn);
    EXPECT_EQ(edit.text(), "/home/user/projects/kelvora/long folder name/part.kvp");
}

TEST(LineEdits, CompactPathContextMenuOnlyWithAPath)
{
    QStringList menus;
    // Takes the place of the real menu and notes the path it was opened for. The lambda refers to
    // the local menus, so the hook is cleared again below.
    setFileMenuRunner([&](ContextMenuFileItem& menu, const QPoint&) { menus << menu.path(); });
    LineEditCompactPath edit;
    emit edit.customContextMenuRequested({2, 2});
    edit.setValue("/home/user/part.kvp");
    emit edit.customContextMenuRequested({2, 2});
    setFileMenuRunner({});
    // Two requests leave one entry, as the first came while the edit had no path.
    EXPECT_EQ(menus, QStringList{"/home/user/part.kvp"});
}

TEST(LineEdits, Screenshot)
{
    QWidget panel;
    panel.resize(320, 10);
    auto* layout = new QVBoxLayout(&panel);
    auto* text = new LineEditStdString;
    text->setVisibleSpaces(true);
    text->setValue("G0 X0 Y0");
    layout->addWidget(text);
    auto* path = new LineEditCompactPath;
    path->setValue("/home/user/projects/kelvora/long folder name/part.kvp");
    layout->addWidget(path);
    auto* time = new LineEditTime;
    time->setSeconds(3725);
    layout->addWidget(time);
    auto* replaced = new LineEdit;
    replaced->setReplacementText("-");
    replaced->setValueText("12", false);
    replaced->setReplaced(true, true);
    layout->addWidget(replaced);
    auto* factor = new LineEditSpinIntFactor;
    auto* spin = new QSpinBox;
    // Connected before the factor is set, so that the spin box, shown in the same picture, moves
    // along to -3.
    factor->setSpinBox(spin);
    factor->setFactor(-4);
    layout->addWidget(factor);
    layout->addWidget(spin);
    EXPECT_TRUE(test::showsItsContent(panel, test::saveScreenshot(panel, "line_edits"), {"1:02", "1 : 4"}));
}

} // namespace
} // namespace kelvora
