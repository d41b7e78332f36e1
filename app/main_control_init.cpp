// What the command controller does once the main window has shown and when it closes: the
// graphics-driver checks, the crash check of the simulation drawing, the files named on the
// command line, and the batch output that writes one NC program per part without anyone at
// the keyboard.

#include "app/batch_output.h"
#include "app/commands/data_file_commands.h"
#include "app/commands/pane_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/custom_wizard_shell.h"
#include "app/help_feedback_popup.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/script_shell.h"
#include "app/main_control_text.h"
#include "app/opengl_checks.h"
#include "app/startup_opengl.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/user_settings.h"
#include "model/project/kv_project.h"
#include "script/qml_wizard_control.h"
#include "ui/toolkit/messenger.h"
#include "views/space_mouse/space_mouse_driver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

namespace kelvora {

namespace {

// Takes the program from the shown window to its working state. The start-up step closes the
// splash screen, gives the warnings and start offers that suit the kind of start, and then opens
// the files of the command line. That last step reports back whether a batch output ran, which
// decides between closing the window with an exit status and leaving it open for the user. The
// program object may be absent, and each step that needs it checks for that.
const char* const kSimulationBufferingKey = "ProcessingSimulationBuffering";

} // namespace

QString MainControl::batchOutputPath(const QString& outputPath, int partIndex)
{
    // Must stay qualified: the member has the same parameters as the free function, so the plain
    // name would call itself without end.
    return kelvora::batchOutputPath(outputPath, partIndex);
}

// False means that the warning was due. True also covers the case without a context, so it does
// not prove that a driver was found.
bool MainControl::checkOpenGLVersion(QWidget* parent)
{
    // The version is that of the views' context; where there is none (no OpenGL view) there
    // is nothing to judge.
    m_mainWindow->makeViewContextCurrent();
    if (!QOpenGLContext::currentContext())
        return true;
    const OpenGLVersion version = currentOpenGLVersion();
    // Versions from 2.1 up pass: 2.1 by the minor number, 3.0 by the major one. 2.0 and 1.5 go on
    // to the warning.
    if (version.major > 2 || (version.major == 2 && version.minor > 0))
        return true;
    Messenger::warningOptionalDetailed(
        parent, QStringLiteral("GraphicsDriverVersionWarning"),
        MainControlText::tr("OpenGL driver version not optimal"),
        openGLVersionWarningText(version, QOpenGLFramebufferObject::hasOpenGLFramebufferObjects()), QString(),
        QStringLiteral("hidd_opengl_driver_version.htm"));
    return false;
}

QString MainControl::simulationCrashMessage()
{
    return MainControlText::tr("It seems that the last time Kelvora was run, it crashed when drawing the simulation.")
           + '\n'
           + MainControlText::tr(
               "Try disabling 'Use buffering when rendering the simulation' in 'Preferences -> Advanced -> "
               "Graphics' if "
               "the problem persists.");
}

// Reports a simulation buffering flag that is still set at start-up. A missing key reads as false,
// so a first start stays silent.
void MainControl::checkSimulationCrash()
{
    UserSpecialSettings special;
    if (!special.value(kSimulationBufferingKey, false).toBool())
        return;
    // Reset before the message opens, so that one leftover flag gives one message and not another
    // at the next start.
    special.setValue(kSimulationBufferingKey, false);
    Messenger::error(m_mainWindow, simulationCrashMessage());
}

// True tells the caller that this was a batch run and the window has been closed; false means that
// the program goes on with the window open. The order matters: the warnings and the crash check
// come before a file is opened.
bool MainControl::onMainWindowInitialized()
{
    KvApp* app = kvApp();
    if (app)
        app->closeSplash();
    const bool withInputFile = app && app->hasInputFile();
    // Read now because openCommandLineFiles clears the output file on several of its paths; asked
    // afterwards, a failed batch run would look like a normal start.
    const bool batchRequested = app && app->hasOutputFile();
    if (!withInputFile)
        checkOpenGLVersion(m_mainWindow);
    DlgViewPartInformation* partInformation = m_panes->partInformationWindow();
    if (m_panes->isPartInformationWanted())
        partInformation->show();
    // Only the program's own start shows it: a window built by a test has no program object.
    if (app && !withInputFile && Messenger::readAlwaysShowFlag(QStringLiteral("ShowStartScreenOnStartup")))
        onShowStartScreen();
    if (!withInputFile) {
        warnSpaceMouseNotOpened(app ? app->spaceMouseDriver() : nullptr);
        // A start of the program, as the start screen: not a window a test builds on its own.
        if (app)
            showHelpAndFeedbackPopupIfDue(QApplication::activeWindow());
    }
    checkSimulationCrash();
    QApplication::processEvents();
    m_mainWindow->unsetCursor();
    // Stays NotLoaded unless runBatchOutput delivers a result, so it is also the status of a
    // requested batch that never got that far.
    BatchOutputResult batchResult = BatchOutputResult::NotLoaded;
    const bool batchRan = openCommandLineFiles(&batchResult);
    // Either condition ends the run. If the input could not be loaded, batchRan is false but
    // batchRequested is still true, and the window closes instead of waiting for a user who is not
    // there.
    if (batchRan || batchRequested) {
        // An unattended run ends here with the batch output's status; what could not be done
        // has been reported above.
        if (app)
            app->setExitStatus(batchExitStatus(batchResult));
        if (!batchRan)
            installProject(nullptr);
        m_mainWindow->close();
        return true;
    }
    return false;
}

void MainControl::warnSpaceMouseNotOpened(const SpaceMouseDriver* driver)
{
    // The driver is null when there is no program object; that counts as nothing to report.
    if (!driver || !driver->foundButNotOpened())
        return;
    Messenger::warning(m_mainWindow,
                       MainControlText::tr("A Spacemouse has been detected, but it cannot yet be used, probably due "
                                           "to insufficient rights.\nCheck the FAQ at our website for possible "
                                           "solutions."));
}

void MainControl::onMainWindowClosed()
{
    m_panes->saveLayout();
}

QString MainControl::commandLineFileMissingMessage(const QString& path)
{
    return MainControlText::tr(
               "The file '%1', specified as command line parameter, does not exist. Use an absolute path when naming "
               "the file.")
        .arg(QDir::toNativeSeparators(path));
}

QString MainControl::commandLineFileUnknownMessage()
{
    return MainControlText::tr(
               "Command line parameters for Kelvora need to be valid file specifications (including path).\nAs first "
               "command line parameter Kelvora supports the following file-types:\n%1 (all to be used as input).\nAs "
               "second command line parameter any file can be used: this file will be exported as NC file, "
               "over-writing an existing file of the same name if present.")
        .arg(QStringLiteral("KVJ, KVW, KVS, STL, DXF, WRL, AI, EPS, SVG, BMP, GIF, JPG, PNG, TIFF, WEBP"));
}

QString MainControl::dataTypeMismatchMessage()
{
    return MainControlText::tr(
        "The type CAD data that you have just imported does not match with your default project, so Kelvora "
        "will not be able to calculate toolpaths.");
}

namespace {

// Expects a path that went through QDir::cleanPath, which turns separators into '/'. So
// "parts/job.kvw" contains a slash and is returned unchanged, while a bare name is looked up in
// the wizards folder. Without active preferences the bare name stays as it is.
QString commandLineInputPath(const QString& input, InputFileKind kind)
{
    // A bare custom wizard name ("job.kvw") is one of the custom wizards folder's.
    if (kind != InputFileKind::Wizard || input.contains('/'))
        return input;
    const Preferences* preferences = activePreferences();
    return preferences ? QDir(QString::fromStdString(preferences->wizardsLocation().string())).filePath(input) : input;
}

} // namespace

// Returns true only when a batch output got past loading; an interactive open returns false,
// whether it succeeded or not. batchResult may be null and is written only when an output path was
// given.
bool MainControl::openCommandLineFiles(BatchOutputResult* batchResult)
{
    KvApp* app = kvApp();
    if (!app || app->positionalArguments().isEmpty())
        return false;
    const QStringList& arguments = app->positionalArguments();
    const InputFileKind kind = KvApp::fileKindOf(QDir::cleanPath(arguments.at(0)));
    const QString input = commandLineInputPath(QDir::cleanPath(arguments.at(0)), kind);
    const QString output = arguments.size() > 1 ? QDir::cleanPath(arguments.at(1)) : QString();
    if (!output.isEmpty()) {
        // The same call as a run without a window, with this window's context for the upload
        // of a bitmap's texture.
        const BatchOutputOutcome outcome =
            runBatchOutput({arguments.at(0), output, kind, GraphicsUpload::ToGraphicsCard});
        if (batchResult)
            *batchResult = outcome.result;
        // A failed load is handed back as false; the caller still knows from its own earlier
        // reading that a batch was requested.
        if (outcome.result != BatchOutputResult::NotLoaded)
            return true;
        app->clearOutputFile();
        return false;
    }
    // Handled before the existence test below, because a script's path comes from scriptPathOf and
    // not from input.
    if (kind == InputFileKind::Script) {
        runCommandLineScript(*this, scriptPathOf(arguments.at(0)));
        app->clearOutputFile();
        return false;
    }
    // Tests the resolved path, so a bare wizard name is looked for in the wizards folder and the
    // message names that full path.
    if (!QFileInfo::exists(input)) {
        Messenger::critical(m_mainWindow, commandLineFileMissingMessage(input));
        app->clearOutputFile();
        return false;
    }
    const std::string absolute = QFileInfo(input).absoluteFilePath().toStdString();
    switch (kind) {
    case InputFileKind::Project: m_projectFiles->openProject(absolute); break;
    case InputFileKind::Geometry:
    case InputFileKind::Vector:
    case InputFileKind::Bitmap: {
        // Geometry gives 1, Vector 0 and Bitmap 2, the numbering that defaultProjectType is
        // compared with. A Vector file with a default type of 1 brings up the mismatch message,
        // but it is loaded all the same.
        const int dataType = kind == InputFileKind::Geometry ? 1 : kind == InputFileKind::Vector ? 0 : 2;
        if (dataType != ProjectFileCommands::defaultProjectType())
            Messenger::critical(m_mainWindow, dataTypeMismatchMessage());
        if (dataType == 1)
            m_dataFiles->loadGeometryFile(absolute, false);
        else if (dataType == 0)
            m_dataFiles->loadVectorFile(absolute, false, false);
        else
            m_dataFiles->loadBitmapFile(absolute);
        break;
    }
    case InputFileKind::Script: break; // run above
    case InputFileKind::Wizard:
        customWizardShellOf(*this).control().runWizardFile(QString::fromStdString(absolute), m_mainWindow);
        break;
    // Reached only for a file that exists; a missing file of unknown kind has already been
    // reported as missing.
    case InputFileKind::Unknown: Messenger::critical(m_mainWindow, commandLineFileUnknownMessage()); break;
    }
    app->clearOutputFile();
    checkMarkTitleBarProjectUnsaved();
    return false;
}

} // namespace kelvora
