/*
 * Gathers a project's state and files into one ZIP archive for a problem report. The project copy
 * is written to a temporary folder first, then the list of data and driver files is built, then
 * the text that prints this list, and last everything is packed. The text and the archive work
 * from the same list, so the entry names in both agree. Functions that can fail return an error
 * text, and an empty string means success.
 */
#include "help/problem_report.h"

#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_tool_base.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/core/product_version.h"
#include "foundation/platform/system_info.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/path_utils.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "geometry/zip/zip_writer.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "projectfile/project_file_writer.h"
#include "vector/vector_data.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <exception>

namespace kelvora {

namespace {

// One name for three uses: the staged file, its archive entry and the name reserved in FileList.
const QString& reportTextName()
{
    static const QString name = QStringLiteral("BugReport.txt");
    return name;
}

const QString& driversFolder()
{
    static const QString folder = QStringLiteral("Drivers");
    return folder;
}

// Integer division cuts the rest off: 1,572,864 bytes (1.5 MB) gives "1".
QString megabytes(std::uint64_t bytes)
{
    return QString::number(static_cast<qulonglong>(bytes / (std::uint64_t(1) << 20)));
}

// "name.ext", then "name (2).ext", "name (3).ext" ... until the folder has none of that name.
QString uniqueEntry(const QString& name, const QString& folder, QSet<QString>& taken)
{
    const QFileInfo info(name);
    // Only the last suffix is split off, so a second "part.v2.stl" becomes "part.v2 (2).stl".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString entry = name;
    // Names are compared in lower case, so that "Part.stl" and "part.stl" do not overwrite each
    // other when unpacked where case does not count. The folder is part of the key, so the same
    // name may stand at the top level and under "Drivers".
    for (int n = 2; taken.contains(folder + u'/' + entry.toLower()); ++n)
        entry = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    taken.insert(folder + u'/' + entry.toLower());
    return entry;
}

// Collects the archive's files, each source path once and each under an entry name of its own. The
// order of the calls matters: the first file of a name keeps it, later ones get a number.
class FileList {
public:
    // The report's own text and the project copy take their names first.
    FileList(const QStringList& reserved)
    {
        // The leading '/' is the key uniqueEntry() builds for the empty folder, so the reserved
        // names block top-level entries only.
        for (const QString& name : reserved)
            m_taken.insert(u'/' + name.toLower());
    }
    // An empty path means there is no file and is passed over. A path already listed is dropped
    // even if another folder is given, so the first folder stays.
    void add(const std::string& utf8Path, const QString& folder)
    {
        if (utf8Path.empty())
            return;
        const QString source = QString::fromStdString(utf8Path);
        if (m_sources.contains(source))
            return;
        m_sources.insert(source);
        m_files.push_back({source, uniqueEntry(QFileInfo(source).fileName(), folder, m_taken), folder});
    }
    // Adds nothing when no tool is set or the library has no file for it.
    void addDriver(const Library_ToolBase& library, const ToolBase* tool)
    {
        if (const File_ToolBase* file = tool ? library.fileOfTool(tool) : nullptr)
            add(toUtf8String(file->getPath()), driversFolder());
    }
    // Moves the list out, so it is the last call on the object.
    std::vector<ReportFile> take() { return std::move(m_files); }

private:
    // Lower-case "folder/entry" keys of the names in use.
    QSet<QString> m_taken;
    // Source paths exactly as given; two spellings of one path count as two files.
    QSet<QString> m_sources;
    std::vector<ReportFile> m_files;
};

// Takes the project's file name with its last suffix replaced: "bracket.v2.old" gives
// "bracket.v2.kvj". A project without a path becomes "Untitled.kvj".
QString projectCopyName(const KvProject& project)
{
    const QString stem = QFileInfo(QString::fromStdString(project.filePath())).completeBaseName();
    return (stem.isEmpty() ? QStringLiteral("Untitled") : stem) + QStringLiteral(".kvj");
}

// projectCopy must be the name the staged copy really gets. It is reserved here, so that a data
// file of the same name is numbered instead of clashing with it.
std::vector<ReportFile> reportFiles(const KvProject& project, const QString& projectCopy)
{
    FileList list({reportTextName(), projectCopy});
    const GeometryCollection& geometries = project.geometryCollection();
    for (int i = 0; i < geometries.count(); ++i)
        list.add(geometries.get(i)->getFilePath(), QString());
    const VectorDataCollection& vectorData = project.vectorDataCollection();
    for (int i = 0; i < vectorData.count(); ++i)
        list.add(vectorData.at(i)->getFilePath(), QString());
    if (const BitmapData* bitmap = project.bitmapData())
        list.add(bitmap->fileName(), QString());
    // Without an application context there are no libraries to ask, and the list holds the data
    // files only.
    if (ApplicationContext* context = ApplicationContext::instance()) {
        list.addDriver(context->machineLibrary(), project.millingMachine());
        list.addDriver(context->postProcessorLibrary(), project.postProcessor());
        // Operations may share a cutter; add() drops the repeats.
        for (const Part* part : project.parts())
            for (const OperationBase* operation : part->allOperations())
                list.addDriver(context->cutterLibrary(), operation->cutter());
    }
    return list.take();
}

// A folder or an unreadable file counts as missing. The text marks such a file and the archive
// leaves it out.
bool isPresent(const ReportFile& file)
{
    const QFileInfo info(file.source);
    return info.isFile() && info.isReadable();
}

QString entryPath(const ReportFile& file)
{
    return file.folder.isEmpty() ? file.entry : file.folder + u'/' + file.entry;
}

// The project as it is now, saved or not, written beside the report text.
QString writeProjectCopy(KvProject& project, const QString& path)
{
    // Either write may throw; the message becomes the returned error, so that the caller can stop
    // with a reason.
    try {
        IniSettings store{File(toPath(path.toStdString()))};
        ProjectFileWriter writer(project, store);
        writer.write();
        store.write();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

QString memorySectionText(const MemoryStatus& m)
{
    return QStringLiteral("Memory:\n") + QStringLiteral("TotalPhs:\t") + megabytes(m.totalPhysical)
           + QStringLiteral(" MB\nTotalSwp:\t") + megabytes(m.totalSwap) + QStringLiteral(" MB\nTotalVrt:\t")
           + megabytes(m.totalVirtual) + QStringLiteral(" MB\nAvailPhs:\t") + megabytes(m.availablePhysical)
           + QStringLiteral(" MB\nAvailSwp:\t") + megabytes(m.availableSwap) + QStringLiteral(" MB\nAvailVrt:\t")
           + megabytes(m.availableVirtual) + QStringLiteral(" MB\n");
}

// Reserves the same copy name as writeProblemReport(), so both give the same entry names.
std::vector<ReportFile> projectReportFiles(const KvProject& project)
{
    return reportFiles(project, projectCopyName(project));
}

// The file list is passed in rather than built here, so that the text describes what the caller
// packs. Whether a file is present is looked up on disk while the text is made.
QString systemInformationText(const ProblemReportInput& input, const MemoryStatus& memory,
                              const std::vector<ReportFile>& files)
{
    QString text;
    const auto line = [&text](const QString& name, const QString& value) {
        text += name + QStringLiteral(":\t") + value + u'\n';
    };
    text += QString::fromStdString(productName() + ' ' + ProductVersion::current().toString()
                                   + " (revision: " + buildNumberText() + ")\n");
    line(QStringLiteral("Date"), QDateTime::currentDateTime().toString(Qt::ISODate));
    line(QStringLiteral("Operating system"), QString::fromStdString(platform::operatingSystemText()));
    line(QStringLiteral("Processor"), QString::fromStdString(platform::processorName()));
    line(QStringLiteral("Processor threads"), QString::number(QThread::idealThreadCount()));
    line(QStringLiteral("Qt"), QString::fromLatin1(qVersion()));
    line(QStringLiteral("Language"), input.language);
    text += u'\n' + memorySectionText(memory) + u'\n';
    text += QStringLiteral("Screens:\n");
    line(QStringLiteral("At start"), input.screenAtStart);
    line(QStringLiteral("Main window"), input.mainWindowScreen);
    for (const QString& screen : input.screens)
        text += screen + u'\n';
    text += QStringLiteral("\nOpenGL:\n") + input.openGL + u'\n';
    text += u'\n' + input.spaceMouse + u'\n';
    if (input.project) {
        const std::string path = input.project->filePath();
        text += QStringLiteral("\nProject:\t")
                + (path.empty() ? QStringLiteral("untitled") : QString::fromStdString(path))
                + (input.project->isModified() ? QStringLiteral(" (modified)") : QString()) + u'\n';
        text += QStringLiteral("Project copy:\t") + projectCopyName(*input.project) + u'\n';
    } else {
        text += QStringLiteral("\nProject:\tnone\n");
    }
    text += QStringLiteral("Files:\n");
    // One line a file, parted by tabs: entry such as "Drivers/name.ext", source path, and
    // "(missing)" where it applies.
    for (const ReportFile& file : files)
        text += entryPath(file) + QStringLiteral("\t") + QDir::toNativeSeparators(file.source)
                + (isPresent(file) ? QString() : QStringLiteral("\t(missing)")) + u'\n';
    text += QStringLiteral("\nDescription:\n") + input.description + u'\n';
    return text;
}

QString writeProblemReport(const ProblemReportInput& input, const MemoryStatus& memory, const QString& archivePath)
{
    // Removes itself with its contents when the function returns, on the error paths too.
    QTemporaryDir stage;
    if (!stage.isValid())
        return stage.errorString();
    std::vector<ReportFile> files;
    // Names of the files made here; they go into the archive at the top level under these same
    // names.
    QStringList staged{reportTextName()};
    if (input.project) {
        const QString copy = projectCopyName(*input.project);
        const QString error = writeProjectCopy(*input.project, stage.filePath(copy));
        if (!error.isEmpty())
            return error;
        staged << copy;
        files = reportFiles(*input.project, copy);
    }
    {
        // The text comes after the file list because it prints it. The enclosing block closes the
        // file, so its contents are flushed before the ZIP writer reads it.
        QFile text(stage.filePath(reportTextName()));
        if (!text.open(QIODevice::WriteOnly) || text.write(systemInformationText(input, memory, files).toUtf8()) < 0)
            return text.errorString();
    }

    // Written beside the target and renamed when complete, so that a failure leaves no
    // half archive and an older report stays until the new one is there.
    const QString partial = archivePath + QStringLiteral(".part");
    ZipWriter zip(partial.toStdString());
    zip.open();
    if (!zip.isOpen())
        return QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(partial));
    bool ok = true;
    // After the first failure ok keeps further files from being added.
    for (const QString& name : staged)
        ok = ok && zip.addFile(stage.filePath(name).toStdString(), name.toStdString(), std::string());
    // A missing file is skipped and does not fail the report; the text already names it.
    for (const ReportFile& file : files)
        if (ok && isPresent(file))
            ok = zip.addFile(file.source.toStdString(), file.entry.toStdString(), file.folder.toStdString());
    // close() stands first so that it runs even after a failure. The partial file has to be closed
    // before it is renamed or removed below.
    ok = zip.close() && ok;
    // QFile::rename() does not replace an existing file, so the older report has to go first. If
    // it cannot be removed, it stays and the new one is given up.
    if (ok && QFile::exists(archivePath) && !QFile::remove(archivePath))
        ok = false;
    if (!ok || !QFile::rename(partial, archivePath)) {
        QFile::remove(partial);
        return QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(archivePath));
    }
    return {};
}

} // namespace kelvora
