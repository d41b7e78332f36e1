#pragma once
// The form of the dialog in which a part's geometry support tabs are placed graphically: a 3D
// view on the left (a placeholder the dialog replaces), on the right the view and tab tools,
// the tool's instructions, the selected tab's parameters and boundaries, the mouse position
// and the dialog buttons. The dialog class and its tab editor come with the 3D views; they
// fill and connect these controls. setupUi builds once; retranslateUi sets the translated
// texts and can run again after a language change.

#include <QCoreApplication>

class CheckBox;
class ComboBox;
class ComboBoxWithIDs;
class Label;
class LabelCoord;
class LabelDistanceUnit;
class LineEditDoubleDistance;
class QButtonGroup;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

class EditGeoTabsForm {
    Q_DECLARE_TR_FUNCTIONS(DlgEditGeoTabs)

public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* sideView = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayoutButtons = nullptr;
    QButtonGroup* buttonGroupViewPoint = nullptr;
    QButtonGroup* buttonGroupMouseFunction = nullptr;
    QToolButton* buttonItemsVisible = nullptr;
    QToolButton* buttonTopView = nullptr;
    QToolButton* buttonFrontView = nullptr;
    QToolButton* buttonLeftView = nullptr;
    QToolButton* buttonBottomView = nullptr;
    QToolButton* buttonBackView = nullptr;
    QToolButton* buttonRightView = nullptr;
    QToolButton* buttonPreviousView = nullptr;
    QToolButton* buttonNextView = nullptr;
    QToolButton* buttonPan = nullptr;
    QToolButton* buttonZoom = nullptr;
    QToolButton* buttonZoomWindow = nullptr;
    QToolButton* buttonZoomAll = nullptr;
    QToolButton* buttonAddTab = nullptr;
    QToolButton* buttonDrawTab = nullptr;
    QToolButton* buttonResizeTab = nullptr;
    QToolButton* buttonMoveTab = nullptr;
    QToolButton* buttonDeleteTab = nullptr;
    QToolButton* buttonSelectTab = nullptr;
    QToolButton* buttonRotateTabCCWBig = nullptr;
    QToolButton* buttonRotateTabCCWSmall = nullptr;
    QToolButton* buttonRotateTabCWSmall = nullptr;
    QLabel* textToolInfo = nullptr;
    QGridLayout* gridLayoutData = nullptr;
    Label* labelShape = nullptr;
    ComboBox* comboShape = nullptr;
    Label* labelLength = nullptr;
    LineEditDoubleDistance* editLength = nullptr;
    LabelDistanceUnit* labelLengthUnit = nullptr;
    Label* labelWidth = nullptr;
    LineEditDoubleDistance* editWidth = nullptr;
    LabelDistanceUnit* labelWidthUnit = nullptr;
    Label* labelHeight = nullptr;
    LineEditDoubleDistance* editHeight = nullptr;
    LabelDistanceUnit* labelHeightUnit = nullptr;
    Label* labelZPosition = nullptr;
    ComboBoxWithIDs* comboZPosition = nullptr;
    QPushButton* buttonSyncAll = nullptr;
    QLabel* titlePosition = nullptr;
    QLabel* labelXSign = nullptr;
    QLabel* labelYSign = nullptr;
    QLabel* labelZSign = nullptr;
    LineEditDoubleDistance* editMinX = nullptr;
    LineEditDoubleDistance* editMaxX = nullptr;
    LineEditDoubleDistance* editMinY = nullptr;
    LineEditDoubleDistance* editMaxY = nullptr;
    LineEditDoubleDistance* editMinZ = nullptr;
    LineEditDoubleDistance* editMaxZ = nullptr;
    LabelDistanceUnit* labelXUnit = nullptr;
    LabelDistanceUnit* labelYUnit = nullptr;
    LabelDistanceUnit* labelZUnit = nullptr;
    QLabel* titleParent = nullptr;
    QLabel* labelParentXSign = nullptr;
    QLabel* labelParentYSign = nullptr;
    QLabel* labelParentZSign = nullptr;
    LineEditDoubleDistance* textParentMinX = nullptr;
    LineEditDoubleDistance* textParentMaxX = nullptr;
    LineEditDoubleDistance* textParentMinY = nullptr;
    LineEditDoubleDistance* textParentMaxY = nullptr;
    LineEditDoubleDistance* textParentMinZ = nullptr;
    LineEditDoubleDistance* textParentMaxZ = nullptr;
    LabelDistanceUnit* labelParentXUnit = nullptr;
    LabelDistanceUnit* labelParentYUnit = nullptr;
    LabelDistanceUnit* labelParentZUnit = nullptr;
    QGridLayout* gridLayoutCoords = nullptr;
    QLabel* labeMousePos = nullptr;
    LabelCoord* textMouseX = nullptr;
    LabelCoord* textMouseY = nullptr;
    LabelCoord* textMouseZ = nullptr;
    CheckBox* checkTranslatedCoords = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    void setupToolButtons(QDialog* dialog);
    void setupTabParameters(QDialog* dialog);
    void setupBoundaries(QDialog* dialog);
    void setupMouseCoordinates(QDialog* dialog);
};
