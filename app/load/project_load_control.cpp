/*
 * Loads a project in two stages: loadJob reads the file on a worker and packs the outcome into one
 * result word, then reportLoadResult turns that word into message boxes, replacements and
 * adjustments on the GUI thread. During the read, the reader calls back through the prompt, browse
 * and warning methods, which pass through onGuiThread to a dialog and hand the answer to the
 * waiting caller. Both stages share the project and the list of missing vector items. A path must
 * be set or selected before loadProject, or the read ends at once as not found.
 */
#include "app/load/project_load_control.h"

#include "app/load/cad_load_report.h"
#include "app/load/cad_open_dialogs.h"
#include "app/load/context_load_control.h"
#include "app/load/load_shell.h"
#include "app/progress_handler.h"
#include "drawing/render/cad_io_controller.h"
#include "foundation/core/file.h"
#include "foundation/core/product_version.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/folder_history.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/path_utils.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/mesh_orientation.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "projectfile/file_toolpath.h"
#include "projectfile/project_file_reader.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <stdexcept>
#include <system_error>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct ProjectLoadControlText {
    // Supplies a static tr() with the plain class name as context. The tr() that Q_OBJECT gives
    // the class itself looks under the namespaced name, so texts requested through it would stay
    // untranslated.
    Q_DECLARE_TR_FUNCTIONS(ProjectLoadControl)
};

} // namespace

QString projectFileFilter()
{
    // The pattern stays outside tr(), so a translation can't alter the extension.
    return ProjectLoadControlText::tr("Kelvora Project Files") + QStringLiteral(" (*.kvj)");
}

QString projectFileWithToolpathsFilter()
{
    // Joined from two separately translated phrases; untranslated it reads "Kelvora Project Files
    // with Toolpaths (*.kvj)".
    return ProjectLoadControlText::tr("Kelvora Project Files") + QStringLiteral(" ")
           + ProjectLoadControlText::tr("with Toolpaths") + QStringLiteral(" (*.kvj)");
}

QString projectSaveFilters()
{
    // Both entries carry the same *.kvj pattern, so the chosen file name can't tell them apart;
    // only the selected filter text can.
    return projectFileWithToolpathsFilter() + QStringLiteral(";;") + projectFileFilter();
}

QString ncProgramFileFilter(const QString& extension)
{
    // For the extension "nc" the untranslated result is "NC-Program-files (*.nc);;All Files
    // (*.*)". Passing ".nc" would give a pattern with two dots.
    return ProjectLoadControlText::tr("NC-Program-files") + QStringLiteral(" (*.") + extension + QStringLiteral(");;")
           + ProjectLoadControlText::tr("All Files") + QStringLiteral(" (*.*)");
}

namespace {

// The report bit of cutters the libraries lack.
constexpr int kCuttersMissing = 0x2000;

// Form of a path for display. A relative path is resolved against the current working directory,
// and the file need not exist, which matters because the paths shown here include missing ones.
QString nativeAbsolute(const std::string& path)
{
    return QDir::toNativeSeparators(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
}

} // namespace

// The project pointer is only stored. A graphics controller exists from the start, so loading
// without uploads takes a call to setGraphicsUpload.
ProjectLoadControl::ProjectLoadControl(KvProject* project)
    : m_project(project), m_cadIO(std::make_unique<CadIOController>())
{
}

// Defined here because the header only forward-declares CadIOController, and unique_ptr needs the
// complete type to delete it.
ProjectLoadControl::~ProjectLoadControl() = default;

void ProjectLoadControl::setFilePath(const std::string& path)
{
    m_filePath = path;
}

bool ProjectLoadControl::selectProjectFile(QWidget* parent)
{
    // The result overwrites the stored path even when it is empty, so an earlier path doesn't
    // survive a dialog that returns nothing.
    m_filePath = FileDialog::getOpenFileName(3, parent, ProjectLoadControlText::tr("Open Kelvora Project File"),
                                             projectFileFilter())
                     .toStdString();
    return !m_filePath.empty();
}

bool ProjectLoadControl::projectFileExists() const
{
    return !m_filePath.empty() && File(toPath(m_filePath)).exists();
}

bool ProjectLoadControl::loadProject()
{
    int result = 0;
    try {
        // The handler's scope ends with the try block, so it is gone before either the error box
        // below or the report opens its own windows.
        ProgressHandler handler(loadMainWindow());
        result = handler.run([this, &handler] { return loadJob(handler); }, true);
    } catch (const std::system_error&) {
        Messenger::critical(QApplication::activeWindow(),
                            ProjectLoadControlText::tr("Runtime error, please try again."));
        return false;
    }
    return reportLoadResult(result, m_filePath);
}

// Reads in place into the project, so a failed read can leave it partly filled; only its file path
// is put back. An exception from opening or reading the project file becomes kCorrupt instead of
// leaving the job. The toolpath data comes last because it depends on what the project read found.
int ProjectLoadControl::loadJob(IProgress& progress)
{
    // A file deleted after it was chosen is not found, rather than corrupt.
    if (m_filePath.empty() || !projectFileExists())
        return 1;
    // Kept for both failure paths below, the error result and the exception, because the new path
    // is set before the read starts.
    const std::string keptPath = m_project->filePath();
    int result = 0;
    ProductVersion fileVersion;
    try {
        const File file(toPath(m_filePath));
        IniSettings settings(file);
        // An unreadable file leaves the store empty: the reader then finds no version.
        settings.read();
        // Passing this object makes it the reader's source of answers: the prompt and browse
        // methods run from inside read(), on the thread that runs this job.
        ProjectFileReader reader(*m_project, settings, this);
        m_project->setFilePath(toUtf8String(file.getPath()));
        result = reader.read(progress);
        fileVersion = reader.fileVersion();
        m_missingItems = reader.missingVectorItems();
        // The word combines several flags, and only those under the mask count as failure. Flags
        // outside it are warnings and leave the new path in place.
        if (result & ProjectLoadResult::kErrorMask)
            m_project->setFilePath(keptPath);
        else if (reader.dataFilePathsChanged())
            m_project->setModified(); // closing then asks to save the corrected paths
        else
            m_project->setUnmodified();
    } catch (const std::exception&) {
        result = ProjectLoadResult::kCorrupt;
        m_project->setFilePath(keptPath);
    }
    // Toolpaths are looked up only when the project itself checks without errors and says that it
    // saved some.
    if (m_project->findErrors(nullptr, nullptr, nullptr) == 0 && m_project->hasSavedToolpaths()) {
        // Toolpaths of another release are never read.
        if (fileVersion == ProductVersion::current()) {
            File_Toolpath toolpaths(m_project);
            // The data file's location is derived from the project file's path, so the two must be
            // kept together for the toolpaths to be found.
            toolpaths.setPath(File_Toolpath::pathForProject(toPath(m_filePath)));
            if (!toolpaths.load(&progress))
                result |= ProjectLoadResult::kToolpathsNotLoaded;
        } else {
            // Added to the word rather than assigned, so flags set by the project read still reach
            // the report.
            result |= ProjectLoadResult::kToolpathsNotLoaded;
        }
    }
    return result;
}

// Works through the messages in the order loadReportMessages returns them and runs each
// replacement directly after its own warning. The adjustments follow once all messages are done,
// and the folder history and final check are reached only without an error flag.
bool ProjectLoadControl::reportLoadResult(int result, const std::string& filePath)
{
    if (result == ProjectLoadResult::kCancelled)
        return false;
    QWidget* window = loadMainWindow();
    for (const LoadReportMessage& message : loadReportMessages(result, *m_project, m_missingItems)) {
        QString text = QString::fromStdString(message.text);
        // Only these two messages end in a paragraph about the replacement dialog. Unattended, the
        // text is cut at its last blank line and the note is put there: of three paragraphs, the
        // first two stay and the third is exchanged. A text without a blank line is left as it is.
        const bool replacement = message.flag == ProjectLoadResult::kMachineMissing || message.flag == kCuttersMissing;
        // The last paragraph promises the replacement dialog, which does not come unattended.
        if (replacement && !loadQuestionsAllowed() && text.lastIndexOf(QStringLiteral("\n\n")) > 0)
            text = text.left(text.lastIndexOf(QStringLiteral("\n\n"))) + QStringLiteral("\n\n")
                   + ContextLoadControl::unattendedReplacementNote();
        // Shown over whatever window is active and without the project caption; the continue also
        // passes over the replacement branches.
        if (message.flag == ProjectLoadResult::kNewerVersion) {
            Messenger::warning(QApplication::activeWindow(), text);
            continue;
        }
        Messenger::warning(window, text, ProjectLoadControlText::tr("Project Warning"));
        if (message.flag == ProjectLoadResult::kMachineMissing)
            replaceMissingMachine(*m_project);
        else if (message.flag == kCuttersMissing)
            replaceMissingCutters(*m_project);
    }
    // Must come after the replacement loop, because both adjustments depend on the cutters the
    // operations end up with. Run earlier, they would judge cutters that a replacement then
    // exchanges.
    adjustFeedratesAfterLoad(*m_project, defaultTemplatePart());
    clearVCarveSelectionsOfNonConicalCutters(*m_project);
    if ((result & ProjectLoadResult::kErrorMask) == 0) {
        // Remembers the folder, not the file, and only for a completed read, so a failed load
        // doesn't enter the history. Without active preferences this is skipped.
        if (Preferences* preferences = activePreferences())
            preferences->dataFolderHistory().add(toPath(filePath).parent_path());
        // Repeats the check made in loadJob, since replacements and adjustments may have changed
        // the project in the meantime. The returned value isn't used here.
        m_project->findErrors(nullptr, nullptr, nullptr);
        return true;
    }
    Messenger::warning(
        window,
        ::Txt::getNamedFileText(QString::fromStdString(filePath), QString::fromStdString(loadErrorText(result))),
        ProjectLoadControlText::tr("Project Error"));
    return false;
}

// The target is the thread this object lives in, so the object has to be created on the GUI
// thread. A blocking queued call from that same thread would wait for itself forever, hence the
// direct call. From a worker, the GUI thread must keep processing events, or the worker never
// resumes.
void ProjectLoadControl::onGuiThread(const std::function<void()>& fn)
{
    if (QThread::currentThread() == thread())
        fn();
    else
        QMetaObject::invokeMethod(this, fn, Qt::BlockingQueuedConnection);
}

// The pattern of all question methods: the answer is a local of the waiting caller, and the lambda
// fills it by reference. That works only because onGuiThread returns after the lambda has
// finished; a call that didn't wait would write into a dead frame.
ChangeUnitSettingResult ProjectLoadControl::promptChangeUnitSetting()
{
    ChangeUnitSettingResult answer = ChangeUnitSettingResult::DontChange;
    onGuiThread([&] { answer = askChangeUnitSetting(); });
    return answer;
}

CadFileNotFoundResult ProjectLoadControl::promptCadFileNotFound(const std::string& filePath, bool hasAlternative,
                                                                const std::string& alternativePath,
                                                                bool* pApplyAlternativeToAll)
{
    // The initial value holds only until the dialog's answer overwrites it.
    CadFileNotFoundResult answer = CadFileNotFoundResult::Cancel;
    onGuiThread(
        [&] { answer = askCadFileNotFound(filePath, hasAlternative, alternativePath, pApplyAlternativeToAll); });
    return answer;
}

void ProjectLoadControl::promptCadFilePathTooLong(const std::string& filePath)
{
    onGuiThread([&] { tellCadFilePathTooLong(filePath); });
}

std::string ProjectLoadControl::browseGeometry()
{
    std::string path;
    // The dialog's QString is converted inside the lambda, so the worker receives a finished
    // std::string.
    onGuiThread([&] { path = geometryOpenDialog(QApplication::activeWindow()).toStdString(); });
    return path;
}

std::string ProjectLoadControl::browseBitmapData()
{
    std::string path;
    onGuiThread([&] { path = bitmapOpenDialog(QApplication::activeWindow()).toStdString(); });
    return path;
}

std::string ProjectLoadControl::browseVectorData()
{
    std::string path;
    onGuiThread([&] { path = vectorOpenDialog(QApplication::activeWindow()).toStdString(); });
    return path;
}

void ProjectLoadControl::errorCadFileLoad(LoadResult loadResult, const CadType& cadType, const std::string& filePath,
                                          const File_Geometry* pFile)
{
    const CadType kind = cadType;
    onGuiThread([&] { tellCadFileLoadError(loadResult, kind, filePath, pFile); });
}

void ProjectLoadControl::warningMeshTurned(const MeshOrientation& orientation, const std::string& filePath)
{
    onGuiThread([&] { showMeshOrientationNotice(QApplication::activeWindow(), orientation, filePath); });
}

bool ProjectLoadControl::promptUseZValues(const std::string& filePath)
{
    bool use = false;
    onGuiThread([&] { use = askUseZValues(filePath); });
    return use;
}

// None drops the controller, after which cadIOController returns null; any other value keeps an
// existing controller or creates one. Call it before loading, because the pointer that
// cadIOController hands out dies with the reset.
void ProjectLoadControl::setGraphicsUpload(GraphicsUpload upload)
{
    if (upload == GraphicsUpload::None)
        m_cadIO.reset();
    else if (!m_cadIO)
        m_cadIO = std::make_unique<CadIOController>();
}

ICadIOController* ProjectLoadControl::cadIOController()
{
    return m_cadIO.get();
}

bool ProjectLoadControl::templateLoadCADdataDialogsDisabled()
{
    return loadDialogsDisabled();
}

ChangeUnitSettingResult ProjectLoadControl::askChangeUnitSetting()
{
    MessageBoxRequest request;
    request.form = MessageBoxRequest::Form::Task;
    request.icon = QMessageBox::Warning;
    request.caption = Messenger::warningCaption();
    request.text =
        ProjectLoadControlText::tr("This project was saved when there was a different measurement unit set in the "
                                   "'Options-Preferences'");
    request.informativeText = ProjectLoadControlText::tr("What would you like to do?");
    // No standard buttons are requested, since the three choices below already cover every answer,
    // Cancel included.
    request.buttons = QMessageBox::NoButton;
    request.choices = {
        {QMessageBox::YesRole, ProjectLoadControlText::tr("Change"),
         ProjectLoadControlText::tr("Change the unit setting in the preferences and continue loading the project"),
         QMessageBox::Yes},
        {QMessageBox::NoRole, ProjectLoadControlText::tr("Don't change"),
         ProjectLoadControlText::tr("Don't change the unit setting and continue loading the project"), QMessageBox::No},
        {QMessageBox::RejectRole, ProjectLoadControlText::tr("Cancel"),
         ProjectLoadControlText::tr("Cancel loading the project"), QMessageBox::Cancel},
    };
    // Only Yes changes the unit and only Cancel stops the load; any other result continues with
    // the setting untouched.
    switch (Messenger::runner().run(QApplication::activeWindow(), request).button) {
    case QMessageBox::Yes: return ChangeUnitSettingResult::Change;
    case QMessageBox::Cancel: return ChangeUnitSettingResult::Cancel;
    default: return ChangeUnitSettingResult::DontChange;
    }
}

// Shows one of two forms. Without an alternative the user can browse or cancel; with one, a choice
// to use it comes first, along with a check box for applying the answer to the other files.
CadFileNotFoundResult ProjectLoadControl::askCadFileNotFound(const std::string& filePath, bool hasAlternative,
                                                             const std::string& alternativePath,
                                                             bool* pApplyAlternativeToAll)
{
    MessageBoxRequest request;
    request.form = MessageBoxRequest::Form::Task;
    request.icon = QMessageBox::Warning;
    request.caption = Messenger::warningCaption();
    request.text = ProjectLoadControlText::tr("Could not find path to CAD file");
    request.buttons = QMessageBox::Cancel;
    request.helpTopic = QStringLiteral("hidd_cadfile_not_found.htm");
    const QString missing = nativeAbsolute(filePath);
    request.informativeText = ProjectLoadControlText::tr("File not found:") + QStringLiteral("\n") + missing;
    request.fitTexts << missing;
    if (hasAlternative) {
        const QString alternative = nativeAbsolute(alternativePath);
        request.fitTexts << alternative;
        request.informativeText += QStringLiteral("\n\n")
                                   + ProjectLoadControlText::tr("Found a file that might be the one you need:")
                                   + QStringLiteral("\n") + alternative + QStringLiteral("\n\n")
                                   + ProjectLoadControlText::tr("How do you want to proceed?");
        request.choices.push_back({QMessageBox::YesRole, ProjectLoadControlText::tr("Use alternative"),
                                   ProjectLoadControlText::tr("Load the file from this alternative location"),
                                   QMessageBox::Yes});
        request.alwaysShowText =
            ProjectLoadControlText::tr("Apply to all files in this project (geometry, vector and bitmap).");
        // Starts the box from the caller's flag, so an earlier choice is offered again; a null
        // pointer means unchecked.
        request.alwaysShowChecked = pApplyAlternativeToAll && *pApplyAlternativeToAll;
    }
    request.choices.push_back({QMessageBox::ActionRole, ProjectLoadControlText::tr("Browse..."),
                               hasAlternative ? ProjectLoadControlText::tr("Browse to a file location") : QString(),
                               QMessageBox::Open});
    const MessageBoxAnswer answer = Messenger::runner().run(QApplication::activeWindow(), request);
    // The flag takes the box's state whichever button was pressed. Without an alternative no box
    // was offered, so the caller's value stays unchanged.
    if (hasAlternative && pApplyAlternativeToAll)
        *pApplyAlternativeToAll = answer.alwaysShow;
    if (answer.button == QMessageBox::Open)
        return CadFileNotFoundResult::Browse;
    // Yes counts only if the alternative was offered. Whatever is neither Browse nor this choice
    // ends as Cancel.
    if (hasAlternative && answer.button == QMessageBox::Yes)
        return CadFileNotFoundResult::UseAlternative;
    return CadFileNotFoundResult::Cancel;
}

void ProjectLoadControl::tellCadFilePathTooLong(const std::string& filePath)
{
    Messenger::warning(
        QApplication::activeWindow(),
        ProjectLoadControlText::tr("The path of your CAD file '%1' is too long (%2 characters). The maximum number of "
                                   "characters is %3.")
            .arg(QString::fromStdString(filePath))
            .arg(filePath.size())
            .arg(255));
}

void ProjectLoadControl::tellCadFileLoadError(LoadResult loadResult, CadType cadType, const std::string& filePath,
                                              const File_Geometry* pFile)
{
    QString caption;
    QString text;
    QString topic;
    // Each data type brings its own caption, error text and help topic. A new CadType needs a case
    // here, or its message appears with all three empty.
    switch (cadType) {
    case CadType::Geometry:
        caption = ProjectLoadControlText::tr("Geometry File Error");
        text = ::Txt::getGeometryFileError(loadResultCode(loadResult), pFile);
        topic = QStringLiteral("kv_geometry_data.htm");
        break;
    case CadType::Bitmap:
        caption = ProjectLoadControlText::tr("Bitmap File Error");
        text = ::Txt::getBitmapFileError(loadResultCode(loadResult));
        topic = QStringLiteral("kv_bitmap_data.htm");
        break;
    case CadType::Vector:
        caption = ProjectLoadControlText::tr("Vector File Error");
        text = ::Txt::getVectorFileError(loadResultCode(loadResult));
        topic = QStringLiteral("kv_vector_data.htm");
        break;
    }
    Messenger::warningWithHelp(QApplication::activeWindow(),
                               ::Txt::getNamedFileText(QString::fromStdString(filePath), text), QString(), topic,
                               caption);
}

bool ProjectLoadControl::askUseZValues(const std::string& filePath)
{
    // Only the file name goes into the question: for "C:/art/logo.dxf" the user reads "logo.dxf".
    // The detour through a path object and back to UTF-8 keeps non-ASCII names readable.
    const QString name = QString::fromStdString(toUtf8String(toPath(filePath).filename()));
    return Messenger::question(loadMainWindow(), zValuesQuestionText(name));
}

} // namespace kelvora
