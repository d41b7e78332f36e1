#include "dialogs/data/dlg_transform_geometry.h"

#include "drawing/data/drawing_geometry.h"
#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/data/drawing_matrix.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry.h"
#include "model/kv_project.h"
#include "model/part.h"
#include "model/part_geometry_settings.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/display_preferences.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/wait_cursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(DlgTransformGeometry)
};

const QString geometryKey = QStringLiteral("DlgTransformGeometry");

Box3D transformedBox(const Box3D& box, const Matrix4x4& matrix)
{
    Box3D out = Box3D::emptyBox();
    for (int corner = 0; corner < 8; ++corner) {
        double x = corner & 1 ? box.maxX : box.minX;
        double y = corner & 2 ? box.maxY : box.minY;
        double z = corner & 4 ? box.maxZ : box.minZ;
        matrix.transformPoint(x, y, z);
        out.unite(Box3D::fromValues(x, y, z, x, y, z));
    }
    return out;
}

} // namespace

DlgTransformGeometry::DlgTransformGeometry(KvProject* project, Geometry* geometry, QWidget* parent)
    : DlgBase(parent), m_project(project), m_geometry(geometry)
{
    setObjectName(QStringLiteral("DlgTransformGeometry"));
    setHelpTopic(QStringLiteral("hidd_transform_geometry.htm"));
    installPreview();
    setupControls();
    loadData();
    connectSignals();
    updatePreview();
}

DlgTransformGeometry::~DlgTransformGeometry()
{
    // However the dialog ends, no scene may keep the preview (owned here) or call back into
    // a dialog that is gone.
    removePreview();
}

void DlgTransformGeometry::installPreview()
{
    Part* part = m_project->activePart();
    for (int view = 0; view < 4; ++view) {
        m_scenes[view] = part ? dynamic_cast<Drawing_ViewScene*>(part->scene(view)) : nullptr;
        m_taken[view] = m_scenes[view] ? m_scenes[view]->removeGeometry(m_geometry) : nullptr;
    }
    m_preview = std::make_unique<Drawing_Matrix>();
    for (Drawing_ViewScene* scene : m_scenes) {
        if (!scene)
            continue;
        scene->geometries().addDrawing(m_preview.get());
        scene->addDrawingSpaceObserver(this);
    }
    if (m_scenes[0])
        m_preview->addDrawing(new Drawing_Geometry(m_scenes[0], m_geometry, Drawing_Geometry::kPartGeometry));
    m_previewInstalled = true;
}

void DlgTransformGeometry::removePreview()
{
    if (!m_previewInstalled)
        return;
    m_previewInstalled = false;
    for (int view = 0; view < 4; ++view) {
        Drawing_ViewScene* scene = m_scenes[view];
        if (!scene)
            continue;
        scene->geometries().removeDrawing(m_preview.get());
        scene->removeDrawingSpaceObserver(this);
        if (m_taken[view])
            scene->addGeometryDrawing(m_taken[view]);
        m_taken[view] = nullptr;
    }
}

void DlgTransformGeometry::setupControls()
{
    setWindowTitle(Text::tr("Geometry Transformation"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(Text::tr("Transformations only for this geometry file. Can be used to position the "
                                      "contents of this file relative to all other CAD data."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* groups = new QGridLayout;
    layout->addLayout(groups);
    const QString axes[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};

    const QString scaleTitle = Text::tr("1. Scale");
    auto* scaleGroup = new QGroupBox(scaleTitle, this);
    auto* scaleGrid = new QGridLayout(scaleGroup);
    for (int axis = 0; axis < 3; ++axis) {
        m_scaleLabel[axis] = new QLabel(axes[axis], scaleGroup);
        m_scale[axis] = new LineEditDouble(scaleGroup);
        m_scaleUnit[axis] = new LabelDistanceUnit(scaleGroup);
        scaleGrid->addWidget(m_scaleLabel[axis], axis, 0);
        scaleGrid->addWidget(m_scale[axis], axis, 1);
        scaleGrid->addWidget(m_scaleUnit[axis], axis, 2);
    }
    m_uniform = new CheckBox(scaleGroup);
    m_uniform->setText(Text::tr("Uniform"));
    scaleGrid->addWidget(m_uniform, 3, 0, 1, 3);
    m_modeGroup = new QButtonGroup(this);
    m_mode[0] = new QRadioButton(Text::tr("Scale factors"), scaleGroup);
    const QString unit = displayPreferences().isInch() ? QStringLiteral("inch") : QStringLiteral("mm");
    m_mode[1] = new QRadioButton(Text::tr("Dimensions") + QStringLiteral(" (") + unit + QLatin1Char(')'), scaleGroup);
    for (int id = 0; id < 2; ++id) {
        m_modeGroup->addButton(m_mode[id], id);
        scaleGrid->addWidget(m_mode[id], 4 + id, 0, 1, 3);
    }
    groups->addWidget(scaleGroup, 0, 0);

    auto* mirrorGroup = new QGroupBox(Text::tr("2. Mirror"), this);
    auto* mirrorBox = new QVBoxLayout(mirrorGroup);
    const QString mirrorTexts[3] = {Text::tr("In Y-Z plane (invert X)"), Text::tr("In X-Z plane (invert Y)"),
                                    Text::tr("In X-Y plane (invert Z)")};
    for (int axis = 0; axis < 3; ++axis) {
        m_mirror[axis] = new QCheckBox(mirrorTexts[axis], mirrorGroup);
        mirrorBox->addWidget(m_mirror[axis]);
    }
    mirrorBox->addStretch();
    groups->addWidget(mirrorGroup, 0, 1);

    auto* rotationGroup = new QGroupBox(Text::tr("3. Rotation"), this);
    auto* rotationGrid = new QGridLayout(rotationGroup);
    for (int axis = 0; axis < 3; ++axis) {
        m_rotation[axis] = new LineEditDouble(rotationGroup);
        m_rotation[axis]->setDecimals(2);
        rotationGrid->addWidget(new QLabel(axes[axis], rotationGroup), axis, 0);
        rotationGrid->addWidget(m_rotation[axis], axis, 1);
        rotationGrid->addWidget(new QLabel(Text::tr("degrees"), rotationGroup), axis, 2);
    }
    groups->addWidget(rotationGroup, 1, 0);

    auto* translationGroup = new QGroupBox(Text::tr("4. Translation"), this);
    auto* translationGrid = new QGridLayout(translationGroup);
    for (int axis = 0; axis < 3; ++axis) {
        m_translation[axis] = new LineEditDoubleDistance(translationGroup);
        translationGrid->addWidget(new QLabel(axes[axis], translationGroup), axis, 0);
        translationGrid->addWidget(m_translation[axis], axis, 1);
        translationGrid->addWidget(new LabelDistanceUnit(translationGroup), axis, 2);
    }
    groups->addWidget(translationGroup, 1, 1);

    auto* buttonRow = new QHBoxLayout;
    m_previewButton = new QPushButton(Text::tr("Preview"), this);
    buttonRow->addWidget(m_previewButton);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonRow->addWidget(m_buttons, 1);
    layout->addLayout(buttonRow);

    m_scaleGui.setupControls(scaleTitle, m_uniform, m_scale[0], m_scale[1], m_scale[2], m_scaleLabel[0],
                             m_scaleLabel[1], m_scaleLabel[2], m_scaleUnit[0], m_scaleUnit[1], m_scaleUnit[2],
                             m_modeGroup, m_mode[0], m_mode[1], true, false);
    restoreWindowGeometry(geometryKey);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DlgTransformGeometry::loadData()
{
    const TransformSet current = m_geometry->getTransformSet();
    m_scaleGui.setScaling(m_geometry->getInitialBounds(), current.scale.x, current.scale.y, current.scale.z,
                          m_project->useDimensionScalingForGeometry());
    const bool mirror[3] = {current.mirrorX, current.mirrorY, current.mirrorZ};
    const double rotation[3] = {current.rotation.x, current.rotation.y, current.rotation.z};
    const double translation[3] = {current.translation.x, current.translation.y, current.translation.z};
    for (int axis = 0; axis < 3; ++axis) {
        m_mirror[axis]->setChecked(mirror[axis]);
        m_rotation[axis]->setValue(rotation[axis]);
        m_translation[axis]->setValue(translation[axis]);
    }
}

void DlgTransformGeometry::connectSignals()
{
    m_scaleGui.connectSignals();
    connectButtonBox(m_buttons);
    connect(m_previewButton, &QPushButton::clicked, this, &DlgTransformGeometry::onButtonPreview);
}

void DlgTransformGeometry::onButtonPreview()
{
    updatePreview();
}

void DlgTransformGeometry::readTransformSet()
{
    double fx = 1.0;
    double fy = 1.0;
    double fz = 1.0;
    m_scaleGui.getScaleFactors(fx, fy, fz, false, false, false);
    m_transform.scale = {fx, fy, fz};
    m_transform.mirrorX = m_mirror[0]->isChecked();
    m_transform.mirrorY = m_mirror[1]->isChecked();
    m_transform.mirrorZ = m_mirror[2]->isChecked();
    m_transform.rotation = {m_rotation[0]->value(), m_rotation[1]->value(), m_rotation[2]->value()};
    m_transform.translation = {m_translation[0]->value(), m_translation[1]->value(), m_translation[2]->value()};
    m_previewMatrix = m_transform.toMatrix();
}

Matrix4x4 DlgTransformGeometry::replacementMatrix() const
{
    Matrix4x4 matrix;
    m_geometry->getTransformSet().toMatrix().inverted(matrix);
    matrix.multiply(m_previewMatrix);
    if (const Part* part = m_project->activePart())
        matrix.multiply(part->geometrySettings().transform());
    return matrix;
}

const Matrix4x4& DlgTransformGeometry::previewDrawingMatrix() const
{
    return m_preview->matrix();
}

void DlgTransformGeometry::updatePreview()
{
    if (!validate(true))
        return;
    readTransformSet();
    m_preview->setMatrix(replacementMatrix());
    emit previewUpdated();
}

void DlgTransformGeometry::extendDrawingSpace(Box3D& box)
{
    box.unite(transformedBox(m_geometry->getBoundingBox(), replacementMatrix()));
}

void DlgTransformGeometry::storeData()
{
    if (!validate(true))
        return;
    removePreview();
    readTransformSet();
    m_project->setUseDimensionScalingForGeometry(m_scaleGui.isDimensionsMode());
    WaitCursor wait;
    m_geometry->applyTransformSet(m_transform);
    m_project->handleDataChange(1, 3, false);
}

void DlgTransformGeometry::cancel()
{
    removePreview();
}

void DlgTransformGeometry::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(geometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
