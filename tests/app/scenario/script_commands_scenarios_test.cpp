// Scripts run from the File menu's Run Script (Ctrl+R) through the real window: one table of
// scripts, one row a member of the object model, each result read back from the project the
// window holds, the saved project file or the NC program (through rs274); the installed samples
// as they are written; the files the runner refuses, each with its box; the Stop of an endless
// loop. The custom wizard command is enabled beside it (its runs: custom_wizard_scenarios_test).

#include "program_scenario.h"

#include "app/commands/pane_commands.h"
#include "app/commands/project_file_commands.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_simulation.h"
#include "dialogs/drivers/dlg_cutter_library.h"
#include "dialogs/drivers/dlg_milling_machine_library.h"
#include "dialogs/postprocessor/dlg_post_processor_library.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drivers/library_cutter.h"
#include "drivers/post_processor.h"
#include "foundation/core/product_version.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry.h"
#include "geometry/tab_shape.h"
#include "model/operation/bitmap_operation.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/vector/vector_operation.h"
#include "script/dlg_script_running.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace kelvora::test {
namespace {

const QString kHeader = QStringLiteral("var MinKelvoraVersion = \"8.1\";\nvar MinKelvoraRevision = 1;\n");

// The using declarations make these members public here. The table rows reach them through a plain
// reference to this class, which protected access would not allow even from inside a test body
// derived from it.
class ScriptCommandsScenarios : public ProgramScenario {
public:
    // For the rows of the tables, which check through the fixture.
    using ProgramScenario::context;
    using ProgramScenario::control;
    using ProgramScenario::findAction;
    using ProgramScenario::messages;
    using ProgramScenario::modals;
    using ProgramScenario::project;
    using ProgramScenario::scratchPath;

    // Writes the script into the scratch folder (beside a copy of the scenarios' box) and runs it
    // through Run Script and its file dialog.
    QString runScript(const QString& body, const QString& name = QStringLiteral("job.kvs"))
    {
        // Writes nothing but the script, so a script that loads box.stl needs box() called first.
        // The name is reused by default, and each run then replaces the script before it.
        const QString path = scratchPath(name);
        writeText(path, body);
        runFile(path);
        return path;
    }
    void runFile(const QString& path)
    {
        // The answer is queued before the command is triggered, because the file dialog opens
        // inside the trigger. The path is captured by value since the handler runs later. Callers
        // read results straight after this returns, so they rely on the script having ended by
        // then.
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, path); });
        trigger("actionRunScript");
    }
    static void writeText(const QString& path, const QString& text)
    {
        // A failed assertion leaves this helper but not its caller, which still goes on to run the
        // file; the test is marked failed all the same. The file is closed, and so flushed, when
        // it goes out of scope, before the runner opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    QString box()
    {
        // QFile::copy refuses to overwrite, so the copy of an earlier row is removed first.
        // Scripts name the file as plain box.stl, which is why it has to lie in the same scratch
        // folder as they do.
        const QString copy = scratchPath(QStringLiteral("box.stl"));
        QFile::remove(copy);
        QFile::copy(QString::fromStdString(scenarioBox()), copy);
        return copy;
    }
    // Looked up at each call and not kept, so that a check made after a script closed or reopened
    // a project sees the part that is active now. The project must have an active part.
    Part& activePart() { return *project().activePart(); }
    // Takes the first name of the library, which must hold at least one cutter: front() on an
    // empty list is undefined.
    QString firstCutterName() { return QString::fromStdString(context().cutterLibrary().getAllCutterNames().front()); }
};

TEST_F(ScriptCommandsScenarios, RunScriptAndCustomWizardAreEnabled)
{
    QAction* run = findAction(QStringLiteral("actionRunScript"));
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->isEnabled());
    EXPECT_EQ(run->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    QAction* wizard = findAction(QStringLiteral("actionStartCustomWizard"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isEnabled());
    EXPECT_EQ(wizard->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+W")));
    // The command opens the script's file dialog; cancelled, nothing runs and no box comes.
    bool asked = false;
    // The flag proves that the handler ran. Without it a command that opened no dialog at all
    // would pass as well as one that was cancelled.
    files.then([&asked](QFileDialog& d) {
        asked = true;
        d.reject();
    });
    trigger("actionRunScript");
    EXPECT_TRUE(asked);
}

// One row a member: the script's body (after the version keys) and the check of what the
// window's project, the saved file or the written program holds afterwards.
struct MemberRow {
    // Names the row in the failure trace.
    const char* member;
    // A function and not a ready text, because some bodies copy files, look up a cutter or queue
    // answers for dialogs. That has to happen just before the row's own run, after the new project
    // is in place, and not while the table is built.
    std::function<QString(ScriptCommandsScenarios&)> body;
    std::function<void(ScriptCommandsScenarios&)> check;
    // Compared exactly with the boxes that came, so the default of 0 also catches a script that
    // failed: its error arrives as a box.
    int boxes = 0; // the boxes the body expects
};

TEST_F(ScriptCommandsScenarios, EachMemberOfTheObjectModelReachesTheProject)
{
    using S = ScriptCommandsScenarios;
    // The transformation dialogs are switched off around the load so that no placement dialog
    // waits for an answer, then on again so that the switch does not carry over into later rows.
    // The rows that start with this text use the variable part it declares.
    const QString load = QStringLiteral("Kelvora.cadDataTransformationDialogsDisabled = true;\n"
                                        "Kelvora.loadGeometryFile(\"box.stl\");\n"
                                        "Kelvora.cadDataTransformationDialogsDisabled = false;\n"
                                        "var part = Kelvora.project.activePart;\n");
    const std::vector<MemberRow> rows = {
        {"the five switches, read back by the program and switched off again",
         [](S&) {
             // Each switch is set, read and cleared in turn, which gives five times true in the
             // part's name. The chain warning is then set once more, so the check can tell one
             // switch that is on from others that are off in the program itself.
             return QStringLiteral(
                 "var names = ['calculationWarningsDisabled', 'chainWarningDisabled',\n"
                 "  'templateLoadCADdataDialogsDisabled', 'cadDataTransformationDialogsDisabled',\n"
                 "  'userInteractionSuppressed'];\n"
                 "var seen = [];\n"
                 "for (var i = 0; i < names.length; ++i) { Kelvora[names[i]] = true; seen.push(Kelvora[names[i]]); "
                 "Kelvora[names[i]] = false; }\n"
                 "Kelvora.chainWarningDisabled = true;\n"
                 "Kelvora.project.activePart.name = seen.join(',');\n");
         },
         [](S& s) {
             EXPECT_EQ(s.activePart().name(), "true,true,true,true,true");
             KvApp* app = scenarioProgram();
             EXPECT_TRUE(app->chainWarningDisabled());
             EXPECT_FALSE(app->calculationWarningsDisabled());
             EXPECT_FALSE(app->userInteractionSuppressed());
             // The flag belongs to the program and not to the project, so a new project would not
             // reset it. It is cleared here for the rows that follow.
             app->suppressionFlags().chainWarning = false;
         }},
        {"the cutter names, listed and iterated in library order",
         [](S&) {
             // An empty name ends the iteration. The script compares the two ways of listing
             // itself and throws if they differ; the throw would show as a box, and this row
             // allows none. The joined names then go to the part's name for comparison with the
             // library.
             return QStringLiteral(
                 "var lib = Kelvora.cutterLibrary; var it = [];\n"
                 "for (var n = lib.getFirstCutterName(); n !== ''; n = lib.getNextCutterName()) "
                 "it.push(n);\n"
                 "if (it.join('|') !== lib.getAllCutterNames().join('|')) throw new Error('differ');\n"
                 "Kelvora.project.activePart.name = it.join('|');\n");
         },
         [](S& s) {
             QStringList names;
             for (const std::string& n : s.context().cutterLibrary().getAllCutterNames())
                 names << QString::fromStdString(n);
             EXPECT_EQ(QString::fromStdString(s.activePart().name()), names.join('|'));
         }},
        {"defaultNCFileExtension",
         [](S&) {
             return QStringLiteral("Kelvora.project.activePart.name = Kelvora.project.defaultNCFileExtension;\n");
         },
         [](S& s) { EXPECT_EQ(s.activePart().name(), s.project().postProcessor()->getOutputFileExtension()); }},
        {"loadGeometryFile, calculateToolpaths, writeNcFile: the program rs274 reads",
         [load](S&) { return load + "Kelvora.calculateToolpaths();\nKelvora.writeNcFile('box.nc');\n"; },
         [](S& s) {
             // The program is judged by what the interpreter reads from it, not by its text. More
             // than ten moves are asked for first, since the loop over the moves would pass on an
             // empty program.
             const Rs274Program nc = readProgram(s.scratchPath(QStringLiteral("box.nc")));
             EXPECT_TRUE(nc.programEnd);
             EXPECT_GT(nc.moves.size(), 10u);
             // The box is 80 x 40 x 25 mm: no feed move leaves its footprint by more than a cutter.
             for (const Rs274Move& m : nc.moves) {
                 // Rapid moves are left out of the test. The limits are the footprint widened by
                 // 20 mm on each side: x from -20 to 80 + 20 = 100, y from -20 to 40 + 20 = 60.
                 if (m.feed) {
                     ASSERT_TRUE(m.x > -20 && m.x < 100 && m.y > -20 && m.y < 60) << m.x << " " << m.y;
                 }
             }
         }},
        {"setSettingsText and settingsText, in the saved project",
         [load](S&) {
             // The doubled backslash leaves \n for the script, whose string then has one setting
             // on each line. The script reads the text back at once, and the check below reads the
             // same values from the saved file.
             return load
                    + "var op = part.operation(0);\nop.setSettingsText('ToolpathDistance=1.5\\nFeedrate=20');\n"
                      "if (op.settingsText.indexOf('ToolpathDistance=1.5') < 0) throw new Error(op.settingsText);\n"
                      "Kelvora.saveProject('settings.kvj');\n";
         },
         [](S& s) {
             // Reading the file again shows that the settings were written and not just held in
             // the window's project. The operation pointer belongs to the saved project, which
             // must therefore stay alive until the last check.
             const auto saved = s.readProject(s.scratchPath(QStringLiteral("settings.kvj")));
             ASSERT_NE(saved, nullptr);
             const auto* operation = dynamic_cast<const Operation*>(saved->part(0)->operation(0));
             ASSERT_NE(operation, nullptr);
             EXPECT_NEAR(operation->toolpathDistance(), 1.5, 1e-9);
             EXPECT_NEAR(operation->feedrate(), 20.0, 1e-9);
         }},
        {"every operation kind's settingsText set back as it stands: taken whole, nothing changes",
         [load](S& s) {
             // The text must come back character for character for types 0, 1 and 2. The operation
             // that came with the loaded box plus the three added here make the count 4, which
             // becomes the part's name.
             return load
                    + "for (var type = 0; type <= 2; ++type) {\n"
                      "  var op = part.addOperation(type, '"
                    + s.firstCutterName()
                    + "');\n"
                      "  var before = op.settingsText;\n  op.setSettingsText(before);\n"
                      "  if (op.settingsText !== before) throw new Error('type ' + type + ' changed');\n"
                      "}\npart.name = part.operationCount;\n";
         },
         [](S& s) { EXPECT_EQ(s.activePart().name(), "4"); }},
        {"addRegularGeometryTab, addSpecialGeometryTab, addGeometryTabCopy: sizes and places saved",
         [load](S&) {
             // The first tab is given as 6, 3, 2 and reads back as width 3, length 6 and height 2,
             // so the length comes first in the call. Rounding to three decimals keeps floating
             // point noise out of the text that is compared. With the count of 3 in front, the
             // name is 3,3,6,2.
             return load
                    + "part.addRegularGeometryTab(6, 3, 2, 0, 40, -1.5, 1);\n"
                      "part.addSpecialGeometryTab('Cylinder', 4, 4, 2, 0, 0, 0, 81, 20, 1);\n"
                      "part.addGeometryTabCopy(0, 40, 41.5, 1);\n"
                      "var r = function(x) { return Math.round(x * 1000) / 1000; };\n"
                      "part.name = [part.geometryTabCount, r(part.geometryTabWidth(0)), r(part.geometryTabLength(0)),"
                      " r(part.geometryTabHeight(0))].join(',');\n"
                      "Kelvora.saveProject('tabs.kvj');\n";
         },
         [](S& s) {
             EXPECT_EQ(s.activePart().name(), "3,3,6,2");
             const auto saved = s.readProject(s.scratchPath(QStringLiteral("tabs.kvj")));
             ASSERT_NE(saved, nullptr);
             // The tabs keep the order in which they were added: 0 is the regular one, 1 the
             // cylinder and 2 the copy of tab 0.
             const GeometryCollection& tabs = saved->part(0)->geometryTabs();
             ASSERT_EQ(tabs.count(), 3);
             EXPECT_EQ(saved->part(0)->geometryTabMethod(), 2);
             EXPECT_EQ(tabs.get(1)->getTabShape(), "Cylinder");
             // The copy stands where it was put, with the first tab's size.
             EXPECT_NEAR(tabs.get(2)->getMatrix().translation().y, 41.5, 1e-6);
             // The sign is dropped because the size alone is compared here: 3, the width of the
             // tab that was copied.
             EXPECT_NEAR(std::abs(tabScale(*tabs.get(2)).x), 3.0, 1e-6);
         }},
        {"addFlatteningOperation: a vector operation after the geometry operation",
         [load](S& s) { return load + "part.addFlatteningOperation('" + s.firstCutterName() + "');\n"; },
         [](S& s) {
             // One operation came with the geometry and the flattening one is added behind it, so
             // it is found at index 1.
             ASSERT_EQ(s.activePart().numberOfOperations(), 2);
             EXPECT_EQ(s.activePart().operation(1)->type(), OperationBase::kVector);
         }},
        {"the freeform area: polygons set, then read back until END",
         [load](S&) {
             // A polygon is a text of x;y points, each closed by a bar, and the text END finishes
             // the input. Reading uses the same word as its end mark. The expected 1:2 means that
             // one polygon was read and that the cursor stood at 2 once END had come back.
             return load
                    + "var op = part.operation(0);\nop.areaMethod = 2;\n"
                      "op.setFreeformAreaPolygon('10;10|50;10|50;30|10;30|', true);\n"
                      "op.setFreeformAreaPolygon('END', false);\n"
                      "var texts = [];\n"
                      "for (var t = op.firstFreeformAreaPolygon(); t !== 'END'; t = op.nextFreeformAreaPolygon())"
                      " texts.push(t);\n"
                      "part.name = texts.length + ':' + op.polygonCursor;\n";
         },
         [](S& s) {
             EXPECT_EQ(s.activePart().name(), "1:2");
             const auto* operation = dynamic_cast<const Operation*>(s.activePart().operation(0));
             ASSERT_NE(operation, nullptr);
             ASSERT_EQ(operation->area().polygons().size(), 1u);
             EXPECT_TRUE(operation->area().isFreeformSelected());
         }},
        {"the bitmap laser settings of a bitmap operation",
         [load](S& s) {
             // Type 2 gives the bitmap operation, which is appended and so is the last one in the
             // check. White and black get different powers, 10 and 90, so that a mix-up of the two
             // would show.
             return load + "var op = part.addOperation(2, '" + s.firstCutterName()
                    + "');\n"
                      "op.bitmapLaserMethod = 1; op.bitmapLaserPowerWhite = 10; op.bitmapLaserPowerBlack = 90;\n"
                      "op.bitmapLaserOverscan = 2.5;\n";
         },
         [](S& s) {
             const auto* operation = dynamic_cast<const BitmapOperation*>(s.activePart().lastOperation());
             ASSERT_NE(operation, nullptr);
             EXPECT_EQ(operation->laserMethod(), 1);
             EXPECT_EQ(operation->laserPowerWhite(), 10);
             EXPECT_EQ(operation->laserPowerBlack(), 90);
             EXPECT_DOUBLE_EQ(operation->laserOverscan(), 2.5);
         }},
        {"partInformationVisible and activePartInfoTab",
         [](S&) {
             return QStringLiteral("Kelvora.partInformationVisible = true;\nKelvora.activePartInfoTab = 0;\n"
                                   "Kelvora.project.activePart.name = Kelvora.activePartInfoTab;\n");
         },
         [](S& s) {
             EXPECT_EQ(s.activePart().name(), "0");
             // The window was opened by the script and not through its command, yet the command's
             // check mark has to agree with it.
             EXPECT_TRUE(s.control().panes().partInformationWindow()->isVisible());
             QAction* toggle = s.findAction(QStringLiteral("Part Information"));
             ASSERT_NE(toggle, nullptr);
             EXPECT_TRUE(toggle->isChecked());
         }},
        {"debug logging: switched on (with its signal) and off",
         [](S&) {
             // The variable can become true through the signal alone, and it must have done so
             // before the last line copies it into the name. Logging is switched off again so that
             // it does not stay on for later rows.
             return QStringLiteral(
                 "var seen = false;\nKelvora.debugLoggingEnabled.connect(function() { seen = true; });\n"
                 "Kelvora.enableDebugLogging();\nKelvora.disableDebugLogging();\n"
                 "Kelvora.project.activePart.name = seen;\n");
         },
         [](S& s) { EXPECT_EQ(s.activePart().name(), "true"); }},
        {"setViewpoint: the active view turned to the front",
         [](S&) { return QStringLiteral("Kelvora.project.activePart.setViewpoint(1);\n"); },
         [](S& s) {
             // The scene is fetched for the active view's index, because that is the view the
             // script turns; another view's camera would say nothing about the call.
             const auto* scene =
                 dynamic_cast<const Drawing_ViewScene*>(s.activePart().scene(s.control().activeViewIndex()));
             ASSERT_NE(scene, nullptr);
             EXPECT_DOUBLE_EQ(scene->camera().rotationX(), -90.0);
             EXPECT_DOUBLE_EQ(scene->camera().rotationY(), 0.0);
         }},
        {"the library dialogs, each opened and closed",
         [](S& s) {
             // Each library says where it leads first, then is closed.
             const auto close = [](QDialog& d) {
                 // One handler serves the three kinds of library dialog, since it needs no more
                 // than a button box named buttonBox that has a Close button.
                 click(d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close));
             };
             // The notes, the dialogs queued below and the script's five calls must stay in the
             // same order. The cutter and machine libraries come twice, once through a show call
             // and once through editInDialog.
             const char* notes[] = {"Machine Library", "Postprocessor Library", "Cutter Library", "Cutter Library",
                                    "Machine Library"};
             for (const char* note : notes)
                 s.messages.expect(QStringLiteral("You are about to enter the ") + note, QMessageBox::Ok);
             // The answers are queued while the body is built, before the script starts, because
             // the script waits inside each dialog until it is closed.
             s.modals.then<DlgMillingMachineLibrary>(close);
             s.modals.then<DlgPostProcessorLibrary>(close);
             s.modals.then<DlgCutterLibrary>(close);
             s.modals.then<DlgCutterLibrary>(close);
             s.modals.then<DlgMillingMachineLibrary>(close);
             return QStringLiteral("Kelvora.showMachineLibrary();\nKelvora.showPostProcessorLibrary();\n"
                                   "Kelvora.showCutterLibrary();\nKelvora.cutterLibrary.editInDialog();\n"
                                   "Kelvora.machineLibrary.editInDialog();\n");
         },
         [](S& s) { EXPECT_TRUE(s.modals.allPlayed()); }, 5},
        {"loadVectorFile and loadBitmapFile",
         [](S& s) {
             // The script uses bare file names, so both files are copied into its folder. An
             // earlier copy is removed first, as QFile::copy does not replace a file.
             for (const char* name : {"wizard/data/two_rectangles.svg", "model/data/bitmaps/plain_200x100.png"}) {
                 const QString from = QString::fromStdString(test::dataPath(name));
                 QFile::remove(s.scratchPath(QFileInfo(from).fileName()));
                 QFile::copy(from, s.scratchPath(QFileInfo(from).fileName()));
             }
             return QStringLiteral("Kelvora.cadDataTransformationDialogsDisabled = true;\n"
                                   "Kelvora.loadVectorFile('two_rectangles.svg');\n"
                                   "Kelvora.loadBitmapFile('plain_200x100.png');\n"
                                   "Kelvora.cadDataTransformationDialogsDisabled = false;\n");
         },
         [](S& s) {
             EXPECT_TRUE(s.project().isVectorDataPresent());
             EXPECT_TRUE(s.project().isBitmapDataPresent());
         }},
        {"showSimulation, toolpathCalculated and an operation's name",
         [load](S&) {
             return load
                    + "Kelvora.calculateToolpaths();\nvar op = part.operation(0);\n"
                      "if (!op.toolpathCalculated) throw new Error('not calculated');\n"
                      "op.name = 'renamed';\nKelvora.showSimulation(true);\n";
         },
         [](S& s) {
             // The script's own throw covers the calculated state, so what remains to check is the
             // new name and the simulation. The simulation is then switched off so that the next
             // row starts from the ordinary view.
             EXPECT_EQ(s.activePart().operation(0)->name(), "renamed");
             EXPECT_TRUE(isSimulationShown(s.control()));
             showSimulation(s.control(), false);
         }},
        {"closeProject: the window takes an untitled project",
         [load](S&) { return load + "Kelvora.closeProject(false);\n"; },
         [](S& s) {
             // The box had been loaded, so missing geometry shows that its project is gone. As the
             // row allows no boxes, closing with false must not ask about the changes.
             EXPECT_TRUE(s.project().hasNoFilePath());
             EXPECT_FALSE(s.project().isGeometryDataPresent());
         }},
        {"saveProject and openProject",
         [load](S&) { return load + "Kelvora.saveProject('reopen.kvj');\nKelvora.openProject('reopen.kvj');\n"; },
         [](S& s) {
             // The file name alone is compared, which leaves the folder and its spelling out of
             // it. The name proves that the project was reopened from the file, and the geometry
             // that the file held the box.
             EXPECT_EQ(QFileInfo(QString::fromStdString(s.project().filePath())).fileName(),
                       QStringLiteral("reopen.kvj"));
             EXPECT_TRUE(s.project().isGeometryDataPresent());
         }},
    };
    for (const MemberRow& row : rows) {
        SCOPED_TRACE(row.member);
        // Each row starts from a new project and a fresh box, so no row depends on what the one
        // before it left there. A failure here ends the whole table, as the later rows would check
        // the wrong project.
        ASSERT_TRUE(control().projectFiles().newProject(false));
        box();
        // The list of texts grows over the rows, so its length is noted before the run and the
        // row's own boxes are counted as the difference.
        const qsizetype shown = messageTexts().size();
        runScript(kHeader + row.body(*this));
        EXPECT_EQ(messageTexts().size(), shown + row.boxes) << messageTexts().join('\n').toStdString();
        // The count alone could be right with the wrong boxes; this asks that the expected ones
        // came.
        EXPECT_TRUE(messages.allShown());
        row.check(*this);
        // Drops expectations that were not met, so that a failure in one row does not spill into
        // the next.
        messages.clear();
    }
}

// The installed samples, copied as they are beside their mesh, run from the menu.
TEST_F(ScriptCommandsScenarios, TheInstalledSamplesRunAsWritten)
{
    // The samples run from copies because they write their results beside themselves; the
    // installed folder stays as it was.
    const QDir installed(QString::fromStdString(context().preferences().scriptsLocation().string()));
    for (const QString& name : {QStringLiteral("CalculateAndWrite.kvs"), QStringLiteral("ThreePrecisions.kvs"),
                                QStringLiteral("AddTabs.kvs"), QStringLiteral("SamplePart.stl")}) {
        QFile::remove(scratchPath(name));
        ASSERT_TRUE(QFile::copy(installed.filePath(name), scratchPath(name))) << name.toStdString();
    }
    ASSERT_TRUE(control().projectFiles().newProject(false));
    runFile(scratchPath(QStringLiteral("CalculateAndWrite.kvs")));
    // Taken from the project's postprocessor and used again for the file names of the second
    // sample, which relies on the next new project writing with the same extension.
    const QString extension = QString::fromStdString(project().postProcessor()->getOutputFileExtension());
    const Rs274Program one = readProgram(scratchPath("SamplePart." + extension));
    EXPECT_TRUE(one.programEnd);
    EXPECT_FALSE(one.moves.empty());

    ASSERT_TRUE(control().projectFiles().newProject(false));
    runFile(scratchPath(QStringLiteral("ThreePrecisions.kvs")));
    // A finer distance between toolpaths makes more moves over the same part.
    std::vector<std::size_t> moves;
    // The files are named after their distance, as in SamplePart_0.5, and are read from coarse to
    // fine. The counts must then rise strictly: 2 mm below 1 mm, and 1 mm below 0.5 mm.
    for (const char* d : {"2", "1", "0.5"})
        moves.push_back(readProgram(scratchPath(QStringLiteral("SamplePart_%1.%2").arg(d, extension))).moves.size());
    EXPECT_LT(moves[0], moves[1]);
    EXPECT_LT(moves[1], moves[2]);

    ASSERT_TRUE(control().projectFiles().newProject(false));
    runFile(scratchPath(QStringLiteral("AddTabs.kvs")));
    const auto saved = readProject(scratchPath(QStringLiteral("SamplePartWithTabs.kvj")));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->part(0)->geometryTabs().count(), 3);
    // Checked once at the end, it covers all three samples: a failure in one of them would have
    // left its box text here.
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
}

// One row a file the runner stops: its text, the box's text, and what must stay as the script
// left it before (the part's name) or as it was (the first operation's distance).
struct RefusedRow {
    const char* what;
    QString script;
    // Must hold at least one text: the first is what the box is expected by, and all of them must
    // then be found in it.
    QStringList boxParts;
    bool ranBefore; // the lines before the failing one ran
};

TEST_F(ScriptCommandsScenarios, RefusedAndFailingScriptsStopWithTheirBoxAndChangeNothingMore)
{
    // A single line that leaves a visible mark. It shows whether the script ran up to the failing
    // statement, and it moves that statement down by exactly one line.
    const QString rename = QStringLiteral("Kelvora.project.activePart.name = 'before';\n");
    // Derived from the running program, so that the version stays too new when the program's own
    // version rises. The revision below is made the same way, one above the current build number.
    const QString tooNew = QString::fromStdString(ProductVersion(ProductVersion::current().major() + 1, 0).toString());
    const QString build = QString::number(buildNumber() + 1);
    const QString old = QStringLiteral("old scripting interface");
    const std::vector<RefusedRow> rows = {
        {"no version keys", rename, {old}, false},
        {"the version keys only in a comment",
         "// var MinKelvoraVersion = \"8.1\";\n/* var MinKelvoraRevision = 1; */\n" + rename,
         {old},
         false},
        {"only the version key", "var MinKelvoraVersion = \"8.1\";\n" + rename, {old}, false},
        {"a newer version",
         "var MinKelvoraVersion = \"" + tooNew + "\";\nvar MinKelvoraRevision = 1;\n" + rename,
         {old},
         false},
        {"a newer revision",
         "var MinKelvoraVersion = \"8.1\";\nvar MinKelvoraRevision = " + build + ";\n" + rename,
         {old},
         false},
        {"a syntax error", kHeader + rename + "var x = ;\n", {"job.kvs", "line 4", "SyntaxError"}, false},
        {"an exception on line 5",
         kHeader + rename + "var y = 1;\nthrow new Error('boom');\n",
         {"job.kvs", "line 5", "boom"},
         true},
        {"unknown identifiers in an operation's text",
         kHeader + rename
             + "Kelvora.project.activePart.operation(0)"
               ".setSettingsText('ToolpathDistance=0.7\\nNoSuchKey=1\\nAlsoNot=2');\n",
         {"line 4", "2 unknown identifier", "NoSuchKey", "AlsoNot"},
         true},
        {"a value out of range in an operation's text",
         kHeader + rename + "Kelvora.project.activePart.operation(0).setSettingsText('ToolpathDistance=-3');\n",
         {"line 4", "setSettingsText"},
         true},
        {"a feedrate beyond the machine's range",
         kHeader + rename
             + "Kelvora.project.activePart.operation(0).setSettingsText('ToolpathDistance=0.7\\nFeedrate=5000');\n",
         {"line 4", "can't handle this feedrate"},
         true},
        {"a viewpoint code that is none",
         kHeader + rename + "Kelvora.project.activePart.setViewpoint(12);\n",
         {"line 4", "setViewpoint"},
         true},
        {"a part the project does not have",
         kHeader + rename + "Kelvora.project.activePartIndex = 3;\n",
         {"line 4", "activePartIndex 3"},
         true},
        {"a cutter the library does not have",
         kHeader + rename + "Kelvora.project.activePart.operation(0).cutterName = 'No such cutter';\n",
         {"line 4", "no cutter \"No such cutter\""},
         true},
        {"a negative laser overscan",
         kHeader + rename
             + "var op = Kelvora.project.activePart.addOperation(2, Kelvora.cutterLibrary.getFirstCutterName());\n"
               "op.bitmapLaserOverscan = -1;\n",
         {"line 5", "bitmapLaserOverscan can not be negative."},
         true},
    };
    for (const RefusedRow& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(control().projectFiles().newProject(false));
        // The box is loaded by the fixture and not by the script, which keeps the line numbers
        // expected in the boxes free of loading code.
        ASSERT_TRUE(loadGeometry(scenarioBox()));
        // The pointer is used again after the run, so a row added to this table must not remove
        // the first operation or replace the project.
        const auto* operation = dynamic_cast<const Operation*>(activePart().operation(0));
        ASSERT_NE(operation, nullptr);
        const double distance = operation->toolpathDistance();
        const std::string name = activePart().name();
        // The box is modal and has to have its answer before the script starts.
        messages.expect(row.boxParts.front(), QMessageBox::Ok);
        runScript(row.script);
        // Fatal, because last() below needs a list that is not empty, and without the expected box
        // there would be no text to examine.
        ASSERT_TRUE(messages.allShown());
        const QString shown = messageTexts().last();
        for (const QString& part : row.boxParts)
            EXPECT_TRUE(shown.contains(part)) << shown.toStdString();
        EXPECT_EQ(activePart().name(), row.ranBefore ? std::string("before") : name);
        // Two rows pair a valid distance of 0.7 with a bad setting, unknown keys in one and a
        // feedrate of 5000 in the other. The distance must keep its old value there too, so a
        // settings text is taken whole or not at all.
        EXPECT_DOUBLE_EQ(operation->toolpathDistance(), distance);
        // The window must be usable again after a script has failed.
        EXPECT_TRUE(window().isEnabled());
    }
}

TEST_F(ScriptCommandsScenarios, StopEndsAnEndlessLoopAndTheWindowRunsTheNextScript)
{
    // Stop is pressed once the running script's window shows.
    QTimer stopper;
    bool pressed = false;
    // The loop keeps runScript from returning, so the press has to come from a timer that fires
    // while the script runs. The handler refers to local variables, which is sound because the
    // timer is stopped before they go.
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        auto* running =
            qobject_cast<kvscript::DlgScriptRunning*>(findVisibleWindow(&kvscript::DlgScriptRunning::staticMetaObject));
        if (running && !pressed) {
            // Set before the click, since the timer can fire again while the click is handled or
            // before the window has closed. Stop is thus pressed once.
            pressed = true;
            click(running->stopButton());
        }
    });
    stopper.start(50);
    runScript(kHeader + "Kelvora.project.activePart.name = 'looping';\nwhile (true) {}\n");
    stopper.stop();
    EXPECT_TRUE(pressed);
    // The name shows that the script had really started, and that what it did before the stop is
    // kept.
    EXPECT_EQ(activePart().name(), "looping");
    // A stop asked for by the user is not an error, so no box may report it.
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
    // A second script must run to its end, which shows that the stop does not carry over into the
    // next run.
    runScript(kHeader + "Kelvora.project.activePart.name = 'after';\n", QStringLiteral("next.kvs"));
    EXPECT_EQ(activePart().name(), "after");
}

} // namespace
} // namespace kelvora::test
