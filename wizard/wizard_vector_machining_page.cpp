/*
 * Builds the vector data step for both the vector and the inlay wizard and leaves the work on the
 * data to a controller that the page owns. The page hands itself to that controller and exposes
 * its controls through plain getters and setters, while clicks are passed on to the controller.
 * Controls that do not suit the running wizard are created all the same and only hidden, so the
 * accessors work in both. On entry the layer box is filled before the values are loaded; on
 * leaving forwards the page checks for curves before the controller makes its own check.
 */
#include "wizard/wizard_vector_machining_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/vector_page_controllers.h"
#include "wizard/wizard.h"

#include "model/project/kv_project.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "vector/vector_data.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardVectorMachiningPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardVectorMachiningPage)
};

} // namespace

WizardVectorMachiningPage::WizardVectorMachiningPage(DlgWizardBase* dialog) : WizardPageBase(dialog)
{
    setWindowTitle(WizardVectorMachiningPageText::tr("Vector Data"));
    setHelpTopic(QStringLiteral("hidd_wizard_vector.htm"));
    buildUi();
    // Created between the two calls on purpose: the controls exist when the controller receives
    // the page, and connectControls needs the controller as a signal receiver. Connecting to a
    // null receiver would fail at run time and leave the curve selection button dead.
    m_controller =
        std::make_unique<VectorMachiningPageController>(runner(), project(), this, runner()->vectorOperationName());
    connectControls();
}

// Defined here because deleting the controller through unique_ptr needs its complete type, which
// the header only declares.
WizardVectorMachiningPage::~WizardVectorMachiningPage() = default;

bool WizardVectorMachiningPage::isInlay() const
{
    return runner()->isVecInlay();
}

void WizardVectorMachiningPage::buildUi()
{
    auto* layout = new QVBoxLayout(this);

    auto* fileGroup = new QGroupBox(WizardVectorMachiningPageText::tr("Vector file"), this);
    auto* fileRow = new QHBoxLayout(fileGroup);
    m_editFile = new QLineEdit(fileGroup);
    m_editFile->setObjectName(QStringLiteral("editVectorFile"));
    // The path is changed through setVectorFile and cannot be typed in.
    m_editFile->setReadOnly(true);
    m_btnBrowse = new QPushButton(WizardVectorMachiningPageText::tr("Load vector file..."), fileGroup);
    m_btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    fileRow->addWidget(m_editFile, 1);
    fileRow->addWidget(m_btnBrowse);
    layout->addWidget(fileGroup);

    const QString scaleTitle = WizardVectorMachiningPageText::tr("Scale");
    auto* scaleGroup = new QGroupBox(scaleTitle, this);
    auto* scaleGrid = new QGridLayout(scaleGroup);
    const QString axes[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    // Addresses of the members, so the loop can create X, Y and Z alike in grid rows 0 to 2. Each
    // object name ends in the axis letter, as in editScaleX.
    LineEditDouble** edits[3] = {&m_editScaleX, &m_editScaleY, &m_editScaleZ};
    QLabel* labels[3] = {};
    Label* units[3] = {};
    for (int axis = 0; axis < 3; ++axis) {
        labels[axis] = new QLabel(axes[axis], scaleGroup);
        *edits[axis] = new LineEditDouble(scaleGroup);
        (*edits[axis])->setObjectName(QStringLiteral("editScale") + axes[axis]);
        units[axis] = new LabelDistanceUnit(scaleGroup);
        scaleGrid->addWidget(labels[axis], axis, 0);
        scaleGrid->addWidget(*edits[axis], axis, 1);
        scaleGrid->addWidget(units[axis], axis, 2);
    }
    m_checkUniform = new CheckBox(scaleGroup);
    m_checkUniform->setText(WizardVectorMachiningPageText::tr("Uniform"));
    scaleGrid->addWidget(m_checkUniform, 3, 0, 1, 3);
    m_scaleModeGroup = new QButtonGroup(this);
    m_radioFactors = new QRadioButton(WizardVectorMachiningPageText::tr("Scale factors"), scaleGroup);
    m_radioDimensions = new QRadioButton(WizardVectorMachiningPageText::tr("Dimensions"), scaleGroup);
    m_scaleModeGroup->addButton(m_radioFactors, 0);
    m_scaleModeGroup->addButton(m_radioDimensions, 1);
    scaleGrid->addWidget(m_radioFactors, 4, 0, 1, 3);
    scaleGrid->addWidget(m_radioDimensions, 5, 0, 1, 3);
    // The scale helper gets its controls as one bundle, including the row labels and units, which
    // the page itself does not keep. It is set up here, before connectControls asks it to connect
    // its signals.
    EditScaleGui::Controls scaleControls;
    scaleControls.labelText = scaleTitle;
    scaleControls.uniform = m_checkUniform;
    scaleControls.edits = {m_editScaleX, m_editScaleY, m_editScaleZ};
    scaleControls.labels = {labels[0], labels[1], labels[2]};
    scaleControls.unitLabels = {units[0], units[1], units[2]};
    scaleControls.buttons = m_scaleModeGroup;
    scaleControls.factorsRadio = m_radioFactors;
    scaleControls.dimensionsRadio = m_radioDimensions;
    scaleControls.threeD = false;
    m_scaleGui.setupControls(scaleControls);

    auto* placeGroup = new QGroupBox(WizardVectorMachiningPageText::tr("Placement and depth"), this);
    auto* placeGrid = new QGridLayout(placeGroup);
    placeGrid->addWidget(new QLabel(WizardVectorMachiningPageText::tr("Rotation about Z"), placeGroup), 0, 0);
    m_editRotation = new LineEditDouble(placeGroup);
    m_editRotation->setObjectName(QStringLiteral("editRotation"));
    m_editRotation->setDecimals(2);
    placeGrid->addWidget(m_editRotation, 0, 1);
    placeGrid->addWidget(new QLabel(WizardVectorMachiningPageText::tr("degrees"), placeGroup), 0, 2);
    // The labels and units of both distances are held in locals so that they can be hidden
    // together with their edits further down.
    auto* labelDepth = new QLabel(WizardVectorMachiningPageText::tr("Machining depth"), placeGroup);
    m_editZDepth = new LineEditDoubleDistance(placeGroup);
    m_editZDepth->setObjectName(QStringLiteral("editZDepth"));
    auto* unitDepth = new LabelDistanceUnit(placeGroup);
    auto* labelHeight = new QLabel(WizardVectorMachiningPageText::tr("Free movement height"), placeGroup);
    m_editFMHeight = new LineEditDoubleDistance(placeGroup);
    m_editFMHeight->setObjectName(QStringLiteral("editFMHeight"));
    auto* unitHeight = new LabelDistanceUnit(placeGroup);
    placeGrid->addWidget(labelDepth, 1, 0);
    placeGrid->addWidget(m_editZDepth, 1, 1);
    placeGrid->addWidget(unitDepth, 1, 2);
    placeGrid->addWidget(labelHeight, 2, 0);
    placeGrid->addWidget(m_editFMHeight, 2, 1);
    placeGrid->addWidget(unitHeight, 2, 2);

    layout->addWidget(scaleGroup);
    layout->addWidget(placeGroup);

    auto* selectionGroup = new QGroupBox(WizardVectorMachiningPageText::tr("Curves to inlay"), this);
    auto* selectionGrid = new QGridLayout(selectionGroup);
    m_selectionGroup = new QButtonGroup(this);
    m_radioAll = new QRadioButton(WizardVectorMachiningPageText::tr("All curves"), selectionGroup);
    m_radioAll->setObjectName(QStringLiteral("radioAllCurves"));
    m_radioLayer = new QRadioButton(WizardVectorMachiningPageText::tr("All curves on layer"), selectionGroup);
    m_radioLayer->setObjectName(QStringLiteral("radioLayerCurves"));
    m_radioCustom = new QRadioButton(WizardVectorMachiningPageText::tr("Selected curves"), selectionGroup);
    m_radioCustom->setObjectName(QStringLiteral("radioCustomCurves"));
    // The button ids are the operation's own selection constants, so a checked id can be handed on
    // as the selection method without translation.
    m_selectionGroup->addButton(m_radioAll, VectorOperation::kSelectAll);
    m_selectionGroup->addButton(m_radioLayer, VectorOperation::kSelectLayer);
    m_selectionGroup->addButton(m_radioCustom, VectorOperation::kSelectCustom);
    m_comboLayer = new ComboBox(selectionGroup);
    m_comboLayer->setObjectName(QStringLiteral("comboLayer"));
    m_btnSelectCurves = new QPushButton(WizardVectorMachiningPageText::tr("Select curves..."), selectionGroup);
    m_btnSelectCurves->setObjectName(QStringLiteral("btnSelectCurves"));
    m_labelCount = new QLabel(selectionGroup);
    m_labelCount->setObjectName(QStringLiteral("labelCurveCount"));
    selectionGrid->addWidget(m_radioAll, 0, 0);
    selectionGrid->addWidget(m_radioLayer, 1, 0);
    selectionGrid->addWidget(m_comboLayer, 1, 1);
    selectionGrid->addWidget(m_radioCustom, 2, 0);
    selectionGrid->addWidget(m_btnSelectCurves, 2, 1);
    selectionGrid->addWidget(m_labelCount, 3, 0, 1, 2);
    layout->addWidget(selectionGroup);
    layout->addStretch(1);

    // The inlay's depths are set on its design step; the vector wizard chooses no curves here.
    const bool inlay = isInlay();
    selectionGroup->setVisible(inlay);
    // The casts give the list a single element type; with different pointer types the braced list
    // could not be deduced. Hiding each widget of the two rows keeps the rotation row of the same
    // group visible.
    for (QWidget* w :
         {static_cast<QWidget*>(labelDepth), static_cast<QWidget*>(m_editZDepth), static_cast<QWidget*>(unitDepth),
          static_cast<QWidget*>(labelHeight), static_cast<QWidget*>(m_editFMHeight), static_cast<QWidget*>(unitHeight)})
        w->setVisible(!inlay);
    setTooltipTitles();
}

void WizardVectorMachiningPage::connectControls()
{
    m_scaleGui.connectSignals();
    connect(m_btnBrowse, &QPushButton::clicked, this, &WizardVectorMachiningPage::onBrowse);
    connect(m_selectionGroup, &QButtonGroup::idClicked, this, &WizardVectorMachiningPage::onSelectionModeClicked);
    connect(m_comboLayer, &QComboBox::activated, this, &WizardVectorMachiningPage::onLayerActivated);
    // Goes straight to the controller with no page slot in between, so this connection does not
    // run updateFromControls.
    connect(m_btnSelectCurves, &QPushButton::clicked, m_controller.get(),
            &VectorMachiningPageController::onButtonSelectCurves);
}

// Runs after loading, after browsing and after a change of method. It brings up the Apply button
// and lets the layer box follow the checked method.
void WizardVectorMachiningPage::updateFromControls()
{
    wizardDialog()->showApplyButton();
    m_comboLayer->setEnabled(curveSelectionMode() == VectorOperation::kSelectLayer);
}

void WizardVectorMachiningPage::initializePage()
{
    // The layer box is filled first, so that a layer name shown while loading can be found among
    // its entries. The update comes last because it reads the method that is checked by then.
    resetSelectionDisplay();
    m_controller->loadValues();
    updateFromControls();
}

bool WizardVectorMachiningPage::validatePage()
{
    // Going back needs no valid data, so a user without a file can still return to the previous
    // step.
    if (runner()->isGoingBack())
        return true;
    if (!WizardPageBase::validatePage())
        return false;
    // The inlay wizard requires a usable curve count above 0, while the vector wizard asks only
    // whether curves are selected. Either way the controller's own validation runs only once there
    // are curves to check.
    const bool hasCurves = isInlay() ? m_controller->usableCurveCount() > 0 : m_controller->hasSelectedCurves();
    if (!hasCurves) {
        showWarning(WizardVectorMachiningPageText::tr("Please load a vector file with curves to machine first."));
        return false;
    }
    return m_controller->validate();
}

void WizardVectorMachiningPage::applyValues()
{
    m_controller->storeValues();
}

void WizardVectorMachiningPage::onBrowse()
{
    // The controls are updated after the controller has returned, so they reflect whatever method
    // is checked then.
    m_controller->browseVector();
    updateFromControls();
}

// When idClicked arrives the group already holds the new id, so both the layer box and the
// controller see the new method.
void WizardVectorMachiningPage::onSelectionModeClicked()
{
    updateFromControls();
    m_controller->onChangeCurveSelection();
}

// The box is enabled only with the layer method, so a choice here changes the layer and not the
// method. The controller treats both changes alike.
void WizardVectorMachiningPage::onLayerActivated()
{
    m_controller->onChangeCurveSelection();
}

// Shows the path only; nothing is loaded from it here.
void WizardVectorMachiningPage::setVectorFile(const QString& path)
{
    m_editFile->setText(path);
}

QString WizardVectorMachiningPage::vectorFile() const
{
    return m_editFile->text();
}

void WizardVectorMachiningPage::setRotation(double degrees)
{
    m_editRotation->setValue(degrees);
}

double WizardVectorMachiningPage::getRotation() const
{
    return m_editRotation->value();
}

// In the inlay wizard this edit is hidden but still exists, so setting and reading it works there
// too.
void WizardVectorMachiningPage::setZDepth(double depth)
{
    m_editZDepth->setValue(depth);
}

double WizardVectorMachiningPage::getZDepth() const
{
    return m_editZDepth->value();
}

void WizardVectorMachiningPage::setFMHeight(double height)
{
    m_editFMHeight->setValue(height);
}

double WizardVectorMachiningPage::getFMHeight() const
{
    return m_editFMHeight->value();
}

// Shows a selection without reporting it as a user's choice. A method that has no button leaves
// the checked one as it is, and an empty layer name leaves the layer box as it is; the count is
// updated in each case.
void WizardVectorMachiningPage::showCurveSelection(int method, const QString& layer, int count)
{
    if (QAbstractButton* button = m_selectionGroup->button(method)) {
        // The blocker lasts to the closing brace, so the group is silent only while the button is
        // being checked.
        const QSignalBlocker block(m_selectionGroup);
        button->setChecked(true);
    }
    if (!layer.isEmpty()) {
        const QSignalBlocker block(m_comboLayer);
        m_comboLayer->setCurrentText(layer);
    }
    showCurveCount(count);
    // Checking a button from code does not emit idClicked, so the state of the layer box has to be
    // set here as well.
    m_comboLayer->setEnabled(method == VectorOperation::kSelectLayer);
}

int WizardVectorMachiningPage::curveSelectionMode() const
{
    const int id = m_selectionGroup->checkedId();
    // The group returns -1 while no button is checked; that counts as all curves.
    return id < 0 ? VectorOperation::kSelectAll : id;
}

// Empty for the other methods, even though the disabled box may still display a layer.
QString WizardVectorMachiningPage::layerName() const
{
    return curveSelectionMode() == VectorOperation::kSelectLayer ? m_comboLayer->currentText() : QString();
}

void WizardVectorMachiningPage::showCurveCount(int count)
{
    m_labelCount->setText(WizardVectorMachiningPageText::tr("Curves selected: %1").arg(count));
}

void WizardVectorMachiningPage::resetSelectionDisplay()
{
    // Clearing the box and adding the first entry both change the current index, which listeners
    // would otherwise see. The earlier choice is not restored here: afterwards the first layer is
    // current until showCurveSelection names another.
    const QSignalBlocker block(m_comboLayer);
    m_comboLayer->clear();
    for (const std::string& name : project()->vectorDataCollection().layerNames())
        m_comboLayer->addItem(QString::fromStdString(name));
}

} // namespace kelvora
