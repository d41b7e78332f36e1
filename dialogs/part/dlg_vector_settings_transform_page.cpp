#include "dialogs/part/dlg_vector_settings_transform_page.h"

#include "dialogs/data/dlg_translation_alignment.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/part/scale_mirror_groups.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "foundation/math/rect2d.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "vector/vector_settings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cfloat>
#include <cmath>

using kelvora::Box3D;
using kelvora::Matrix4x4;
using kelvora::VectorSettings;

namespace {

Box3D placedBox(const Box3D& box, const Matrix4x4& matrix)
{
    Box3D out = Box3D::emptyBox();
    if (!box.isValid())
        return out;
    for (int corner = 0; corner < 8; ++corner) {
        double x = corner & 1 ? box.maxX : box.minX;
        double y = corner & 2 ? box.maxY : box.minY;
        double z = corner & 4 ? box.maxZ : box.minZ;
        matrix.transformPoint(x, y, z);
        out.extend(x, y, z);
    }
    return out;
}

} // namespace

DlgVectorSettingsTransformPage::DlgVectorSettingsTransformPage(DlgPart* dialog) : DlgPartPropertyPage(dialog)
{
    setUpPage(tr("Transform"), QStringLiteral("#hidd_parameters_part_transform"));
    rememberPlacement();
}

bool DlgVectorSettingsTransformPage::showsZ() const
{
    return isDefaultsMode() || (project() && project()->useVectorDataZValues());
}

void DlgVectorSettingsTransformPage::setupControls()
{
    setObjectName(QStringLiteral("DlgVectorSettingsTransformPage"));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(9);
    grid->setContentsMargins(12, 12, 12, 8);
    const char* axes[3] = {"X", "Y", "Z"};

    const ScaleMirrorGroups groups =
        addScaleAndMirrorGroups(this, grid, m_scaleGui, m_scale, m_checkUniform, m_mirror, showsZ(), isDefaultsMode());
    m_mirror[2]->setVisible(showsZ());

    auto* rotation = new QGroupBox(tr("3. Rotation"), this);
    rotation->setObjectName(QStringLiteral("groupRotation"));
    auto* rotationGrid = new QGridLayout(rotation);
    auto* rotationLabel = new QLabel(QStringLiteral("Z"), rotation);
    m_rotation = new LineEditDouble(rotation);
    m_rotation->setObjectName(QStringLiteral("editRotationZ"));
    m_rotation->setFixedWidth(60);
    m_rotation->setDecimals(2);
    auto* degrees = new QLabel(tr("degrees"), rotation);
    rotationGrid->addWidget(rotationLabel, 0, 0);
    rotationGrid->addWidget(m_rotation, 0, 1);
    rotationGrid->addWidget(degrees, 0, 2);
    m_rotation->addFollower(rotationLabel);
    m_rotation->addFollower(degrees);
    grid->addWidget(rotation, 1, 1);

    m_groupPanning = new QGroupBox(tr("4. Panning"), this);
    m_groupPanning->setObjectName(QStringLiteral("groupPanning"));
    auto* pan = new QGridLayout(m_groupPanning);
    for (int a = 0; a < 2; ++a) {
        m_pan[a] = new LineEditDoubleDistance(m_groupPanning);
        m_pan[a]->setObjectName(QStringLiteral("editPan") + QLatin1String(axes[a]));
        pan->addWidget(new QLabel(QString::fromLatin1(axes[a]), m_groupPanning), a, 0);
        pan->addWidget(m_pan[a], a, 1);
        pan->addWidget(new LabelDistanceUnit(m_groupPanning), a, 2);
    }
    m_buttonAlign = new QPushButton(tr("Align to..."), m_groupPanning);
    m_buttonAlign->setObjectName(QStringLiteral("btnTranslateAlign"));
    m_buttonAlign->setEnabled(!isDefaultsMode());
    pan->addWidget(m_buttonAlign, 2, 0, 1, 3);
    grid->addWidget(m_groupPanning, 0, 2);
    grid->setRowStretch(2, 1);
    for (QGroupBox* group : {rotation, m_groupPanning})
        group->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QWidget* order[] = {m_scale[0],        m_scale[1],  m_scale[2],   m_checkUniform, groups.factors,
                        groups.dimensions, m_mirror[0], m_mirror[1],  m_mirror[2],    m_rotation,
                        m_pan[0],          m_pan[1],    m_buttonAlign};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void DlgVectorSettingsTransformPage::bindFields()
{
    using kelvora::Part;
    bindScaleAndMirror(m_fields, *this, PlacedData::Vector, m_scaleGui, m_scale, m_checkUniform, m_mirror,
                       [this]() { return showsZ(); });
    m_fields
        .bind(
            m_rotation, [](const Part& p) { return p.vectorSettings().getRotationZ(); },
            [](Part& p, double deg) { p.vectorSettings().setRotationZ(deg); }, 0.0)
        .pair(
            m_pan[0], m_pan[1], [](const Part& p) { return p.vectorSettings().getPanX(); },
            [](const Part& p) { return p.vectorSettings().getPanY(); },
            [](Part& p, double x, double y) { p.vectorSettings().setPan(x, y); }, 0.0, 0.0);
}

void DlgVectorSettingsTransformPage::connectSignals()
{
    m_scaleGui.connectSignals();
    connect(m_buttonAlign, &QPushButton::clicked, this, &DlgVectorSettingsTransformPage::onButtonPanningAlign);
}

DlgVectorSettingsTransformPage::ShownValues DlgVectorSettingsTransformPage::shownValues()
{
    ShownValues out;
    m_scaleGui.getScaleFactors(out.scale[0], out.scale[1], out.scale[2], false, false, false);
    for (int a = 0; a < 3; ++a)
        out.mirror[a] = m_mirror[a]->isChecked();
    out.rotationDeg = m_rotation->value();
    out.panX = m_pan[0]->value();
    out.panY = m_pan[1]->value();
    return out;
}

Matrix4x4 DlgVectorSettingsTransformPage::shownMatrix(bool withPanning)
{
    const ShownValues v = shownValues();
    double s[3];
    for (int a = 0; a < 3; ++a)
        s[a] = v.mirror[a] && (a < 2 || showsZ()) ? -v.scale[a] : v.scale[a];
    Matrix4x4 m;
    m.setScaleRotateTranslate(s[0], s[1], s[2], 0.0, 0.0, v.rotationDeg, withPanning ? v.panX : 0.0,
                              withPanning ? v.panY : 0.0, 0.0);
    return m;
}

Matrix4x4 DlgVectorSettingsTransformPage::shownInverse()
{
    const ShownValues v = shownValues();
    double s[3];
    for (int a = 0; a < 3; ++a)
        s[a] = v.mirror[a] && (a < 2 || showsZ()) ? -v.scale[a] : v.scale[a];
    Matrix4x4 m;
    m.setInverseScaleRotateTranslate(s[0], s[1], s[2], 0.0, 0.0, v.rotationDeg, v.panX, v.panY, 0.0);
    return m;
}

void DlgVectorSettingsTransformPage::rememberPlacement()
{
    const VectorSettings& v = part()->vectorSettings();
    m_accepted = v.matrix();
    m_acceptedInverse.setInverseScaleRotateTranslate(v.signedScaleX(), v.signedScaleY(), v.signedScaleZ(), 0.0, 0.0,
                                                     v.getRotationZ(), v.getPanX(), v.getPanY(), 0.0);
}

void DlgVectorSettingsTransformPage::postStore(bool /*closing*/)
{
    rememberPlacement();
}

Box3D DlgVectorSettingsTransformPage::placedVectorBox()
{
    if (!hasVectorData())
        return Box3D::emptyBox();
    return part()->vectorSettings().placedBoundsFor(shownMatrix(true));
}

Box3D DlgVectorSettingsTransformPage::vectorOperationsBox()
{
    // The part's box follows its stored placement: out of that one, into the shown one.
    const VectorSettings& v = part()->vectorSettings();
    Matrix4x4 move;
    move.setInverseScaleRotateTranslate(v.signedScaleX(), v.signedScaleY(), v.signedScaleZ(), 0.0, 0.0,
                                        v.getRotationZ(), v.getPanX(), v.getPanY(), 0.0);
    move.multiply(shownMatrix(true));
    return placedBox(part()->vectorOperationsBox(), move);
}

double DlgVectorSettingsTransformPage::wrapRadius()
{
    const Box3D box = placedVectorBox();
    if (!box.isValid())
        return -DBL_MAX;
    double radius = box.sizeY() / (2.0 * M_PI);
    if (project()->useVectorDataZValues())
        radius = std::max(radius, box.maxZ);
    return radius;
}

void DlgVectorSettingsTransformPage::updateControls()
{
    const bool enabled =
        isDefaultsMode() || !hasVectorData() || hasGeometryData() || hasBitmapData() || !translatesXAndY();
    m_groupPanning->setEnabled(enabled);
    if (enabled)
        return;
    // The part's own translation would undo a panning here.
    if (m_pan[0]->value() != 0.0 || m_pan[1]->value() != 0.0) {
        m_pan[0]->setValue(0.0);
        m_pan[1]->setValue(0.0);
        setModified();
    }
}

void DlgVectorSettingsTransformPage::onButtonPanningAlign()
{
    const Box3D data =
        placedBox(project() ? project()->vectorDataBoundingBox() : Box3D::emptyBox(), shownMatrix(false));
    const kelvora::Rect2D rect = kelvora::Rect2D::fromCorners(data.minX, data.minY, data.maxX, data.maxY);
    double panX = m_pan[0]->value();
    double panY = m_pan[1]->value();
    if (!alignPanning(kelvora::DlgTranslationAlignment::VectorMode, rect, editedBitmapBox(), panX, panY))
        return;
    m_pan[0]->setValue(panX);
    m_pan[1]->setValue(panY);
    setModified();
}

bool DlgVectorSettingsTransformPage::isMirrorChanged()
{
    const VectorSettings& v = part()->vectorSettings();
    double s[3];
    m_scaleGui.getScaleFactors(s[0], s[1], s[2], m_mirror[0]->isChecked(), m_mirror[1]->isChecked(),
                               showsZ() && m_mirror[2]->isChecked());
    const double stored[3] = {v.signedScaleX(), v.signedScaleY(), v.signedScaleZ()};
    for (int a = 0; a < 3; ++a)
        if (std::signbit(stored[a]) != std::signbit(s[a]))
            return true;
    return false;
}

bool DlgVectorSettingsTransformPage::checkValues(bool showMessages, bool /*onTabChange*/)
{
    if (isDefaultsMode())
        return true;
    if (shownMatrix(true) == m_accepted)
        return true;
    const double shown[3] = {0.0, 0.0, m_rotation->value()};
    const double stored[3] = {0.0, 0.0, part()->vectorSettings().getRotationZ()};
    if (!acceptPlacementChange(showMessages, hasVectorData(), false, shown, stored, isMirrorChanged()))
        return false;
    carryAcceptedPlacement(m_accepted, m_acceptedInverse, shownMatrix(true), shownInverse(), hasVectorData(), false);
    return true;
}
