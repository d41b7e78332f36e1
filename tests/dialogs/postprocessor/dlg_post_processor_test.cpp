// The postprocessor dialog: the examples of a new postprocessor on every page, examples that
// follow unsaved edits of other pages, the rotary tab, the page checks in their order, and
// every edited setting reaching the driver file and a written NC program.

#include "post_processor_dialog_fixture.h"

#include "dialogs/postprocessor/dlg_post_processor_feedrate_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_general_page.h"
#include "dialogs/postprocessor/dlg_post_processor_machine_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_movement_page.h"
#include "dialogs/postprocessor/dlg_post_processor_program_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_rapid_spindle_pages.h"
#include "drivers/file_post_processor.h"
#include "drivers/library_post_processor.h"
#include "drivers/post_processor.h"
#include "nc/nc_test_fixture.h"
#include "support/test_env.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/nc_code_text_edit.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "ui/toolkit/stacked_widget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace kelvora::test {
namespace {

using DlgPostProcessorTest = PostProcessorDialogFixture;

// Converts to std::string so a mismatch compares and prints as plain text next to the std::string
// examples in the case tables.
std::string text(const QLabel* label)
{
    return label->text().toStdString();
}

// Lists the titles in tab order. Only pages that are tabs at this moment appear, so a page object
// that exists without a tab is absent from the result.
QStringList tabTitles(DlgPostProcessor& dialog)
{
    QStringList titles;
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        titles << dialog.tabs()->tabText(i);
    return titles;
}

// The dialog is built but not shown. The pages exist from construction, so their examples can be
// computed and read without a visible window.
TEST_F(DlgPostProcessorTest, NewPostprocessorShowsEachPagesExample)
{
    PostProcessor post;
    std::string title = "new";
    DlgPostProcessor dialog(nullptr, &post, true, &title);
    // 1000 mm/min is 16.67 mm/s, written in the new postprocessor's mm/sec with no decimals.
    struct Case {
        const char* page;
        DlgPostProcessorPropertyPage* owner;
        QLabel* label;
        std::string example;
    };
    // The feedrate row rounds 16.67 up to F17 because no decimals are written. The laser and hot
    // wire rows expect an empty label since neither is in use on a new postprocessor, while tool
    // change shows "not applicable".
    const Case cases[] = {
        {"Movement", dialog.movementPage(), dialog.movementPage()->exampleLabel(),
         "\"G01X1.000Y2.000Z3.000A4.000B5.000\""},
        {"Rapid", dialog.rapidPage(), dialog.rapidPage()->exampleLabel(), "\"G00\""},
        {"Feedrate", dialog.feedratePage(), dialog.feedratePage()->exampleLabel(), "\" F17\""},
        {"Inverse time", dialog.inverseTimeFeedratePage(), dialog.inverseTimeFeedratePage()->exampleLabel(),
         "\" F1.0\""},
        {"Angular", dialog.angularFeedratePage(), dialog.angularFeedratePage()->exampleLabel(), "\" F1\""},
        {"Spindlespeed", dialog.spindlespeedPage(), dialog.spindlespeedPage()->exampleLabel(), "\" S18000\""},
        {"Tool Change", dialog.toolchangePage(), dialog.toolchangePage()->exampleLabel(), "not applicable"},
        {"Laser (off)", dialog.laserPage(), dialog.laserPage()->exampleLabel(), ""},
        {"Hot Wire (off)", dialog.hotWirePage(), dialog.hotWirePage()->exampleLabel(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The example is recomputed on request here, so the label read on the next line reflects
        // the current state of the pages rather than whatever it held at construction.
        c.owner->updateExample();
        EXPECT_EQ(text(c.label), c.example);
    }
    // Nine tabs, although the inverse time and angular pages answered above: those two are held by
    // the dialog and get a tab only when a rotary method is chosen on the Feedrate page.
    EXPECT_EQ(tabTitles(dialog), QStringList({"General", "Start/End", "Movement", "Rapid", "Feedrate", "Spindlespeed",
                                              "Tool Change", "Laser", "Hot Wire"}));
}

// Pages read each other's controls, not the stored postprocessor, so an example has to change as
// soon as another page is edited. The edits below build on each other: the comma chosen first
// still shapes the hot wire example at the end.
TEST_F(DlgPostProcessorTest, ExamplesFollowOtherPagesBeforeAnythingIsStored)
{
    PostProcessor post;
    std::string title = "new";
    DlgPostProcessor dialog(nullptr, &post, true, &title);
    dialog.show();

    // Turns X1.000 into X1,000 in the movement example, while the postprocessor itself must still
    // hold the point.
    child<QRadioButton>(dialog.generalPage(), "radioComma")->click();
    dialog.movementPage()->updateExample();
    EXPECT_EQ(text(dialog.movementPage()->exampleLabel()), "\"G01X1,000Y2,000Z3,000A4,000B5,000\"");
    EXPECT_EQ(post.decimalCharacter(), '.') << "nothing is stored before Apply or OK";

    // The laser's spindle-speed method shows the Spindlespeed page's command for 1 and 0.
    auto* spindle = dialog.spindlespeedPage();
    // One decimal on the Spindlespeed page is what makes the laser example below read S1.0 and
    // S0.0 instead of whole numbers.
    typeInto(child<LineEditInt>(spindle, "editNumDecimals"), "1");
    child<QCheckBox>(dialog.laserPage(), "checkUse")->click();
    dialog.laserPage()->updateExample();
    EXPECT_EQ(text(dialog.laserPage()->exampleLabel()), "\" S1.0\"   /   \" S0.0\"");

    // Hot wire: the axes wait for a G-code linear move on the Movement page.
    auto* hot = dialog.hotWirePage();
    child<QCheckBox>(hot, "checkUse")->click();
    EXPECT_TRUE(hot->axesGroup()->isEnabled());
    // "L" is no G-code linear move, so the axes group must become disabled even though hot wire
    // stays ticked.
    typeInto(child<LineEdit>(dialog.movementPage(), "editStartCommand"), "L");
    // The hot wire page looks at the Movement page's command again in this call, so it follows the
    // typing in the other page before the group's state is checked.
    hot->updateControls();
    EXPECT_FALSE(hot->axesGroup()->isEnabled());
    // Lower case and surrounding blanks are deliberate: the command must still be recognised as
    // G01, which shows the comparison ignores both.
    typeInto(child<LineEdit>(dialog.movementPage(), "editStartCommand"), " g01 ");
    hot->updateControls();
    ASSERT_TRUE(hot->axesGroup()->isEnabled());
    child<QCheckBox>(hot, "checkUseSlaves")->click();
    // With slaves on, U repeats the X value and V the Z value: X1,000 brings U1,000 and Z3,000
    // brings V3,000. Y does not appear. The click on the slaves box is enough to refresh this
    // label, with no explicit update call.
    EXPECT_EQ(text(hot->exampleLabel()), "\" g01 X1,000U1,000Z3,000V3,000A4,000\"") << "the command keeps its blanks";
    dialog.hide();
}

// The example button works as a toggle on the same edit field: the first click replaces the
// template by its expansion, the second brings the template back.
TEST_F(DlgPostProcessorTest, StartEndExampleExpandsProgramNumberAndToolList)
{
    PostProcessor post;
    std::string title = "new";
    DlgPostProcessor dialog(nullptr, &post, true, &title);
    auto* page = dialog.startEndPage();
    // Three placeholders are covered at once: {PROGNUMBER} becomes 1001, {N} a line break and
    // {TOOLLIST} one entry for the fixture's tool. The leading % is plain text and stays, giving
    // "%1001" on the first line.
    page->startCommands()->setValue("%{PROGNUMBER}{N}({TOOLLIST})");
    page->showExampleButton()->click();
    EXPECT_EQ(page->startCommands()->toPlainText().toStdString(), "%1001\n(Tool#5: " + flat->getDisplayName() + ")");
    EXPECT_EQ(page->showExampleButton()->text(), "Hide example");
    page->showExampleButton()->click();
    // The template has to come back with its placeholders intact. If the expanded text stayed in
    // the field, a later OK could take the number 1001 and today's tool list as the start
    // commands.
    EXPECT_EQ(page->startCommands()->value(), "%{PROGNUMBER}{N}({TOOLLIST})");
    EXPECT_FALSE(page->startCommands()->isReadOnly());
}

// Inverse time and angular share one tab position right after Feedrate. The steps run on a single
// dialog, so each starts from the boxes as the previous step left them.
TEST_F(DlgPostProcessorTest, RotaryMethodChoosesTheRotaryTab)
{
    PostProcessor post;
    std::string title = "new";
    DlgPostProcessor dialog(nullptr, &post, true, &title);
    dialog.show();
    auto* feed = dialog.feedratePage();
    // The feedrate is off on a new postprocessor, so this one click switches it on.
    child<QCheckBox>(feed, "checkUse")->click();
    dialog.setCurrentPage(feed);
    struct Step {
        const char* box;
        QWidget* rotaryTab; // after Feedrate, or null for none
    };
    // Tab counts over the steps: inverse time adds a tenth tab, angular then takes its place so
    // the count stays 10, and unticking angular brings it back to 9.
    const Step steps[] = {
        {"checkInverseTime", dialog.inverseTimeFeedratePage()},
        {"checkAngular", dialog.angularFeedratePage()},
        {"checkAngular", nullptr}, // clicking the ticked box unticks it
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box);
        child<QCheckBox>(feed, s.box)->click();
        // Adding or removing the rotary tab must not move the user off the Feedrate page. Both the
        // dialog's own current page and the tab widget's are compared, as the two could drift
        // apart.
        EXPECT_EQ(dialog.currentPage(), feed);
        EXPECT_EQ(dialog.tabs()->currentWidget(), feed);
        // Looked up again in every step because the tabs have just been rearranged by the click.
        const int feedIndex = dialog.tabs()->indexOf(feed);
        EXPECT_EQ(dialog.tabs()->count(), s.rotaryTab ? 10 : 9);
        if (s.rotaryTab) {
            EXPECT_EQ(dialog.tabs()->indexOf(s.rotaryTab), feedIndex + 1);
            EXPECT_EQ(dialog.tabs()->tabText(feedIndex + 1), "Rotary Feedrate");
        }
    }
    // The angular page was edited while it was a tab; without its tab it is not stored.
    const double factorBefore = post.angularFeedrateFactor();
    // The last step has already removed the angular tab when this is typed. The page object still
    // exists, so its field can be found and filled, and OK must then leave the stored factor
    // alone.
    typeInto(child<LineEditDouble>(dialog.angularFeedratePage(), "editFactor"), "2.5");
    press(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both rotary boxes end up unticked, so the accepted dialog stores no rotary method.
    EXPECT_EQ(post.rotaryMethod(), RotaryFeedMethod::None);
    EXPECT_EQ(post.angularFeedrateFactor(), factorBefore);
}

// Every case makes one bad edit on a new postprocessor, presses OK and expects a single message,
// an open dialog and an unchanged postprocessor.
TEST_F(DlgPostProcessorTest, PageChecksRefuseWithTheirMessages)
{
    struct Case {
        const char* name;
        std::function<void(DlgPostProcessor&)> edit;
        // A function rather than a page pointer, because the table is built before any dialog
        // exists and each case gets its own dialog. The lambdas given here capture nothing, which
        // lets them convert to a plain function pointer.
        DlgPostProcessorPropertyPage* (*page)(DlgPostProcessor&);
        QString message;
    };
    auto general = [](DlgPostProcessor& d) -> DlgPostProcessorPropertyPage* { return d.generalPage(); };
    // Returns an edit that is applied later to a given dialog. It keeps the two character pointers
    // by value, which is enough since they point to string literals.
    auto setInt = [](const char* name, const char* value) {
        return [=](DlgPostProcessor& d) { typeInto(child<QLineEdit>(d.generalPage(), name), value); };
    };
    const Case cases[] = {
        {"two leading zeroes bound the increment",
         [&](DlgPostProcessor& d) {
             // Two digits reach 99 at most, so 100 is the smallest increment that must be refused.
             setInt("editLeadingZeroes", "2")(d);
             setInt("editIncrement", "100")(d);
         },
         general,
         "2 leading zeroes bounds the line number between 00 and 99, therefore an increment of 100 is not "
         "allowed."},
        {"leading zeroes bound the start value even without line numbering",
         [&](DlgPostProcessor& d) {
             // One digit reaches 9, so a start value of 10 is the first one out of range. Line
             // numbering is left as it is, to show that the check does not depend on it.
             setInt("editLeadingZeroes", "1")(d);
             setInt("editStartValue", "10")(d);
         },
         general,
         "1 leading zeroes bounds the line number between 0 and 9, therefore a start value of 10 is not allowed."},
        {"stop at line beyond the end commands",
         [](DlgPostProcessor& d) {
             // Two end commands allow a stop line from 0 to 2, and 3 is one too many. The limit
             // comes from the unsaved lines of the Start/End page, so both edits are made in the
             // dialog.
             d.startEndPage()->endCommands()->setLines({"M5", "M30"});
             typeInto(child<QLineEdit>(d.generalPage(), "editStopAtLine"), "3");
         },
         general,
         "The value for Stop at line (General tab) is incorrect.\nEnter an integer between 0 and 2.\nThe value "
         "cannot exceed the number of End commands (Start/End tab)."},
        {"a zero before a line end byte",
         [](DlgPostProcessor& d) {
             // Field 2 becomes 0 while field 3 holds 10, so a used byte follows an unused one.
             // Zeroes at the end of the row would be accepted as ignored.
             typeInto(child<QLineEdit>(d.generalPage(), "editNewLine2"), "0");
             typeInto(child<QLineEdit>(d.generalPage(), "editNewLine3"), "10");
         },
         general,
         "With the New line decimal values, a value of 0 may not be followed by a non-zero value. All other "
         "values of 0 will be ignored."},
        {"name of the library's postprocessor in other case",
         [&](DlgPostProcessor& d) {
             // The name differs from the library's only in case, so the refusal shows that names
             // are compared without regard to case.
             typeInto(child<QLineEdit>(d.generalPage(), "editName"),
                      QString::fromStdString(machine->getPostProcessor()->getName()).toUpper());
         },
         general, "The name of the postprocessor is already in use.\nIt's not possible to use identical names."},
        {"order with a doubled letter",
         [](DlgPostProcessor& d) { typeInto(child<QLineEdit>(d.movementPage(), "editOrder"), "XXZAB"); },
         [](DlgPostProcessor& d) -> DlgPostProcessorPropertyPage* { return d.movementPage(); },
         "An invalid coordinates order was specified! Each coordinate type (X,Y,Z,A and B) must have one "
         "occurence."},
        {"signed default",
         [](DlgPostProcessor& d) { typeInto(child<QLineEdit>(d.movementPage(), "editYDefault"), "-5"); },
         [](DlgPostProcessor& d) -> DlgPostProcessorPropertyPage* { return d.movementPage(); },
         "One or more default fields contain a wrong value. The default fields should contain a number or a "
         "double quoted text string."},
        {"change command without any text",
         [](DlgPostProcessor& d) {
             child<QRadioButton>(d.toolchangePage(), "radioMethodUseChangeCommand")->click();
             child<QCheckBox>(d.toolchangePage(), "checkUseToolNr1")->click();
         },
         [](DlgPostProcessor& d) -> DlgPostProcessorPropertyPage* { return d.toolchangePage(); },
         "Tool change settings are incomplete."},
        {"pause method with an empty pause command",
         [](DlgPostProcessor& d) { child<QRadioButton>(d.toolchangePage(), "radioMethodUsePauseCommand")->click(); },
         [](DlgPostProcessor& d) -> DlgPostProcessorPropertyPage* { return d.toolchangePage(); },
         "Pause command is incomplete."},
        {"custom laser power without an off command",
         [](DlgPostProcessor& d) {
             // Choosing power by commands also avoids the spindle speed check of the next case.
             // With M3 as the on command and the off command left empty, only the incomplete pair
             // is reported.
             child<QCheckBox>(d.laserPage(), "checkUse")->click();
             child<QRadioButton>(d.laserPage(), "radioPowerByCommands")->click();
             typeInto(child<QLineEdit>(d.laserPage(), "editPowerOnCommand"), "M3");
         },
         [](DlgPostProcessor& d) -> DlgPostProcessorPropertyPage* { return d.laserPage(); },
         "Both custom power commands should be filled in."},
        {"laser by spindle speed without the spindle command",
         [](DlgPostProcessor& d) { child<QCheckBox>(d.laserPage(), "checkUse")->click(); },
         [](DlgPostProcessor& d) -> DlgPostProcessorPropertyPage* { return d.laserPage(); },
         "The spindlespeed command is not used, so it cannot be used for laser powering."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh postprocessor, title and message runner per case keep one case's edits from
        // reaching the next. The dialog receives the addresses of the postprocessor and the title,
        // so both are declared before it and outlive it.
        PostProcessor post;
        std::string title = "unique title";
        ScriptedMessageRunner messages;
        // The answer is queued before OK is pressed because the message comes up inside that
        // press.
        messages.answer(QMessageBox::Ok); // why OK is refused
        DlgPostProcessor dialog(nullptr, &post, true, &title);
        dialog.show();
        DlgPostProcessorPropertyPage* page = c.page(dialog);
        dialog.setCurrentPage(page);
        ASSERT_EQ(dialog.currentPage(), page);
        c.edit(dialog);
        // The new postprocessor's tool change method 2 must stay when a change is refused.
        press(dialog, QDialogButtonBox::Ok);
        EXPECT_TRUE(dialog.isVisible());
        // Exactly one message: the checks stop at the first failure instead of reporting several
        // in a row.
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text.toStdString(), c.message.toStdString());
        EXPECT_EQ(post.toolChangeMethod(), 2);
        dialog.hide();
    }
}

// Follows one set of edits through the whole chain: dialog, postprocessor, driver file, a library
// that reads the file, and finally the program text. Values that no control offers are planted
// first to see that they pass through untouched.
TEST_F(DlgPostProcessorTest, EditedSettingsReachTheFileAndTheNcProgram)
{
    // Held by unique_ptr because ownership later passes to the file object. Until then the dialog
    // borrows the raw pointer.
    auto post = std::make_unique<PostProcessor>();
    // A method no button offers stays as it was; the dialog never writes -1 for it.
    post->setToolChange(7, "T", true, " M6", false, "", true, "", false, "", false, "", "M0");
    post->setSpindlespeed(true, " S", "", 1, 0, 1.0, 9, false);
    std::string title = "edited";
    {
        // No answer is queued, as no message is expected. If OK is refused after all, the recorded
        // text explains the failure below. The enclosing block ends the dialog's life before the
        // postprocessor it points to is moved away.
        ScriptedMessageRunner messages;
        DlgPostProcessor dialog(nullptr, post.get(), true, &title);
        dialog.show();
        typeInto(child<QLineEdit>(dialog.generalPage(), "editName"), "Edited Post");
        typeInto(child<QLineEdit>(dialog.generalPage(), "editFileTitle"), "edited-post");
        typeInto(child<QLineEdit>(dialog.generalPage(), "editExtension"), "tap");
        child<QGroupBox>(dialog.generalPage(), "groupLineNumbering")->setChecked(true);
        typeInto(child<QLineEdit>(dialog.generalPage(), "editStartCommand"), "N");
        typeInto(child<QLineEdit>(dialog.generalPage(), "editIncrement"), "5");
        // {N} splits this into two start commands, "%" and "({PROJNAME})". The second placeholder
        // is kept as text in the driver file and is filled in only when a program is written.
        dialog.startEndPage()->startCommands()->setValue("%{N}({PROJNAME})");
        dialog.startEndPage()->endCommands()->setValue("M30");
        typeInto(child<QLineEdit>(dialog.movementPage(), "editStartCommand"), "G1");
        typeInto(child<QLineEdit>(dialog.movementPage(), "editXDecimals"), "2");
        // Typed in lower case on purpose: the order must pass the letter check and be stored as
        // ZYXAB.
        typeInto(child<QLineEdit>(dialog.movementPage(), "editOrder"), "zyxab");
        typeInto(child<QLineEdit>(dialog.rapidPage(), "editOtherStartCommand"), "G0");
        child<QCheckBox>(dialog.feedratePage(), "checkUse")->click();
        typeInto(child<QLineEdit>(dialog.feedratePage(), "editStartCommand"), "F");
        // Id 1 stands for minutes, as the reread time unit confirms. It replaces the per-second
        // default and is why the program's feed is 600 and not 10.
        dialog.feedratePage()->findChild<ComboBoxWithIDs*>("comboUnitsTime")->setCurrentId(1);
        typeInto(child<QLineEdit>(dialog.spindlespeedPage(), "editStartCommand"), "S");
        child<QCheckBox>(dialog.feedratePage(), "checkInverseTime")->click(); // its tab stores only while shown
        typeInto(child<QLineEdit>(dialog.inverseTimeFeedratePage(), "editOnCommand"), "G93.1");
        typeInto(child<QLineEdit>(dialog.toolchangePage(), "editPauseCommand"), "M00");
        child<QCheckBox>(dialog.hotWirePage(), "checkSkipToolChange")->click();
        press(dialog, QDialogButtonBox::Ok);
        ASSERT_EQ(dialog.result(), QDialog::Accepted)
            << (messages.requests.empty() ? QString() : messages.requests[0].text).toStdString();
    }
    // The dialog hands the accepted file title back through the pointer it was given. The path
    // below is built from it, so it must be read after OK.
    EXPECT_EQ(title, "edited-post");

    // Written to its file and read back, as the library does.
    const std::string folderText = toUtf8String(folder);
    const std::string path = folderText + "/" + title + ".ppr";
    {
        // Takes over the postprocessor, leaving post empty. All later checks therefore go through
        // the copy read back from disk, which proves that the values are in the file.
        File_PostProcessor file(path, std::move(post));
        file.save();
    }
    Library_PostProcessor reread;
    ASSERT_TRUE(reread.loadFile(path));
    // Points at the tool held through the reread library, so that library has to stay alive for
    // the rest of the test, including the program run.
    const auto* back = dynamic_cast<PostProcessor*>(reread.entryAt(0)->getTool());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getName(), "Edited Post");
    EXPECT_EQ(back->outputFileExtension(), "tap");
    EXPECT_TRUE(back->isLineNumberingUsed());
    EXPECT_EQ(back->lineNumberingStartCommand(), "N");
    EXPECT_EQ(back->increment(), 5);
    EXPECT_EQ(back->startCommandLineCount(), 2);
    EXPECT_EQ(back->startCommandLine(1), "({PROJNAME})");
    EXPECT_EQ(back->movementStartCommand(), "G1");
    EXPECT_EQ(back->numberOfDecimals(0), 2);
    EXPECT_EQ(back->getOrder(), "ZYXAB") << "typed letters become upper case";
    EXPECT_EQ(back->rapidMovementStartCommand(), "G0");
    EXPECT_TRUE(back->isFeedrateUsed());
    EXPECT_EQ(back->feedrateStartCommand(), "F");
    EXPECT_EQ(back->timeUnit(), TimeUnit::Minute);
    EXPECT_EQ(back->spindlespeedStartCommand(), "S");
    // Placement 9 and tool change method 7 were set before the dialog opened. Storing the pages
    // must keep them even though other fields of the same pages were edited.
    EXPECT_EQ(back->spindlespeedPlacement(), 9);
    EXPECT_EQ(back->rotaryMethod(), RotaryFeedMethod::InverseTime);
    EXPECT_EQ(back->inverseTimeOnCommand(), "G93.1");
    EXPECT_EQ(back->toolChangeMethod(), 7);
    EXPECT_EQ(back->pauseCommand(), "M00");
    EXPECT_TRUE(back->hotWireSkipToolChange());

    // A real NC program from the reread postprocessor: numbered lines from 0 by 5, the start
    // and end lines, the rapid word, coordinates in Z Y X order with two X decimals, the
    // inverse time off command before the first linear move, and the feed of 10 mm/s in
    // mm/min after the move. Tool change method 7 and spindle placement 9 write nothing.
    NcFixture nc("gcode_numbered");
    // The const_cast is needed because the machine takes a non-const pointer, while the checks
    // above deliberately used a const one.
    nc.machine.setPostProcessor(const_cast<PostProcessor*>(back));
    nc.operation("Cut", nc.cutter("Flat", 5), {rapid(0, 0, 5), move(10, 20, -1)});
    const std::string out = makeTempDir("post_processor_nc");
    ASSERT_EQ(nc.writeTo(out), 0) << nc.lastError;
    // Start commands are numbered like any other line, so "%" gets N0 and the sixth line N25. X
    // has two decimals and Y and Z keep three. Words follow each other without blanks because the
    // commands were typed without a leading one. The feed is 10 mm/s * 60 = F600. The bytes are
    // compared unconverted, so the \r\n line ends count too.
    EXPECT_EQ(readFileBytes(out + "/part.nc"), "N0%\r\n"
                                               "N5(Project)\r\n"
                                               "N10G0Z5.000Y0.000X0.00\r\n"
                                               "N15G94\r\n"
                                               "N20G1Z-1.000Y20.000X10.00F600\r\n"
                                               "N25M30\r\n");
}

// Walks through the tabs of a shown dialog and saves one picture per page, then adds the angular
// page, which has to be switched on first.
TEST_F(DlgPostProcessorTest, EachPageIsSavedAsAPicture)
{
    PostProcessor post;
    post.setFeedrate(true, true, " F", "", 1, 0, 1.0, 2, 0, 1, 1);
    std::string title = "pictures";
    DlgPostProcessor dialog(nullptr, &post, true, &title);
    dialog.show();
    for (int i = 0; i < dialog.tabs()->count(); ++i) {
        // The unchecked cast relies on every tab widget being a property page. A new kind of tab
        // widget would break this loop.
        auto* page = static_cast<DlgPropertyPage*>(dialog.tabs()->widget(i));
        dialog.setCurrentPage(page);
        // Stops the test if the page did not come to the front, since the picture would otherwise
        // show one page under another page's name.
        ASSERT_EQ(dialog.currentPage(), page);
        // The object name becomes part of the picture's name, so two pages with the same object
        // name would end up with the same picture name.
        const std::string name = page->objectName().toStdString();
        EXPECT_FALSE(saveDialogScreenshot(dialog, "postprocessor_" + name).empty()) << name;
    }
    // The angular page takes the rotary tab's place.
    dialog.setCurrentPage(dialog.feedratePage());
    // The click creates the angular tab, so it has to come before the page can be made current.
    child<QCheckBox>(dialog.feedratePage(), "checkAngular")->click();
    dialog.setCurrentPage(dialog.angularFeedratePage());
    ASSERT_EQ(dialog.currentPage(), dialog.angularFeedratePage());
    EXPECT_FALSE(saveDialogScreenshot(dialog, "postprocessor_DlgPostProcessorAngularFeedratePage").empty());
    dialog.hide();
}

} // namespace
} // namespace kelvora::test
