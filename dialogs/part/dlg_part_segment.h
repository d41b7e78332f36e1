#pragma once
// The "Material" tab: the part's material block, taken from the design data or set by the user
// as boundaries or sizes. The page works on a copy of the block and writes it on store; the
// other pages read the copy as entered and tell the page when the placement or the rotation
// axis changes, so that a custom block follows the data.

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/radio_group.h"

#include "model/part/material_block.h"

class CheckBox;
class ComboBoxWithIDs;
class Label;
class LineEditDouble;
class LineEditDoubleDistance;
class QGroupBox;
class QPushButton;
class QStackedWidget;

namespace kelvora {
class Matrix4x4;
} // namespace kelvora

class DlgPartSegment : public DlgPartPropertyPage {
    Q_OBJECT

public:
    static constexpr int kShapeIdBase = 1000;

    explicit DlgPartSegment(DlgPart* dialog);

    // Brought up to date from the controls first.
    const kelvora::MaterialBlock& materialBlock();
    kelvora::Box3D customBlockBox();
    bool isCustomMethod() const;
    bool isRotaryRectangularBlock() const;
    int checkedMethod() const { return m_methodGroup.checkedId(); }
    RadioGroup& methodGroup() { return m_methodGroup; }
    void setBoundaries(const kelvora::Box3D& box);

    void applyMethod(bool applyCustom);
    void onRotationAxisChanged();
    void onTransformChanged(const kelvora::Matrix4x4& oldInverse, const kelvora::Matrix4x4& newForward,
                            const kelvora::Matrix4x4& newInverse);
    int checkRotation(const double newDeg[3], const double oldDeg[3], bool otherChange, bool withAreas) const;
    void showRotationMessage(int code);

    bool checkValues(bool showMessages, bool onTabChange) override;
    void prepareStore() override;
    void preStore(bool closing) override;
    void store(bool closing) override;
    bool checkAfterStore() override;
    void setDefaults() override;
    void pageActivated() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onRadioChangeSegmentMethod(int method);
    void onComboChangeShape();
    void onCheckTranslatedCoords();
    void onButtonSetGraphically();
    void onBoundaryEdited();
    void onSizeEdited();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void bindFields() override;
    void buildForm();
    int shapeKind() const;
    bool isCentredShape() const;
    void setShapeCombo(int kind, bool centred);
    void applyShape();
    void updateEditRanges();
    void updateBlockControls();
    void updateDimensionsGroup();
    void showBlockValues(const LineEditDouble* except = nullptr);
    void showTranslatedCoordinates();
    void syncBlock();
    void readBlockFromControls(kelvora::MaterialBlock& block) const;
    void sizesToBoundaries();
    kelvora::Box3D dataBox() const;
    double dataRadius() const;

    kelvora::MaterialBlock m_block;
    RadioGroup m_methodGroup;
    ComboBoxWithIDs* m_comboShape = nullptr;
    Label* m_labelShape = nullptr;
    QPushButton* m_btnSetGraphically = nullptr;
    QGroupBox* m_groupBoundaries = nullptr;
    QStackedWidget* m_stack = nullptr;
    LineEditDoubleDistance* m_min[4] = {}; // X, Y, Z, R
    LineEditDoubleDistance* m_max[4] = {};
    QWidget* m_rowR[4] = {}; // the R row's label, edits and unit
    LineEditDoubleDistance* m_dimX = nullptr;
    LineEditDoubleDistance* m_dimY = nullptr;
    LineEditDoubleDistance* m_dimZ = nullptr;
    LineEditDoubleDistance* m_dimRX = nullptr;
    LineEditDoubleDistance* m_dimRZ = nullptr;
    CheckBox* m_checkTranslated = nullptr;
    QWidget* m_radioUpperHalf = nullptr;
    QWidget* m_pictureUpperHalf = nullptr;
};
