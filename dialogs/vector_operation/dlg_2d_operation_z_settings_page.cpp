/*
 * Builds and runs the page that sets the machining depth, the free movement height and the two
 * options that change what the depth is measured from: projection on the 3D part and a starting
 * depth. Widgets are created first, then tied to getters and setters of the vector operation
 * through the shared field bindings, which carry values both ways. Toggle handlers keep the two
 * options mutually exclusive and refresh the dependent text and enabling. Validation is split in
 * two: one check can refuse the page, the other only shows advice. The cutter matters throughout,
 * since it sets the precision default and a laser pins the depth to 0.
 */
#include "dialogs/vector_operation/dlg_2d_operation_z_settings_page.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/vector_page_widgets.h"
#include "dialogs/vector_operation/vector_units.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box_precision.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/operation_page_rows.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cfloat>

// The order matters: loading needs the widgets and bindings made by setupControls, and connecting
// last means that filling the check boxes does not run this page's toggle handlers on a
// half-loaded form.
Dlg2DOperationZSettingsPage::Dlg2DOperationZSettingsPage(Dlg2DOperation* dialog) : Dlg2DOperationPropertyPage(dialog)
{
    setWindowTitle(tr("Z Settings"));
    setHelpTopic(QStringLiteral("#hidd_parameters_vector_operation_zsettings"));
    setupControls();
    loadData();
    connectSignals();
}

// Only creates and places widgets; ranges, bindings and signals come later. Each widget gets a
// group box or the page as its parent, so Qt deletes it with the page and no destructor code is
// needed.
void Dlg2DOperationZSettingsPage::buildForm()
{
    setFixedSize(520, 310);
    auto* top = new QVBoxLayout(this);
    auto* depth = new QGroupBox(tr("Machining depth"), this);
    auto* grid = new QGridLayout(depth);
    grid->addWidget(new QLabel(tr("Z-value"), depth), 0, 0);
    editZLevel = new LineEditDoubleDistance(depth);
    editZLevel->setObjectName(QStringLiteral("editZLevel"));
    grid->addWidget(editZLevel, 0, 1);
    grid->addWidget(new LabelDistanceUnit(depth), 0, 2);
    checkProjection = new CheckBox(depth);
    checkProjection->setObjectName(QStringLiteral("checkProjection"));
    checkProjection->setText(tr("Project vector curves on 3D Part geometry"));
    imageProjection =
        pictureLabel(depth, "imageProjection", QStringLiteral(":/gfx/oper/projection_vector.svg"), 56, 28);
    grid->addWidget(checkProjection, 1, 0, 1, 3);
    grid->addWidget(imageProjection, 1, 3);
    labelPrecision = new QLabel(tr("Calculation precision in XY"), depth);
    comboPrecision = new ComboBoxPrecision(depth);
    comboPrecision->setObjectName(QStringLiteral("comboPrecision"));
    labelPrecisionUnit = new LabelDistanceUnit(depth);
    grid->addWidget(labelPrecision, 2, 0);
    grid->addWidget(comboPrecision, 2, 1);
    grid->addWidget(labelPrecisionUnit, 2, 2);
    checkStartDepth = new CheckBox(depth);
    checkStartDepth->setObjectName(QStringLiteral("checkStartDepth"));
    checkStartDepth->setText(tr("Start on horizontal surface below the top of the block"));
    imageStartDepth = pictureLabel(depth, "imageStartDepth", QStringLiteral(":/gfx/oper/vec_start_depth.svg"), 56, 28);
    grid->addWidget(checkStartDepth, 3, 0, 1, 3);
    grid->addWidget(imageStartDepth, 3, 3);
    labelStartDepth = new QLabel(tr("Starting depth"), depth);
    editStartDepth = new LineEditDoubleDistance(depth);
    editStartDepth->setObjectName(QStringLiteral("editStartDepth"));
    labelStartDepthUnit = new LabelDistanceUnit(depth);
    grid->addWidget(labelStartDepth, 4, 0);
    grid->addWidget(editStartDepth, 4, 1);
    grid->addWidget(labelStartDepthUnit, 4, 2);
    // Created without text because the wording depends on the chosen options; updateControls fills
    // it in.
    labelRelativeMachiningLevel = new QLabel(depth);
    labelRelativeMachiningLevel->setObjectName(QStringLiteral("labelRelativeMachiningLevel"));
    grid->addWidget(labelRelativeMachiningLevel, 5, 0, 1, 4);
    top->addWidget(depth);

    auto* free = new QGroupBox(tr("Free movement height"), this);
    auto* freeGrid = new QGridLayout(free);
    freeGrid->addWidget(new QLabel(tr("Z-value"), free), 0, 0);
    editFreeMovementHeight = new LineEditDoubleDistance(free);
    editFreeMovementHeight->setObjectName(QStringLiteral("editFreeMovementHeight"));
    freeGrid->addWidget(editFreeMovementHeight, 0, 1);
    freeGrid->addWidget(new LabelDistanceUnit(free), 0, 2);
    freeGrid->addWidget(
        pictureLabel(free, "imageFreeMovHeight", QStringLiteral(":/gfx/oper/free_movement_height_vec.svg"), 56, 28), 0,
        3);
    checkAlwaysStayLow = new QCheckBox(tr("Always stay low"), free);
    checkAlwaysStayLow->setObjectName(QStringLiteral("checkAlwaysStayLow"));
    freeGrid->addWidget(checkAlwaysStayLow, 1, 0, 1, 2);
    labelRelativeFreeMovementLevel = new Label(tr("This is the height above the Material block (Part)"), free);
    labelRelativeFreeMovementLevel->setObjectName(QStringLiteral("labelRelativeFreeMovementLevel"));
    freeGrid->addWidget(labelRelativeFreeMovementLevel, 2, 0, 1, 4);
    top->addWidget(free);
    top->addStretch(1);
}

// buildForm has to run first, as everything after it dereferences the widget pointers. Followers
// and dependents are registered so that a label, unit or input tracks its controlling widget,
// which is why updateControls does not handle them one by one.
void Dlg2DOperationZSettingsPage::setupControls()
{
    buildForm();
    const kelvora::Cutter* cutter = operation()->cutter();
    // The operation may have no cutter yet, so the laser flag is guarded against null.
    // onCutterChanged refills this list when another cutter is picked.
    comboPrecision->fillEntries(false, cutter, 0.0, false, 0.0, cutter && cutter->isLaser(), false);
    comboPrecision->addFollower(labelPrecision);
    comboPrecision->addFollower(labelPrecisionUnit);
    checkProjection->addDependentControl(comboPrecision);
    checkProjection->addLabel(imageProjection);
    editStartDepth->addFollower(labelStartDepth);
    editStartDepth->addFollower(labelStartDepthUnit);
    checkStartDepth->addDependentControl(editStartDepth);
    checkStartDepth->addLabel(imageStartDepth);
    // Whether the two options are available is asked of the operation here, during setup; the
    // toggle and cutter handlers below do not ask again.
    checkProjection->setEnabled(operation()->isProjectionPossible());
    checkStartDepth->setEnabled(operation()->isStartDepthPossible());
    editStartDepth->setShowReplacementWhenDisabled(true);
    // A starting depth is measured downwards from the top of the block, so 0 is the upper limit.
    // The lower limit is -DBL_MAX because DBL_MIN is the smallest positive double, not the most
    // negative.
    editStartDepth->setRange(-DBL_MAX, 0.0, true, false);
    editStartDepth->takeLabelText(labelStartDepth);
    editFreeMovementHeight->setRange(0.0, DBL_MAX, true, true);
    bindFields();
}

// Ties each input to the operation and to a default. The depth binding tests for a laser in all
// three lambdas, so loading, storing and defaulting agree: a stored depth of -3 shows as 0 with a
// laser, and storing then writes 0 to the operation.
void Dlg2DOperationZSettingsPage::bindFields()
{
    using kelvora::VectorOperation;
    // A laser cuts at Z 0.
    m_fields.bind(
        editZLevel, [this](const VectorOperation& op) { return isCutterLaser() ? 0.0 : op.machiningDepthZ(); },
        [this](VectorOperation& op, double z) { op.setMachiningDepthZ(isCutterLaser() ? 0.0 : z); },
        [this]() { return isCutterLaser() ? 0.0 : VectorOperation::defaultMachiningDepthZ(inchUnits()); });
    operation_rows::bindFreeMovement(m_fields, editFreeMovementHeight, checkAlwaysStayLow, inchUnits);
    // The last binding joins a check box and an input: the flag and the depth have separate
    // getters but are written together by one setter, with off and 0.0 as defaults.
    m_fields.bind(checkProjection, &VectorOperation::usesProjection, &VectorOperation::setProjectOnGeometry, false)
        .bind(comboPrecision, &VectorOperation::projectionPrecision, &VectorOperation::setProjectionPrecision,
              [this]() -> std::optional<double> {
                  // The default precision is a ninth of the flute diameter, so a 6 mm cutter gives
                  // about 0.667 mm. It is worked out when asked for, and so follows the currently
                  // selected cutter.
                  if (const kelvora::Cutter* c = selectedCutter())
                      return c->getFluteDiameter() / 9.0;
                  // Without a cutter there is no diameter to derive a default from, so none is
                  // offered.
                  return std::nullopt;
              })
        .pair(checkStartDepth, editStartDepth, &VectorOperation::useStartDepth, &VectorOperation::startDepth,
              &VectorOperation::setStartDepth, false, 0.0);
}

void Dlg2DOperationZSettingsPage::connectSignals()
{
    connect(checkProjection, &QCheckBox::toggled, this, &Dlg2DOperationZSettingsPage::onCheckProjection);
    connect(checkStartDepth, &QCheckBox::toggled, this, &Dlg2DOperationZSettingsPage::onCheckStartDepth);
    connect(checkAlwaysStayLow, &QCheckBox::toggled, this, &Dlg2DOperationZSettingsPage::onCheckStayLow);
}

bool Dlg2DOperationZSettingsPage::isProjectionChecked() const
{
    return checkProjection->isChecked();
}

// Reads the input itself, so callers get the value on screen, including an edit not yet stored in
// the operation.
double Dlg2DOperationZSettingsPage::machiningDepthValue() const
{
    return editZLevel->value();
}

// The first matching case decides the reference text, so Z-values taken from the vector data
// outrank both check boxes. Can be called repeatedly, since it derives everything from the current
// state.
void Dlg2DOperationZSettingsPage::updateControls()
{
    QString text;
    if (usesVectorZValues())
        text = tr("Z-value relative to Z-value of the curve");
    else if (checkProjection->isChecked())
        text = tr("Z-value relative to 3D Part geometry");
    else if (checkStartDepth->isChecked())
        text = tr("Z-value relative to Starting depth");
    else
        text = tr("Z-value relative to top of Material block (Part)");
    labelRelativeMachiningLevel->setText(text);
    // With the stay-low option on, the explanation of the height above the block is hidden.
    labelRelativeFreeMovementLevel->setTextHidden(checkAlwaysStayLow->isChecked());
    // The input is locked and also reset, so a depth typed for a milling cutter does not stay
    // visible after switching to a laser.
    const bool laser = isCutterLaser();
    editZLevel->setEnabled(!laser);
    if (laser)
        editZLevel->setValue(0.0);
}

// Projection and starting depth exclude each other, so switching one on clears the other. The
// clearing happens only when checked is true; a handler called for the box being cleared receives
// false and does not bounce back.
void Dlg2DOperationZSettingsPage::onCheckProjection(bool checked)
{
    if (checked)
        checkStartDepth->setValue(false);
    // Sent for switching on and for switching off, before this page refreshes its own texts.
    notifyAdvancedCutterChanged();
    updateControls();
}

void Dlg2DOperationZSettingsPage::onCheckStartDepth(bool checked)
{
    if (checked)
        checkProjection->setValue(false);
    updateControls();
}

void Dlg2DOperationZSettingsPage::onCheckStayLow(bool /*checked*/)
{
    updateControls();
}

// Refills the precision list for the new cutter while keeping the user's value. With no cutter
// selected the list stays as it was.
void Dlg2DOperationZSettingsPage::onCutterChanged()
{
    const kelvora::Cutter* c = selectedCutter();
    if (!c)
        return;
    // Saved before the refill, which rebuilds the entries, and put back afterwards.
    const double shown = comboPrecision->value();
    comboPrecision->fillEntries(false, c, 0.0, false, 0.0, c->isLaser(), false);
    comboPrecision->setValue(shown);
    // When editing defaults, the kept value gives way to one derived from the new cutter: a 3 mm
    // diameter gives about 0.333 mm.
    if (isDefaultsMode())
        comboPrecision->setValue(c->getFluteDiameter() / 9.0);
}

// Refuses just one combination: a box cylinder block with projection off, outside defaults mode,
// in a project that does not take Z-values from the vector data. A missing project counts as not
// using them.
bool Dlg2DOperationZSettingsPage::checkValues(bool showMessages, bool /*onTabChange*/)
{
    const kelvora::KvProject* project = part()->project();
    if (!part()->materialBlock().isBoxCylinder() || checkProjection->isChecked() || isDefaultsMode()
        || (project && project->useVectorDataZValues()))
        return true;
    // A silent check returns the same result without a message or a focus change; otherwise focus
    // goes to the check box that would resolve the refusal.
    if (showMessages) {
        Messenger::warning(this, Txt::getRotaryDepthNotPossibleText(), Txt::getOperationParameterErrorCaption());
        checkProjection->setFocus();
    }
    return false;
}

// Advice only: the result is true whatever is shown, so these messages do not block the dialog.
// Several can appear in a row, for example both starting depth messages when the project uses
// vector Z-values.
bool Dlg2DOperationZSettingsPage::showWarnings()
{
    kelvora::KvProject* project = part()->project();
    const bool zValues = project && project->useVectorDataZValues();
    const QString caption = Txt::getOperationParameterWarningCaption();
    // The project is needed as an argument of this message, so without one the positive depth
    // passes without comment.
    if (editZLevel->value() > 0.0 && !usesVectorZValues() && project)
        Messenger::warningOptionalForProject(
            this, *project, "VectorOperationPositiveZ",
            tr("The Machining depth Z-value has a positive value. This Z-value is defined as depth of the curves, seen "
               "from the top of the block, so positive values normally don't make sense."),
            caption);
    if (checkProjection->isChecked() && zValues)
        Messenger::warningOptional(
            this, QStringLiteral("EditVectorOperationProjectionZValuesIgnored"),
            tr("You are using the Z-values of your vector data (Project parameters). With option "
               "'Project vector curves on 3D Part geometry' these Z-values will be ignored."),
            caption);
    if (checkStartDepth->isChecked() && zValues)
        Messenger::warningOptional(
            this, QStringLiteral("EditVectorOperationStartDepthZValuesIgnored"),
            tr("You are using the Z-values of your vector data (Project parameters). With option "
               "'Start on horizontal surface below the top of the block' these Z-values will be "
               "ignored."),
            caption);
    if (checkStartDepth->isChecked())
        Messenger::warningOptional(this, QStringLiteral("EditVectorOperationStartDepthPreviousOperations"),
                                   tr("The Starting depth of this operation is below the top of the block. Make sure "
                                      "that a previous operation has removed all material above that Starting depth."),
                                   caption);
    return true;
}
