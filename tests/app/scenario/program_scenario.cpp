/*
 * Starts the real program once, runs the test suite inside it and drives its main window as a user
 * would, with menu commands, keys and mouse clicks. runProgramTests() publishes the application in
 * s_program while the tests run, and each test gets a main window of its own on top of it. A
 * command that opens a modal dialog does not return before the dialog closes, so the answer is
 * queued in modals, files or messages first and trigger() called after. Work left to the event
 * loop is picked up by processing events after an input or in waitUntil().
 */
#include "program_scenario.h"

#include "app/first_run.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/program_start.h"
#include "foundation/core/observer_no_progress.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/path_utils.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "projectfile/project_file_reader.h"
#include "support/test_env.h"
#include "wizard/dlg_choose_wizard.h"
#include "wizard/dlg_wizard_base.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QRegularExpression>
#include <QWizard>

#include <cstdio>

namespace kelvora::test {

namespace {

// Not owned: it points to the KvApp on the stack of runProgramTests() and is set only around
// RUN_ALL_TESTS().
KvApp* s_program = nullptr;

QString hookLogPath()
{
    return QString::fromStdString(tempRoot()) + "/program_hook.log";
}

QString withoutAccelerator(QString text)
{
    // Removes an ampersand that no other one follows: "&File" becomes "File", and "Save && Close"
    // becomes "Save & Close", as the user reads it.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

} // namespace

// The program as its entry starts it, once for the whole test process.
int runProgramTests(int /*argc*/, char** argv)
{
    // The program's own end-to-end hook answers the start-up's questions and its start screen.
    qputenv("KELVORA_TEST_HOOK", hookLogPath().toLocal8Bit());
    prepareWindowedStart();
    const bool offscreen = qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen");
    // The application keeps a reference to its arguments: the program's name only, since the
    // test runner's own options mean nothing to the program.
    static int programArgc = 1;
    static char* programArgv[] = {argv[0], nullptr};
    // The block below ends the application's life before the function returns. The status stays 1
    // unless the test run replaces it.
    int status = 1;
    {
        KvApp app(programArgc, programArgv, offscreen ? KvApp::Graphics::None : KvApp::Graphics::OpenGL);
        // What the installer records before the first start.
        recordSetup(QStringLiteral("en"));
        app.parseCommandLine();
        if (!app.initialize()) {
            std::fputs("the program did not start: it found no set-up record\n", stderr);
            return 1;
        }
        s_program = &app;
        status = RUN_ALL_TESTS();
        s_program = nullptr;
    }
    return status;
}

KvApp* scenarioProgram()
{
    return s_program;
}

QStringList scenarioHookLog()
{
    // A log that does not exist yet gives an empty list, the same as one without entries.
    QFile file(hookLogPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    // done() is asked before any event is processed, so a condition that already holds returns at
    // once, and once more at the end, so one met in the last round still counts. It must therefore
    // bear repeated calls. The time is checked only between rounds, so a slow event handler can
    // overrun it.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void settleFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// ---- ProgramScenario ----

const std::string& scenarioBox()
{
    static const std::string path = dataPath("wizard/data/box_80x40x25.stl");
    return path;
}

ProgramScenario::ProgramScenario() = default;

ProgramScenario::~ProgramScenario() = default;

void ProgramScenario::SetUp()
{
    ASSERT_NE(s_program, nullptr) << "the suite runs on the program form of the test main";
    openMainWindow();
}

void ProgramScenario::TearDown()
{
    // A test may have closed the window itself. Marking the project unmodified keeps the close
    // from asking about saving, a box that `messages` would report as unexpected.
    if (m_window) {
        // The test's leftovers are no question for the user: nothing is saved at the end.
        if (KvProject* current = control().project())
            current->setUnmodified();
        closeMainWindow();
    }
    // The boxes of the program's end are the test's too.
    EXPECT_TRUE(messages.allShown()) << "expected message boxes that never came: "
                                     << messages.pending().join(QStringLiteral(" | ")).toStdString();
    // Cleared only after the check above, which still needs the list of expected boxes.
    messages.clear();
}

MainControl& ProgramScenario::control()
{
    // Needs an open window, and so does project(), which goes through here.
    return m_window->mainControl();
}

KvProject& ProgramScenario::project()
{
    return *control().project();
}

ApplicationContext& ProgramScenario::context()
{
    // The context is the program's and not the window's, so what a test changes in it can still be
    // there for the next test.
    return *s_program->applicationContext();
}

void ProgramScenario::openMainWindow()
{
    ASSERT_EQ(m_window, nullptr) << "one main window at a time";
    m_window = std::make_unique<KvMainWindow>();
    bool initialized = false;
    // Connected before show(), so the signal cannot be missed however early it comes.
    QObject::connect(m_window.get(), &KvMainWindow::initialized, [&initialized] { initialized = true; });
    m_window->show();
    ASSERT_TRUE(waitUntil([&] { return initialized; }, 15000)) << "the window's start ran";
    // The slot writes to a local variable of this function, so it must be gone before the function
    // returns.
    QObject::disconnect(m_window.get(), &KvMainWindow::initialized, nullptr, nullptr);
    m_window->activateWindow();
}

bool ProgramScenario::closeMainWindow()
{
    if (!m_window)
        return true;
    // As at the program's end: the event loop ends with the close, and the window goes with
    // whatever it still holds (a dialog whose deferred deletion never ran).
    const bool closed = m_window->close();
    // Destroys the window even if close() was refused, so a following openMainWindow() finds none
    // in its way.
    m_window.reset();
    QApplication::processEvents();
    return closed;
}

QAction* ProgramScenario::findAction(const QString& nameOrText)
{
    if (!m_window)
        return nullptr;
    // Searches all descendants of the window and takes the first match, whether by object name or
    // by text. A text used by several actions is therefore better replaced by the object name.
    for (QAction* action : m_window->findChildren<QAction*>())
        if (action->objectName() == nameOrText || withoutAccelerator(action->text()) == nameOrText)
            return action;
    return nullptr;
}

void ProgramScenario::trigger(const QString& nameOrText)
{
    QAction* action = findAction(nameOrText);
    ASSERT_NE(action, nullptr) << "no menu command " << nameOrText.toStdString();
    // The menus refresh their commands' states as they open.
    for (QMenu* menu : m_window->menuBar()->findChildren<QMenu*>())
        if (menu->actions().contains(action))
            emit menu->aboutToShow();
    // Checked after the menus' aboutToShow, because their handlers may just have enabled or
    // disabled the command. A failed assertion leaves only this function; the calling test goes
    // on.
    ASSERT_TRUE(action->isEnabled()) << nameOrText.toStdString() << " is disabled";
    action->trigger();
    QApplication::processEvents();
}

QWidget* ProgramScenario::findVisibleWindow(const QMetaObject* type)
{
    QWidget* found = nullptr;
    // Hidden windows are passed over, since a closed dialog can exist until its deferred deletion
    // runs. cast() also accepts classes derived from the type asked for.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && type->cast(widget))
            found = widget;
    return found;
}

QAbstractButton* ProgramScenario::findButton(QWidget* parent, const QString& nameOrText)
{
    if (parent)
        for (QAbstractButton* button : parent->findChildren<QAbstractButton*>())
            if (button->isVisible()
                && (button->objectName() == nameOrText || withoutAccelerator(button->text()) == nameOrText))
                return button;
    // Reached for a null parent too. The null returned then fails the assertion in click() as
    // well, so one missing button gives two messages.
    ADD_FAILURE() << "no visible button " << nameOrText.toStdString();
    return nullptr;
}

void ProgramScenario::click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    // Hidden and disabled widgets are refused up front, as a click on them would do nothing and
    // the test would fail later, far from the cause.
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " is hidden";
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString() << " is disabled";
    // A radio button or check box takes clicks on its mark and text only, which a wide one
    // leaves short of its middle.
    QPoint at = widget->rect().center();
    QStyleOptionButton option;
    option.initFrom(widget);
    if (auto* radio = qobject_cast<QRadioButton*>(widget))
        at = radio->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, radio).center();
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        at = check->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, check).center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

void ProgramScenario::chooseItem(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible() && combo->isEnabled()) << combo->objectName().toStdString();
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << "no item " << text.toStdString() << " in " << combo->objectName().toStdString();
    combo->setFocus(Qt::TabFocusReason);
    // Home selects the first entry, so `index` presses of Down end on the wanted one: for index 2,
    // Home goes to 0 and two presses go to 2. The final check catches a combo box that landed
    // elsewhere.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(combo->currentIndex(), index);
}

void ProgramScenario::typeInto(QWidget* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible() && edit->isEnabled()) << edit->objectName().toStdString();
    edit->setFocus(Qt::TabFocusReason);
    // A line edit can select its text directly; other editors, such as spin boxes, get Ctrl+A. The
    // typed keys then replace the selection. An empty text sends no keys, so the old value stays.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    else
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

void ProgramScenario::pressBoxButton(QDialog& dialog, int standardButton, const QString& text)
{
    QAbstractButton* button = nullptr;
    // The standard button is looked up by its role first, which does not depend on its caption.
    // The caption counts only when no button box has a visible one.
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (QAbstractButton* b = box->button(QDialogButtonBox::StandardButton(standardButton)); b && b->isVisible())
            button = b;
    if (!button)
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            if (b->isVisible() && withoutAccelerator(b->text()) == text)
                button = b;
    ASSERT_NE(button, nullptr) << "no " << text.toStdString() << " button in " << dialog.windowTitle().toStdString();
    click(button);
}

void ProgramScenario::pressOk(QDialog& dialog)
{
    pressBoxButton(dialog, QDialogButtonBox::Ok, QStringLiteral("OK"));
}

void ProgramScenario::pressCancel(QDialog& dialog)
{
    pressBoxButton(dialog, QDialogButtonBox::Cancel, QStringLiteral("Cancel"));
}

bool ProgramScenario::next(QWizard& wizard)
{
    // The page id is compared because a page can refuse to be left: the click then goes through,
    // but the id stays the same and the result is false.
    const int before = wizard.currentId();
    QAbstractButton* button = wizard.button(QWizard::NextButton);
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    click(button);
    return wizard.currentId() != before;
}

DlgWizardBase* ProgramScenario::startWizard(int type)
{
    modals.then<DlgChooseWizard>([type](DlgChooseWizard& choose) {
        // The radio button's name is built from the type, so type 3 clicks "radioWizard3".
        click(choose.findChild<QAbstractButton*>(QStringLiteral("radioWizard%1").arg(type)));
        click(choose.button(QWizard::NextButton));
    });
    trigger(QStringLiteral("actionStartWizard"));
    return waitForWindow<DlgWizardBase>();
}

bool ProgramScenario::cancelWizard(DlgWizardBase& wizard)
{
    messages.expect(QStringLiteral("Are you sure you want to cancel the Wizard?"), QMessageBox::Yes);
    // Becomes null when the wizard is deleted, which is how the wait below notices it. After a
    // true result the caller's reference is dangling and must not be used.
    QPointer<DlgWizardBase> open(&wizard);
    wizard.reject();
    // The deletion the running program's event loop would do.
    return waitUntil([&] {
        // processEvents() alone does not carry out a deleteLater() requested outside a running
        // event loop, so these events are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return open.isNull();
    });
}

QString ProgramScenario::scratchFolder()
{
    // Created on first use and then kept, so every scratchPath() of a test lies in the same
    // folder. The suite and test names go into the folder's name.
    if (m_scratch.isEmpty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "scenario";
        m_scratch = QString::fromStdString(makeTempDir(name));
    }
    return m_scratch;
}

bool ProgramScenario::loadGeometry(const std::string& path)
{
    files.then([path](QFileDialog& dialog) { FileDialogDriver::enter(dialog, QString::fromStdString(path)); });
    trigger(QStringLiteral("actionProject_LoadGeometryFile"));
    // Tells whether the project holds any geometry afterwards, which includes what it held before
    // the call.
    return project().geometryCollection().count() > 0;
}

std::unique_ptr<KvProject> ProgramScenario::saveProject(const QString& path)
{
    files.then([path](QFileDialog& dialog) { FileDialogDriver::enter(dialog, path); });
    trigger(QStringLiteral("actionProject_SaveAs"));
    if (!QFileInfo::exists(path)) {
        ADD_FAILURE() << "File > Save As wrote no " << path.toStdString();
        return nullptr;
    }
    // Returns a second project built from the file alone, so a test compares what was really
    // written and not what the window has in memory.
    return readProject(path);
}

std::unique_ptr<KvProject> ProgramScenario::readProject(const QString& path)
{
    auto read = KvProject::createNewProject();
    read->setFilePath(path.toStdString());
    IniSettings store{File(toPath(path.toStdString()))};
    if (!store.read()) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return nullptr;
    }
    Observer_NoProgress progress;
    const int result = ProjectFileReader(*read, store, nullptr).read(progress);
    // The result is a set of bits, and only those in the error mask count as failure; a file read
    // with other bits set is still returned.
    if ((result & ProjectLoadResult::kErrorMask) != 0) {
        ADD_FAILURE() << path.toStdString() << " read with error " << (result & ProjectLoadResult::kErrorMask);
        return nullptr;
    }
    return read;
}

Rs274Program ProgramScenario::readProgram(const QString& path)
{
    // An empty file counts as missing. These failures do not stop the test: the caller receives an
    // empty program and goes on.
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
        ADD_FAILURE() << "no NC program " << path.toStdString();
        return {};
    }
    if (!rs274Available()) {
        ADD_FAILURE() << "rs274 (linuxcnc-uspace) is missing";
        return {};
    }
    return readWithRs274(path.toStdString());
}

int ProgramScenario::calculatedMoves(const Part& part)
{
    int moves = 0;
    // Null operations and those without a calculated toolpath add nothing, so a sum above zero
    // means at least one operation has moves.
    for (int i = 0; i < part.numberOfOperations(); ++i)
        if (const OperationBase* operation = part.operation(i); operation && operation->isToolpathCalculated())
            moves += operation->toolpathMovementCount();
    return moves;
}

QStringList ProgramScenario::messageTexts() const
{
    QStringList texts;
    for (const MessageBoxRequest& request : messages.requests)
        texts << request.text;
    return texts;
}

} // namespace kelvora::test
