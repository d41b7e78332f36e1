#pragma once
// The "Transform" tab: where the project's geometry lies in the part (centring, scale, mirror,
// rotation) and inverse milling. The page keeps the placement as matrices; an accepted change
// carries a custom block, custom support tabs and, on store, the 3D operations' custom areas
// along, or is refused when they cannot follow.

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/edit_scale_gui.h"

#include "foundation/math/matrix4x4.h"

class CheckBox;
class LineEditDouble;

class DlgPartTransform : public DlgPartPropertyPage {
    Q_OBJECT

public:
    explicit DlgPartTransform(DlgPart* dialog);

    bool isInverseMillingChecked() const;
    void uncheckInverseMilling();
    kelvora::Box3D transformedGeometryBox() const;
    double transformedGeometryRadius() const;
    void currentValues(EditedTransformation& out);

    LineEditDouble* rotationEdit(int axis) const { return m_rotation[axis]; }
    CheckBox* mirrorCheck(int axis) const { return m_mirror[axis]; }
    CheckBox* inverseMillingCheck() const { return m_checkInverse; }
    CheckBox* centreCheck() const { return m_checkCentre; }
    EditScaleGui& scaleGui() { return m_scaleGui; }

    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;
    void postStore(bool closing) override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onCheckInverseMilling();

private:
    void bindFields() override;
    kelvora::Point3D centreOffset(bool centring) const;
    kelvora::Matrix4x4 buildEditedMatrix(bool inverse);
    kelvora::Matrix4x4 buildStoredInverseMatrix() const;
    void resetMatrices();
    bool carriesTransformToBlock() const;
    bool isScaleChanged();
    bool isMirrorChanged() const;
    bool isAxisDirectionChanged();
    bool isRotationChanged() const;
    bool isCentringChanged() const;
    bool isTransformChanged();

    EditScaleGui m_scaleGui;
    kelvora::Matrix4x4 m_forward;
    kelvora::Matrix4x4 m_inverse;
    kelvora::Matrix4x4 m_storedInverse;
    LineEditDouble* m_scale[3] = {};
    CheckBox* m_checkUniform = nullptr;
    CheckBox* m_mirror[3] = {};
    LineEditDouble* m_rotation[3] = {};
    CheckBox* m_checkInverse = nullptr;
    CheckBox* m_checkCentre = nullptr;
    bool m_transformChanged = false;
};
