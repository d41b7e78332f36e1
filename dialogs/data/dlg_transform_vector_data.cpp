#include "dialogs/data/dlg_transform_vector_data.h"

#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_vector_data.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace kelvora {

namespace {

struct TransformVectorDataText {
    Q_DECLARE_TR_FUNCTIONS(DlgTransformVectorData)
};

} // namespace

DlgTransformVectorData::DlgTransformVectorData(KvProject* project, VectorData* vectorData, QWidget* parent)
    : DlgTransformData(project, parent), m_vectorData(vectorData)
{
    setObjectName(QStringLiteral("DlgTransformVectorData"));
    setHelpTopic(QStringLiteral("hidd_transform_vectordata.htm"));
    setUpForm({TransformVectorDataText::tr("Vector Data Transformation"),
               TransformVectorDataText::tr("Transformations only for this vector file. Can be used to position the "
                                           "contents of this file relative to all other CAD data."),
               QStringLiteral("DlgTransformVectorData"), false, transformsZ(), true},
              m_vectorData->getTransformSet());
}

DlgTransformVectorData::~DlgTransformVectorData()
{
    removePreview();
}

bool DlgTransformVectorData::transformsZ() const
{
    return m_project->useVectorDataZValues();
}

Drawing* DlgTransformVectorData::takeOwnDrawing(Drawing_ViewScene& scene)
{
    Drawing_VectorData* own = scene.vectorData().findVectorData(m_vectorData);
    if (own)
        scene.vectorData().removeDrawing(own);
    return own;
}

void DlgTransformVectorData::giveBackOwnDrawing(Drawing_ViewScene& scene, Drawing* own)
{
    scene.vectorData().addDrawing(own);
}

Drawing& DlgTransformVectorData::frameHolder(Drawing_ViewScene& scene)
{
    return scene.vectorData();
}

Drawing* DlgTransformVectorData::makePreviewContent(Drawing_ViewScene& scene, Part* part)
{
    m_previewDrawing = new Drawing_VectorData(&scene, part, m_vectorData);
    return m_previewDrawing;
}

void DlgTransformVectorData::showScale(const TransformSet& transform)
{
    m_scaleGui.setScaling(m_vectorData->getLoadedBoundingBox(), transform.scale.x, transform.scale.y, transform.scale.z,
                          m_project->useDimensionScalingForVector());
}

void DlgTransformVectorData::showPreview()
{
    // The vector drawing puts the part's placement after this matrix itself.
    if (m_previewDrawing)
        m_previewDrawing->setPreviewMatrix(replacing(m_vectorData->getMatrix()));
}

void DlgTransformVectorData::extendDrawingSpace(Box3D& box)
{
    Matrix4x4 matrix = replacing(m_vectorData->getMatrix());
    if (const Part* part = m_project->activePart())
        matrix.multiply(part->vectorSettings().matrix());
    box.unite(transformedBox(m_vectorData->getBoundingBox(), matrix));
}

void DlgTransformVectorData::storeData()
{
    if (!takeTransform())
        return;
    m_project->setUseDimensionScalingForVector(m_scaleGui.isDimensionsMode());
    m_vectorData->applyTransformSet(m_transform);
    m_project->handleDataChange(0, 3, false);
}

} // namespace kelvora
