#include "app/kv_app.h"

#include "app/app_shell.h"
#include "app/edit_controller_hooks.h"
#include "app/first_run.h"
#include "app/language_manager.h"
#include "app/splash.h"
#include "app/startup_command_line.h"
#include "app/startup_opengl.h"
#include "app/startup_test_hook.h"
#include "drawing/gl/silhouette_renderer.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/core/product_version.h"
#include "foundation/platform/data_folders.h"
#include "foundation/preferences/preferences.h"
#include "help/help_assistant.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "projectfile/stored_default_project.h"
#include "toolpath/strategies/strategy_factory.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"
#include "ui/toolkit/wait_cursor.h"
#include "views/space_mouse/hidapi_backend.h"
#include "views/space_mouse/space_mouse_driver.h"
#include "wizard/wizard_dialogs.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QSurfaceFormat>
#include <QWindow>

#include <clocale>
#include <cstdlib>

// Outside any namespace: the resource initialiser is a global function.
static void initAppResources()
{
    Q_INIT_RESOURCE(app);
}

namespace kelvora {

namespace {

KvApp* s_instance = nullptr;

constexpr int kStartupSplashMilliseconds = 2500;

// The default project's first operation works on geometry.
bool defaultProjectIsGeometry()
{
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    Part* part = holder ? holder->defaultPart() : nullptr;
    OperationBase* operation = part ? part->firstOperation() : nullptr;
    return operation && operation->type() == 1;
}

QFont messageBoxFont()
{
    QFont font = QApplication::font("QMessageBox");
    font.setFamily(QStringLiteral("Segoe UI"));
    font.setPointSizeF(9.0 / autoScaleValue());
    return font;
}

} // namespace

KvApp* kvApp()
{
    return s_instance;
}

bool transformationDialogsAllowed()
{
    const KvApp* app = kvApp();
    return !(app && (app->cadDataTransformationDialogsDisabled() || app->hasOutputFile()));
}

KvApp::KvApp(int& argc, char** argv, Graphics graphics)
    : QApplication(argc, argv)
    , m_languageManager(std::make_unique<LanguageManager>(this))
    , m_graphics(graphics)
{
    s_instance = this;
    initAppResources();

    setApplicationVersion(QString::fromStdString(ProductVersion::current().toString()));
    setOrganizationName(QString::fromStdString(kelvora::organizationName()));
    setOrganizationDomain(QStringLiteral("quillonworks.com"));
    setApplicationName(QString::fromStdString(kelvora::productName()));

    setAttribute(Qt::AA_Use96Dpi);
    loadStyleSheets();
    setFonts();

    // Numbers are read and written with a point everywhere, whatever the user's locale.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");

    connect(this, &QCoreApplication::aboutToQuit, this, &KvApp::onAboutToQuit);
    m_helpAssistant = std::make_unique<HelpAssistant>(QStringLiteral("com.quillonworks.kelvora/doc"));

    if (graphics == Graphics::OpenGL && !checkOpenGLAvailable())
        std::_Exit(EXIT_FAILURE);
}

KvApp::~KvApp()
{
    // The 3D mouse goes first, its reader stopped, and with it the HID library.
    m_spaceMouseDriver.reset();
    m_helpAssistant.reset();
    m_busyCursor.reset();
    m_splash.reset();
    m_languageManager.reset();
    m_applicationContext.reset();
    s_instance = nullptr;
}

void KvApp::loadStyleSheets()
{
    QString sheet;
    for (const char* path : {":/qss/default.qss", ":/qss/linux.qss"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            sheet += QString::fromUtf8(file.readAll()) + u'\n';
    }
    setStyleSheet(sheet);
}

void KvApp::setFonts()
{
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25 / autoScaleValue());
    font.setKerning(false);
    QApplication::setFont(font);

    // Message boxes, and the lists, trees and menus that take the same font.
    const QFont boxFont = messageBoxFont();
    QApplication::setFont(boxFont, "QMessageBox");
    QApplication::setFont(boxFont, "QListWidget");
}

void KvApp::parseCommandLine()
{
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.setApplicationDescription(::Txt::getCommandLineUsage());
    parser.addPositionalArgument(QStringLiteral("files"), QString(), QStringLiteral("[INPUT_FILE [OUTPUT_FILE]]"));
    parser.process(arguments());

    const CommandLine line = parseCommandLineArguments(parser.positionalArguments());
    m_arguments = line.arguments;
    m_hasInputFile = line.hasInputFile;
    m_hasOutputFile = line.hasOutputFile;
    if (line.calculationWarningsDisabled)
        m_suppression.calculationWarnings = true;
    if (line.userInteractionSuppressed)
        m_suppression.userInteractionSuppressed = true;
}

bool KvApp::runSpecialMode(int& exitCode)
{
    switch (specialModeOf(m_arguments)) {
    case SpecialMode::Setup:
        recordSetup(m_arguments[1]);
        // The 3D mouse driver's override file has no counterpart on this platform.
        exitCode = 0;
        return true;
    case SpecialMode::Help:
        m_languageManager->setLanguage(Preferences::storedLanguage());
        Messenger::information(nullptr, ::Txt::getCommandLineUsage());
        exitCode = 0;
        return true;
    case SpecialMode::None:
        break;
    }
    return false;
}

void KvApp::createApplicationContext()
{
    m_applicationContext.reset();
    m_applicationContext = std::make_unique<ApplicationContext>();
    m_applicationContext->setDefaultProjectFactory(&StoredDefaultProject::create);
}

bool KvApp::initialize()
{
    AppInit init(nullptr);
    if (!init.checkSetup())
        return false;
    m_languageManager->setLanguage(Preferences::storedLanguage());
    // A batch output without a window shows nothing, the splash neither.
    if (m_graphics == Graphics::OpenGL)
        m_splash = std::make_unique<Splash>();

    // What higher layers hand to the model: strategies for new operations, scenes for new
    // parts, the silhouette renderer of the area contours, the task worker's shared graphics
    // context; the shell that views and dialogs call, with the calculation controller's
    // machining time dialog; the editors and dialogs of views and pages; the wizards' dialogs.
    toolpath::registerStrategyFactory();
    installViewSceneFactory();
    gl::installSilhouetteRenderer();
    installTaskContextFactory();
    installAppShell();
    installInitialSettingsDialog();
    installEditControllerHooks();
    installWizardDialogs();
    createApplicationContext();

    // main set the same format before the shared context was made; setting it again after
    // that only draws Qt's warning about changed formats.
    const QSurfaceFormat format = defaultSurfaceFormat(storedSampleBuffers());
    if (format != QSurfaceFormat::defaultFormat())
        QSurfaceFormat::setDefaultFormat(format);

    init.handleSettings();
    init.initializeContext(*m_applicationContext);
    init.applyAfterContext(*m_applicationContext);
    init.finishStart(this, *m_applicationContext);
    m_applicationContext->savePreferences();

    if (m_graphics == Graphics::OpenGL) {
        // A scripted run has nobody to read the splash: it does not hold the start back.
        m_splash->show(startup_test_hook::isActive() ? 0 : kStartupSplashMilliseconds);
        probeMultisampleCounts();
        // The one HID library start of the process; it is released when the driver goes at exit.
        // A run without a window has no view for the 3D mouse to move.
        m_spaceMouseDriver = std::make_unique<SpaceMouseDriver>(makeHidApiBackend());
    }
    return true;
}

void KvApp::closeSplash()
{
    if (!m_splash)
        return;
    m_splash->close();
    m_splash.reset();
}

InputFileKind KvApp::fileKindOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return InputFileKind::Unknown;
    return inputFileKindOfSuffix(name.mid(dot + 1).toUpper(), defaultProjectIsGeometry());
}

void KvApp::probeMultisampleCounts()
{
    QWindow parent;
    parent.setSurfaceType(QSurface::OpenGLSurface);
    m_multisampleCounts = grantedSampleCounts([&parent](int requested) { return grantedSampleCount(requested, &parent); });
}

void KvApp::loadMachinePicture()
{
    const QString path = QString::fromStdString((platform::installedDataDir() / "machine.png").string());
    m_machineImage = QImage();
    m_machinePixmap = QPixmap();
    if (QFileInfo::exists(path) && m_machineImage.load(path))
        m_machinePixmap = QPixmap::fromImage(m_machineImage);
}

void KvApp::onAboutToQuit()
{
    if (m_applicationContext)
        m_applicationContext->saveAll();
}

} // namespace kelvora
