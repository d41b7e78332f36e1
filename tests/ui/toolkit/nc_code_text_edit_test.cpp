// The NC command editor: the grey example with placeholders filled from a real operation,
// "{N}" line breaks and one "{TOOLLIST}" line per tool, while the value stays the code.

#include "ui/toolkit/nc_code_text_edit.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/fake_app_shell.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Feeds NC code with placeholders to the editor and compares the text it displays with the code it
// returns. The fixture builds a project with one part and two operations using different tools,
// and the shell offers it as the current project, from which an editor takes its example values
// unless a test sets others. Tests switch the example on to read the filled text and off again to
// see that the code is unchanged.
class NcCodeEditTest : public ::testing::Test {
protected:
    NcCodeEditTest() : project(false, drivers.machine)
    {
        // The ball tool gets 3 and the flat one 1, so the order of the operations is the reverse
        // of the tool numbers and a list sorted by number can be told from an unsorted one.
        drivers.ball->setNumberInMachine(3);
        drivers.flat->setNumberInMachine(1);
        project.addNewPart(drivers.ball);
        project.part(0)->setName("Lid");
        // Fills up to two operations whatever number the new part starts with, so that indexes 0
        // and 1 exist below.
        while (project.part(0)->numberOfOperations() < 2)
            project.part(0)->addOperation(OperationBase::kGeometry, drivers.ball);
        project.part(0)->operation(0)->setName("Roughing");
        project.part(0)->operation(1)->setCutter(drivers.flat, false);
    }

    OperationBase* operation(int i) const { return project.part(0)->operation(i); }

    // The order of these members matters: the project is built with the drivers' machine and the
    // shell points to the project, so each must outlive the one after it.
    test::ModelDrivers drivers;
    KvProject project;
    test::ProjectShell shell{&project};
};

TEST_F(NcCodeEditTest, ExampleBreaksLinesAndKeepsTheCode)
{
    NCCodeTextEditStdString edit;
    edit.setVisibleSpaces(true);
    edit.setValue("G90{N}G21 G17");
    const std::string code = edit.value();
    EXPECT_EQ(code, "G90{N}G21 G17");

    edit.setExampleShown(true);
    EXPECT_EQ(edit.toPlainText(), "G90\nG21 G17") << "real spaces in the example";
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(edit.styleSheet(), "QPlainTextEdit{background-color: #F0F0F0}");
    EXPECT_EQ(edit.value(), code) << "the value is the code, not the example";
    std::vector<std::string> lines;
    edit.lines(lines);
    // The placeholder does not split the code here: it comes back as one line with "{N}" still in
    // it.
    EXPECT_EQ(lines, (std::vector<std::string>{"G90{N}G21 G17"}));

    edit.setExampleShown(false);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(edit.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(edit.styleSheet(), "QPlainTextEdit{background-color: #FFFFFF}");
    // With the example off, "{N}" shows as typed and the space as a middle dot, which value()
    // turns back into a real space.
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("G90{N}G21\u00B7G17")) << "visible spaces are on again";
    EXPECT_EQ(edit.value(), code);
}

TEST_F(NcCodeEditTest, ValueJoinsLinesWithLineBreakPlaceholders)
{
    NCCodeTextEditStdString edit;
    edit.setLines({"%", "G90", ""});
    // The empty last line counts: "%", "G90" and "" are joined by two placeholders, so the code
    // ends with "{N}".
    EXPECT_EQ(edit.value(), "%{N}G90{N}");
    edit.setValue("");
    EXPECT_EQ(edit.value(), "");
}

TEST_F(NcCodeEditTest, PlaceholdersTakeTheExampleOperationsValues)
{
    NCCodeTextEditStdString edit; // the first operation of the current project's first part
    const PostProcessor* post = drivers.post;
    const NcExampleTexts& texts = edit.exampleTexts();
    EXPECT_EQ(texts.feedrateShown, post->formatDisplayFeedrate(operation(0)->feedrate(), displayFeedUnits()));
    EXPECT_EQ(texts.feedrateNc, post->formatFeedrate(operation(0)->feedrate()));
    EXPECT_EQ(texts.spindlespeedNc, post->formatSpindlespeed(operation(0)->spindlespeed()));
    // Fixed texts replace the computed ones, so the table below does not depend on how the post
    // processor formats numbers.
    edit.setExampleTexts("1200.0", "F1200", "S18000");

    struct Case {
        const char* code;
        const char* example;
    };
    // {F} and {S} insert the complete NC word, letter included: "G1{F}" gives "G1F1200". "{{}"
    // stands for an opening brace and "{}}" for a closing one, so "{{}x{}}" gives "{x}".
    const Case cases[] = {
        {"O{PROGNUMBER}", "O1001"},
        {"({OPERNAME} on {PARTNAME})", "(Roughing on Lid)"},
        {"({MACHINENAME})", "(Scenario Router)"},
        {"G1{F} M3{S}", "G1F1200 M3S18000"},
        {"({FEEDRATE} / {FEEDRATE_IN_NCFILE_UNIT} / {SPINDLESPEED})", "(1200.0 / F1200 / S18000)"},
        {"T{TOOLNUMBER} ({TOOLNAME})", "T3 (Ball 6)"},
        {"{{}x{}}", "{x}"},
        {"{{}N{}}", "{N}"}, // a literal brace pair never becomes a line break
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        edit.setValue(c.code);
        edit.setExampleShown(true);
        EXPECT_EQ(edit.toPlainText().toStdString(), c.example);
        edit.setExampleShown(false);
        EXPECT_EQ(edit.value(), c.code);
    }
}

TEST_F(NcCodeEditTest, ExampleTextsComeFromTheFirstOperationOnly)
{
    NCCodeTextEditStdString edit;
    // Reading the texts computes them, and the editor keeps them from then on. This is a copy, so
    // later changes to the editor do not alter it.
    const NcExampleTexts first = edit.exampleTexts();
    // Doubles the feedrate of the second operation, so its text would differ if the editor
    // computed it again after setOperation.
    operation(1)->setSpeeds(operation(0)->feedrate() * 2, operation(0)->spindlespeed());
    edit.setOperation(operation(1));
    EXPECT_EQ(edit.exampleTexts().feedrateNc, first.feedrateNc) << "kept once computed";
    // Explicit values do replace the kept texts, unlike a change of operation.
    edit.setExampleValues(25.0, 12000);
    EXPECT_EQ(edit.exampleTexts().feedrateNc, drivers.post->formatFeedrate(25.0));
    EXPECT_EQ(edit.exampleTexts().spindlespeedNc, drivers.post->formatSpindlespeed(12000));

    // Cleared before the next editor is created, so that it finds no current project to take an
    // operation from.
    shell.project = nullptr;
    NCCodeTextEditStdString withoutProject; // no example operation: fixed example names, nothing breaks
    withoutProject.setValue("O{PROGNUMBER}{N}({OPERNAME})");
    withoutProject.setExampleShown(true);
    EXPECT_EQ(withoutProject.toPlainText(), "O1001\n(Operation)");
}

TEST_F(NcCodeEditTest, ToolListLineRepeatsPerToolByNumber)
{
    NCCodeTextEditStdString edit;
    // Tool 3 is used twice but listed once, and tool 1 comes first although its operation is
    // second. The text around the placeholder, here the parentheses, is repeated with each tool.
    edit.setOperations({operation(0), operation(1), operation(0)}); // tools 3, 1, 3
    edit.setLines({"%", "({TOOLLIST})", "G90"});
    edit.setExampleShown(true);
    EXPECT_EQ(edit.toPlainText(), "%\n(Tool#1: Flat 3)\n(Tool#3: Ball 6)\nG90");

    // Switched off and on again around the change, so the example is built anew from the empty
    // list.
    edit.setExampleShown(false);
    edit.setOperations({});
    edit.setExampleShown(true);
    EXPECT_EQ(edit.toPlainText(), "%\n\nG90") << "no tools: the line is empty";
}

TEST_F(NcCodeEditTest, Screenshot)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* code = new NCCodeTextEditStdString;
    code->setVisibleSpaces(true);
    code->setLines({"%", "O{PROGNUMBER} ({OPERNAME})", "({TOOLLIST})", "G90 G21 G17", "M3 S{S}"});
    auto* example = new NCCodeTextEditStdString;
    example->setOperations({operation(0), operation(1)});
    example->setLines({"%", "O{PROGNUMBER} ({OPERNAME})", "({TOOLLIST})", "G90 G21 G17", "M3 S{S}"});
    example->setExampleShown(true);
    // Adding the editors to the layout makes the panel their parent, which deletes them at the end
    // of the test.
    for (NCCodeTextEditStdString* edit : {code, example}) {
        edit->setFixedSize(300, 110);
        layout->addWidget(edit);
    }
    EXPECT_TRUE(test::showsItsContent(panel, test::saveScreenshot(panel, "nc_code_editor"), {}));
}

} // namespace
} // namespace kelvora
