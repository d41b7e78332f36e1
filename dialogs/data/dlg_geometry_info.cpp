#include "dialogs/data/dlg_geometry_info.h"

#include "geometry/geometry.h"
#include "ui/toolkit/label.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

struct GeometryInfoText {
    Q_DECLARE_TR_FUNCTIONS(DlgGeometryInfo)
};

} // namespace

DlgGeometryInfo::DlgGeometryInfo(Geometry* geometry, QWidget* parent)
    : DlgDataInfo(GeometryInfoText::tr("Geometry Information"), QStringLiteral("DlgGeometryInfo"),
                  {GeometryInfoText::tr("Number of triangles:"), GeometryInfoText::tr("Number of vertices:")}, parent)
{
    showFile(geometry->getFilePath());
    valueLabel(3)->setText(QString::number(geometry->getFacetCount()));
    valueLabel(4)->setText(QString::number(geometry->getVertexCount()));
    showExtent(geometry->getBoundingBox());
}

DlgGeometryInfo::~DlgGeometryInfo() = default;

} // namespace kelvora
