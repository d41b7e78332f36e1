#pragma once
// The geometry step of the four 3D wizards ("What to machine?"): the 3D file, its scaling, the
// orientation (top surface or rotation angles) and, in the wizards with a rotation axis, the
// centring and the number of sides. The page holds the widgets; GeoMachiningPageController
// moves the values between them and the project.

#include "wizard/wizard_page_base.h"

#include "ui/toolkit/edit_scale_gui.h"
#include "ui/toolkit/radio_group.h"

#include <memory>

class CheckBox;
class Label;
class LabelTooltipIcon;
class LineEditCompactPath;
class LineEditDouble;
class LineEditInt;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kelvora {

class GeoMachiningPageController;

class Wizard3DMachiningPage : public WizardPageBase {
    Q_OBJECT

public:
    // Orientation ids of the top-surface buttons.
    enum Orientation { Top = 0, Bottom = 1, Left = 2, Right = 3, Front = 4, Back = 5 };

    explicit Wizard3DMachiningPage(DlgWizardBase* dialog);
    ~Wizard3DMachiningPage() override;

    void initializePage() override;
    bool validatePage() override;
    void applyValues() override;
    void afterBack() override;

    // ---- for the controller ----
    void setGeometryFile(const QString& path);
    void setRotation(double x, double y, double z);
    void getRotation(double& x, double& y, double& z) const;
    // Checks the button without running the page's reaction to a click.
    void setOrientation(int id);
    void setCentreGeometry(bool centre);
    bool centreGeometry() const;
    void enableControls(bool enable);
    EditScaleGui& scaleGui() { return m_scaleGui; }
    RadioGroup& orientationGroup() { return m_orientationGroup; }

    GeoMachiningPageController* controller() const { return m_controller.get(); }
    QPushButton* browseButton() const { return m_buttonBrowse; }
    LineEditInt* numSidesEdit() const { return m_editNumSides; }

protected:
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;

private slots:
    void onButtonBrowse();
    void onRadioChangeOrientation();

private:
    struct OrientationRows {
        QButtonGroup* group = nullptr;
        // By orientation id.
        QRadioButton* radios[6] = {};
    };
    struct CentreRows {
        Label* image = nullptr;
        LabelTooltipIcon* helpSides = nullptr;
        QLabel* labelSides = nullptr;
    };
    OrientationRows addOrientationRows(QGridLayout* grid, int& row);
    CentreRows addCentreRows(QGridLayout* grid, int& row);
    void showViews();

    RadioGroup m_orientationGroup;
    EditScaleGui m_scaleGui;
    bool m_isNSided;
    bool m_isRotary;
    std::unique_ptr<GeoMachiningPageController> m_controller;

    LineEditCompactPath* m_editPath = nullptr;
    QPushButton* m_buttonBrowse = nullptr;
    LineEditDouble* m_editRotation[3] = {};
    Label* m_labelOrientationImage = nullptr;
    QWidget* m_centreContainer = nullptr;
    CheckBox* m_checkCentre = nullptr;
    LineEditInt* m_editNumSides = nullptr;
};

} // namespace kelvora
