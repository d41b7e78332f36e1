#include "dialogs/data/dlg_transform_data.h"

#include "drawing/data/drawing_matrix.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/display_preferences.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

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

#include <array>

namespace kelvora {

namespace {

struct TransformDataText {
    Q_DECLARE_TR_FUNCTIONS(DlgTransformData)
};

} // namespace

DlgTransformData::DlgTransformData(KvProject* project, QWidget* parent) : DlgBase(parent), m_project(project) {}

DlgTransformData::~DlgTransformData() = default;

void DlgTransformData::installPreview()
{
    Part* part = m_project->activePart();
    for (int view = 0; view < 4; ++view) {
        m_scenes[view] = part ? dynamic_cast<Drawing_ViewScene*>(part->scene(view)) : nullptr;
        m_taken[view] = m_scenes[view] ? takeOwnDrawing(*m_scenes[view]) : nullptr;
    }
    m_preview = std::make_unique<Drawing_Matrix>();
    for (Drawing_ViewScene* scene : m_scenes) {
        if (!scene)
            continue;
        frameHolder(*scene).addDrawing(m_preview.get());
        scene->addDrawingSpaceObserver(this);
    }
    if (m_scenes[0] && part) {
        if (Drawing* content = makePreviewContent(*m_scenes[0], part))
            m_preview->addDrawing(content);
    }
    m_previewInstalled = true;
}

void DlgTransformData::removePreview()
{
    // However the dialog ends, no scene may keep the preview (owned here) or call back into
    // a dialog that is gone.
    if (!m_previewInstalled)
        return;
    m_previewInstalled = false;
    for (int view = 0; view < 4; ++view) {
        Drawing_ViewScene* scene = m_scenes[view];
        if (!scene)
            continue;
        frameHolder(*scene).removeDrawing(m_preview.get());
        scene->removeDrawingSpaceObserver(this);
        if (m_taken[view])
            giveBackOwnDrawing(*scene, m_taken[view]);
        m_taken[view] = nullptr;
    }
}

void DlgTransformData::buildForm(const Form& form)
{
    m_windowKey = form.windowKey;
    setWindowTitle(form.title);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(form.intro, this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* groups = new QGridLayout;
    layout->addLayout(groups);
    const QString axes[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};

    const QString scaleTitle = TransformDataText::tr("1. Scale");
    auto* scaleGroup = new QGroupBox(scaleTitle, this);
    auto* scaleGrid = new QGridLayout(scaleGroup);
    for (int axis = 0; axis < 3; ++axis) {
        m_scaleLabel[axis] = new QLabel(axes[axis], scaleGroup);
        m_scale[axis] = new LineEditDouble(scaleGroup);
        m_scale[axis]->setObjectName(QStringLiteral("editScale") + axes[axis]);
        m_scaleUnit[axis] = new LabelDistanceUnit(scaleGroup);
        scaleGrid->addWidget(m_scaleLabel[axis], axis, 0);
        scaleGrid->addWidget(m_scale[axis], axis, 1);
        scaleGrid->addWidget(m_scaleUnit[axis], axis, 2);
    }
    m_uniform = new CheckBox(scaleGroup);
    m_uniform->setObjectName(QStringLiteral("checkScaleUniform"));
    m_uniform->setText(TransformDataText::tr("Uniform"));
    scaleGrid->addWidget(m_uniform, 3, 0, 1, 3);
    m_modeGroup = new QButtonGroup(this);
    m_mode[0] = new QRadioButton(TransformDataText::tr("Scale factors"), scaleGroup);
    const QString unit = displayPreferences().isInch() ? QStringLiteral("inch") : QStringLiteral("mm");
    m_mode[1] = new QRadioButton(TransformDataText::tr("Dimensions") + QStringLiteral(" (") + unit + QLatin1Char(')'),
                                 scaleGroup);
    m_mode[0]->setObjectName(QStringLiteral("radioScaleFactors"));
    m_mode[1]->setObjectName(QStringLiteral("radioScaleDimensions"));
    for (int id = 0; id < 2; ++id) {
        m_modeGroup->addButton(m_mode[id], id);
        scaleGrid->addWidget(m_mode[id], 4 + id, 0, 1, 3);
    }
    groups->addWidget(scaleGroup, 0, 0);

    auto* mirrorGroup = new QGroupBox(TransformDataText::tr("2. Mirror"), this);
    auto* mirrorBox = new QVBoxLayout(mirrorGroup);
    const QString mirrorTexts[3] = {TransformDataText::tr("In Y-Z plane (invert X)"),
                                    TransformDataText::tr("In X-Z plane (invert Y)"),
                                    TransformDataText::tr("In X-Y plane (invert Z)")};
    for (int axis = 0; axis < 3; ++axis) {
        m_mirror[axis] = axis == 2 && form.zOptional ? new CheckBox(mirrorGroup) : new QCheckBox(mirrorGroup);
        m_mirror[axis]->setText(mirrorTexts[axis]);
        m_mirror[axis]->setObjectName(QStringLiteral("checkMirror") + axes[axis]);
        mirrorBox->addWidget(m_mirror[axis]);
    }
    mirrorBox->addStretch();
    groups->addWidget(mirrorGroup, 0, 1);

    auto* rotationGroup = new QGroupBox(TransformDataText::tr("3. Rotation"), this);
    auto* rotationGrid = new QGridLayout(rotationGroup);
    for (int axis = form.rotateAllAxes ? 0 : 2, row = 0; axis < 3; ++axis, ++row) {
        m_rotation[axis] = new LineEditDouble(rotationGroup);
        m_rotation[axis]->setDecimals(2);
        m_rotation[axis]->setObjectName(QStringLiteral("editRotation") + axes[axis]);
        rotationGrid->addWidget(new QLabel(axes[axis], rotationGroup), row, 0);
        rotationGrid->addWidget(m_rotation[axis], row, 1);
        rotationGrid->addWidget(new QLabel(TransformDataText::tr("degrees"), rotationGroup), row, 2);
    }
    groups->addWidget(rotationGroup, 1, 0);

    auto* translationGroup = new QGroupBox(TransformDataText::tr("4. Translation"), this);
    auto* translationGrid = new QGridLayout(translationGroup);
    for (int axis = 0; axis < 3; ++axis) {
        m_translation[axis] = new LineEditDoubleDistance(translationGroup);
        m_translation[axis]->setObjectName(QStringLiteral("editTranslation") + axes[axis]);
        auto* label = new QLabel(axes[axis], translationGroup);
        auto* unitLabel = new LabelDistanceUnit(translationGroup);
        translationGrid->addWidget(label, axis, 0);
        translationGrid->addWidget(m_translation[axis], axis, 1);
        translationGrid->addWidget(unitLabel, axis, 2);
        if (axis == 2 && !form.withZ) {
            m_mirror[2]->hide();
            m_translation[2]->hide();
            label->hide();
            unitLabel->hide();
        }
    }
    groups->addWidget(translationGroup, 1, 1);

    auto* buttonRow = new QHBoxLayout;
    m_previewButton = new QPushButton(TransformDataText::tr("Preview"), this);
    buttonRow->addWidget(m_previewButton);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonRow->addWidget(m_buttons, 1);
    layout->addLayout(buttonRow);

    EditScaleGui::Controls scaleControls;
    scaleControls.labelText = scaleTitle;
    scaleControls.uniform = m_uniform;
    scaleControls.edits = {m_scale[0], m_scale[1], m_scale[2]};
    scaleControls.labels = {m_scaleLabel[0], m_scaleLabel[1], m_scaleLabel[2]};
    scaleControls.unitLabels = {m_scaleUnit[0], m_scaleUnit[1], m_scaleUnit[2]};
    scaleControls.buttons = m_modeGroup;
    scaleControls.factorsRadio = m_mode[0];
    scaleControls.dimensionsRadio = m_mode[1];
    scaleControls.threeD = form.withZ;
    m_scaleGui.setupControls(scaleControls);
    restoreWindowGeometry(m_windowKey);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    bindFields(form.rotateAllAxes);
}

void DlgTransformData::bindFields(bool rotateAllAxes)
{
    // Without Z the transformation keeps factor 1, no mirror and no move in Z.
    m_fields.hook(
        {m_scale[0], m_scale[1], m_scale[2], m_uniform, m_mode[0], m_mode[1]}, {},
        [this](const TransformSet& t) { showScale(t); },
        [this](TransformSet& t) {
            double fx = 1.0;
            double fy = 1.0;
            double fz = 1.0;
            m_scaleGui.getScaleFactors(fx, fy, fz, false, false, false);
            t.scale = {fx, fy, transformsZ() ? fz : 1.0};
        },
        {});
    bool TransformSet::*const mirrors[3] = {&TransformSet::mirrorX, &TransformSet::mirrorY, &TransformSet::mirrorZ};
    for (int axis = 0; axis < 3; ++axis) {
        QCheckBox* box = m_mirror[axis];
        bool TransformSet::*mirror = mirrors[axis];
        const bool isZ = axis == 2;
        m_fields.hook(
            {box}, {},
            [this, box, mirror, isZ](const TransformSet& t) {
                if (!isZ || transformsZ())
                    box->setChecked(t.*mirror);
            },
            [this, box, mirror, isZ](TransformSet& t) { t.*mirror = (!isZ || transformsZ()) && box->isChecked(); }, {});
    }
    // About Z alone, X and Y stay unrotated.
    if (rotateAllAxes)
        m_fields.axes(
            m_rotation,
            [](const TransformSet& t) {
                return std::array{t.rotation.x, t.rotation.y, t.rotation.z};
            },
            [](TransformSet& t, const std::array<double, 3>& r) {
                t.rotation = {r[0], r[1], r[2]};
            },
            leaveShown);
    else
        m_fields.bind(
            m_rotation[2], [](const TransformSet& t) { return t.rotation.z; },
            [](TransformSet& t, double z) {
                t.rotation = {0.0, 0.0, z};
            },
            leaveShown);
    m_fields.hook(
        {m_translation[0], m_translation[1], m_translation[2]}, {},
        [this](const TransformSet& t) {
            m_translation[0]->setValue(t.translation.x);
            m_translation[1]->setValue(t.translation.y);
            if (transformsZ())
                m_translation[2]->setValue(t.translation.z);
        },
        [this](TransformSet& t) {
            t.translation = {m_translation[0]->value(), m_translation[1]->value(),
                             transformsZ() ? m_translation[2]->value() : 0.0};
        },
        {});
}

void DlgTransformData::connectSignals()
{
    m_scaleGui.connectSignals();
    connectButtonBox(m_buttons);
    connect(m_previewButton, &QPushButton::clicked, this, &DlgTransformData::onButtonPreview);
}

void DlgTransformData::setUpForm(const Form& form, const TransformSet& shown)
{
    installPreview();
    buildForm(form);
    m_fields.load(shown);
    connectSignals();
    updatePreview();
}

void DlgTransformData::onButtonPreview()
{
    updatePreview();
}

void DlgTransformData::updatePreview()
{
    if (!validate(true))
        return;
    readTransformSet();
    showPreview();
    emit previewUpdated();
}

bool DlgTransformData::takeTransform()
{
    if (!validate(true))
        return false;
    removePreview();
    readTransformSet();
    return true;
}

void DlgTransformData::readTransformSet()
{
    m_fields.store(m_transform);
    m_previewMatrix = m_transform.toMatrix();
}

Matrix4x4 DlgTransformData::replacing(const Matrix4x4& oldTransformation) const
{
    Matrix4x4 matrix;
    oldTransformation.inverted(matrix);
    matrix.multiply(m_previewMatrix);
    return matrix;
}

Box3D DlgTransformData::transformedBox(const Box3D& box, const Matrix4x4& matrix)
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

void DlgTransformData::cancel()
{
    removePreview();
}

void DlgTransformData::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(m_windowKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
