// Message boxes: captions, icons, buttons and answers of every kind of box; the always-show
// flags of the user and of a project; the widgets, driven through QTest like a person would.

#include "ui/toolkit/messenger.h"

#include "artefacts.h"
#include "help_recorder.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/ext_message_dialog.h"
#include "ui/toolkit/message_box_runner.h"
#include "support/modal_wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace kelvora {
namespace {

using Button = QMessageBox::StandardButton;

// Checks message boxes on two levels. The fixture's tests call Messenger while a scripted runner
// records the request and hands back a queued answer, so no window opens; an answer has to be
// queued before the call that needs it. The widget tests build real boxes, mostly without running
// them, and the last one lets a modal box open and clicks through it. The user's always-show flags
// are shared by the tests through stored settings, so they are reset around the tests that change
// them.
class MessengerTest : public ::testing::Test {
protected:
    // The flags live in QSettings and outlast the process, so a flag left off by an earlier run
    // would keep a box from opening here.
    void SetUp() override { Messenger::restoreAlwaysShowFlags(); }
    // Resets again for the tests outside this fixture, which read the same flags without this
    // SetUp.
    void TearDown() override { Messenger::restoreAlwaysShowFlags(); }

    // Being a member, it is in place before SetUp and stays until after TearDown, so it covers the
    // whole test body.
    test::ScriptedMessageRunner runner;
};

TEST_F(MessengerTest, CaptionsCarryTheProductName)
{
    runner.answer(QMessageBox::Ok);
    runner.answer(QMessageBox::Ok);
    EXPECT_EQ(Messenger::makeCaption("Save"), "Kelvora - Save");
    Messenger::error(nullptr, "failed");
    Messenger::error(nullptr, "failed", "Save");
    ASSERT_EQ(runner.requests.size(), 2u);
    // Without a title the caption falls back to the word for the kind of box; a given title
    // replaces that word and not the prefix.
    EXPECT_EQ(runner.requests[0].caption, "Kelvora - Error");
    EXPECT_EQ(runner.requests[1].caption, "Kelvora - Save");
}

TEST_F(MessengerTest, PlainBoxes)
{
    struct Case {
        const char* name;
        // Wraps functions of different return types into one signature. The void ones return true,
        // and questionYesNoCancel, which returns a button, is compared with Cancel inside its
        // lambda.
        std::function<bool()> call; // returns the function's answer (true when it has none)
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        Button defaultButton;
        const char* caption;
        Button answer;
        bool expected;
    };
    const Button noDefault = QMessageBox::NoButton;
    const Case cases[] = {
        {"warning",
         [] {
             Messenger::warning(nullptr, "t");
             return true;
         },
         QMessageBox::Warning, QMessageBox::Ok, noDefault, "Kelvora - Warning", QMessageBox::Ok, true},
        {"error",
         [] {
             // An error box has the Warning icon, just like a warning; the two differ in the
             // caption.
             Messenger::error(nullptr, "t");
             return true;
         },
         QMessageBox::Warning, QMessageBox::Ok, noDefault, "Kelvora - Error", QMessageBox::Ok, true},
        {"critical",
         [] {
             // The reverse of the row above: the same "Error" caption, but the Critical icon.
             Messenger::critical(nullptr, "t");
             return true;
         },
         QMessageBox::Critical, QMessageBox::Ok, noDefault, "Kelvora - Error", QMessageBox::Ok, true},
        {"information",
         [] {
             Messenger::information(nullptr, "t");
             return true;
         },
         QMessageBox::Information, QMessageBox::Ok, noDefault, "Kelvora - Information", QMessageBox::Ok, true},
        {"question", [] { return Messenger::question(nullptr, "t", {}, QMessageBox::No); }, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, "Kelvora - Question", QMessageBox::Yes, true},
        {"warningOkCancel", [] { return Messenger::warningOkCancel(nullptr, "t"); }, QMessageBox::Warning,
         QMessageBox::Ok | QMessageBox::Cancel, noDefault, "Kelvora - Warning", QMessageBox::Cancel, false},
        {"warningYesNo", [] { return Messenger::warningYesNo(nullptr, "t"); }, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No, noDefault, "Kelvora - Warning", QMessageBox::Yes, true},
        {"questionYesNoCancel", [] { return Messenger::questionYesNoCancel(nullptr, "t") == QMessageBox::Cancel; },
         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, noDefault,
         "Kelvora - Question", QMessageBox::Cancel, true},
        {"questionWithHelp", [] { return Messenger::questionWithHelp(nullptr, "t", "i", "hidd_x.htm"); },
         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, "Kelvora - Question",
         QMessageBox::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied in each round so that the size check counts this case's boxes alone and index 0
        // is this case's request.
        runner.requests.clear();
        runner.answer(c.answer);
        EXPECT_EQ(c.call(), c.expected);
        ASSERT_EQ(runner.requests.size(), 1u);
        const MessageBoxRequest& r = runner.requests[0];
        EXPECT_EQ(r.icon, c.icon);
        EXPECT_EQ(r.buttons, c.buttons);
        EXPECT_EQ(r.defaultButton, c.defaultButton);
        EXPECT_EQ(r.caption, c.caption);
        EXPECT_EQ(r.text, "t");
    }
    // The list still holds the request of the last case, so this works only while questionWithHelp
    // is the last row of the table.
    EXPECT_EQ(runner.requests[0].form, MessageBoxRequest::Form::WithHelp);
    EXPECT_EQ(runner.requests[0].helpTopic, "hidd_x.htm");
}

TEST_F(MessengerTest, EmptyWarningsAndErrorsShowNothing)
{
    // No answer is queued yet, so a box opened here would also fail the test through the runner.
    Messenger::warning(nullptr, "");
    Messenger::error(nullptr, "");
    EXPECT_TRUE(runner.requests.empty());
    // Critical and information boxes open even for an empty text, so two answers are needed, one
    // for each.
    runner.answer(QMessageBox::Ok);
    runner.answer(QMessageBox::Ok);
    Messenger::critical(nullptr, "");
    Messenger::information(nullptr, "");
    EXPECT_EQ(runner.requests.size(), 2u);
}

// The tests' own runner: a box no test queued an answer for fails the test, and still gets its
// default button so that the code goes on.
TEST(ScriptedMessages, ABoxNobodyAskedForFailsTheTest)
{
    // The macro accepts exactly one failure containing this text, so the inner EXPECT_FALSE has to
    // hold or it would count as a second one. The runner is created inside the statement and has
    // no answers queued.
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedMessageRunner unasked;
            EXPECT_FALSE(Messenger::warningYesNo(nullptr, "Go on?"));
        },
        "an unexpected message box 'Kelvora - Warning': Go on?");
}

TEST_F(MessengerTest, UntickingAndCancellingTurnsAnOptionalMessageOff)
{
    EXPECT_TRUE(Messenger::readAlwaysShowFlag("SpecialCutterWarning")); // never written: shown
    // The second argument is the state in which the always-show box is left; false means the user
    // unticked it.
    runner.answer(QMessageBox::Cancel, false);
    // Cancel gives false, yet the unticked box is stored all the same: the flag depends on the
    // check box and not on the button.
    EXPECT_FALSE(Messenger::confirmOptional(nullptr, "SpecialCutterWarning", "text"));
    ASSERT_EQ(runner.requests.size(), 1u);
    const MessageBoxRequest& shown = runner.requests[0];
    EXPECT_EQ(shown.form, MessageBoxRequest::Form::Task);
    EXPECT_EQ(shown.alwaysShowText, "Always show this message");
    EXPECT_EQ(shown.defaultButton, QMessageBox::Cancel);

    // Stored under the version group of the running release.
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    // Reads the settings without going through Messenger, which pins the stored path and the text
    // form "false". A change of either would lose flags users have already saved, and shows up
    // here.
    EXPECT_EQ(raw.value("8.1/Settings/AlwaysShowFlags/SpecialCutterWarning").toString(), "false");

    // From now on the answer that lets the caller go on, without a box.
    EXPECT_TRUE(Messenger::confirmOptional(nullptr, "SpecialCutterWarning", "text"));
    // The count is still 1, so the true above came from the flag and not from a box.
    EXPECT_EQ(runner.requests.size(), 1u);

    Messenger::restoreAlwaysShowFlags();
    runner.answer(QMessageBox::Ok);
    EXPECT_TRUE(Messenger::confirmOptional(nullptr, "SpecialCutterWarning", "text"));
    EXPECT_EQ(runner.requests.size(), 2u);
}

TEST_F(MessengerTest, OptionalMessagesNotShownGiveTheGoOnAnswer)
{
    // With these four flags off, the calls below must return without a box, which is why no
    // answers are queued for them.
    for (const char* key : {"A", "B", "C", "D"})
        Messenger::writeAlwaysShowFlag(key, false);
    // A question that is not shown answers with its default button: Yes gives true here, and No
    // gives false in the next call with the same key.
    EXPECT_TRUE(Messenger::questionOptional(nullptr, "A", {.text = "t", .defaultButton = QMessageBox::Yes}));
    EXPECT_FALSE(Messenger::questionOptional(nullptr, "A", {.text = "t", .defaultButton = QMessageBox::No}));
    // The three-button question has no default passed in and answers Yes when it is not shown.
    EXPECT_EQ(Messenger::questionYesNoCancelOptional(nullptr, "B", "t"), QMessageBox::Yes);
    Messenger::warningOptional(nullptr, "C", "t");
    Messenger::informationOptional(nullptr, "D", "t");
    EXPECT_TRUE(runner.requests.empty());

    // A shown message keeps its flag on when the box stays ticked.
    runner.answer(QMessageBox::No, true);
    // Once the box is shown the user's answer counts and not the default: No gives false although
    // the default is Yes.
    EXPECT_FALSE(Messenger::questionOptional(nullptr, "E", {.text = "t", .defaultButton = QMessageBox::Yes}));
    EXPECT_TRUE(Messenger::readAlwaysShowFlag("E"));
}

TEST_F(MessengerTest, ExtraCheckBoxExplanationFollowsABlankLine)
{
    bool extra = false;
    // The third argument is the state of the extra check box. It is ticked here while the variable
    // starts as false, so a true afterwards can only come from the box.
    runner.answer(QMessageBox::Yes, true, true);
    EXPECT_TRUE(Messenger::questionOptional(
        nullptr, "PromptUseZValues",
        {.text = "Use Z?", .defaultButton = QMessageBox::Yes, .extra = {&extra, "Remember", "Why it matters."}}));
    EXPECT_TRUE(extra);
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, "Use Z?\n\nWhy it matters.");
    EXPECT_EQ(runner.requests[0].extraCheckText, "Remember");
}

// The extra explanation goes under the informative text when there is one, else under the
// text, and only when an extra check box is asked for; both check boxes report back.
TEST_F(MessengerTest, TaskDialogPlacesTheExtraCheckBoxAndReportsBothStates)
{
    struct Case {
        const char* name;
        const char* informativeText;
        // Decides whether the dialog gets a pointer to the extra flag; a null pointer means no
        // extra check box.
        bool withExtraBox;
        const char* expectedText;
        const char* expectedInformative;
        const char* expectedExtraText;
    };
    const Case cases[] = {
        {"no extra box", "", false, "Main", "", ""},
        {"under the text", "", true, "Main\n\nWhy", "", "Remember"},
        {"under the informative text", "Details", true, "Main", "Details\n\nWhy", "Remember"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.requests.clear();
        // Retry differs from the default button Abort, and both check box states differ from the
        // starting values of their variables, so an answer or state that is not passed on is
        // noticed.
        runner.answer(QMessageBox::Retry, false, true);
        bool alwaysShow = true;
        bool extra = false;
        Messenger::TaskDialog dialog;
        dialog.text = "Main";
        dialog.informativeText = c.informativeText;
        dialog.caption = "Title";
        dialog.icon = QMessageBox::Critical;
        dialog.buttons = QMessageBox::Retry | QMessageBox::Abort;
        dialog.defaultButton = QMessageBox::Abort;
        dialog.helpTopic = "topic.htm";
        // The label and explanation are passed even in the case without a pointer, to show that a
        // null pointer alone drops both from the request.
        dialog.extra = {c.withExtraBox ? &extra : nullptr, "Remember", "Why"};

        EXPECT_EQ(Messenger::showTaskDialog(nullptr, alwaysShow, "Keep showing", dialog), QMessageBox::Retry);
        ASSERT_EQ(runner.requests.size(), 1u);
        const MessageBoxRequest& r = runner.requests[0];
        EXPECT_EQ(r.form, MessageBoxRequest::Form::Task);
        EXPECT_EQ(r.icon, QMessageBox::Critical);
        // The dialog is given the bare title; the product prefix is added on the way to the
        // request.
        EXPECT_EQ(r.caption, Messenger::makeCaption("Title"));
        EXPECT_EQ(r.text, c.expectedText);
        EXPECT_EQ(r.informativeText, c.expectedInformative);
        EXPECT_EQ(r.extraCheckText, c.expectedExtraText);
        EXPECT_EQ(r.buttons, QMessageBox::Retry | QMessageBox::Abort);
        EXPECT_EQ(r.defaultButton, QMessageBox::Abort);
        EXPECT_EQ(r.helpTopic, "topic.htm");
        EXPECT_EQ(r.alwaysShowText, "Keep showing");
        EXPECT_FALSE(alwaysShow);
        // The scripted answer ticks the extra box in each case, but without a pointer there is
        // nowhere to report it and the variable stays false.
        EXPECT_EQ(extra, c.withExtraBox);
    }
}

TEST_F(MessengerTest, ProjectFlagsBelongToTheirProject)
{
    // Declared before the projects, which are built with its machine, so it is destroyed after
    // them.
    test::ModelDrivers drivers;
    KvProject first(false, drivers.machine);
    KvProject second(false, drivers.machine);
    // Clears the modified state first, so that the isModified check further down can be put down
    // to the changed flag.
    first.setUnmodifiedState(true);
    ASSERT_FALSE(first.isModified());
    // OK with the box unticked: the call returns true and the flag still goes off, so accepting
    // the message does not keep it on.
    runner.answer(QMessageBox::Ok, false);
    EXPECT_TRUE(Messenger::confirmOptionalForProject(nullptr, first, "UseChainQuestion", "t"));
    EXPECT_EQ(runner.requests.back().alwaysShowText, "Always show this message for this project");
    EXPECT_FALSE(first.isAlwaysShowFlagOn("UseChainQuestion"));
    // The flag is kept in the project itself, so turning it off makes the project count as
    // changed.
    EXPECT_TRUE(first.isModified());

    // No answer is queued for this call; the flag alone gives true and the request count stays at
    // 1.
    EXPECT_TRUE(Messenger::confirmOptionalForProject(nullptr, first, "UseChainQuestion", "t"));
    EXPECT_EQ(runner.requests.size(), 1u);
    // Neither the other project nor the user's flag is touched.
    EXPECT_TRUE(second.isAlwaysShowFlagOn("UseChainQuestion"));
    EXPECT_TRUE(Messenger::readAlwaysShowFlag("UseChainQuestion"));

    runner.answer(QMessageBox::No, true);
    EXPECT_EQ(Messenger::questionYesNoCancelOptionalForProject(nullptr, second, "CalculationWarnings", "t", {}, {},
                                                               "Ask again"),
              QMessageBox::No);
    // A text passed by the caller replaces the standard "for this project" wording of the check
    // box.
    EXPECT_EQ(runner.requests.back().alwaysShowText, "Ask again");
    EXPECT_EQ(runner.requests.back().defaultButton, QMessageBox::Yes);
}

TEST(MessageWidgets, TaskDialogHeadingAndButtonExplanations)
{
    TaskDialog withInfo(nullptr, QMessageBox::Warning, "");
    EXPECT_EQ(withInfo.windowTitle(), "Kelvora - Warning");
    withInfo.setText("Main");
    withInfo.setInformativeText("Details");
    withInfo.addButton(QMessageBox::AcceptRole, "Go", "goes on");
    withInfo.addButton(QMessageBox::RejectRole, "Stop", "stops");
    // The explanations become a dashed list after a blank line, in the order in which the buttons
    // were added.
    EXPECT_EQ(withInfo.informativeText(), "Details\n\n- goes on\n- stops");
    // Called twice on purpose: the second call must leave the heading alone and not wrap the span
    // in another span.
    withInfo.prepareToShow();
    withInfo.prepareToShow();
    EXPECT_EQ(withInfo.text(), "<span style='font-size: 12pt; color:#003399;'>Main</span>");

    // A plain heading goes into the markup escaped, line by line.
    TaskDialog named(nullptr, QMessageBox::Warning, "");
    // The heading turns into markup even for plain text, so special characters have to be escaped
    // first: "<b>" becomes "&lt;b&gt;" and the newline becomes "<br>". Otherwise a file name could
    // change how the heading looks.
    named.setTextFormat(Qt::PlainText);
    named.setText("File '<b>a</b>.stl':\nunreadable");
    named.setInformativeText("Details");
    named.prepareToShow();
    EXPECT_EQ(named.text(),
              "<span style='font-size: 12pt; color:#003399;'>File '&lt;b&gt;a&lt;/b&gt;.stl':<br>unreadable</span>");

    TaskDialog plain(nullptr, QMessageBox::Question, "Save");
    EXPECT_EQ(plain.windowTitle(), "Kelvora - Save");
    plain.setText("Main");
    // Without an informative text there is nothing to set a heading apart from, and the main text
    // stays unwrapped.
    plain.prepareToShow();
    EXPECT_EQ(plain.text(), "Main");

    ExtMessageDialog ext(nullptr, QMessageBox::NoIcon, "ignored");
    EXPECT_TRUE(ext.windowTitle().isEmpty());
    EXPECT_EQ(ext.minimumBoxWidth(), 320);
    // The minimum only grows: 50 is below the current 320 and changes nothing.
    ext.ensureMinimumWidth(50);
    EXPECT_EQ(ext.minimumBoxWidth(), 320);
    ext.ensureTextWidth(400);
    // A text width gets a margin of 60 on top: 400 + 60 = 460.
    EXPECT_EQ(ext.minimumBoxWidth(), 460);
    ext.fitToText(QString(2000, 'x'));
    EXPECT_EQ(ext.minimumBoxWidth(), 700); // capped at 640, plus the margin
}

TEST(MessageWidgets, ScreenshotOfAnOptionalWarning)
{
    MessageBoxRequest request;
    request.form = MessageBoxRequest::Form::Task;
    request.icon = QMessageBox::Warning;
    request.caption = Messenger::warningCaption();
    request.text = "You have selected a Special cutter.";
    request.informativeText = "Use this cutter only if you know how to use it.";
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Cancel;
    request.helpTopic = "hidd_cutter.htm";
    request.alwaysShowText = Messenger::alwaysShowText();
    // Builds the widgets without running the box, so the test can inspect them without a modal
    // loop to end.
    WidgetMessageBoxRunner::Built built = WidgetMessageBoxRunner::build(nullptr, request);
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_TRUE(built.alwaysShow);
    EXPECT_TRUE(built.alwaysShow->isChecked());
    // The cast relies on the Task form being built as an ExtMessageDialog; with another form in
    // the request it would need a check.
    static_cast<ExtMessageDialog*>(built.box.get())->prepareToShow();
    const QList<QLabel*> labels = built.box->findChildren<QLabel*>();
    EXPECT_TRUE(
        std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text().contains("Click here for help"); }));
    EXPECT_FALSE(test::saveScreenshot(*built.box, "message_box").empty());
}

// A text shows as it stands, markup and all, unless the program marked it as its own markup:
// both the main and the informative text, in each form of box.
TEST(MessageWidgets, TextsShowAsPlainTextUnlessMarkedAsMarkup)
{
    // Looks the labels up by the object names Qt gives them inside QMessageBox. A label that is
    // not found counts as AutoText, which matches none of the expected formats, so the check fails
    // instead of following a null pointer. The formats are returned by value because the box is
    // gone when the lambda ends.
    const auto formats = [](const MessageBoxRequest& request) {
        WidgetMessageBoxRunner::Built built = WidgetMessageBoxRunner::build(nullptr, request);
        const auto* main = built.box->findChild<QLabel*>("qt_msgbox_label");
        const auto* informative = built.box->findChild<QLabel*>("qt_msgbox_informativelabel");
        return std::pair{main ? main->textFormat() : Qt::AutoText,
                         informative ? informative->textFormat() : Qt::AutoText};
    };
    for (MessageBoxRequest::Form form :
         {MessageBoxRequest::Form::Plain, MessageBoxRequest::Form::WithHelp, MessageBoxRequest::Form::Task}) {
        SCOPED_TRACE(static_cast<int>(form));
        MessageBoxRequest request;
        request.form = form;
        request.text = "Save changes to '<b>Lid</b>'?";
        request.informativeText = "<i>base</i>.stl";
        // For the Plain form only the main text's format is compared.
        if (form != MessageBoxRequest::Form::Plain)
            EXPECT_EQ(formats(request), std::pair(Qt::PlainText, Qt::PlainText));
        else
            EXPECT_EQ(formats(request).first, Qt::PlainText);
        // The same request is used again with a marked text, so the change of format comes from
        // richText alone and not from the form.
        request.text = Messenger::richText("<b>Take care:</b> the collet");
        EXPECT_EQ(formats(request).first, Qt::RichText);
    }
}

// A short text under a long caption: each form of box is as wide as its caption needs, so that
// the window manager does not cut the caption's middle out ("Error in Op...ration' of Part").
TEST(MessageWidgets, EachBoxIsWideEnoughForItsCaption)
{
    for (MessageBoxRequest::Form form :
         {MessageBoxRequest::Form::Plain, MessageBoxRequest::Form::WithHelp, MessageBoxRequest::Form::Task}) {
        SCOPED_TRACE(static_cast<int>(form));
        MessageBoxRequest request;
        request.form = form;
        request.icon = QMessageBox::Warning;
        request.caption = "Kelvora - Error in Operation 'Finishing of the lid, second side' of Part 'part'";
        // Much shorter than the caption, so a box sized by its text alone would come out too
        // narrow.
        request.text = "No curves have been selected.";
        request.buttons = QMessageBox::Ok;
        WidgetMessageBoxRunner::Built built = WidgetMessageBoxRunner::build(nullptr, request);
        // The form decides which class is built, so the type is tested at run time and the
        // preparation is skipped for a box of another class.
        if (auto* ext = dynamic_cast<ExtMessageDialog*>(built.box.get()))
            ext->prepareToShow();
        built.box->show();
        // Lets the pending show and layout events run, so that the width read below is the one the
        // box has on screen.
        QApplication::processEvents();
        const int caption = QFontMetrics(built.box->font()).horizontalAdvance(request.caption);
        EXPECT_GT(built.box->width(), caption + 100) << "the title bar's icon and buttons need room too";
        built.box->hide();
    }
}

// The box's help link asks the help viewer the application installed, with the box's topic
// and no parent window; a box without a topic has no link.
TEST(MessageWidgets, HelpLinkOpensTheTopicThroughTheInstalledViewer)
{
    test::HelpRecorder help;
    ExtMessageDialog box(nullptr, QMessageBox::Warning, "");
    box.setText("Geometry File Error");
    // The part after "#" is an anchor: the recorder receives "kv_geometry_data.htm" and "dxf" as
    // two separate strings.
    box.setHelpTopic("kv_geometry_data.htm#dxf");
    box.prepareToShow();
    QLabel* link = nullptr;
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text().contains("Click here for help"))
            link = label;
    ASSERT_NE(link, nullptr);
    // Emits the label's signal directly, so the box need not be shown or clicked.
    emit link->linkActivated("kv_geometry_data.htm#dxf");
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0], std::make_pair(QString("kv_geometry_data.htm"), QString("dxf")));

    ExtMessageDialog plain(nullptr, QMessageBox::Warning, "");
    plain.prepareToShow();
    for (QLabel* label : plain.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains("Click here for help"));
}

// The widget runner under QTest: the user unticks the check box and presses Cancel.
TEST(MessageWidgets, PersonUnticksAndCancels)
{
    // This test has no fixture, so it resets the flags itself; with the flag off no box would
    // open. There is no scripted runner either, which is why a real box appears.
    Messenger::restoreAlwaysShowFlags();
    bool sawBox = false;
    // Has to exist before the call below, which blocks until the box is closed; the steps run
    // while it is open.
    test::ModalWait<QMessageBox> wait(
        [&](QMessageBox& box) {
            sawBox = true;
            // Finds the check box by its text and clicks it before Cancel, because Cancel closes
            // the box. The box starts ticked, so one click unticks it.
            for (QCheckBox* check : box.findChildren<QCheckBox*>())
                if (check->text() == Messenger::alwaysShowText())
                    QTest::mouseClick(check, Qt::LeftButton);
            QTest::mouseClick(box.button(QMessageBox::Cancel), Qt::LeftButton);
        },
        test::ModalExpected::MayOpen);
    EXPECT_FALSE(Messenger::confirmOptional(nullptr, "MultipleDiameterWarning", "Deep cut?"));
    // A wait with MayOpen does not fail when no box comes up, so this check proves that one did.
    EXPECT_TRUE(sawBox);
    EXPECT_FALSE(Messenger::readAlwaysShowFlag("MultipleDiameterWarning"));
    Messenger::restoreAlwaysShowFlags();
}

} // namespace
} // namespace kelvora
