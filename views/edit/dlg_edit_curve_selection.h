/*
 * Holds the widgets with which the user picks curves and sets how a vector operation of one kind
 * machines them. State leaves the class in three ways: value accessors report single settings,
 * widget accessors hand buttons and lists to outside code such as the controller, and readChoice()
 * gathers one kind's settings into a record. The widget pointers start out null and the inline
 * accessors return them unchecked, so they are of use once the controls have been built.
 */
#pragma once
// The modal dialog of the curve selection: the embedded view on the left; on the right the view
// tool buttons, the kind's strategy settings, the layer and file visibility lists, the selection
// count and the mouse read-out. Picking, visibility and the preview are the controller's; the
// caller reads the strategy values through the accessors after OK.

#include "ui/toolkit/dlg_base.h"
#include "vector/extra_curves.h"

#include <vector>

// Pointers and references are all this header needs of these types, so forward declarations keep
// their headers out of every includer. Code that calls into a returned widget has to include that
// widget's header itself.
class CheckBox;
class ICurveSelectionPage;
class Label;
class LabelCoord;
class LineEditDouble;
class LineEditDoubleDistance;
class LineEditInt;
class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
struct CurveSelectionChoice;

namespace kelvora {
// These have to be declared inside their namespace. The same names at global scope would introduce
// different types, and the signatures below would no longer match the controller and the view.
class EditCurveSelectionControl;
class GLBaseWindow;
class Polyline;
class VectorOperation;
} // namespace kelvora

class DlgEditCurveSelection : public DlgBase {
    Q_OBJECT

public:
    // isParallelPocketing() and isOffsetPocketing() compare these numbers with
    // pocketingStrategy(), so they have to stay equal to the ids that function reports.
    static constexpr int kParallelPocketing = 0;
    static constexpr int kOffsetPocketing = 1;
    // Tab indexes before the other kinds' tabs are removed.
    enum Tab { TabProfiling = 0, TabPocketing, TabVCarving, TabDrilling, TabLayers, TabFiles };

    DlgEditCurveSelection(kelvora::EditCurveSelectionControl* controller, QWidget* parent);
    ~DlgEditCurveSelection() override;

    int profilingStrategy() const;
    // The on-curve group's id with the strategy "On curve", else the off-curve group's.
    int profilingDirection() const;
    int pocketingStrategy() const;
    int pocketingDirection() const;
    // Both tests compare one value, so at most one of them is true. A strategy other than 0 or 1
    // makes both false, so a caller should not take "not parallel" to mean "offset".
    bool isParallelPocketing() const { return pocketingStrategy() == kParallelPocketing; }
    bool isOffsetPocketing() const { return pocketingStrategy() == kOffsetPocketing; }
    int pocketOrder() const;
    int pocketingStepover() const;
    double parallelAngle() const;
    int vCarvingDirection() const;
    bool useVCarveMaxDepth() const;
    int vCarvingStepover() const;
    double curveDepth() const;
    bool usePeckDrilling() const;
    double peckDepth() const;
    double peckRetractionZ() const;
    // The values of the kind into the caller's record.
    void readChoice(int kind, CurveSelectionChoice& choice) const;

    kelvora::EditCurveSelectionControl* controller() const { return m_controller; }
    kelvora::GLBaseWindow* view() const { return m_view; }
    // The widgets handed out from here on stay part of the dialog. Callers may use and change them
    // while the dialog exists, but must not delete them or keep the pointers beyond it.
    QToolButton* showToolpathsButton() const { return m_buttonShowToolpaths; }
    QToolButton* selectButton() const { return m_buttonSelect; }
    QToolButton* panButton() const { return m_buttonPan; }
    QPushButton* extraCurvesButton() const { return m_btnExtraCurves; }
    QTabWidget* tabWidget() const { return m_tabWidget; }
    QListWidget* layerList() const { return m_listLayerVisibility; }
    QListWidget* fileList() const { return m_listFileVisibility; }
    QString selectedCountText() const;
    // Gives out the dialog's own object and not a copy: a change made through this reference is at
    // once what the const overload shows. The reference ends with the dialog.
    kelvora::ExtraCurves& extraCurves() { return m_extraCurves; }
    const kelvora::ExtraCurves& extraCurves() const { return m_extraCurves; }
    bool openedWithoutPage() const { return m_openedWithoutPage; }

    void setCoordinateOffsets(double x, double y);
    void refreshSelectionInfo();
    void updateShowToolpathsButton();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void updateControls() override;
    void markModified() override;
    void modifiedCleared() override;
    void storeData() override;

private slots:
    void onCheckTranslateCoords(bool checked);
    void onCheckUsePeckDrilling();
    void updateProfileDirection();
    void onListLayerVisibilityChanged();
    void onListFileVisibilityChanged();
    void onChangeProfileStrategy();
    void onChangePocketStrategy();
    void onChangeToolpathData();

private:
    void initState(QWidget* parent);
    void setupControls();
    QGridLayout* buildToolButtons(QWidget* side);
    void keepKindTabs();
    void loadData();
    void connectSignals();
    QWidget* buildProfilingTab();
    QWidget* buildPocketingTab();
    QWidget* buildVCarvingTab();
    QWidget* buildDrillingTab();
    // The check box and the list are references to pointers, so the builder can store what it
    // creates straight in the caller's members. That lets one function serve both the layer pair
    // and the file pair.
    QWidget* buildVisibilityTab(const QString& allNone, QCheckBox*& check, QListWidget*& list);
    void updatePocketStrategyPage();
    void updatePocketDirection();
    void updateSelectedCount();
    void updateSelectionChangedFlag();
    void updateVCarveDepths();
    void updateRetractionLabel();
    // The two vectors run in parallel: visible[i] belongs to names[i], so both need the same
    // length and order. Being static, the function reaches no member and gets all it works on
    // through its parameters.
    static void fillList(QListWidget* list, QCheckBox* allNone, const std::vector<std::string>& names,
                         const std::vector<bool>& visible);

    // This pointer and the controller below have no initialiser, unlike the other pointers here,
    // so a constructor has to set both.
    kelvora::VectorOperation* m_operation;
    kelvora::EditCurveSelectionControl* m_controller;
    kelvora::GLBaseWindow* m_view = nullptr; // owned by its container
    QWidget* m_viewContainer = nullptr;
    const ICurveSelectionPage* m_page = nullptr; // the vector operation page that opened the dialog
    bool m_openedWithoutPage = true;
    // V-carving: the page operation's own curves, and whether the selection differs from them
    // (or that operation has no calculation), which leaves the unrestricted depth unknown.
    std::vector<kelvora::Polyline*> m_pageSelection;
    bool m_selectionChanged = false;
    bool m_hasUsableCurves = false;
    bool m_hasVectorData = false;
    // Held by value, which is why its header is included above while the other model types are
    // only declared.
    kelvora::ExtraCurves m_extraCurves;

    QButtonGroup* m_buttonGroupMouseFunction = nullptr;
    QToolButton* m_buttonSelect = nullptr;
    QToolButton* m_buttonPan = nullptr;
    QToolButton* m_buttonZoom = nullptr;
    QToolButton* m_buttonZoomWindow = nullptr;
    QToolButton* m_buttonShowToolpaths = nullptr;
    QToolButton* m_buttonItemsVisible = nullptr;
    QToolButton* m_buttonPreviousView = nullptr;
    QToolButton* m_buttonNextView = nullptr;
    QToolButton* m_buttonZoomAll = nullptr;
    QLabel* m_textToolInfo = nullptr;
    QPushButton* m_btnExtraCurves = nullptr;
    QLineEdit* m_textNumSelectedCurves = nullptr;
    QTabWidget* m_tabWidget = nullptr;

    QButtonGroup* m_profilingStrategy = nullptr;
    // Each group remembers its own checked button, so the on-curve and off-curve directions are
    // two separate choices and a reader has to pick the group that suits the strategy.
    QButtonGroup* m_directionOnCurve = nullptr;
    QButtonGroup* m_directionOffCurve = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;

    QButtonGroup* m_pocketingStrategy = nullptr;
    QStackedWidget* m_stackStrategyDetails = nullptr;
    // Offset and parallel pocketing have a stepover edit and an order group each, whereas
    // pocketingStepover() and pocketOrder() return a single number. Callers therefore need not
    // know which of the two widgets it comes from.
    LineEditInt* m_editOffsetStepover = nullptr;
    QButtonGroup* m_offsetOrder = nullptr;
    LineEditInt* m_editParallelStepover = nullptr;
    LineEditDouble* m_editParallelAngle = nullptr;
    QButtonGroup* m_parallelOrder = nullptr;
    QButtonGroup* m_pocketingDirection = nullptr;

    LineEditDoubleDistance* m_editMaxDepthFull = nullptr;
    LineEditDoubleDistance* m_editMaxDepthUse = nullptr;
    LineEditDoubleDistance* m_editMaxDepthBlock = nullptr;
    QButtonGroup* m_depthLimitation = nullptr;
    LineEditInt* m_editVCarveStepover = nullptr;
    LineEditDoubleDistance* m_editCurveDepth = nullptr;
    QButtonGroup* m_vCarvingDirection = nullptr;

    CheckBox* m_checkUsePeckDrilling = nullptr;
    LineEditDoubleDistance* m_editPeckDepth = nullptr;
    LineEditDoubleDistance* m_editPeckRetraction = nullptr;
    Label* m_labelRelativeRetractionLevel = nullptr;

    QCheckBox* m_checkLayerAllNone = nullptr;
    QListWidget* m_listLayerVisibility = nullptr;
    QCheckBox* m_checkFileAllNone = nullptr;
    QListWidget* m_listFileVisibility = nullptr;

    LabelCoord* m_textMouseX = nullptr;
    LabelCoord* m_textMouseY = nullptr;
    QCheckBox* m_checkTranslatedCoords = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};
