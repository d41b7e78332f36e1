/*
 * Lets the user choose the drill holes of a vector operation and set up peck drilling. The current
 * choice is held in m_drillholes, a list of curve pointers the page does not own, together with
 * the method checked in the radio group. A change of method, layer or tolerance rebuilds that list
 * through a scratch operation set to the cutter and tolerance shown in the dialog. The count and
 * the enabling are refreshed after that, because both read the list. The choice goes into the
 * edited operation when store writes the bound fields.
 */
#include "dialogs/vector_operation/dlg_2d_operation_drilling_page.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/vector_operation_editors.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/curve_selection_choice.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cfloat>

using kelvora::Polyline;
using kelvora::VectorOperation;
using kelvora::vectorOperationEditors;

// The list and the accepted tolerance are taken from the operation first, then the widgets are
// built and filled. The signals are connected last, so that filling the widgets does not run the
// slots, which could rebuild the list or put a question to the user.
Dlg2DOperationDrillingPage::Dlg2DOperationDrillingPage(Dlg2DOperation* dialog)
    : Dlg2DOperationPropertyPage(dialog), m_selectionGroup(new RadioGroup(this))
{
    setWindowTitle(tr("Drilling"));
    setHelpTopic(QStringLiteral("#hidd_parameters_vector_operation_drilling"));
    // The operation's recognised holes are a cache the calculation refreshes; the page's
    // enabling asks it before anything was calculated.
    operation()->classifyDrillholes();
    operation()->getDrillholeCurves(m_drillholes, false);
    m_acceptedTolerance = operation()->drillholeDiameterTolerance();
    setupControls();
    loadData();
    connectSignals();
}

Dlg2DOperationDrillingPage::~Dlg2DOperationDrillingPage() = default;

void Dlg2DOperationDrillingPage::buildForm()
{
    setFixedSize(520, 310);
    auto* top = new QHBoxLayout(this);
    m_select = buildSelectionGroup(this, false, QString());
    // The cast is unchecked: the group must have a grid layout, and rows 4 and 5 used below must
    // be free in it, or the added widgets would share cells with the selection controls.
    auto* grid = static_cast<QGridLayout*>(m_select.group->layout());
    auto* supported = new QLabel(
        tr("Supported curves:\n- circle with diameter of cutter\n- center line cross\n- point"), m_select.group);
    supported->setObjectName(QStringLiteral("labelSupportedCurves"));
    grid->addWidget(supported, 4, 0, 1, 3);
    labelDrillholeTolerance = new QLabel(tr("Diameter tolerance"), m_select.group);
    editDrillholeTolerance = new LineEditDoubleDistance(m_select.group);
    editDrillholeTolerance->setObjectName(QStringLiteral("editDrillholeTolerance"));
    labelDrillholeToleranceUnit = new LabelDistanceUnit(m_select.group);
    grid->addWidget(labelDrillholeTolerance, 5, 0);
    grid->addWidget(editDrillholeTolerance, 5, 1);
    grid->addWidget(labelDrillholeToleranceUnit, 5, 2);
    top->addWidget(m_select.group);

    groupPeckDrilling = new QGroupBox(tr("Peck drilling"), this);
    groupPeckDrilling->setObjectName(QStringLiteral("groupPeckDrilling"));
    auto* peck = new QGridLayout(groupPeckDrilling);
    checkUsePeckDrilling = new CheckBox(groupPeckDrilling);
    checkUsePeckDrilling->setObjectName(QStringLiteral("checkUsePeckDrilling"));
    checkUsePeckDrilling->setText(tr("Use"));
    imagePeckDrilling =
        pictureLabel(groupPeckDrilling, "imagePeckDrilling", QStringLiteral(":/gfx/oper/peckdrilling.svg"), 56, 40);
    peck->addWidget(checkUsePeckDrilling, 0, 0);
    peck->addWidget(imagePeckDrilling, 0, 1);
    // Builds one line of label, field and unit. The field pointer comes in by reference, so the
    // member itself is set. The three widgets are registered as dependents of the check box, which
    // therefore has to exist before the first call.
    const auto row = [&](int r, const QString& text, const char* name, LineEditDoubleDistance*& edit) {
        auto* label = new QLabel(text, groupPeckDrilling);
        edit = new LineEditDoubleDistance(groupPeckDrilling);
        edit->setObjectName(QLatin1String(name));
        auto* unit = new LabelDistanceUnit(groupPeckDrilling);
        peck->addWidget(label, r, 0);
        peck->addWidget(edit, r, 1);
        peck->addWidget(unit, r, 2);
        checkUsePeckDrilling->addDependentWidget(label);
        checkUsePeckDrilling->addDependentWidget(unit);
        checkUsePeckDrilling->addDependentControl(edit);
        edit->takeLabelText(label);
    };
    row(1, tr("Peck depth"), "editPeckDepth", editPeckDepth);
    row(2, tr("Retraction Z-value"), "editPeckRetraction", editPeckRetraction);
    labelRelativeRetractionLevel = new QLabel(groupPeckDrilling);
    labelRelativeRetractionLevel->setObjectName(QStringLiteral("labelRelativeRetractionLevel"));
    labelRelativeRetractionLevel->setWordWrap(true);
    peck->addWidget(labelRelativeRetractionLevel, 3, 0, 1, 3);
    checkUsePeckDrilling->addDependentWidget(labelRelativeRetractionLevel);
    peck->setRowStretch(4, 1);
    top->addWidget(groupPeckDrilling);
}

void Dlg2DOperationDrillingPage::setupControls()
{
    // The member pointers to the widgets are null until buildForm has run, so it has to come
    // before the lines below.
    buildForm();
    editVectorGui().setupCurveSelection(VectorOperation::kDrill, curveSelectionControls(m_select, m_selectionGroup));
    checkUsePeckDrilling->addLabel(imagePeckDrilling);
    editDrillholeTolerance->addFollower(labelDrillholeTolerance);
    editDrillholeTolerance->addFollower(labelDrillholeToleranceUnit);
    editDrillholeTolerance->setRange(0.0, DBL_MAX, true, true);
    editDrillholeTolerance->takeLabelText(labelDrillholeTolerance);
    editPeckDepth->setRange(0.0, DBL_MAX, false, true);
    bindFields();
}

void Dlg2DOperationDrillingPage::bindFields()
{
    // The callback passes on m_drillholes as it is at the moment of storing, so the list must
    // match the chosen method and layer by then.
    bindSelection(VectorOperation::kDrill, m_selectionGroup, m_select.layerCombo,
                  [this](VectorOperation& op, int method, const std::string& layer) {
                      op.setDrillholeSelection(method, m_drillholes, layer);
                  });
    // The peck values are stored while pecking is on.
    m_fields
        .bind(editDrillholeTolerance, &VectorOperation::drillholeDiameterTolerance,
              &VectorOperation::setDrillholeDiameterTolerance,
              []() {
                  // The default tolerance depends on the unit system. Without active preferences
                  // the condition is false and the default for non-inch units is used.
                  const kelvora::Preferences* preferences = kelvora::activePreferences();
                  return VectorOperation::defaultDrillholeTolerance(preferences && preferences->isInch());
              })
        .bind(checkUsePeckDrilling, &VectorOperation::storedUsePeckDrilling, &VectorOperation::setUsePeckDrilling,
              false)
        .bind(
            editPeckDepth, &VectorOperation::peckDrillingDepth,
            [this](VectorOperation& op, double depth) {
                // With the box off the operation keeps its former depth, so a number typed before
                // pecking was switched off is not stored. The condition reads the check box and
                // not the operation, which makes it independent of the order in which the fields
                // are stored.
                if (checkUsePeckDrilling->isChecked())
                    op.setPeckDrillingDepth(depth);
            },
            0.0)
        .bind(
            editPeckRetraction, &VectorOperation::peckDrillingRetractionLevel,
            [this](VectorOperation& op, double level) {
                if (checkUsePeckDrilling->isChecked())
                    op.setPeckDrillingRetractionLevel(level);
            },
            0.0);
}

void Dlg2DOperationDrillingPage::connectSignals()
{
    connect(m_selectionGroup, &RadioGroup::buttonChecked, this, &Dlg2DOperationDrillingPage::onChangeCurveSelection);
    connect(m_select.select, &QPushButton::clicked, this, &Dlg2DOperationDrillingPage::onButtonSelectCurves);
    editVectorGui().connectSignals();
    // Another layer means another set of holes, so it takes the same path as a change of method.
    connect(&editVectorGui(), &EditVectorOperationGui::selectionLayerChanged, this,
            &Dlg2DOperationDrillingPage::onChangeCurveSelection);
    connect(editDrillholeTolerance, &LineEditDouble::valueEdited, this,
            &Dlg2DOperationDrillingPage::onEditDrillholeTolerance);
    // The clicked signal comes from the user's click and not from setChecked, so loading the page
    // does not propose a peck depth.
    connect(checkUsePeckDrilling, &QCheckBox::clicked, this, &Dlg2DOperationDrillingPage::onCheckUsePeckDrilling);
}

int Dlg2DOperationDrillingPage::selectionMethod() const
{
    return m_selectionGroup->checkedId();
}

int Dlg2DOperationDrillingPage::shownCount() const
{
    return m_select.count->value();
}

// Creates the scratch operation on first use and keeps it for later calls. The cutter and the
// tolerance are set again on each call before classifying, so the result fits what the dialog
// shows now, while the edited operation stays untouched. The page owns the returned object, and
// the next call changes it in place.
VectorOperation& Dlg2DOperationDrillingPage::recognise()
{
    if (!m_scratch)
        m_scratch = std::make_unique<VectorOperation>(part(), selectedCutter());
    m_scratch->setCutter(selectedCutter(), false);
    m_scratch->setDrillholeDiameterTolerance(editDrillholeTolerance->value());
    m_scratch->classifyDrillholes();
    return *m_scratch;
}

void Dlg2DOperationDrillingPage::collectDrillholes(std::vector<Polyline*>& out, const std::string& layer)
{
    // The caller may pass a list still holding an earlier selection, m_drillholes among them, so
    // it is emptied first.
    out.clear();
    recognise().usableCurves(VectorOperation::kDrill, layer, out);
}

void Dlg2DOperationDrillingPage::updateDrillholeList()
{
    switch (selectionMethod()) {
    case VectorOperation::kSelectNone: m_drillholes.clear(); break;
    case VectorOperation::kSelectAll: collectDrillholes(m_drillholes, std::string()); break;
    case VectorOperation::kSelectFirstOperation:
        // Cleared before the lookup, so that the list ends up empty when the part has no first
        // operation.
        m_drillholes.clear();
        if (const VectorOperation* first = part()->firstVectorOperation(false))
            first->getDrillholeCurves(m_drillholes, false);
        break;
    case VectorOperation::kSelectLayer:
        collectDrillholes(m_drillholes, m_select.layerCombo->getText().toStdString());
        break;
    // A custom selection was picked by hand and can't be derived again from the cutter and the
    // tolerance, so the list is left alone.
    default: break;
    }
}

int Dlg2DOperationDrillingPage::availableDrillholeCount()
{
    // With All selected the list already holds the available holes, which is true as long as
    // updateDrillholeList ran after the last change of tolerance. With another method the holes
    // are recognised again on each call, so one updateControls can run the recognition three
    // times.
    if (selectionMethod() == VectorOperation::kSelectAll)
        return static_cast<int>(m_drillholes.size());
    std::vector<Polyline*> all;
    collectDrillholes(all, std::string());
    return static_cast<int>(all.size());
}

void Dlg2DOperationDrillingPage::updateSelectionEnabling()
{
    // The enabling is left as it is when defaults are edited or vector data is missing, since a
    // hole count says nothing useful then.
    if (isDefaultsMode() || isVectorDataMissing())
        return;
    const bool available = availableDrillholeCount() > 0;
    for (QWidget* w : {static_cast<QWidget*>(m_select.none), static_cast<QWidget*>(m_select.all),
                       static_cast<QWidget*>(m_select.layer), static_cast<QWidget*>(m_select.custom),
                       static_cast<QWidget*>(m_select.select)})
        w->setEnabled(available);
}

// Counts holes, not curves. A curve of kind 2 is half a hole, as with the two lines of a cross,
// and a curve of kind 0 is not counted, so the number can be smaller than the list. Three curves
// of other kinds and four of kind 2 give 3 + 4 / 2 = 5. The integer division drops an unpaired
// half: five of kind 2 alone give 2.
void Dlg2DOperationDrillingPage::showDrillholeCount()
{
    const VectorOperation& scratch = recognise();
    int points = 0;
    int halves = 0;
    for (const Polyline* c : m_drillholes) {
        const int kind = scratch.drillholeKind(c);
        if (kind == 2)
            ++halves;
        else if (kind != 0)
            ++points;
    }
    m_select.count->setValue(points + halves / 2);
}

void Dlg2DOperationDrillingPage::updateRetractionLabel()
{
    labelRelativeRetractionLevel->setText(isProjectionOn()
                                              ? tr("Retraction Z-value relative to 3D Part geometry")
                                              : tr("Retraction Z-value relative to top of Material block (Part)"));
}

void Dlg2DOperationDrillingPage::updatePeckGroupEnabling()
{
    if (isDefaultsMode() || isVectorDataMissing())
        return;
    // The laser test comes first, so the recognition behind availableDrillholeCount is skipped for
    // a laser cutter.
    groupPeckDrilling->setEnabled(!isCutterLaser() && availableDrillholeCount() > 0
                                  && selectionMethod() != VectorOperation::kSelectNone);
}

void Dlg2DOperationDrillingPage::updateControls()
{
    updateSelectionEnabling();
    showDrillholeCount();
    updateRetractionLabel();
    updatePeckGroupEnabling();
}

void Dlg2DOperationDrillingPage::onChangeCurveSelection()
{
    // The list has to be rebuilt first, because updateControls counts the holes in it.
    updateDrillholeList();
    updateControls();
}

void Dlg2DOperationDrillingPage::onEditDrillholeTolerance()
{
    // A hand-picked selection may no longer fit another tolerance and can't be rebuilt, so the
    // user decides whether to lose it. For the other methods the list is simply collected again.
    if (selectionMethod() == VectorOperation::kSelectCustom && !m_drillholes.empty()) {
        if (Messenger::warningOkCancel(
                this, tr("When changing the diameter tolerance, the drill hole selection will be set to 'None'."),
                Txt::getOperationParameterWarningCaption())) {
            m_selectionGroup->setCheckedId(VectorOperation::kSelectNone);
            onChangeCurveSelection();
        } else {
            // Cancel brings back the last accepted value. With 0.01 accepted and 0.05 typed, the
            // field returns to 0.01, the comparison below finds no difference and the refresh is
            // skipped.
            editDrillholeTolerance->setValue(m_acceptedTolerance);
        }
    } else {
        updateDrillholeList();
    }
    if (editDrillholeTolerance->value() != m_acceptedTolerance)
        updateControls();
    m_acceptedTolerance = editDrillholeTolerance->value();
}

void Dlg2DOperationDrillingPage::onCheckUsePeckDrilling()
{
    // A peck of nothing never reaches the bottom: start from one drill diameter, as deep as the
    // flutes allow, which the checks on OK accept.
    const kelvora::Cutter* c = selectedCutter();
    if (checkUsePeckDrilling->isChecked() && editPeckDepth->value() <= 0.0 && c) {
        const double flute = c->getFluteLength();
        const double diameter = c->getFluteDiameter();
        // Takes the smaller of diameter and flute length when both are positive: a diameter of 3
        // with a flute of 12 gives 3, a diameter of 6 with a flute of 4 gives 4. If neither is
        // positive the field keeps its value.
        const double depth = diameter > 0.0 && (flute <= 0.0 || diameter < flute) ? diameter : flute;
        if (depth > 0.0)
            editPeckDepth->setValue(depth);
    }
    updateRetractionLabel();
}

// The old holes were recognised for the old diameter, so the method goes back to None whichever it
// was. The user is warned when the count field still shows holes. With a count of zero the reset
// is silent, and there is nothing to do if None is already selected.
void Dlg2DOperationDrillingPage::onCutterChanged()
{
    if (shownCount() > 0)
        Messenger::warning(
            this, tr("The cutter diameter has changed. Therefore the drill hole selection will be set to 'None'."),
            Txt::getOperationParameterWarningCaption());
    else if (selectionMethod() == VectorOperation::kSelectNone)
        return;
    m_selectionGroup->setCheckedId(VectorOperation::kSelectNone);
    onChangeCurveSelection();
}

void Dlg2DOperationDrillingPage::onButtonSelectCurves()
{
    const kelvora::KvProject* project = part()->project();
    if (!project || !project->isVectorDataPresent())
        return;
    // The editor works on a temporary operation, so cancelling leaves the selection of the page as
    // it was. From here on the code must reach removeSelectionOperation below, whatever the editor
    // returns; the early return above comes before the temporary exists.
    VectorOperation* temporary = createSelectionOperation(VectorOperation::kDrill);
    copySelectionViewSets(VectorOperation::kDrill, *operation(), *temporary);
    CurveSelectionChoice choice;
    temporary->getDrillholeCurves(choice.curves, false);
    choice.usePeckDrilling = checkUsePeckDrilling->isChecked();
    choice.peckDepth = editPeckDepth->value();
    choice.peckRetraction = editPeckRetraction->value();
    if (vectorOperationEditors().editCurveSelection(this, *temporary, CurveSelectionKind::kDrilling, choice)) {
        copySelectionViewSets(VectorOperation::kDrill, *temporary, *operation());
        m_drillholes = choice.curves;
        if (selectionMethod() == VectorOperation::kSelectCustom) {
            showDrillholeCount();
        } else {
            // The picked curves are a custom selection now, whatever method was set before. The
            // list is assigned already, and updateControls is enough because a custom list is not
            // rebuilt.
            m_selectionGroup->setCheckedId(VectorOperation::kSelectCustom);
            updateControls();
        }
        checkUsePeckDrilling->setValue(choice.usePeckDrilling);
        editPeckDepth->setValue(choice.peckDepth);
        editPeckRetraction->setValue(choice.peckRetraction);
        m_acceptedTolerance = editDrillholeTolerance->value();
        setModified();
    }
    removeSelectionOperation(temporary);
}

// Checks the peck values when pecking is on. The flute length is tested first, so if both values
// are wrong the depth is the one reported. Without a cutter that test is left out and the
// retraction is still checked.
bool Dlg2DOperationDrillingPage::checkValues(bool showMessages, bool /*onTabChange*/)
{
    if (!checkUsePeckDrilling->isChecked())
        return true;
    const kelvora::Cutter* c = selectedCutter();
    const double depth = editPeckDepth->value();
    int code = 0;
    // A depth equal to the flute length passes.
    if (c && depth > c->getFluteLength())
        code = 3007;
    else if (editPeckRetraction->value() <= -depth)
        code = 3008;
    if (code == 0)
        return true;
    if (showMessages)
        Messenger::warning(this, Txt::getVectorOperationError(*operation(), code),
                           Txt::getOperationParameterErrorCaption());
    return false;
}

void Dlg2DOperationDrillingPage::store(bool /*closing*/)
{
    // A custom selection without curves is turned into None. This has to precede storeTo, which
    // reads the method from the radio group.
    if (selectionMethod() == VectorOperation::kSelectCustom && m_drillholes.empty())
        m_selectionGroup->setCheckedId(VectorOperation::kSelectNone);
    storeTo(operation());
}
