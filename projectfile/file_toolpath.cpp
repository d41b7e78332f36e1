#include "projectfile/file_toolpath.h"

#include "foundation/core/progress.h"
#include "foundation/core/txt.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "projectfile/device_streambuf.h"
#include "toolpath/core/record_archive.h"
#include "toolpath/core/toolpath_records.h"
#include "toolpath/core/type_root.h"

#include <QSaveFile>
#include <QString>

#include <fstream>
#include <ostream>
#include <stdexcept>

namespace kelvora {

namespace {

// Caption, status with the path, and busy around one save or load.
class BusyReport {
public:
    BusyReport(IProgress* progress, int caption, const std::filesystem::path& path) : m_progress(progress)
    {
        if (!m_progress)
            return;
        m_progress->setCaption(caption);
        m_progress->setStatus(caption, path.string(), std::string());
        m_progress->setBusy(true);
    }
    ~BusyReport()
    {
        if (m_progress)
            m_progress->setBusy(false);
    }
    BusyReport(const BusyReport&) = delete;
    BusyReport& operator=(const BusyReport&) = delete;

private:
    IProgress* m_progress;
};

} // namespace

std::filesystem::path File_Toolpath::pathForProject(const std::filesystem::path& projectPath)
{
    File file(projectPath);
    file.replaceExtension(".kvt");
    return file.getPath();
}

int File_Toolpath::save(IProgress* progress)
{
    const BusyReport busy(progress, Txt::WritingToolpathFile, getPath());
    QSaveFile file(QString::fromStdString(getPath().string()));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot create " + getPath().string() + ": " + file.errorString().toStdString());
    {
        DeviceStreamBuf buffer(file);
        std::ostream stream(&buffer);
        toolpath::RecordWriter out(stream);
        out.writeHeader();
        for (const Part* part : m_project->parts())
            for (const OperationBase* operation : part->allOperations()) {
                out.writePreamble(toolpath::RecordClass::Operation);
                if (const toolpath::TypeRoot* root = operation->toolpathRoot())
                    toolpath::writeTypeRoot(out, *root);
            }
        stream.flush();
        if (!stream)
            throw std::runtime_error("cannot write " + getPath().string() + ": " + file.errorString().toStdString());
    }
    // Without commit the temporary file is removed and an older file at the path stays.
    if (!file.commit())
        throw std::runtime_error("cannot write " + getPath().string() + ": " + file.errorString().toStdString());
    return 0;
}

bool File_Toolpath::load(IProgress* progress)
{
    const BusyReport busy(progress, Txt::ReadingToolpathFile, getPath());
    std::ifstream stream(getPath(), std::ios::binary);
    if (!stream)
        return false;
    toolpath::TypeRoot* reading = nullptr;
    try {
        toolpath::RecordReader in(stream);
        in.readHeader();
        for (Part* part : m_project->parts())
            for (OperationBase* operation : part->allOperations()) {
                in.readPreamble(toolpath::RecordClass::Operation);
                reading = operation->toolpathRoot();
                if (!reading)
                    continue;
                toolpath::readTypeRoot(in, *reading);
                reading = nullptr;
                // A rotary toolpath is drawn and simulated through the operation's angle tables.
                if (part->useRotationAxis())
                    operation->updateStrategyHelpers();
                if (operation->toolpathRoot()->movementCount() > 0)
                    operation->setLastCalculationResult(toolpath::TypeRoot::kDone);
                if (operation->isToolpathCalculated(true))
                    part->showOperationDrawings(true, 0, operation);
            }
    } catch (const std::exception&) {
        // Half a record is no toolpath: the operation must be calculated again.
        if (reading)
            reading->resetResult();
        return false;
    }
    return true;
}

} // namespace kelvora
