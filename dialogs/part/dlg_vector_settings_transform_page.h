#pragma once
// The vector "Transform" tab: where the project's vector data lie in the part (scale, mirror,
// rotation about Z, panning in X and Y). The page keeps the accepted placement as matrices, so
// that an accepted change carries a custom block and custom support tabs along when the vector
// data are the part's only design data, or is refused when the block cannot follow.

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/edit_scale_gui.h"

#include "foundation/math/matrix4x4.h"

class CheckBox;
class LineEditDouble;
class LineEditDoubleDistance;
class QGroupBox;
class QPushButton;

class DlgVectorSettingsTransformPage : public DlgPartPropertyPage {
    Q_OBJECT

public:
    // The placement as the controls show it.
    struct ShownValues {
        double scale[3] = {1.0, 1.0, 1.0}; // unsigned factors
        bool mirror[3] = {false, false, false};
        double rotationDeg = 0.0;
        double panX = 0.0;
        double panY = 0.0;
    };

    explicit DlgVectorSettingsTransformPage(DlgPart* dialog);

    ShownValues shownValues();
    // The part's vector operations' curves, moved from the stored placement to the shown one.
    kelvora::Box3D vectorOperationsBox();
    // All vector data of the project placed as shown.
    kelvora::Box3D placedVectorBox();
    // The Y extent of the placed vector data around the rotation axis; with Z values the
    // largest Z when that is greater.
    double wrapRadius();

    EditScaleGui& scaleGui() { return m_scaleGui; }
    CheckBox* mirrorCheck(int axis) const { return m_mirror[axis]; }
    LineEditDouble* rotationEdit() const { return m_rotation; }
    LineEditDoubleDistance* panEdit(int axis) const { return m_pan[axis]; }
    QGroupBox* panningGroup() const { return m_groupPanning; }
    QPushButton* alignButton() const { return m_buttonAlign; }

    bool checkValues(bool showMessages, bool onTabChange) override;
    void postStore(bool closing) override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onButtonPanningAlign();

private:
    void bindFields() override;
    bool showsZ() const;
    kelvora::Matrix4x4 shownMatrix(bool withPanning);
    kelvora::Matrix4x4 shownInverse();
    void rememberPlacement();
    bool isMirrorChanged();

    EditScaleGui m_scaleGui;
    kelvora::Matrix4x4 m_accepted;
    kelvora::Matrix4x4 m_acceptedInverse;
    LineEditDouble* m_scale[3] = {};
    CheckBox* m_checkUniform = nullptr;
    CheckBox* m_mirror[3] = {};
    LineEditDouble* m_rotation = nullptr;
    QGroupBox* m_groupPanning = nullptr;
    LineEditDoubleDistance* m_pan[2] = {};
    QPushButton* m_buttonAlign = nullptr;
};
