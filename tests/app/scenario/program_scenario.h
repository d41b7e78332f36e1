#pragma once
// Scenarios through the running program. The suite's main (runProgramTests) starts the program
// once per test process as its own entry does: prepareWindowedStart, the real KvApp, the
// installer's set-up record, KvApp::initialize (which installs every hook, factory and shell
// of the application) on a fresh configuration of its own (the temporary HOME and XDG folders
// of the test main), so the drivers are those a first start generates. Each test then gets
// a new main window, shown and initialised as at start-up, and closes it at its end as the
// program's exit does. Start-up questions and the start screen are answered by the program's
// end-to-end hook (app/startup_test_hook.h); message boxes by `messages`, which fails the test
// on a box it was not told to expect by its text, and at the test's end on one that never came.
//
// Usage:
//
//   class MyScenario : public test::ProgramScenario {};
//   TEST_F(MyScenario, Something)
//   {
//       ASSERT_TRUE(loadGeometry(test::scenarioBox()));
//       modals.then<DlgChooseWizard>([](DlgChooseWizard& d) { ...; pressOk(d); });
//       trigger("actionStartWizard");                 // a menu command through its QAction
//       auto* wizard = waitForWindow<DlgBasic3DWizard>(); // a modeless dialog that opened
//       typeInto(edit, "100"); click(button);          // as a user does, with QTest
//       files.then([&](QFileDialog& d) { FileDialogDriver::enter(d, path); }); // file dialogs
//       messages.expect("Save changes", QMessageBox::No); // the next message box, by its text
//       Rs274Program nc = readProgram(path);           // the NC program through rs274
//       auto saved = saveProject(path);                // File > Save As, read back from the file
//   }
//
// The suite is built with kelvora_program_test (tests/CMakeLists.txt); label gl runs it on
// X11 (Xvfb) with the OpenGL views, label offscreen without a display and without views.

#include "support/rs274_reader.h"
#include "ui/toolkit/file_dialog_driver.h"
#include "expected_messages.h"
#include "modal_driver.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class QAbstractButton;
class QAction;
class QComboBox;
class QDialog;
class QWidget;
class QWizard;

namespace kelvora {

class ApplicationContext;
class DlgWizardBase;
class KvApp;
class KvMainWindow;
class KvProject;
class MainControl;
class OperationBase;
class Part;

namespace test {

// The program of this test process; null before runProgramTests started it and after.
KvApp* scenarioProgram();
// The lines the program's end-to-end hook logged so far ("<kind>\t<caption>\t<text>").
QStringList scenarioHookLog();

// The 80 x 40 x 25 mm box (an STL of the tests' data) that most scenarios load.
const std::string& scenarioBox();

// Runs the event loop until done() holds or the time is up; true when done.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Runs the event loop for ms milliseconds.
void settleFor(int ms);

class ProgramScenario : public ::testing::Test {
protected:
    // Out of line: the window's type is complete only in the fixture's own file.
    ProgramScenario();
    ~ProgramScenario() override;

    void SetUp() override;
    void TearDown() override;

    // ---- the program ----
    KvMainWindow& window() { return *m_window; }
    bool hasWindow() const { return m_window != nullptr; }
    MainControl& control();
    // The window's current project (every window has one).
    KvProject& project();
    ApplicationContext& context();
    // A new main window as at start-up: shown, and initialised (its delayed start ran).
    void openMainWindow();
    // What the user's closing of the window and the program's end do: the close (which may ask
    // questions: answer them through messages and modals first), then the window destroyed.
    // False when the window refused to close; it is destroyed anyway.
    bool closeMainWindow();

    // ---- the menus ----
    // The window's action by object name ("actionStartWizard") or by its menu text without
    // the accelerator mark ("Start Wizard..."); null when there is none.
    QAction* findAction(const QString& nameOrText);
    // Triggers the action as a click on its menu entry does; fails the test when it is missing
    // or disabled. Modal dialogs it opens must be answered through modals or files first.
    void trigger(const QString& nameOrText);

    // ---- dialogs and widgets ----
    // A visible top-level window of type W that appears within the time (the newest); null
    // after a failure naming the type.
    template <class W>
    W* waitForWindow(int timeoutMs = 5000)
    {
        W* found = nullptr;
        waitUntil([&] { return (found = qobject_cast<W*>(findVisibleWindow(&W::staticMetaObject))) != nullptr; },
                  timeoutMs);
        if (!found)
            ADD_FAILURE() << "no window of type " << W::staticMetaObject.className() << " opened";
        return found;
    }
    static QWidget* findVisibleWindow(const QMetaObject* type);
    // A child widget of parent by object name; fails the test when missing.
    template <class W>
    static W* child(QWidget* parent, const QString& objectName)
    {
        W* widget = parent ? parent->findChild<W*>(objectName) : nullptr;
        if (!widget)
            ADD_FAILURE() << "no child '" << objectName.toStdString() << "' of type "
                          << W::staticMetaObject.className();
        return widget;
    }
    // A visible button of parent by object name or by text (without the accelerator mark).
    static QAbstractButton* findButton(QWidget* parent, const QString& nameOrText);
    // A left click in the middle of the widget; fails the test when it is hidden or disabled.
    static void click(QWidget* widget);
    static void click(QWidget* parent, const QString& buttonNameOrText) { click(findButton(parent, buttonNameOrText)); }
    // The item of a combo box with that text, chosen with the keyboard as a user does; fails
    // the test when there is none.
    static void chooseItem(QComboBox* combo, const QString& text);
    // Focus, select all, the text key by key, then Tab: the edit takes the value as it does
    // when the user leaves it.
    static void typeInto(QWidget* edit, const QString& text);
    // The dialog's OK / Cancel button (its button box's, else the button with that text).
    static void pressOk(QDialog& dialog);
    static void pressCancel(QDialog& dialog);
    // The wizard's Next button; true when the page changed.
    static bool next(QWizard& wizard);
    // Start Wizard from the menu and the type (WizardType) chosen in its first dialog: the
    // type's dialog, null after a failure.
    DlgWizardBase* startWizard(int type);
    // The wizard cancelled before its last step, its question answered Yes: true when it went.
    bool cancelWizard(DlgWizardBase& wizard);

    // ---- files ----
    // A fresh folder for the test's files.
    QString scratchFolder();
    QString scratchPath(const QString& name) { return scratchFolder() + '/' + name; }
    // Loads a data file into the current project as File > Load does, through its file dialog.
    bool loadGeometry(const std::string& path);
    // File > Save As into path (the file dialog answered), then the file read back into a new
    // project; null after a failure.
    std::unique_ptr<KvProject> saveProject(const QString& path);
    static std::unique_ptr<KvProject> readProject(const QString& path);
    // The NC program read through rs274; a missing program or rs274 fails the test.
    static Rs274Program readProgram(const QString& path);
    // The calculated moves of every operation of the part (0 when none is calculated).
    static int calculatedMoves(const Part& part);
    // Every message box text asked so far in this test, in order.
    QStringList messageTexts() const;

    ExpectedMessages messages;
    FileDialogDriver files;
    ModalDriver modals;

private:
    static void pressBoxButton(QDialog& dialog, int standardButton, const QString& text);

    std::unique_ptr<KvMainWindow> m_window;
    QString m_scratch;
};

} // namespace test
} // namespace kelvora
