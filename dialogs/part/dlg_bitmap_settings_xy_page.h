/*
 * Declares a dialog page with four radio buttons for the sizing method, separate inputs for DPI,
 * factors and custom size, and a group for the panning. Results leave the page as plain numbers, a
 * box or a matrix, while the accessors hand out the widgets themselves. The widgets are raw
 * pointers that start out null, so an accessor gives null until the form has been built.
 */
#pragma once
// The "XY Transform" tab of the bitmap tab set: how large the bitmap relief is in X and Y (by
// the file's DPI, a custom DPI, a precision factor on an operation's toolpath distance, or a
// custom size) and where it lies (panning).

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/radio_group.h"

#include "foundation/math/matrix4x4.h"

// Forward declarations are enough for classes that appear here only as pointers. RadioGroup and
// Matrix4x4 are members by value, so their full headers have to be included above.
class CheckBox;
class ComboBoxOperation;
class Label;
class LabelInt;
class LineEditDoubleDistance;
class LineEditInt;
class LineEditSpinIntFactor;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kelvora {
class BitmapOperation;
class OperationBase;
} // namespace kelvora

class DlgBitmapSettingsXYPage : public DlgPartPropertyPage {
    Q_OBJECT

public:
    explicit DlgBitmapSettingsXYPage(DlgPart* dialog);

    // All four results are doubles passed by reference, sizes first and panning second; arguments
    // in the wrong order would still compile.
    void editedSizeAndPanning(double& sizeX, double& sizeY, double& panX, double& panY) const;
    double editedBitmapRadius() const;
    kelvora::Box3D editedBitmapBox() const;
    kelvora::BitmapOperation* selectedPrecisionOperation() const;
    void onOperationsChanged(kelvora::OperationBase* removed);

    // Refers to the page's own member, so the reference must not be kept longer than the page
    // lives.
    RadioGroup& methodGroup() { return m_group; }
    LineEditInt* dpiEdit() const { return m_editDpi; }
    Label* approximateLabel() const { return m_labelApprox; }
    LineEditDoubleDistance* customXEdit() const { return m_editCustomX; }
    LineEditDoubleDistance* customYEdit() const { return m_editCustomY; }
    CheckBox* keepAspectCheck() const { return m_checkKeepAspect; }

    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;
    void postStore(bool closing) override;
    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onRadioChangeDimensionType();
    void onRadioDimensionTypeFileDPI();
    void onRadioDimensionTypeCustomDPI();
    void onCheckKeepAspectRatio();
    void onEditXFactor();
    void onEditYFactor();
    void onEditDPI();
    void onEditXCustom();
    void onEditYCustom();
    void onButtonPanningAlign();

private:
    void bindFields() override;
    void buildForm();
    void fillOperationCombo();
    // The pixel counts are doubles while fileDpi() is an int, so dividing one by the other keeps
    // the fraction: 500 / 200 gives 2.5, not 2.
    double widthPx() const;
    double heightPx() const;
    int fileDpi() const;
    void setEditedSize(double x, double y);
    void updateFactorLock();
    void updateSizeFromMethod();
    void updateSizeFromFactors();
    void updateSizeFromDpi();
    void updateDpiDisplay();
    void onCustomXChanged();
    void onCustomYChanged();
    void updatePanningAvailability();
    // Takes size and panning as arguments, so it can serve values other than those on the form;
    // enteredTransform() takes only the direction.
    kelvora::Matrix4x4 transformOf(double sizeX, double sizeY, double panX, double panY, bool inverse) const;
    kelvora::Matrix4x4 enteredTransform(bool inverse) const;
    void rememberStoredTransform();
    void notifyTransformChanged();

    RadioGroup m_group;
    kelvora::Matrix4x4 m_remembered;
    kelvora::Matrix4x4 m_rememberedInverse;
    kelvora::Matrix4x4 m_storedInverse;
    QRadioButton* m_radioFileDpi = nullptr;
    QRadioButton* m_radioCustomDpi = nullptr;
    QRadioButton* m_radioPrecision = nullptr;
    QRadioButton* m_radioCustom = nullptr;
    Label* m_labelApprox = nullptr;
    Label* m_labelDpi = nullptr;
    LineEditInt* m_editDpi = nullptr;
    LineEditSpinIntFactor* m_factorX = nullptr;
    LineEditSpinIntFactor* m_factorY = nullptr;
    // The factors' spin boxes, which step them.
    QSpinBox* m_factorSpins[2] = {};
    ComboBoxOperation* m_comboOperation = nullptr;
    LineEditDoubleDistance* m_editCustomX = nullptr;
    LineEditDoubleDistance* m_editCustomY = nullptr;
    CheckBox* m_checkKeepAspect = nullptr;
    QGroupBox* m_groupPanning = nullptr;
    QPushButton* m_buttonAlign = nullptr;
    LineEditDoubleDistance* m_editPanX = nullptr;
    LineEditDoubleDistance* m_editPanY = nullptr;
    LabelInt* m_pixelsX = nullptr;
    LabelInt* m_pixelsY = nullptr;
};
