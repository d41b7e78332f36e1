// Custom wizards as a user runs them: File > Start Custom Wizard... (or a .kvw on the command
// line), the .kvw chosen in its file dialog, the page filled with keys, and Finish or Cancel.
// Finish leaves the project the page asked for, read back from the model, the tree and the
// saved .kvj; Cancel, and a page that fails, leave the previous project as it was. A file that
// does not meet the scripting interface or whose page does not compile is refused before any
// of it runs; while a wizard runs the window refuses its commands, the tree's edits and the
// context menus.

#include "program_scenario.h"

#include "app/kv_main_window.h"
#include "app/dlg_start.h"
#include "app/kv_app.h"
#include "app/main_control.h"
#include "app/navi/context_menus.h"
#include "app/navi/kv_nc_list_view.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "dialogs/ncoutput/dlg_milling_time.h"
#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "foundation/core/debug_log.h"
#include "foundation/core/product_version.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/preferences/preferences.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "script/dlg_qml_wizard.h"
#include "script/qml_wizard_control.h"
#include "tree_click.h"
#include "ui/toolkit/txt.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTcpServer>
#include <QTest>

#include <memory>
#include <string>

namespace kelvora::test {
namespace {

using kvscript::DlgQmlWizard;

class CustomWizardScenarios : public ProgramScenario {
protected:
    QString wizardsFolder() { return QString::fromStdString(context().preferences().wizardsLocation().string()); }
    QString sampleWizard() { return QDir(wizardsFolder()).filePath("FinishingJob.kvw"); }

    // A .kvw with the given key lines (and a page file beside it when qml is given).
    QString writeWizard(const QString& name, const QString& keys, const QString& qml = {})
    {
        const QString path = scratchPath(name + ".kvw");
        QFile kvw(path);
        EXPECT_TRUE(kvw.open(QIODevice::WriteOnly));
        kvw.write(("[CustomWizard]\r\n" + keys + "QmlFile = " + name + ".qml\r\n").toUtf8());
        if (!qml.isNull()) {
            QFile page(scratchPath(name + ".qml"));
            EXPECT_TRUE(page.open(QIODevice::WriteOnly));
            page.write(qml.toUtf8());
        }
        return path;
    }
    static QString currentKeys()
    {
        return "MinKelvoraVersion = " + QString::fromStdString(ProductVersion::current().toString())
               + "\r\nMinKelvoraRevision = " + QString::number(buildNumber()) + "\r\n";
    }

    // File > Start Custom Wizard..., the file chosen in its dialog.
    void startFromMenu(const QString& path)
    {
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, path); });
        trigger("actionStartCustomWizard");
    }
    // An old project with a loaded box: modified, so starting a wizard asks to save it.
    KvProject* loadOldProject()
    {
        EXPECT_TRUE(loadGeometry(scenarioBox()));
        EXPECT_TRUE(project().isModified());
        return &project();
    }
    // The wizard's window takes the keyboard, as when the user clicks into it.
    static void activate(DlgQmlWizard& wizard)
    {
        wizard.activateWindow();
        EXPECT_TRUE(waitUntil([&] { return wizard.isActiveWindow(); }, 2000)) << "the wizard's window is not active";
    }
    static QQuickItem* pageItem(DlgQmlWizard& wizard, const char* name)
    {
        QQuickItem* root = wizard.quickWidget()->rootObject();
        QQuickItem* item = root ? root->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
        if (!item)
            ADD_FAILURE() << "the page has no item '" << name << "'";
        return item;
    }
    // A click into the page's field, everything selected, then the text key by key.
    static void typeIntoPage(DlgQmlWizard& wizard, const char* name, const QString& text)
    {
        QQuickItem* field = pageItem(wizard, name);
        if (!field)
            return;
        activate(wizard);
        const QPointF centre = field->mapToScene(QPointF(field->width() / 2, field->height() / 2));
        QTest::mouseClick(wizard.quickWidget(), Qt::LeftButton, {}, centre.toPoint());
        EXPECT_TRUE(field->hasActiveFocus()) << name;
        QTest::keyClick(wizard.quickWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(wizard.quickWidget(), text);
        EXPECT_EQ(field->property("text").toString(), text) << name;
    }
    // The page's combo box moved with the arrow keys to the entry of that text.
    static void chooseOnPage(DlgQmlWizard& wizard, const char* name, const QString& text)
    {
        QQuickItem* combo = pageItem(wizard, name);
        if (!combo)
            return;
        activate(wizard);
        wizard.quickWidget()->setFocus();
        combo->forceActiveFocus();
        QTest::keyClick(wizard.quickWidget(), Qt::Key_Home);
        const int count = combo->property("count").toInt();
        for (int i = 0; i < count && combo->property("currentText").toString() != text; ++i)
            QTest::keyClick(wizard.quickWidget(), Qt::Key_Down);
        EXPECT_EQ(combo->property("currentText").toString(), text);
    }
    bool windowInWizardMode() { return window().isWizardMode(); }

    // A second cutter in the library for the page to choose, until the window has closed.
    static constexpr const char* kBallName = "Ball 3 of the wizard test";
    void addBall()
    {
        auto made = std::make_unique<Cutter>(CutterType::BallNose, 3.0);
        made->setName(kBallName);
        made->setFluteLength(12.0);
        Cutter* cutter = made.get();
        if (context().cutterLibrary().addTool(std::move(made), "ball3wizard"))
            m_ball = cutter;
        ASSERT_NE(m_ball, nullptr);
    }
    void TearDown() override
    {
        ProgramScenario::TearDown(); // closes the window and its project
        if (m_ball)
            context().cutterLibrary().removeTool(m_ball);
        m_ball = nullptr;
    }

private:
    Cutter* m_ball = nullptr;
};

// The installed sample from the menu: its page sets the new project's finishing job, which the
// model, the tree and the saved file all show; the old project was asked about and is gone.
TEST_F(CustomWizardScenarios, SampleWizardFromTheMenuLeavesTheFinishingJobThePageAskedFor)
{
    ASSERT_NO_FATAL_FAILURE(addBall());
    loadOldProject();
    const QString cutter = QString::fromLatin1(kBallName);
    messages.expect("Save changes", QMessageBox::No);
    startFromMenu(sampleWizard());
    auto* wizard = waitForWindow<DlgQmlWizard>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(windowInWizardMode());
    EXPECT_FALSE(window().menuBar()->isEnabled());
    EXPECT_FALSE(project().isGeometryDataPresent()) << "the wizard works on a new project";

    chooseOnPage(*wizard, "cutter", cutter);
    // A precision of 0 is the page's to refuse: its finish() keeps the wizard open.
    typeIntoPage(*wizard, "precision", "0");
    click(wizard, "finishButton");
    settleFor(50);
    ASSERT_TRUE(wizard->isVisible());
    EXPECT_EQ(pageItem(*wizard, "hint")->property("text").toString(), "Enter a precision above 0 mm.");
    typeIntoPage(*wizard, "precision", "0.25");
    click(wizard, "finishButton");
    ASSERT_TRUE(waitUntil([&] { return !wizard->isVisible(); }));

    EXPECT_FALSE(windowInWizardMode());
    EXPECT_TRUE(window().menuBar()->isEnabled());
    auto* job = dynamic_cast<Operation*>(project().part(0)->operation(0));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->name(), "Finishing");
    ASSERT_NE(job->cutter(), nullptr);
    EXPECT_EQ(QString::fromStdString(job->cutter()->getName()), cutter);
    EXPECT_DOUBLE_EQ(job->toolpathDistance(), 0.25);
    const auto& tree = window().naviViewSet()->projectTreeView();
    EXPECT_FALSE(tree.model()
                     ->match(tree.model()->index(0, 0), Qt::DisplayRole, "Finishing", 1,
                             Qt::MatchRecursive | Qt::MatchStartsWith)
                     .isEmpty())
        << "the tree shows the finishing job";

    messages.expect("Geometry project", QMessageBox::Yes);
    auto saved = saveProject(scratchPath("wizard.kvj"));
    ASSERT_NE(saved, nullptr);
    auto* read = dynamic_cast<Operation*>(saved->part(0)->operation(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(QString::fromStdString(read->cutter()->getName()), cutter);
    EXPECT_DOUBLE_EQ(read->toolpathDistance(), 0.25);
}

// Cancel, and closing the wizard's window, bring the old project back as it was: the same
// items, still unsaved, and the window out of its wizard mode.
TEST_F(CustomWizardScenarios, CancelAndClosingLeaveTheOldProject)
{
    for (const bool closeWindow : {false, true}) {
        SCOPED_TRACE(closeWindow ? "the window closed" : "Cancel");
        KvProject* old = &project();
        if (!old->isGeometryDataPresent())
            old = loadOldProject();
        messages.expect("Save changes", QMessageBox::No);
        startFromMenu(sampleWizard());
        auto* wizard = waitForWindow<DlgQmlWizard>();
        ASSERT_NE(wizard, nullptr);
        ASSERT_NE(&project(), old);
        typeIntoPage(*wizard, "precision", "0.75");
        if (closeWindow)
            wizard->close();
        else
            click(wizard, "cancelButton");
        ASSERT_TRUE(waitUntil([&] { return !wizard->isVisible(); }));
        EXPECT_EQ(&project(), old);
        EXPECT_TRUE(project().isGeometryDataPresent());
        EXPECT_TRUE(project().isModified());
        EXPECT_FALSE(windowInWizardMode());
    }
}

// Files refused before anything of them runs: the box names why, no project is started (the
// old one is not even asked about) and no wizard window opens.
TEST_F(CustomWizardScenarios, RefusedFilesLeaveTheProjectAndOpenNoWizard)
{
    const QString page = "import QtQuick\nItem {\n    implicitWidth: 100\n    implicitHeight: 100\n}\n";
    const QString newerVersion = "MinKelvoraVersion = " + QString::number(ProductVersion::current().major()) + "."
                                 + QString::number(ProductVersion::current().minor() + 1)
                                 + "\r\nMinKelvoraRevision = 1\r\n";
    const QString newerRevision = "MinKelvoraVersion = " + QString::fromStdString(ProductVersion::current().toString())
                                  + "\r\nMinKelvoraRevision = " + QString::number(buildNumber() + 1) + "\r\n";
    struct Case {
        const char* name;
        QString keys;
        QString qml;
        QString message;
    };
    const Case cases[] = {
        {"no_version_keys", "", page, ::Txt::getOldCustomWizardInterfaceError()},
        {"version_only", "MinKelvoraVersion = 1.0\r\n", page, ::Txt::getOldCustomWizardInterfaceError()},
        {"newer_version", newerVersion, page, ::Txt::getOldCustomWizardInterfaceError()},
        {"newer_revision", newerRevision, page, ::Txt::getOldCustomWizardInterfaceError()},
        {"no_page_file", currentKeys(), QString(), "names no page file"},
        {"syntax_error", currentKeys(), "import QtQuick\nItem {\n    width: 100\n    height: (\n}\n",
         "syntax_error.qml, line 5: "},
        {"unknown_type", currentKeys(), "import QtQuick\nItem {\n    NoSuchItem {}\n}\n",
         "unknown_type.qml, line 3: NoSuchItem is not a type"},
    };
    KvProject* old = loadOldProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.expect(c.message, QMessageBox::Ok);
        startFromMenu(writeWizard(c.name, c.keys, c.qml));
        settleFor(50);
        EXPECT_TRUE(messages.allShown());
        messages.clear();
        EXPECT_EQ(&project(), old);
        EXPECT_TRUE(project().isModified());
        EXPECT_FALSE(windowInWizardMode());
        EXPECT_EQ(findVisibleWindow(&DlgQmlWizard::staticMetaObject), nullptr);
    }
}

// A page that fails while it is made (an exception in its start) is shown with its line and
// ends the wizard with the old project back; one whose Finish throws stays open with the error
// shown, so that the user can still cancel.
TEST_F(CustomWizardScenarios, PageExceptionsAreShownWithTheirLineAndLeaveTheOldProject)
{
    KvProject* old = loadOldProject();
    const QString failsAtStart = writeWizard("fails_at_start", currentKeys(),
                                             "import QtQuick\nItem {\n    implicitWidth: 100\n    implicitHeight: 100\n"
                                             "    Component.onCompleted: {\n        undefinedFunction()\n    }\n}\n");
    messages.expect("Save changes", QMessageBox::No);
    messages.expect("fails_at_start.qml, line 6: ReferenceError: undefinedFunction is not defined", QMessageBox::Ok);
    startFromMenu(failsAtStart);
    ASSERT_TRUE(waitUntil([&] { return messages.allShown(); }));
    settleFor(50);
    EXPECT_EQ(&project(), old);
    EXPECT_FALSE(windowInWizardMode());

    const QString failsAtFinish = writeWizard(
        "fails_at_finish", currentKeys(),
        "import QtQuick\nItem {\n    implicitWidth: 100\n    implicitHeight: 100\n"
        "    function finish() {\n        Kelvora.project.part(7).name = \"x\"\n        return true\n    }\n}\n");
    messages.expect("Save changes", QMessageBox::No);
    startFromMenu(failsAtFinish);
    auto* wizard = waitForWindow<DlgQmlWizard>();
    ASSERT_NE(wizard, nullptr);
    messages.expect("fails_at_finish.qml, line 6: ", QMessageBox::Ok);
    click(wizard, "finishButton");
    ASSERT_TRUE(waitUntil([&] { return messages.allShown(); }));
    EXPECT_TRUE(wizard->isVisible()) << "the wizard stays for the user to cancel";
    click(wizard, "cancelButton");
    ASSERT_TRUE(waitUntil([&] { return !wizard->isVisible(); }));
    EXPECT_EQ(&project(), old);
}

// A page reaches no network: a request to a server on this machine never arrives there.
TEST_F(CustomWizardScenarios, PageHasNoNetworkAccess)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString url = "http://127.0.0.1:" + QString::number(server.serverPort()) + "/";
    const QString asking =
        writeWizard("asking", currentKeys(),
                    "import QtQuick\nItem {\n    id: page\n    property bool done: false\n"
                    "    implicitWidth: 100\n    implicitHeight: 100\n    Component.onCompleted: {\n"
                    "        const request = new XMLHttpRequest()\n"
                    "        request.onreadystatechange = function() { if (request.readyState === XMLHttpRequest.DONE) "
                    "page.done = true }\n"
                    "        request.open(\"GET\", \""
                        + url + "\")\n        request.send()\n    }\n}\n");
    startFromMenu(asking);
    auto* wizard = waitForWindow<DlgQmlWizard>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(waitUntil([&] { return wizard->quickWidget()->rootObject()->property("done").toBool(); }));
    settleFor(50);
    EXPECT_FALSE(server.hasPendingConnections()) << "the page's request reached the server";
    click(wizard, "cancelButton");
}

// A page that switches debug logging on tells the user where the log goes.
TEST_F(CustomWizardScenarios, DebugLoggingFromAPageTellsWhereTheLogGoes)
{
    const QString logging = writeWizard("logging", currentKeys(),
                                        "import QtQuick\nItem {\n    implicitWidth: 100\n    implicitHeight: 100\n"
                                        "    Component.onCompleted: Kelvora.enableDebugLogging()\n}\n");
    messages.expect(DlgQmlWizard::debugLoggingMessage(), QMessageBox::Ok);
    startFromMenu(logging);
    auto* wizard = waitForWindow<DlgQmlWizard>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(isDebugLoggingEnabled());
    EXPECT_TRUE(DlgQmlWizard::debugLoggingMessage().endsWith(
        "\n" + QDir::toNativeSeparators(QString::fromStdString(debugLogPath().string()))));
    click(wizard, "cancelButton");
    disableDebugLogging();
}

// A page whose script never returns is stopped by the watchdog: the box says so, the window
// answers again, and only Cancel is left, which brings the old project back.
TEST_F(CustomWizardScenarios, EndlessPageScriptIsStoppedAndTheWindowStaysUsable)
{
    KvProject* old = loadOldProject();
    const QString endless = writeWizard("endless", currentKeys(),
                                        "import QtQuick\nItem {\n    implicitWidth: 100\n    implicitHeight: 100\n"
                                        "    function finish() {\n        while (true) {}\n    }\n}\n");
    messages.expect("Save changes", QMessageBox::No);
    startFromMenu(endless);
    auto* wizard = waitForWindow<DlgQmlWizard>();
    ASSERT_NE(wizard, nullptr);
    wizard->setScriptTimeLimit(std::chrono::milliseconds(1000));
    messages.expect(DlgQmlWizard::timeLimitMessage(1), QMessageBox::Ok);
    click(wizard, "finishButton");
    ASSERT_TRUE(waitUntil([&] { return messages.allShown(); }));
    EXPECT_TRUE(wizard->isStopped());
    EXPECT_FALSE(findButton(wizard, "finishButton")->isEnabled());
    click(wizard, "cancelButton");
    ASSERT_TRUE(waitUntil([&] { return !wizard->isVisible(); }));
    EXPECT_EQ(&project(), old);
}

// Stop ends a page that keeps the window busy with its script (a timer's handler that hardly
// lets go): the handler runs no more, Finish is gone, and Cancel brings the old project back.
TEST_F(CustomWizardScenarios, StopEndsAPageThatKeepsTheWindowBusy)
{
    KvProject* old = loadOldProject();
    const QString busy = writeWizard(
        "busy", currentKeys(),
        "import QtQuick\nItem {\n    id: page\n    property int rounds: 0\n"
        "    implicitWidth: 100\n    implicitHeight: 100\n"
        "    Timer {\n        interval: 1; repeat: true; running: true\n"
        "        onTriggered: { const t = Date.now(); while (Date.now() - t < 20) {} ++page.rounds }\n    }\n}\n");
    messages.expect("Save changes", QMessageBox::No);
    startFromMenu(busy);
    auto* wizard = waitForWindow<DlgQmlWizard>();
    ASSERT_NE(wizard, nullptr);
    QQuickItem* root = wizard->quickWidget()->rootObject();
    ASSERT_TRUE(waitUntil([&] { return root->property("rounds").toInt() > 2; }));
    click(wizard, "stopButton");
    const int rounds = root->property("rounds").toInt();
    settleFor(100);
    EXPECT_EQ(root->property("rounds").toInt(), rounds) << "the page's script still runs";
    EXPECT_TRUE(wizard->isStopped());
    EXPECT_EQ(child<QLabel>(wizard, "status")->text(), DlgQmlWizard::stoppedText());
    EXPECT_FALSE(findButton(wizard, "finishButton")->isEnabled());
    click(wizard, "cancelButton");
    ASSERT_TRUE(waitUntil([&] { return !wizard->isVisible(); }));
    EXPECT_EQ(&project(), old);
}

// While a wizard runs: the menu bar and the project commands are refused (their shortcuts
// too), the tree edits nothing and neither the tree, the NC file list nor the views open a
// context menu. After the wizard all of them answer again.
TEST_F(CustomWizardScenarios, WindowRefusesItsCommandsWhileAWizardRuns)
{
    int menus = 0;
    setContextMenuRunner([&](QMenu&, const QPoint&) { ++menus; });
    struct RunnerReset {
        ~RunnerReset() { setContextMenuRunner({}); }
    } reset;
    const auto rightClick = [](QWidget* widget, QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
    };
    KvProjectTreeView& tree = window().naviViewSet()->projectTreeView();
    QWidget* ncList = &window().naviViewSet()->ncListView();
    const auto tryEverything = [&] {
        const QWidgetList before = QApplication::topLevelWidgets();
        QPoint at;
        treeItemPoint(window(), project().part(0), at);
        rightClick(tree.viewport(), at);
        rightClick(qobject_cast<QAbstractScrollArea*>(ncList)->viewport(), QPoint(5, 5));
        KvDrawView* view = window().drawViewSet()->currentView();
        QTest::mouseClick(view, Qt::RightButton, {}, QPoint(view->width() / 2, view->height() / 2));
        doubleClickTreeItem(window(), project().part(0));
        window().activateWindow();
        QTest::keyClick(&window(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);
        settleFor(50);
        int opened = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && !before.contains(widget))
                ++opened;
        return opened;
    };

    messages.expect("Save changes", QMessageBox::No);
    loadOldProject();
    startFromMenu(sampleWizard());
    auto* wizard = waitForWindow<DlgQmlWizard>();
    ASSERT_NE(wizard, nullptr);
    KvProject* wizardProject = &project();
    EXPECT_FALSE(window().menuBar()->isEnabled());
    for (const char* name : {"actionProject_New", "actionProject_Open", "actionProject_Save",
                             "actionCalculateToolpaths", "actionWriteNcFile", "actionStartCustomWizard"})
        EXPECT_FALSE(findAction(name)->isEnabled()) << name;
    EXPECT_EQ(tryEverything(), 0) << "no dialog, question or menu opened";
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(&project(), wizardProject);

    click(wizard, "cancelButton");
    ASSERT_TRUE(waitUntil([&] { return !wizard->isVisible(); }));
    EXPECT_TRUE(window().menuBar()->isEnabled());
    EXPECT_TRUE(findAction("actionStartCustomWizard")->isEnabled());
    QPoint at;
    treeItemPoint(window(), project().part(0), at);
    rightClick(tree.viewport(), at);
    EXPECT_EQ(menus, 1) << "the tree's context menu answers again";
    KvDrawView* view = window().drawViewSet()->currentView();
    QTest::mouseClick(view, Qt::RightButton, {}, QPoint(view->width() / 2, view->height() / 2));
    EXPECT_EQ(menus, 2) << "the view's context menu answers again";
}

// The start screen's "Open sample project" opens the samples folder, which the first start
// filled: the sample project opens with its mesh and calculates, and its NC program keeps to
// the mesh's 60 x 40 mm plaque (with the flat 6 mm cutter's radius around it).
TEST_F(CustomWizardScenarios, SampleProjectOpensFromTheStartScreenAndCalculates)
{
    const QString samples = QString::fromStdString(samplesLocation().string());
    setStartScreenRunner([](DlgStart& d) {
        if (auto* link = d.findChild<QLabel*>(QStringLiteral("labelOpenSampleProject")))
            emit link->linkActivated(QStringLiteral("sampleProject"));
        return d.result();
    });
    QString offered;
    files.then([&](QFileDialog& d) {
        offered = QDir::cleanPath(d.directory().absolutePath());
        FileDialogDriver::enter(d, QDir(samples).filePath("SampleRelief.kvj"));
    });
    trigger("actionShowStartScreen");
    setStartScreenRunner([](DlgStart&) { return int(QDialog::Rejected); });
    EXPECT_EQ(offered, QDir::cleanPath(samples));
    ASSERT_TRUE(project().isGeometryDataPresent());
    EXPECT_EQ(project().name(), "SampleRelief");
    ASSERT_EQ(project().part(0)->numberOfOperations(), 2);

    modals.then<DlgMillingTime>([](DlgMillingTime& d) { d.accept(); });
    trigger("actionCalculateToolpaths");
    ASSERT_TRUE(waitUntil([&] { return calculatedMoves(*project().part(0)) > 0; }, 60000));
    const QString nc = scratchPath("sample.nc");
    files.then([&](QFileDialog& d) { FileDialogDriver::enter(d, nc); });
    trigger("actionWriteNcFile");
    const Rs274Program program = readProgram(nc);
    ASSERT_FALSE(program.moves.empty());
    for (const Rs274Move& move : program.moves) {
        EXPECT_GE(move.x, -3.0 - 1e-3);
        EXPECT_LE(move.x, 63.0 + 1e-3);
        EXPECT_GE(move.y, -3.0 - 1e-3);
        EXPECT_LE(move.y, 43.0 + 1e-3);
    }
}

// A .kvw on the command line by its bare name is the custom wizards folder's; the wizard
// opens on a new project.
TEST_F(CustomWizardScenarios, BareNameOnTheCommandLineRunsTheWizardsFoldersFile)
{
    QStringList& arguments = scenarioProgram()->positionalArguments();
    const QStringList kept = arguments;
    arguments = QStringList{"FinishingJob.kvw"};
    EXPECT_FALSE(control().openCommandLineFiles());
    arguments = kept;
    auto* wizard = waitForWindow<DlgQmlWizard>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->windowTitle(), "Finishing Job");
    EXPECT_TRUE(windowInWizardMode());
    click(wizard, "cancelButton");
    ASSERT_TRUE(waitUntil([&] { return !wizard->isVisible(); }));
}

} // namespace
} // namespace kelvora::test
