#include "app/load/geometry_load_control.h"

#include "app/load/cad_open_dialogs.h"
#include "app/load/cad_load_report.h"
#include "app/progress_handler.h"
#include "drawing/render/cad_io_controller.h"
#include "geometry/geometry.h"
#include "geometry/io/geometry_load.h"
#include "geometry/transform_set.h"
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
    ProgressHandler handler(m_parent);
    m_load->setCadIOController(m_cadIO.get());
    const auto detach = [this] { m_load->setCadIOController(nullptr); };
    try {
        // The handler carries the result as its number.
        const auto code = static_cast<LoadResult>(
            handler.run([&] { return loadResultCode(m_load->load(handler, result, transform)); }, true));
        detach();
        if (keepsLoadedData(code) && *result)
            showMeshOrientationNotice(m_parent, m_load->orientation(), filePath());
        return code;
    } catch (...) {
        detach();
        throw;
    }
}

LoadResult GeometryLoadControl::result() const
{
    return m_load->getResult();
}

void GeometryLoadControl::showLoadResult()
{
    const LoadResult r = result();
    showCadLoadResult(m_parent, r, ::Txt::getGeometryFileError(loadResultCode(r), m_load->getFile()), filePath(), CadReportKind::Geometry);
}

} // namespace kelvora
