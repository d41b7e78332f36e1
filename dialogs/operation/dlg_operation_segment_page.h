#pragma once
// The Area tab of the operation dialog: which part of the material block the operation
// machines. The page works on its own copy of the operation's area, which the other pages read
// while the dialog is open, and writes it back when it stores. "Set graphically..." runs the
// editor the 3D views install, "Set freeform..." their freeform editor.

#include "dialogs/operation/dlg_operation_property_page.h"

#include "model/operation/operation_area.h"

class CheckBox;
class LineEditDouble;
class LineEditDoubleDistance;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class RadioButton;
class RadioGroup;

namespace kelvora {
class OperationBase;
class Part;
} // namespace kelvora

class DlgOperationSegmentPage : public DlgOperationPropertyPage {
    Q_OBJECT

public:
    explicit DlgOperationSegmentPage(DlgOperation* dialog);

    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;
    bool checkValues(bool showMessage, bool leavingPage) override;
    void prepareStore() override;
    bool showWarnings() override;
    bool checkAfterStore() override;

    // The area being edited, with the valid values of the edits read in.
    const kelvora::OperationArea& currentArea();
    bool isFreeformSelected() const;
    bool isCustomSelected() const;
    bool isCustomOrFreeformSelected() const;
    void onCutterChanged();

    // The form's controls, for the dialog's tests.
    RadioButton* radioMethod[7] = {};
    QPushButton* btnSetGraphically = nullptr;
    QPushButton* btnSetFreeform = nullptr;
    LineEditDoubleDistance* editMinX = nullptr;
    LineEditDoubleDistance* editMaxX = nullptr;
    LineEditDoubleDistance* editMinY = nullptr;
    LineEditDoubleDistance* editMaxY = nullptr;
    LineEditDoubleDistance* editMinZ = nullptr;
    LineEditDoubleDistance* editMaxZ = nullptr;
    LineEditDoubleDistance* editMinR = nullptr;
    LineEditDoubleDistance* editMaxR = nullptr;
    LineEditDouble* editMinA = nullptr;
    LineEditDouble* editMaxA = nullptr;
    QCheckBox* checkTranslatedCoords = nullptr;
    RadioGroup* methodGroup = nullptr;

public slots:
    void onRadioChangeSegmentMethod(int id);
    void onCheckTranslatedCoords();
    void onButtonSetGraphically();
    void onButtonSetFreeform();
    void onEditCustomBlockRMin();
    void onEditCustomBlockRMax();
    void onEditCustomBlockAMin();
    void onEditCustomBlockAMax();

private:
    void bindFields();
    void buildForm();
    // Runs a graphical editor of the area with the given method and takes its result on OK.
    // The set-graphically (custom rectangle) or freeform editor of the 3D views, through the
    // application.
    void runAreaEditor(int method);
    void readValues(bool force);
    void showValues(const LineEditDouble* skipped = nullptr);
    void applyTranslatedCoordinates();
    void setCoordinateOffsets(double x, double y, double z);
    void updateEnabledStates();
    void applyDerivedMethod(int id);
    void applyCustomMethod();
    void applyFreeformMethod();
    void refreshAfterMethodChange();
    void onRadiusOrAngleEdited(const LineEditDouble* edit);
    bool areaError(bool showMessage, const QString& text);

    kelvora::OperationArea m_area;
    QButtonGroup* m_buttons = nullptr;
    QWidget* m_pictures[7] = {}; // by method; the first-operation choice has none
    QLabel* m_labelMinimum = nullptr;
    QLabel* m_labelMaximum = nullptr;
};
