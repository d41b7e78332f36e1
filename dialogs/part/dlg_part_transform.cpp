/*
 * Lets the user edit the placement of the geometry in the part and keeps that placement as
 * matrices next to the widgets. Three states exist side by side: the values stored in the part,
 * the accepted placement (m_forward, m_inverse) and what the widgets show now. checkValues moves
 * the accepted placement on to the widgets' values, or refuses. store then carries the operation
 * areas from the stored to the accepted placement before it writes the settings, and postStore
 * brings the matrices back in line with the part. The sequence checkValues, store, postStore
 * therefore matters.
 */
#include "dialogs/part/dlg_part_transform.h"

#include "dialogs/part/dlg_part.h"
#include "dialogs/part/scale_mirror_groups.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

using kelvora::Box3D;
using kelvora::Matrix4x4;
using kelvora::PartGeometrySettings;
using kelvora::Point3D;

// resetMatrices has to work from the part's settings alone here, because the widget pointers are
// not set until setupControls has run.
DlgPartTransform::DlgPartTransform(DlgPart* dialog) : DlgPartPropertyPage(dialog)
{
    setUpPage(tr("Transform"), QStringLiteral("#hidd_parameters_part_transform"));
    resetMatrices();
}

// The numbers in the group titles are not the order in which the groups are made or laid out:
// inverse milling (4) is built before rotation (3) and centring (0).
void DlgPartTransform::setupControls()
{
    setObjectName(QStringLiteral("DlgPartTransform"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("layoutMain"));
    grid->setHorizontalSpacing(9);
    grid->setContentsMargins(12, 12, 12, 8);
    const char* axes[3] = {"X", "Y", "Z"};

    addScaleAndMirrorGroups(this, grid, m_scaleGui, m_scale, m_checkUniform, m_mirror, true, isDefaultsMode());

    auto* inverse = new QGroupBox(tr("4. Inverse milling"), this);
    inverse->setObjectName(QStringLiteral("groupInverse"));
    auto* inverseLayout = new QGridLayout(inverse);
    m_checkInverse = new CheckBox(inverse);
    m_checkInverse->setObjectName(QStringLiteral("checkInverseMilling"));
    m_checkInverse->setText(tr("Male to female"));
    inverseLayout->addWidget(m_checkInverse, 0, 0);
    auto* imageInverse = new Label(inverse);
    imageInverse->setObjectName(QStringLiteral("imageInverse"));
    imageInverse->setPixmap(QPixmap(QStringLiteral(":/gfx/part/transform_inverse.svg")));
    imageInverse->setFixedSize(115, 11);
    imageInverse->setScaledContents(true);
    inverseLayout->addWidget(imageInverse, 1, 0);
    m_checkInverse->addLabel(imageInverse);
    grid->addWidget(inverse, 1, 1);

    auto* rotation = new QGroupBox(tr("3. Rotation"), this);
    rotation->setObjectName(QStringLiteral("groupRotation"));
    auto* rotationGrid = new QGridLayout(rotation);
    for (int a = 0; a < 3; ++a) {
        auto* label = new QLabel(QString::fromLatin1(axes[a]), rotation);
        m_rotation[a] = new LineEditDouble(rotation);
        m_rotation[a]->setObjectName(QStringLiteral("editRotation") + QLatin1String(axes[a]));
        m_rotation[a]->setFixedWidth(60);
        m_rotation[a]->setDecimals(2);
        auto* unit = new QLabel(tr("degrees"), rotation);
        rotationGrid->addWidget(label, a, 0);
        rotationGrid->addWidget(m_rotation[a], a, 1);
        rotationGrid->addWidget(unit, a, 2);
        m_rotation[a]->addFollower(label);
        m_rotation[a]->addFollower(unit);
    }
    grid->addWidget(rotation, 0, 2);

    auto* centre = new QGroupBox(tr("0. Center"), this);
    centre->setObjectName(QStringLiteral("groupCentre"));
    auto* centreLayout = new QGridLayout(centre);
    m_checkCentre = new CheckBox(centre);
    m_checkCentre->setObjectName(QStringLiteral("checkCentreGeometry"));
    m_checkCentre->setText(tr("Center geometry"));
    centreLayout->addWidget(m_checkCentre, 0, 0);
    auto* imageCentre = new Label(centre);
    imageCentre->setObjectName(QStringLiteral("imageCentre"));
    imageCentre->setPixmap(QPixmap(QStringLiteral(":/gfx/part/transform_centre.svg")));
    imageCentre->setFixedSize(70, 30);
    imageCentre->setScaledContents(true);
    centreLayout->addWidget(imageCentre, 0, 1);
    m_checkCentre->addLabel(imageCentre);
    grid->addWidget(centre, 1, 2);
    // The empty row 2 takes up spare height, so the groups above it are not stretched.
    grid->setRowStretch(2, 1);
    for (QGroupBox* group : {inverse, rotation, centre})
        group->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Scale and mirror go through the shared helper, told here that they place geometry. The rest is
// bound directly to the geometry settings.
void DlgPartTransform::bindFields()
{
    using kelvora::Part;
    bindScaleAndMirror(m_fields, *this, PlacedData::Geometry, m_scaleGui, m_scale, m_checkUniform, m_mirror);
    // The three angles travel as one array because setRotation takes them together; an axis cannot
    // be written on its own.
    m_fields
        .axes(
            m_rotation,
            [](const Part& p) {
                const PartGeometrySettings& g = p.geometrySettings();
                return std::array{g.rotationX(), g.rotationY(), g.rotationZ()};
            },
            [](Part& p, const std::array<double, 3>& r) { p.geometrySettings().setRotation(r[0], r[1], r[2]); }, 0.0)
        .bind(
            m_checkInverse, [](const Part& p) { return p.geometrySettings().inverseMilling(); },
            [](Part& p, bool on) { p.geometrySettings().setInverseMilling(on); }, false)
        .bind(
            m_checkCentre, [](const Part& p) { return p.geometrySettings().centeringGeometry(); },
            [](Part& p, bool on) { p.geometrySettings().setCenteringGeometry(on); }, false);
}

// QCheckBox emits clicked for a user's click but not for setChecked, so the notification follows
// user actions rather than changes of state made by code.
void DlgPartTransform::connectSignals()
{
    m_scaleGui.connectSignals();
    connect(m_checkInverse, &QCheckBox::clicked, this, &DlgPartTransform::onCheckInverseMilling);
}

// Inverse milling cannot be chosen while the rotation axis is on. Only the enabled state changes
// here; the tick itself stays as it is.
void DlgPartTransform::updateControls()
{
    m_checkInverse->setEnabled(!isRotationAxisChecked());
}

void DlgPartTransform::onCheckInverseMilling()
{
    notifyInverseMillingToAmbient();
}

bool DlgPartTransform::isInverseMillingChecked() const
{
    return m_checkInverse->isChecked();
}

void DlgPartTransform::uncheckInverseMilling()
{
    m_checkInverse->setValue(false);
}

// Uses the accepted placement, so values typed but not yet passed by checkValues have no effect.
// Without a project the result is the empty box.
Box3D DlgPartTransform::transformedGeometryBox() const
{
    return project() ? project()->geometryCollection().computeBounds(&m_forward) : Box3D::emptyBox();
}

double DlgPartTransform::transformedGeometryRadius() const
{
    // Without a project the geometry counts as -DBL_MAX, so the maximum below falls to the support
    // radius instead of to a false 0.
    const double geometry = project() ? project()->geometryCollection().maxDistanceFromXAxis(&m_forward) : -DBL_MAX;
    return std::max(geometry, editedSupportRadius(nullptr));
}

// Reports scale and mirroring apart: the three false flags keep the mirror signs out of the
// factors, and the mirror ticks go into their own array.
void DlgPartTransform::currentValues(EditedTransformation& out)
{
    m_scaleGui.getScaleFactors(out.scale[0], out.scale[1], out.scale[2], false, false, false);
    for (int a = 0; a < 3; ++a) {
        out.mirror[a] = m_mirror[a]->isChecked();
        out.rotationDeg[a] = m_rotation[a]->value();
    }
    out.inverseMilling = m_checkInverse->isChecked();
    out.centring = m_checkCentre->isChecked();
}

// Gives the shift that brings the centre of the geometry's bounding box to the origin. A box from
// 10 to 30 in X has its centre at 20, so x becomes -20. Without centring or without a project the
// shift is zero.
Point3D DlgPartTransform::centreOffset(bool centring) const
{
    if (!centring || !project())
        return {};
    // Box3D's centres are already 0 within 1e-4
    const Box3D box = project()->geometryBoundingBox();
    return {-box.centerX(), -box.centerY(), -box.centerZ()};
}

// Builds the matrix from what the widgets show, in either direction. Both directions take the same
// shift, signed scales and angles, so the inverse comes straight from the parameters and not from
// inverting the forward matrix.
Matrix4x4 DlgPartTransform::buildEditedMatrix(bool inverse)
{
    double s[3];
    m_scaleGui.getScaleFactors(s[0], s[1], s[2], m_mirror[0]->isChecked(), m_mirror[1]->isChecked(),
                               m_mirror[2]->isChecked());
    const Point3D c = centreOffset(m_checkCentre->isChecked());
    Matrix4x4 m;
    if (inverse)
        m.setInverseTranslateScaleRotate(c.x, c.y, c.z, s[0], s[1], s[2], m_rotation[0]->value(),
                                         m_rotation[1]->value(), m_rotation[2]->value());
    else
        m.setTranslateScaleRotate(c.x, c.y, c.z, s[0], s[1], s[2], m_rotation[0]->value(), m_rotation[1]->value(),
                                  m_rotation[2]->value());
    return m;
}

// The counterpart of buildEditedMatrix(true) that reads the part's settings instead of the
// widgets. The signed scales already contain the mirroring.
Matrix4x4 DlgPartTransform::buildStoredInverseMatrix() const
{
    const PartGeometrySettings& g = part()->geometrySettings();
    const Point3D c = centreOffset(g.centeringGeometry());
    Matrix4x4 m;
    m.setInverseTranslateScaleRotate(c.x, c.y, c.z, g.signedScaleX(), g.signedScaleY(), g.signedScaleZ(), g.rotationX(),
                                     g.rotationY(), g.rotationZ());
    return m;
}

// Makes the stored and the accepted placement the same again. From here on m_storedInverse stays
// with the part's settings until the next reset, while the accepted pair is what checkValues works
// on.
void DlgPartTransform::resetMatrices()
{
    m_forward = part()->geometrySettings().transform();
    m_storedInverse = buildStoredInverseMatrix();
    m_inverse = m_storedInverse;
}

bool DlgPartTransform::carriesTransformToBlock() const
{
    return isSingleDataKindCustomBlock(hasGeometryData(), true);
}

// Compares the factors without mirror signs, as mirroring has its own test in isMirrorChanged. The
// comparison is exact, with no tolerance.
bool DlgPartTransform::isScaleChanged()
{
    const PartGeometrySettings& g = part()->geometrySettings();
    double s[3];
    m_scaleGui.getScaleFactors(s[0], s[1], s[2], false, false, false);
    return s[0] != g.scaleX() || s[1] != g.scaleY() || s[2] != g.scaleZ();
}

bool DlgPartTransform::isMirrorChanged() const
{
    const PartGeometrySettings& g = part()->geometrySettings();
    return m_mirror[0]->isChecked() != g.mirrorX() || m_mirror[1]->isChecked() != g.mirrorY()
           || m_mirror[2]->isChecked() != g.mirrorZ();
}

// Tells whether an axis has flipped, whatever its size. Going from 1 to 2 is no change of
// direction, going from 1 to -1 is, and an axis that was mirrored and stays mirrored compares
// equal.
bool DlgPartTransform::isAxisDirectionChanged()
{
    const PartGeometrySettings& g = part()->geometrySettings();
    double s[3];
    m_scaleGui.getScaleFactors(s[0], s[1], s[2], m_mirror[0]->isChecked(), m_mirror[1]->isChecked(),
                               m_mirror[2]->isChecked());
    const double stored[3] = {g.signedScaleX(), g.signedScaleY(), g.signedScaleZ()};
    for (int a = 0; a < 3; ++a)
        if (std::signbit(stored[a]) != std::signbit(s[a]))
            return true;
    return false;
}

bool DlgPartTransform::isRotationChanged() const
{
    const PartGeometrySettings& g = part()->geometrySettings();
    return m_rotation[0]->value() != g.rotationX() || m_rotation[1]->value() != g.rotationY()
           || m_rotation[2]->value() != g.rotationZ();
}

bool DlgPartTransform::isCentringChanged() const
{
    return m_checkCentre->isChecked() != part()->geometrySettings().centeringGeometry();
}

// Compares the widgets with the part's settings, not with the accepted matrices, so the answer is
// only useful before those settings are overwritten.
bool DlgPartTransform::isTransformChanged()
{
    return isScaleChanged() || isMirrorChanged() || isRotationChanged() || isCentringChanged();
}

bool DlgPartTransform::checkValues(bool showMessages, bool /*onTabChange*/)
{
    // In defaults mode the page accepts at once, without comparing or carrying a placement.
    if (isDefaultsMode())
        return true;
    // The comparison is with the accepted placement rather than the stored one, so widgets that
    // still match what was last accepted raise no new question.
    if (buildEditedMatrix(false) == m_forward)
        return true;
    const PartGeometrySettings& g = part()->geometrySettings();
    const double edited[3] = {m_rotation[0]->value(), m_rotation[1]->value(), m_rotation[2]->value()};
    const double stored[3] = {g.rotationX(), g.rotationY(), g.rotationZ()};
    // A refusal leaves before carryAcceptedPlacement, so the accepted matrices are still the old
    // ones and the caller gets false.
    if (!acceptPlacementChange(showMessages, hasGeometryData(), true, edited, stored, isAxisDirectionChanged()))
        return false;
    carryAcceptedPlacement(m_forward, m_inverse, buildEditedMatrix(false), buildEditedMatrix(true), hasGeometryData(),
                           true);
    return true;
}

void DlgPartTransform::store(bool /*closing*/)
{
    // Has to be worked out before m_fields.store below: once the settings are written, widgets and
    // part agree and the change could no longer be seen.
    m_transformChanged = isTransformChanged();
    if (!isDefaultsMode() && carriesTransformToBlock() && m_transformChanged) {
        // the areas go back out of the stored placement and through the accepted one
        Matrix4x4 carry = m_storedInverse;
        // For plain scaling from a stored factor 2 to an accepted factor 3, an area point at 20
        // goes back to 10 and out to 30.
        carry.multiply(m_forward);
        part()->transformGeometryOperationAreas(kelvora::OperationBase::kGeometry, carry, editedMaterialBlock());
    }
    // Comes last, since the test for a change above still needs the old settings.
    m_fields.store(*part());
}

// The part now holds the new placement. Without this reset m_storedInverse would still describe
// the old one, and the next store would carry the areas from the wrong start.
void DlgPartTransform::postStore(bool /*closing*/)
{
    resetMatrices();
}
