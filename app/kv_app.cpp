/*
 * Builds, configures and tears down the application object and holds its start-up services. The
 * constructor publishes the instance, sets names, style, fonts and the C locale, and ends the
 * process when OpenGL is wanted but absent. The later steps are separate calls: parseCommandLine
 * fills the arguments and suppression flags, and createApplicationContext makes the context that
 * onAboutToQuit saves. fileKindOf depends on the current default project, so its answer can change
 * with the context.
 */
#include "app/kv_app.h"

#include "app/language_manager.h"
#include "app/splash.h"
#include "app/startup_command_line.h"
#include "app/startup_opengl.h"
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
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"
#include "ui/toolkit/wait_cursor.h"
#include "views/space_mouse/space_mouse_driver.h"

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

// The default project's first operation works on geometry.
bool defaultProjectIsGeometry()
{
    // Any link of this chain may be null, for instance before a context exists; the answer is then
    // false.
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
    // Dividing by the scale value offsets the scaling: at 1.5 the 9 points become 6.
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
    // Without an application object nothing has been switched off, so the answer is true.
    return !(app && (app->cadDataTransformationDialogsDisabled() || app->hasOutputFile()));
}

KvApp::KvApp(int& argc, char** argv, Graphics graphics)
    : QApplication(argc, argv), m_languageManager(std::make_unique<LanguageManager>(this)), m_graphics(graphics)
{
    // Set before the other steps, so that code they call can use kvApp(). The language manager is
    // built earlier, in the initialiser list, when this pointer is not yet set.
    s_instance = this;
    // Must come before loadStyleSheets, which reads its files from the resources.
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
    // On Unix the QApplication constructor adopts the environment's locale, so the C library is
    // set back here, after it has run.
    std::setlocale(LC_ALL, "C");

    connect(this, &QCoreApplication::aboutToQuit, this, &KvApp::onAboutToQuit);
    m_helpAssistant = std::make_unique<HelpAssistant>(QStringLiteral("com.quillonworks.kelvora/doc"));

    // _Exit ends the process at once, without running destructors or exit handlers on the
    // half-built application.
    if (graphics == Graphics::OpenGL && !checkOpenGLAvailable())
        std::_Exit(EXIT_FAILURE);
}

KvApp::~KvApp()
{
    // The 3D mouse goes first, its reader stopped, and with it the HID library.
    m_spaceMouseDriver.reset();
    // The explicit resets fix the order of destruction. The context goes last, and s_instance is
    // cleared only after it, so kvApp() still works while these objects are destroyed.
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
    // The order matters: between rules of equal specificity the later one wins, so linux.qss can
    // override default.qss. A file that does not open is left out.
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

    // The program's own switches are not registered with the parser, so they arrive among the
    // positional arguments and are separated here.
    const CommandLine line = parseCommandLineArguments(parser.positionalArguments());
    m_arguments = line.arguments;
    m_hasInputFile = line.hasInputFile;
    m_hasOutputFile = line.hasOutputFile;
    // Flags are only turned on here, so parsing does not clear one set earlier.
    if (line.calculationWarningsDisabled)
        m_suppression.calculationWarnings = true;
    if (line.userInteractionSuppressed)
        m_suppression.userInteractionSuppressed = true;
}

void KvApp::createApplicationContext()
{
    // Destroyed first, because the assignment alone would build the new context while the old one
    // still exists.
    m_applicationContext.reset();
    m_applicationContext = std::make_unique<ApplicationContext>();
    m_applicationContext->setDefaultProjectFactory(&StoredDefaultProject::create);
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
    // Only the file name is searched, so a dot in a folder name does not count. "part.v2.dxf"
    // gives "DXF", the text after the last dot.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return InputFileKind::Unknown;
    return inputFileKindOfSuffix(name.mid(dot + 1).toUpper(), defaultProjectIsGeometry());
}

void KvApp::probeMultisampleCounts()
{
    // Lives only for this call; the lambda holds a reference to it and must not be kept.
    QWindow parent;
    parent.setSurfaceType(QSurface::OpenGLSurface);
    m_multisampleCounts =
        grantedSampleCounts([&parent](int requested) { return grantedSampleCount(requested, &parent); });
}

void KvApp::loadMachinePicture()
{
    const QString path = QString::fromStdString((platform::installedDataDir() / "machine.png").string());
    // Both pictures are cleared first, so a missing or unreadable file leaves a null pixmap and
    // not the previous picture.
    m_machineImage = QImage();
    m_machinePixmap = QPixmap();
    if (QFileInfo::exists(path) && m_machineImage.load(path))
        m_machinePixmap = QPixmap::fromImage(m_machineImage);
}

void KvApp::onAboutToQuit()
{
    // Quitting before a context was made saves nothing.
    if (m_applicationContext)
        m_applicationContext->saveAll();
}

} // namespace kelvora
