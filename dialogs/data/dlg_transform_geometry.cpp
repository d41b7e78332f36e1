#include "dialogs/data/dlg_transform_geometry.h"

#include "drawing/data/drawing_geometry.h"
#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/data/drawing_matrix.h"
#include "geometry/geometry.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/wait_cursor.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace kelvora {

namespace {

struct TransformGeometryText {
    Q_DECLARE_TR_FUNCTIONS(DlgTransformGeometry)
};

} // namespace

DlgTransformGeometry::DlgTransformGeometry(KvProject* project, Geometry* geometry, QWidget* parent)
    : DlgTransformData(project, parent), m_geometry(geometry)
{
    setObjectName(QStringLiteral("DlgTransformGeometry"));
    setHelpTopic(QStringLiteral("hidd_transform_geometry.htm"));
    setUpForm({TransformGeometryText::tr("Geometry Transformation"),
               TransformGeometryText::tr("Transformations only for this geometry file. Can be used to position the "
                                         "contents of this file relative to all other CAD data."),
               QStringLiteral("DlgTransformGeometry"), true, true, false},
              m_geometry->getTransformSet());
}

DlgTransformGeometry::~DlgTransformGeometry()
{
    removePreview();
}

Drawing* DlgTransformGeometry::takeOwnDrawing(Drawing_ViewScene& scene)
{
    return scene.removeGeometry(m_geometry);
}

void DlgTransformGeometry::giveBackOwnDrawing(Drawing_ViewScene& scene, Drawing* own)
{
    scene.addGeometryDrawing(static_cast<Drawing_Geometry*>(own));
}

Drawing& DlgTransformGeometry::frameHolder(Drawing_ViewScene& scene)
{
    return scene.geometries();
}

Drawing* DlgTransformGeometry::makePreviewContent(Drawing_ViewScene& scene, Part*)
{
    return new Drawing_Geometry(&scene, m_geometry, Drawing_Geometry::kPartGeometry);
}

void DlgTransformGeometry::showScale(const TransformSet& transform)
{
    m_scaleGui.setScaling(m_geometry->getInitialBounds(), transform.scale.x, transform.scale.y, transform.scale.z,
                          m_project->useDimensionScalingForGeometry());
}

Matrix4x4 DlgTransformGeometry::replacementMatrix() const
{
    Matrix4x4 matrix = replacing(m_geometry->getTransformSet().toMatrix());
    if (const Part* part = m_project->activePart())
        matrix.multiply(part->geometrySettings().transform());
    return matrix;
}

const Matrix4x4& DlgTransformGeometry::previewDrawingMatrix() const
{
    return m_preview->matrix();
}

void DlgTransformGeometry::showPreview()
{
    m_preview->setMatrix(replacementMatrix());
}

void DlgTransformGeometry::extendDrawingSpace(Box3D& box)
{
    box.unite(transformedBox(m_geometry->getBoundingBox(), replacementMatrix()));
}

void DlgTransformGeometry::storeData()
{
    if (!takeTransform())
        return;
    m_project->setUseDimensionScalingForGeometry(m_scaleGui.isDimensionsMode());
    WaitCursor wait;
    m_geometry->applyTransformSet(m_transform);
    m_project->handleDataChange(1, 3, false);
}

} // namespace kelvora
