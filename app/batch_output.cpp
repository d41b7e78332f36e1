// The batch output without a window: the input read into a project of its own, every part
// calculated and written through the same controllers as the window's NC command, with no
// parent widget and every message passed on to the installed runner and kept.

#include "app/batch_output.h"

#include "app/batch_driver_check.h"
#include "app/batch_output_target.h"
#include "app/batch_output_text.h"
#include "app/batch_progress_report.h"
#include "app/calc_control.h"
#include "app/commands/data_file_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/kv_app.h"
#include "app/load/bitmap_data_load_control.h"
#include "app/load/geometry_load_control.h"
#include "app/load/project_load_control.h"
#include "app/load/vector_data_load_control.h"
#include "app/main_control.h"
#include "app/ncoutput/write_nc_control.h"
#include "drivers/cutter.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/io/cad_load_result.h"
#include "model/operation/operation_base.h"
#include "model/project/item_warning.h"
#include "model/project/validation_codes.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/context_access.h"
#include "model/settings/default_project.h"
#include "ui/toolkit/message_box_request.h"
#include "ui/toolkit/messenger.h"
#include "vector/vector_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace kelvora {

namespace {

constexpr int kFailedStatus = 2;
constexpr int kBeyondWorkingAreaStatus = 3;
// The window's view the parts' visible operations are taken from: its first, as at start-up.
constexpr int kOutputView = 0;

// Passes every request on to the runner that was installed before and keeps its texts.
class RecordingRunner final : public IMessageBoxRunner {
public:
    RecordingRunner() : m_next(Messenger::runner()) { Messenger::setRunner(this); }
    ~RecordingRunner() override { Messenger::setRunner(&m_next); }
    RecordingRunner(const RecordingRunner&) = delete;
    RecordingRunner& operator=(const RecordingRunner&) = delete;

    MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request) override
    {
        m_messages.push_back({request.caption, request.text, request.informativeText});
        return m_next.run(parent, request);
    }
    std::vector<BatchMessage> takeMessages() { return std::move(m_messages); }

private:
    IMessageBoxRunner& m_next;
    std::vector<BatchMessage> m_messages;
};

// Runs a data load; an exception is an undescribed failure, as in the window's commands.
template <typename Load>
LoadResult guardedLoad(Load load)
{
    try {
        return load();
    } catch (const std::exception&) {
        return LoadResult::ExceptionInLoadControl;
    }
}

void reportLoadError(char kind, LoadResult result, const std::string& path)
{
    Messenger::error(nullptr, DataFileCommands::loadErrorMessage(kind, loadResultCode(result), path));
}

bool loadGeometry(KvProject& project, const std::string& path)
{
    GeometryLoadControl control(nullptr);
    control.setFilePath(path);
    control.setOrientOutward(!project.flipNormals());
    std::unique_ptr<Geometry> geometry;
    const LoadResult result = guardedLoad([&] { return control.loadGeometry(&geometry, nullptr); });
    if (keepsLoadedData(result) && geometry) {
        project.addGeometry(std::move(geometry));
        if (result == LoadResult::UnreadablePartialKept)
            control.showLoadResult();
        return true;
    }
    if (isLoadException(result))
        reportLoadError('G', result, path);
    else if (result != LoadResult::Cancelled)
        control.showLoadResult();
    return false;
}

bool loadVectorData(KvProject& project, const std::string& path)
{
    VectorDataLoadControl control(nullptr);
    control.setFilePath(path);
    std::unique_ptr<VectorData> data;
    const LoadResult result = guardedLoad([&] {
        return control.loadVectorData(&data, project.preserveCurveDirection(), &project.vectorDataCollection(),
                                      std::string());
    });
    if (keepsLoadedData(result) && data) {
        DataFileCommands::addVectorData(project, std::move(data), control, false);
        if (result == LoadResult::UnreadablePartialKept)
            control.showLoadResult();
        return true;
    }
    if (isLoadException(result))
        reportLoadError('V', result, path);
    else if (result != LoadResult::Cancelled && !keepsLoadedData(result))
        control.showLoadResult();
    return false;
}

bool loadBitmap(KvProject& project, const std::string& path, GraphicsUpload upload)
{
    BitmapDataLoadControl control(nullptr);
    control.setGraphicsUpload(upload);
    control.setFilePath(path);
    std::unique_ptr<BitmapData> bitmap;
    const LoadResult result = guardedLoad([&] { return control.loadBitmapData(&bitmap); });
    if (result == LoadResult::Loaded && bitmap) {
        project.setBitmapData(std::move(bitmap));
        return true;
    }
    if (isLoadException(result))
        reportLoadError('B', result, path);
    else if (result != LoadResult::Cancelled)
        control.showLoadError();
    return false;
}

// Every missing driver in one message, so that one look at it says all the drivers folder lacks.
// True when something is missing.
bool refusedForMissingDrivers(const QStringList& problems)
{
    QStringList found = problems;
    found.removeAll(QString());
    if (found.isEmpty())
        return false;
    Messenger::critical(nullptr, found.join(QStringLiteral("\n\n")));
    return true;
}

std::unique_ptr<KvProject> openProject(const std::string& path, GraphicsUpload upload, BatchProgressReport& progress)
{
    progress.phaseStarted(BatchOutputText::tr("Reading %1").arg(QString::fromStdString(path)));
    auto project = std::make_unique<KvProject>(false, nullptr);
    ProjectLoadControl control(project.get());
    control.setGraphicsUpload(upload);
    control.setFilePath(path);
    if (!control.loadProject())
        return nullptr;
    if (refusedForMissingDrivers({batchMissingMachineProblem(*project), batchMissingCutterProblem(*project)}))
        return nullptr;
    return project;
}

// A data file goes into a new project made from the default project. Data the default project
// cannot calculate are still read (their own messages come too) but not calculated.
std::unique_ptr<KvProject> loadDataFile(InputFileKind kind, const std::string& path, GraphicsUpload upload,
                                        BatchProgressReport& progress)
{
    // The data types as operation types number them.
    const int dataType = kind == InputFileKind::Geometry ? 1 : kind == InputFileKind::Vector ? 0 : 2;
    const bool mismatch = dataType != ProjectFileCommands::defaultProjectType();
    if (mismatch)
        Messenger::critical(nullptr, MainControl::dataTypeMismatchMessage());
    // The default project's missing machine, postprocessor or cutter stops the run before the
    // file is read: what is read could not be cut with them.
    if (!mismatch) {
        const ApplicationContext* context = ApplicationContext::instance();
        DefaultProject* defaults = context ? context->defaultProject() : nullptr;
        const Part* templatePart = defaultTemplatePart();
        if (refusedForMissingDrivers(
                {defaults && defaults->project() ? batchMissingMachineProblem(*defaults->project()) : QString(),
                 templatePart ? batchMissingCutterProblem(*templatePart) : QString()}))
            return nullptr;
    }
    std::unique_ptr<KvProject> project = KvProject::createNewProject();
    progress.phaseStarted(BatchOutputText::tr("Reading %1").arg(QString::fromStdString(path)));
    const bool loaded = dataType == 1   ? loadGeometry(*project, path)
                        : dataType == 0 ? loadVectorData(*project, path)
                                        : loadBitmap(*project, path, upload);
    if (!loaded || mismatch)
        return nullptr;
    return project;
}

std::unique_ptr<KvProject> loadInput(const BatchOutputRequest& request, BatchProgressReport& progress)
{
    const QString input = QDir::cleanPath(request.inputPath);
    if (!QFileInfo::exists(input)) {
        Messenger::critical(nullptr, MainControl::commandLineFileMissingMessage(input));
        return nullptr;
    }
    const std::string absolute = QFileInfo(input).absoluteFilePath().toStdString();
    switch (request.kind) {
    case InputFileKind::Project: return openProject(absolute, request.upload, progress);
    case InputFileKind::Geometry:
    case InputFileKind::Vector:
    case InputFileKind::Bitmap: return loadDataFile(request.kind, absolute, request.upload, progress);
    case InputFileKind::Wizard:
    case InputFileKind::Script:
        // A custom wizard or a script runs in the window, not in a batch output: with an output
        // file it is refused like any file the batch output cannot take.
    case InputFileKind::Unknown: break;
    }
    Messenger::critical(nullptr, MainControl::commandLineFileUnknownMessage());
    return nullptr;
}

// The written program's one line on the standard output, for whoever runs the batch: file,
// part, lines, cutters and the machining time the calculation estimated.
void reportWrittenProgram(Part& part, const QString& path, int view)
{
    qsizetype lines = 0;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd())
            lines += file.read(1 << 16).count('\n');
    }
    QStringList cutters;
    for (const OperationBase* operation : part.operationsShownInView(view))
        if (const Cutter* cutter = operation->cutter()) {
            const QString name = QString::fromStdString(cutter->getDisplayName());
            if (!cutters.contains(name))
                cutters << name;
        }
    int count = 0;
    std::int64_t length = 0, time = 0, correctedTime = 0;
    part.millingTimeTotals(view, count, length, time, correctedTime, false);
    // Hours however many: a day or a year of machining is still read as hours.
    const QString duration = QStringLiteral("%1:%2:%3")
                                 .arg(qlonglong(correctedTime / 3600))
                                 .arg(qlonglong(correctedTime / 60 % 60), 2, 10, QLatin1Char('0'))
                                 .arg(qlonglong(correctedTime % 60), 2, 10, QLatin1Char('0'));
    const QString line = BatchOutputText::tr("%1: part '%2', %3 lines, cutter '%4', machining time %5")
                             .arg(QDir::toNativeSeparators(path), QString::fromStdString(part.name()))
                             .arg(lines)
                             .arg(cutters.join(QStringLiteral("', '")), duration);
    std::fputs((line + u'\n').toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Whether a written part's moves pass its machine's working area: the operations' own check, asked
// whether or not its warning was shown.
bool passesWorkingArea(const Part& part, int view)
{
    for (const OperationBase* operation : part.operationsShownInView(view))
        for (const ItemWarning& warning : operation->getWarnings())
            if (warning.code == int(OperationWarning::ToolpathsWontFitInMachine))
                return true;
    return false;
}

} // namespace

BatchOutputResult writeBatchPrograms(KvProject& project, const QString& output, int view,
                                     BatchProgressReport* givenProgress)
{
    // Nobody answers the chain question of an unattended run: whole chains are written.
    if (KvApp* app = kvApp())
        app->setChainWarningDisabled(true);
    BatchProgressReport ownProgress;
    BatchProgressReport& progress = givenProgress ? *givenProgress : ownProgress;
    bool allWritten = true;
    bool beyondWorkingArea = false;
    for (int i = 0; i < project.numberOfParts(); ++i) {
        project.setActivePartIndex(i);
        CalcControl calc(&project, nullptr);
        CalcControl::Suppression suppression = calc.suppression();
        suppression.warningsReportedOnly = true;
        calc.setSuppression(suppression);
        calc.setProgressReport(&progress);
        WriteNcControl write(&project, &calc);
        BatchWriteProgress writeProgress(progress, calc.parentWidget());
        write.setProgressHandler(&writeProgress);
        write.setPresetFileName(batchOutputPath(output, i).toStdString());
        if (const QString problem =
                batchOutputProblem(QString::fromStdString(write.presetOutputPath()), batchReadFiles(project));
            !problem.isEmpty()) {
            Messenger::critical(nullptr, problem);
            allWritten = false;
            continue;
        }
        if (write.writeNcProgram(view, std::string())) {
            reportWrittenProgram(*project.activePart(), QString::fromStdString(write.outputFileName()), view);
            beyondWorkingArea = beyondWorkingArea || passesWorkingArea(*project.activePart(), view);
        } else {
            allWritten = false;
        }
        write.clearPresetFileName();
    }
    if (!allWritten)
        return BatchOutputResult::PartNotWritten;
    return beyondWorkingArea ? BatchOutputResult::WrittenBeyondWorkingArea : BatchOutputResult::Written;
}

QString batchOutputPath(const QString& outputPath, int partIndex)
{
    if (partIndex == 0)
        return outputPath;
    const QString number = QStringLiteral("%1").arg(partIndex + 1, 2, 10, QLatin1Char('0'));
    // Only a dot of the file name counts: one in a folder name would move the program into
    // another folder.
    const qsizetype dot = outputPath.lastIndexOf(u'.');
    if (dot < 0 || dot < outputPath.lastIndexOf(u'/'))
        return outputPath + number;
    return outputPath.left(dot) + u'#' + number + outputPath.mid(dot);
}

int batchExitStatus(BatchOutputResult result)
{
    switch (result) {
    case BatchOutputResult::Written: return 0;
    case BatchOutputResult::WrittenBeyondWorkingArea: return kBeyondWorkingAreaStatus;
    case BatchOutputResult::PartNotWritten:
    case BatchOutputResult::NotLoaded: break;
    }
    return kFailedStatus;
}

BatchOutputOutcome runBatchOutput(const BatchOutputRequest& request)
{
    RecordingRunner recorder;
    BatchOutputOutcome outcome;
    const QString output = QDir::cleanPath(request.outputPath);
    // A folder, a device or the input itself is refused before anything is read; the data files
    // a project names are known once it is open.
    if (const QString problem = batchOutputProblem(output, {QDir::cleanPath(request.inputPath)}); !problem.isEmpty()) {
        Messenger::critical(nullptr, problem);
    } else if (BatchProgressReport progress; std::unique_ptr<KvProject> project = loadInput(request, progress)) {
        outcome.result = writeBatchPrograms(*project, output, kOutputView, &progress);
    }
    outcome.messages = recorder.takeMessages();
    return outcome;
}

} // namespace kelvora
