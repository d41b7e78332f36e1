#pragma once
// The application object: one per process, built by main before anything else of the user
// interface. It owns the application context, the language manager and the splash, keeps the
// command line's files and switches, and fixes the display values the views and dialogs read.

#include "app/startup_command_line.h"
#include "app/startup_display.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QScreen;
class QWidget;
class WaitCursor;

namespace kelvora {

class ApplicationContext;
class HelpAssistant;
class KvMainWindow;
class KvNCListView;
class KvProjectTreeView;
class LanguageManager;
class MainControl;
class SpaceMouseDriver;
class Splash;

// What the command line or a script switched off. Each getter is also true while user
// interaction is suppressed; the stored values are read through the getters only.
struct SuppressionFlags {
    bool userInteractionSuppressed = false;
    bool calculationWarnings = false;
    bool chainWarning = false;
    bool templateLoadCADdataDialogs = false;
    bool cadDataTransformationDialogs = false;

    bool calculationWarningsDisabled() const { return calculationWarnings || userInteractionSuppressed; }
    bool chainWarningDisabled() const { return chainWarning || userInteractionSuppressed; }
    bool templateLoadCADdataDialogsDisabled() const { return templateLoadCADdataDialogs || userInteractionSuppressed; }
    bool cadDataTransformationDialogsDisabled() const
    {
        return cadDataTransformationDialogs || userInteractionSuppressed;
    }
};

class KvApp : public QApplication {
    Q_OBJECT

public:
    // What start-up draws with: OpenGL for the window, nothing for a batch output without one.
    enum class Graphics { OpenGL, None };

    // Names, style sheets, fonts, the C locale; then, with OpenGL, checks that it is there and
    // ends the process with a failure status when it is not.
    KvApp(int& argc, char** argv, Graphics graphics = Graphics::OpenGL);
    ~KvApp() override;

    // ---- start-up, called by main only ----
    // Takes the switches out of the arguments; the dash options -h/--help print the usage text
    // and end the process, any other dash option ends it with status 1.
    void parseCommandLine();
    // The installer's set-up mode or the help mode: true when one ran and the process must end
    // with exitCode.
    bool runSpecialMode(int& exitCode);
    // Set-up record, language, application context, first run, splash, multisample probe.
    // False when the program was never set up: main then ends with status 1.
    bool initialize();

    // ---- start-up services for the main window and the command controller ----
    void setMainControl(MainControl* control) { m_mainControl = control; }
    MainControl* mainControl() const { return m_mainControl; }
    // Null until initialize made it.
    ApplicationContext* applicationContext() const { return m_applicationContext.get(); }
    // Destroys any context, then makes and publishes a new one.
    void createApplicationContext();
    // Waits for the splash's minimum display time, then hides and deletes it. Does nothing
    // when there is no splash.
    void closeSplash();
    bool hasSplash() const { return m_splash != nullptr; }
    // The 3D mouse driver; null until initialize made it.
    SpaceMouseDriver* spaceMouseDriver() const { return m_spaceMouseDriver.get(); }

    // The arguments left after the switches: [0] the input file, [1] the output file.
    QStringList& positionalArguments() { return m_arguments; }
    // By suffix, upper-cased; DXF follows the type of the default project's first operation.
    static InputFileKind fileKindOf(const QString& path);

    // ---- flags; the getters have no side effects ----
    bool hasInputFile() const { return m_hasInputFile; }
    bool hasOutputFile() const { return m_hasOutputFile; }
    void clearOutputFile() { m_hasOutputFile = false; }
    // The status the process ends with when not 0: set when a batch output could not be done.
    int exitStatus() const { return m_exitStatus; }
    void setExitStatus(int status) { m_exitStatus = status; }
    bool userInteractionSuppressed() const { return m_suppression.userInteractionSuppressed; }
    bool calculationWarningsDisabled() const { return m_suppression.calculationWarningsDisabled(); }
    bool chainWarningDisabled() const { return m_suppression.chainWarningDisabled(); }
    void setChainWarningDisabled(bool on) { m_suppression.chainWarning = on; }
    // The stored switches, which scripts set.
    SuppressionFlags& suppressionFlags() { return m_suppression; }
    bool templateLoadCADdataDialogsDisabled() const { return m_suppression.templateLoadCADdataDialogsDisabled(); }
    bool cadDataTransformationDialogsDisabled() const { return m_suppression.cadDataTransformationDialogsDisabled(); }

    // ---- services ----
    // The debug log (foundation/core/debug_log.h): switching on routes Qt's messages into the
    // log file and keeps the handler it replaces, switching off installs that handler again;
    // each does nothing when logging is already so. Start-up switches it on when asked
    // (app/startup_debug_log.h); scripts and custom wizards will call the same pair.
    static void enableDebugLogging();
    static void disableDebugLogging();
    // Shows a help topic page ("hidd_….htm", also with "#anchor", or "HOME") in the help viewer;
    // a missing help file or viewer is reported over window, or over the active window when
    // null. Without the application object a request is only noted in the debug log.
    static void showHelp(const QString& topic, QWidget* window = nullptr);
    // The help viewer control behind showHelp (tests point it at a stand-in viewer).
    HelpAssistant& helpAssistant() { return *m_helpAssistant; }
    // The language manager's switch; when the language changed, the default project's names
    // and the driver libraries' order follow it. True when it changed.
    bool setLanguage(const QString& code);
    // After a settings import: the project goes (its drivers die with the old context), a new
    // context is built and started like at start-up, the splash and the busy cursor up while
    // its libraries load, and an untitled project follows.
    void reinitializeContext();
    // The window of the command controller; null before it exists.
    KvMainWindow* mainWindow() const;
    // The same window as the parent of boxes, for code that needs no more of it.
    QWidget* mainWindowWidget() const;
    // The two views of that window's navigation pane; the window must exist.
    KvProjectTreeView* projectTreeView() const;
    KvNCListView* ncListView() const;
    // The screen under the middle of the main window's top edge; null without a window or a
    // screen there.
    QScreen* mainWindowScreen() const;

    // ---- graphics and pictures ----
    // The sample counts the graphics driver grants exactly, from 2, 4, 8 and 16.
    std::vector<int> multisampleCounts() const { return m_multisampleCounts; }
    // Tries the candidates on throw-away contexts; needs a display.
    void probeMultisampleCounts();
    // "machine.png" in the installed program data; a null pixmap when there is none.
    QPixmap& machinePicture() { return m_machinePixmap; }
    void loadMachinePicture();

public slots:
    // Saves the driver libraries, the preferences and the default project.
    void onAboutToQuit();

private:
    void loadStyleSheets();
    void setFonts();
    // Around the driver libraries' load of a context re-initialisation: the splash and the busy
    // cursor come, and go once the libraries are there.
    void onLibrariesAboutToReload();
    void onLibrariesReloaded();

    // Destroyed in reverse order: the context goes last.
    std::unique_ptr<ApplicationContext> m_applicationContext;
    std::unique_ptr<LanguageManager> m_languageManager;
    MainControl* m_mainControl = nullptr; // not owned; set by the main window
    std::unique_ptr<Splash> m_splash;
    std::unique_ptr<WaitCursor> m_busyCursor; // only while a context re-initialisation reloads
    QStringList m_arguments;
    bool m_hasInputFile = false;
    bool m_hasOutputFile = false;
    int m_exitStatus = 0;
    SuppressionFlags m_suppression;
    std::unique_ptr<HelpAssistant> m_helpAssistant;
    QImage m_machineImage;
    QPixmap m_machinePixmap;
    std::vector<int> m_multisampleCounts;
    Graphics m_graphics;
    std::unique_ptr<SpaceMouseDriver> m_spaceMouseDriver;
};

// The application object; null before it is built and after it is gone.
KvApp* kvApp();

// Whether a further data file is placed against the others in the placement dialogs: not when
// switched off (script, start-up switch) nor in a batch output.
bool transformationDialogsAllowed();

// Whether the desktop's palette draws light text on a dark window.
bool isDarkPalette();

} // namespace kelvora
