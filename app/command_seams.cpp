// SEAM: see command_seams.h. Replaced by the controllers of app/load/ and app/ncoutput/.

#include "app/command_seams.h"

#include "app/calc_control.h"
#include "foundation/core/observer_no_progress.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/path_utils.h"
#include "foundation/text/path_utils_qt.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/io/geometry_load.h"
#include "model/kv_project.h"
#include "model/part.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "nc/nc_write_result.h"
#include "drivers/post_processor.h"
#include "projectfile/file_toolpath.h"
#include "projectfile/project_file_reader.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "vector/io/vector_data_load.h"
#include "vector/vector_data.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace kelvora::seam {

namespace {

// These texts are looked up under the context "MainControl", whichever class here uses them. A
// text not listed there appears untranslated, as written in the code.
QString tr(const char* text)
{
    return QCoreApplication::translate("MainControl", text);
}

} // namespace

// Cancelling yields an empty path, which replaces the earlier m_path as well as returning false.
bool ProjectLoadControl::askFilePath(QWidget* parent)
{
    const QString path = FileDialog::getOpenFileName(1, parent, tr("Open Kelvora Project File"),
                                                     projectFileFilter(false));
    m_path = path.toStdString();
    return !path.isEmpty();
}

// False for a folder and for an empty path, not just for a missing file.
bool ProjectLoadControl::fileExists() const
{
    return QFileInfo(QString::fromStdString(m_path)).isFile();
}

// Reads the project settings, then the saved toolpaths if the project has any. A false return
// comes after the error box and can leave m_project with the new path and part of the content, so
// the caller must not go on with it as a loaded project.
bool ProjectLoadControl::load(QWidget* parent)
{
    Observer_NoProgress progress;
    // Starting from the failure value covers a store that cannot be read: the reader is then
    // skipped and nothing else sets the result.
    int result = ProjectLoadResult::kCorrupt;
    try {
        m_project->setFilePath(m_path);
        IniSettings store{File(toPath(m_path))};
        if (store.read()) {
            ProjectFileReader reader(*m_project, store, nullptr);
            result = reader.read(progress);
        }
    } catch (const std::exception&) {
        result = ProjectLoadResult::kCorrupt;
    }
    // Only bits inside kErrorMask stop the load; a result with other bits set still counts as
    // loaded.
    if ((result & ProjectLoadResult::kErrorMask) != 0) {
        Messenger::error(parent, tr("Unable to load file."));
        return false;
    }
    if (m_project->hasSavedToolpaths()) {
        File_Toolpath toolpaths(m_project);
        toolpaths.setPath(File_Toolpath::pathForProject(toPath(m_path)));
        // The outcome is not looked at, so a project whose toolpath file fails to load still
        // opens.
        toolpaths.load(&progress);
    }
    // Comes last so that changes made to the project while it was being filled do not leave it
    // marked as modified.
    m_project->setUnmodified();
    return true;
}

QString ProjectLoadControl::projectFileFilter(bool withToolpaths)
{
    return withToolpaths ? tr("Kelvora Project Files with toolpaths (*.kvj)") : tr("Kelvora Project Files (*.kvj)");
}

bool DataLoadControl::askFilePath(const QString& caption, const QString& filter)
{
    const QString path = FileDialog::getOpenFileName(3, m_parent, caption, filter);
    m_path = path.toStdString();
    return !path.isEmpty();
}

// Result 8 changes only the caption: with kind "Geometry" it reads "Geometry File Warning", with
// other results "Geometry File Error". Success is not filtered out here, so the caller decides
// when to show the box.
void DataLoadControl::showResult(const QString& kind, int result) const
{
    const QString what = result == 8 ? tr("Warning") : tr("Error");
    Messenger::error(m_parent, tr("Unable to load file '%1' (result %2).").arg(toNativeAbsolutePath(m_path)).arg(result),
                     kind + tr(" File ") + what);
}

bool GeometryLoadControl::askFilePath()
{
    // The qualified name is needed because this class's own askFilePath() hides the base overload
    // with caption and filter.
    return DataLoadControl::askFilePath(tr("Load Geometry File"), tr("Geometry Files (*.stl *.3mf *.wrl *.dxf)"));
}

// Works on the path in m_path, so that must be chosen first. The result is returned and also kept
// in m_result.
int GeometryLoadControl::loadGeometry(std::unique_ptr<Geometry>* out)
{
    Observer_NoProgress progress;
    GeometryLoad job(m_path);
    m_result = job.load(progress, out, nullptr);
    return m_result;
}

bool VectorDataLoadControl::askFilePath()
{
    return DataLoadControl::askFilePath(tr("Load Vector File"), tr("Vector Files (*.dxf *.svg *.eps *.ai)"));
}

int VectorDataLoadControl::loadVectorData(std::unique_ptr<VectorData>* out, bool preserveCurveDirection,
                                          const VectorDataCollection* collection)
{
    Observer_NoProgress progress;
    VectorDataLoad job(m_path);
    m_result = job.load(progress, out, preserveCurveDirection, collection, std::string());
    return m_result;
}

bool VectorDataLoadControl::askUseZValues(bool* noWrap)
{
    // Set before the question, so the caller finds a defined value after either answer; this
    // control offers no choice about wrapping.
    if (noWrap)
        *noWrap = false;
    return Messenger::question(m_parent, tr("The vector data hold Z values. Use them?"));
}

void VectorDataLoadControl::warnZValuesIgnored()
{
    Messenger::warningOptional(m_parent, QStringLiteral("WarnNotUseZValues"), tr("The Z values of the vector data are ignored."));
}

bool BitmapDataLoadControl::askFilePath()
{
    return DataLoadControl::askFilePath(tr("Load Bitmap File"), tr("Bitmap Files (*.bmp *.gif *.jpg *.png *.tif *.webp)"));
}

int BitmapDataLoadControl::loadBitmapData(std::unique_ptr<BitmapData>* out)
{
    Observer_NoProgress progress;
    BitmapDataLoad job(m_path);
    m_result = job.load(progress, out);
    return m_result;
}

// Switches writeNcFile to a fixed path. The extension comes from the project's current post
// processor, so the project must already have it at this call.
void WriteNcControl::setBatchOutput(const std::string& path)
{
    m_batchPath = path;
    m_batch = true;
    const PostProcessor* post = m_project->postProcessor();
    // Any suffix counts as an extension: "plate.v2" stays as it is, while "plate" gets one. The
    // test for an empty extension also guards the front() call below.
    if (post && QFileInfo(QString::fromStdString(path)).suffix().isEmpty() && !post->outputFileExtension().empty()) {
        const std::string& extension = post->outputFileExtension();
        // Accepts the extension with or without its dot: "nc" and ".nc" both turn "plate" into
        // "plate.nc".
        m_batchPath += (extension.front() == '.' ? "" : ".") + extension;
    }
}

bool WriteNcControl::writeNcFile(int view, const std::string& path, int)
{
    Part* part = m_project->activePart();
    if (!part)
        return false;
    bool chained = false;
    // Toolpaths come before the file dialog, so no name is asked for when they cannot be provided.
    // The call also sets chained, which the writer needs below to cover the same operations that
    // were prepared.
    if (!m_calc->ensureToolpaths(view, false, true, &chained, true))
        return false;
    // In batch mode the path argument is ignored. The dialog opens only if the chosen path is
    // empty, and cancelling it returns false without a message.
    std::string target = m_batch ? m_batchPath : path;
    if (target.empty()) {
        target = FileDialog::getSaveFileName(5, m_calc->parentWidget(), tr("Write NC-Program"), QString(),
                                             tr("NC Files (*)"))
                     .toStdString();
        if (target.empty())
            return false;
    }
    NcProgramWriter writer(toPath(target), false);
    Observer_NoProgress progress;
    const int result = writeNcProgram(writer, *part, view, chained, &progress);
    if (result != NcWriteResult::Written) {
        Messenger::error(m_calc->parentWidget(),
                         tr("Unable to write the NC program '%1' (result %2).").arg(toNativeAbsolutePath(target)).arg(result));
        return false;
    }
    return true;
}

} // namespace kelvora::seam
