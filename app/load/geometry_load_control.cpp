/*
 * Runs one geometry load and reports on it. GeometryLoad keeps the path, the options, the result
 * and the file object; the methods here put values into it before a load and read them back
 * afterwards. loadGeometry itself shows the notices that go with kept data, while the box for the
 * result waits until the caller asks for it with showLoadResult.
 */
#include "app/load/geometry_load_control.h"

#include "app/load/cad_open_dialogs.h"
#include "app/load/cad_load_report.h"
#include "app/progress_handler.h"
#include "drawing/render/cad_io_controller.h"
#include "geometry/geometry.h"
#include "geometry/io/file_geometry.h"
#include "geometry/io/geometry_load.h"
#include "geometry/transform_set.h"
#include "model/settings/context_access.h"
#include "ui/toolkit/txt.h"

namespace kelvora {

GeometryLoadControl::GeometryLoadControl(QWidget* parent)
    : m_load(std::make_unique<GeometryLoad>()), m_parent(parent), m_cadIO(std::make_unique<CadIOController>())
{
}

GeometryLoadControl::~GeometryLoadControl() = default;

void GeometryLoadControl::setFilePath(const std::string& path)
{
    m_load->setFileName(path);
}

void GeometryLoadControl::setOrientOutward(bool on)
{
    m_load->setOrientOutward(on);
}

std::string GeometryLoadControl::filePath() const
{
    return m_load->getFileName();
}

bool GeometryLoadControl::selectFile()
{
    setFilePath(geometryOpenDialog(m_parent).toStdString());
    return !filePath().empty();
}

LoadResult GeometryLoadControl::loadGeometry(std::unique_ptr<Geometry>* result, const TransformSet* transform)
{
    LoadResult code = LoadResult::ExceptionInLoadControl;
    {
        // The inner block ends the handler's life before the notices below open, so their boxes do
        // not appear while the progress handling is still active.
        ProgressHandler handler(m_parent);
        m_load->setCadIOController(m_cadIO.get());
        // The file's numbers are in the user's unit, as a project reads its data files and as
        // an export writes them.
        m_load->setInch(usesInchUnits());
        // Called on success and on an exception alike, so that the load object holds no pointer to
        // the controller between loads.
        const auto detach = [this] { m_load->setCadIOController(nullptr); };
        try {
            // The handler carries the result as its number.
            code = static_cast<LoadResult>(
                handler.run([&] { return loadResultCode(m_load->load(handler, result, transform)); }, true));
            detach();
        } catch (...) {
            detach();
            throw;
        }
    }
    if (keepsLoadedData(code) && *result)
        showMeshOrientationNotice(m_parent, m_load->orientation(), filePath());
    // What a read left out or assumed (block copies cut short, decimal commas, unknown USEs).
    const File_Geometry* file = m_load->getFile();
    // One load can open two boxes, the orientation notice first and then this one. Both also
    // require *result, since they describe a mesh the caller receives.
    if (file && *result && (code == LoadResult::Loaded || code == LoadResult::UnreadablePartialKept))
        showCadLoadWarnings(m_parent, file->loadWarnings(), filePath(), CadReportKind::Geometry);
    return code;
}

LoadResult GeometryLoadControl::result() const
{
    return m_load->getResult();
}

void GeometryLoadControl::showLoadResult()
{
    // Result, file and path are all read from the load object, so this describes the latest load
    // and belongs after loadGeometry.
    const LoadResult r = result();
    showCadLoadResult(m_parent, r, ::Txt::getGeometryFileError(loadResultCode(r), m_load->getFile()), filePath(),
                      CadReportKind::Geometry);
}

} // namespace kelvora
