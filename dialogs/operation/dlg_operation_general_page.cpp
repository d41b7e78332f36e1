/*
 * Builds and runs the dialog page on which an operation gets its name, cutter, speeds, toolpath
 * precision and, for bitmap work with a laser, its laser settings. Controls are tied to operation
 * getters and setters through field bindings, which serve loading, storing and restoring defaults.
 * Between loading and storing, calculations read the dialog's current values rather than the
 * stored operation, so the two can differ. A cutter change is the central event: it goes out to
 * the sibling pages, refills the precision lists, adjusts the speeds and may ask about the laser
 * surface. That answer is held in a flag and reaches the part in the store step.
 */
#include "dialogs/operation/dlg_operation_general_page.h"

#include "dialogs/operation/dlg_operation.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/combo_box_precision.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/operation_page_rows.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "drivers/cutter_grid_distance.h"
#include "drivers/library_cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

using kelvora::Cutter;

// The order matters. The controls must exist before data is loaded into them, and the signals are
// connected last so that filling the cutter combo during loading does not run onComboChangeCutter,
// which could show warnings or ask the laser question. The stored cutter is noted first as the one
// that a later choice is compared with.
DlgOperationGeneralPage::DlgOperationGeneralPage(DlgOperation* dialog)
    : DlgOperationPropertyPage(dialog), m_cutterGui(dialog->operation(), dialog->operation()->part())
{
    setWindowTitle(tr("General"));
    setHelpTopic(QStringLiteral("#hidd_parameters_geometry_operation_general"));
    m_lastCutter = operation()->cutter();
    setupControls();
    loadData();
    connectSignals();
}

DlgOperationGeneralPage::~DlgOperationGeneralPage() = default;

// Creates the controls and lays them out in four groups below the name and cutter rows. Both laser
// groups are created for every kind of operation, because updateControls sets their visibility
// without testing the pointers.
void DlgOperationGeneralPage::buildForm()
{
    auto* top = new QVBoxLayout(this);
    auto* nameGrid = new QGridLayout;
    nameGrid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    editName = new LineEditStdString(this);
    editName->setObjectName(QStringLiteral("editName"));
    nameGrid->addWidget(editName, 0, 1, 1, 2);
    nameGrid->addWidget(new QLabel(tr("Cutter"), this), 1, 0);
    comboCutter = new ComboBoxToolBase(this);
    comboCutter->setObjectName(QStringLiteral("comboCutter"));
    nameGrid->addWidget(comboCutter, 1, 1);
    btnLibrary = new QPushButton(tr("Library..."), this);
    btnLibrary->setObjectName(QStringLiteral("btnLibrary"));
    nameGrid->addWidget(btnLibrary, 1, 2);
    nameGrid->setColumnStretch(1, 1);
    top->addLayout(nameGrid);

    auto* groupSpeed = new QGroupBox(tr("Speed"), this);
    auto* speed = new QGridLayout(groupSpeed);
    m_labelFeedrate = new QLabel(tr("Feedrate"), groupSpeed);
    editFeedrate = new LineEditDoubleFeedrate(groupSpeed);
    editFeedrate->setObjectName(QStringLiteral("editFeedrate"));
    m_feedrateUnit = new LabelFeedrateUnit(groupSpeed);
    m_feedrateUnit->setText(tr("mm/sec"));
    m_labelSpindle = new QLabel(tr("Spindlespeed"), groupSpeed);
    editSpindlespeed = new LineEditInt(groupSpeed);
    editSpindlespeed->setObjectName(QStringLiteral("editSpindlespeed"));
    m_spindleUnit = new QLabel(tr("rpm"), groupSpeed);
    speed->addWidget(m_labelFeedrate, 0, 0);
    speed->addWidget(editFeedrate, 0, 1);
    speed->addWidget(m_feedrateUnit, 0, 2);
    speed->addWidget(m_labelSpindle, 1, 0);
    speed->addWidget(editSpindlespeed, 1, 1);
    speed->addWidget(m_spindleUnit, 1, 2);
    speed->setColumnStretch(3, 1);
    top->addWidget(groupSpeed);

    auto* groupPrecision = new QGroupBox(tr("Precision"), this);
    auto* precision = new QGridLayout(groupPrecision);
    m_labelDistance = new QLabel(tr("Distance between toolpaths"), groupPrecision);
    comboToolpathDistance = new ComboBoxPrecision(groupPrecision);
    comboToolpathDistance->setObjectName(QStringLiteral("comboToolpathDistance"));
    m_distanceUnit = new LabelDistanceUnit(groupPrecision);
    m_labelStepsize = new QLabel(tr("Stepsize along toolpath"), groupPrecision);
    comboToolpathStepsize = new ComboBoxPrecision(groupPrecision);
    comboToolpathStepsize->setObjectName(QStringLiteral("comboToolpathStepsize"));
    m_stepsizeUnit = new LabelDistanceUnit(groupPrecision);
    labelInfoToolpathDist = new QLabel(tr("The toolpath distance will be rounded to:"), groupPrecision);
    labelInfoToolpathDistCalc = new QLabel(tr("(c=circumference of cylinder) / (whole number >= 3)"), groupPrecision);
    labelInfoPrecision = new QLabel(tr("The precision values will be rounded to:"), groupPrecision);
    labelInfoPrecisionCalc = new QLabel(tr("(d=diameter of cutter) / (odd number)"), groupPrecision);
    precision->addWidget(m_labelDistance, 0, 0);
    precision->addWidget(comboToolpathDistance, 0, 1);
    precision->addWidget(m_distanceUnit, 0, 2);
    precision->addWidget(m_labelStepsize, 1, 0);
    precision->addWidget(comboToolpathStepsize, 1, 1);
    precision->addWidget(m_stepsizeUnit, 1, 2);
    precision->addWidget(labelInfoToolpathDist, 2, 0);
    precision->addWidget(labelInfoToolpathDistCalc, 2, 1, 1, 2);
    precision->addWidget(labelInfoPrecision, 3, 0);
    precision->addWidget(labelInfoPrecisionCalc, 3, 1, 1, 2);
    precision->setColumnStretch(1, 1);
    top->addWidget(groupPrecision);

    groupLaserPower = new QGroupBox(tr("Laser power settings"), this);
    auto* power = new QGridLayout(groupLaserPower);
    auto* labelMethod = new QLabel(tr("Method"), groupLaserPower);
    comboLaserMethod = new ComboBoxWithIDs(groupLaserPower);
    auto* labelWhite = new QLabel(tr("Power for white"), groupLaserPower);
    editLaserPowerWhite = new LineEditInt(groupLaserPower);
    auto* labelBlack = new QLabel(tr("Power for black"), groupLaserPower);
    editLaserPowerBlack = new LineEditInt(groupLaserPower);
    power->addWidget(labelMethod, 0, 0);
    power->addWidget(comboLaserMethod, 0, 1, 1, 2);
    power->addWidget(labelWhite, 1, 0);
    power->addWidget(editLaserPowerWhite, 1, 1);
    power->addWidget(new QLabel(QStringLiteral("%"), groupLaserPower), 1, 2);
    power->addWidget(labelBlack, 2, 0);
    power->addWidget(editLaserPowerBlack, 2, 1);
    power->addWidget(new QLabel(QStringLiteral("%"), groupLaserPower), 2, 2);
    top->addWidget(groupLaserPower);

    groupLaserOptions = new QGroupBox(tr("Laser settings"), this);
    auto* options = new QGridLayout(groupLaserOptions);
    auto* labelOverscan = new QLabel(tr("Overscan border"), groupLaserOptions);
    editLaserOverscan = new LineEditDoubleDistance(groupLaserOptions);
    auto* overscanUnit = new LabelDistanceUnit(groupLaserOptions);
    overscanUnit->setText(tr("inch"));
    auto* labelPasses = new QLabel(tr("Pass count"), groupLaserOptions);
    editLaserPassCount = new LineEditInt(groupLaserOptions);
    options->addWidget(labelOverscan, 0, 0);
    options->addWidget(editLaserOverscan, 0, 1);
    options->addWidget(overscanUnit, 0, 2);
    options->addWidget(labelPasses, 1, 0);
    options->addWidget(editLaserPassCount, 1, 1);
    top->addWidget(groupLaserOptions);
    top->addStretch(1);

    // Ranges and method entries are needed only where the laser fields are bound to a bitmap
    // operation. For other operations the groups stay empty of entries and hidden.
    if (isBitmapOperation()) {
        // The loop index serves both as the key for the mode name and as the item's ID, so the IDs
        // run from 0 to 2. The method is loaded and stored through this combo, so a new mode needs
        // a matching name and ID.
        for (int id = 0; id < 3; ++id)
            comboLaserMethod->addItem(Txt::getLaserBitmapModeName(id), id);
        editLaserPowerWhite->setRange(0, 100, true, true);
        editLaserPowerBlack->setRange(0, 100, true, true);
        editLaserOverscan->setRange(0.0, DBL_MAX, true, true);
        editLaserPassCount->setRange(1, INT_MAX, true, true);
        comboLaserMethod->takeLabelText(labelMethod);
        editLaserPowerWhite->takeLabelText(labelWhite);
        editLaserPowerBlack->takeLabelText(labelBlack);
        editLaserOverscan->takeLabelText(labelOverscan);
        editLaserPassCount->takeLabelText(labelPasses);
    } else {
        groupLaserPower->hide();
        groupLaserOptions->hide();
    }
}

// Taken from the area as it now stands in the dialog. It is the base for the toolpath distance on
// a rotary part, where the distance divides the way round the cylinder.
double DlgOperationGeneralPage::circumference() const
{
    return currentArea().circumference();
}

// Must start with buildForm, since the following calls hand the new controls to helpers. It ends
// with bindFields, which also needs existing controls.
void DlgOperationGeneralPage::setupControls()
{
    buildForm();
    m_cutterGui.setupCutterCombo(comboCutter, true, false, false);
    kelvora::Operation* op = operation3D();
    const Cutter* stored = op->cutter();
    // At this point the skin comes from the stored operation. Later refills in
    // updatePrecisionEntries use skinAllowance instead, which follows the dialog.
    const double skin = op->contourOffset() + op->roughingSkin();
    // An operation without a cutter counts as not laser, so the null test has to come before the
    // call.
    const bool laser = stored && stored->isLaser();
    // The two lists differ in their base: the distance list works with the cutting width and also
    // gets the circumference for rotary work, while the stepsize list gets neither.
    editGui().setupPrecisionCombo({.useCuttingWidth = true,
                                   .combo = comboToolpathDistance,
                                   .label = m_labelDistance,
                                   .unitLabel = m_distanceUnit,
                                   .cutter = op->cutter(),
                                   .offset = skin,
                                   .hotWireWidth = circumference(),
                                   .laser = laser});
    editGui().setupPrecisionCombo({.useCuttingWidth = false,
                                   .combo = comboToolpathStepsize,
                                   .label = m_labelStepsize,
                                   .unitLabel = m_stepsizeUnit,
                                   .cutter = op->cutter(),
                                   .offset = skin,
                                   .laser = laser});
    editGui().setupFeedControls(editFeedrate, m_labelFeedrate, m_feedrateUnit, editSpindlespeed, m_labelSpindle,
                                m_spindleUnit);
    editName->setRequired(tr("The name of the operation is obligatory."));
    // The label texts set in buildForm are kept here because updateControls swaps them with the
    // alternatives for special cutters and must be able to put them back.
    m_precisionText = labelInfoPrecision->text();
    m_precisionStepsizeText = tr("The stepsize will be rounded to:");
    m_distCalcText = labelInfoToolpathDistCalc->text();
    m_distCalcThicknessText = tr("(t=thickness of cutter) / (odd number)");
    bindFields();
}

// Null when the part belongs to no project. Callers must test the result, as the default speeds
// do.
const kelvora::MillingMachine* DlgOperationGeneralPage::machine() const
{
    return part()->project() ? part()->project()->millingMachine() : nullptr;
}

// Ties each control to its getter, setter and default. A new field added here takes part in
// loading, storing and Restore Defaults without further code in those methods.
void DlgOperationGeneralPage::bindFields()
{
    using kelvora::BitmapOperation;
    using kelvora::Operation;
    // The trailing figures are the values for Restore Defaults: power 0 for white and 100 for
    // black, no overscan, one pass and method 0. The two powers share one setter, so they are
    // bound as a pair and written together.
    m_laserFields
        .pair(editLaserPowerWhite, editLaserPowerBlack, &BitmapOperation::laserPowerWhite,
              &BitmapOperation::laserPowerBlack, &BitmapOperation::setLaserPowers, 0, 100)
        .bind(editLaserOverscan, &BitmapOperation::laserOverscan, &BitmapOperation::setLaserOverscan, 0.0)
        .bind(editLaserPassCount, &BitmapOperation::laserPassCount, &BitmapOperation::setLaserPassCount, 1)
        .bind(comboLaserMethod, &BitmapOperation::laserMethod, &BitmapOperation::setLaserMethod, 0);
    operation_rows::bindName(m_fields, editName, [this]() {
        return isBitmapOperation() ? Txt::getDefaultBitmapOperationName() : Txt::getDefaultGeometryOperationName();
    });
    operation_rows::bindCutter(
        m_fields, comboCutter, [this]() { return currentCutter(); },
        [this]() {
            // The default is the library's ball cutter in the preferred unit system; without
            // preferences the metric one is requested. If there is no context or no such cutter,
            // the current choice stays.
            if (auto* context = kelvora::ApplicationContext::instance()) {
                const auto* prefs = kelvora::activePreferences();
                if (Cutter* ball = context->cutterLibrary().getDefaultBallCutter(prefs && prefs->isInch()))
                    comboCutter->setCurrentTool(ball);
            }
            // Runs whether or not a ball cutter was found, so the precision lists and the enabled
            // controls fit the cutter that ends up selected.
            updatePrecisionEntries();
        });
    m_fields
        .hook(
            {comboToolpathDistance, comboToolpathStepsize}, tr("Precision"),
            [this](const Operation& op) {
                comboToolpathDistance->setValue(op.toolpathDistance());
                comboToolpathStepsize->setValue(op.toolpathStepsize());
            },
            [this](Operation& op) {
                // When the strategy does not use the distance, its combo is blank. The operation's
                // own distance is then passed back, so storing keeps the earlier figure instead of
                // writing a blank one. The final argument tells the operation which of the two
                // cases applies.
                const bool distanceUsed = isToolpathDistanceUsed();
                const double distance = distanceUsed ? comboToolpathDistance->value() : op.toolpathDistance();
                op.setToolpathStepsizeDistance(comboToolpathStepsize->value(), distance, currentSubsampling(),
                                               distanceUsed);
            },
            [this]() { setDefaultPrecision(); })
        // Without a machine Restore Defaults keeps the speeds shown.
        .pair(
            editFeedrate, editSpindlespeed, &Operation::feedrate, &Operation::spindlespeed,
            [](Operation& op, double feedrate, int spindlespeed) {
                // Both speeds go through one call, so it is made as soon as either of them is
                // used. If neither is used, the operation keeps its stored speeds.
                if (op.isFeedrateUsed() || op.isSpindlespeedUsed())
                    op.setSpeeds(feedrate, spindlespeed);
            },
            [this]() { return machine() ? machine()->getDefaultFeedrate() : editFeedrate->value(); },
            [this]() { return machine() ? machine()->getDefaultSpindlespeed() : editSpindlespeed->value(); })
        // Only a bitmap operation has the laser's settings.
        .inner(
            m_laserFields, tr("Laser settings"), [this](const Operation&) { return bitmapOperation(); },
            [this]() { return isBitmapOperation(); });
}

void DlgOperationGeneralPage::connectSignals()
{
    // textEdited fires only when the user types, not when the program sets the text, so loading a
    // name does not come back through onEditName.
    connect(editName, &QLineEdit::textEdited, this, &DlgOperationGeneralPage::onEditName);
    // Unlike textEdited, this signal also fires when the index is changed by code, so selecting
    // another cutter in the defaults runs the whole cutter-change path too.
    connect(comboCutter, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DlgOperationGeneralPage::onComboChangeCutter);
    connect(btnLibrary, &QPushButton::clicked, this, &DlgOperationGeneralPage::onButtonLibrary);
}

// The cutter selected in the combo, which may not yet be stored in the operation. It can be null,
// and the methods here test for that before using it.
Cutter* DlgOperationGeneralPage::currentCutter() const
{
    return m_cutterGui.currentCutter();
}

double DlgOperationGeneralPage::toolpathDistanceValue() const
{
    return comboToolpathDistance->value();
}

double DlgOperationGeneralPage::toolpathStepsizeValue() const
{
    return comboToolpathStepsize->value();
}

double DlgOperationGeneralPage::feedrateValue() const
{
    return editFeedrate->value();
}

int DlgOperationGeneralPage::spindlespeedValue() const
{
    return editSpindlespeed->value();
}

double DlgOperationGeneralPage::skinAllowance() const
{
    return currentSkinAllowance();
}

// Gives the grid distance for the finer of the two precision values, divided by the subsampling
// factor. With stepsize 0.5 and distance 0.3 the calculation starts from 0.3; with a blank
// distance it starts from 0.5. Without a cutter the result is 0.
double DlgOperationGeneralPage::gridDistanceForSubsampling(int factor) const
{
    const Cutter* cutter = currentCutter();
    if (!cutter)
        return 0.0;
    const double distance = toolpathDistanceValue();
    const double stepsize = toolpathStepsizeValue();
    // A blank distance (not used) or an unreadable value leaves the other one to decide.
    double v = stepsize;
    if (distance > 0.0 && (v <= 0.0 || distance < v))
        v = distance;
    const double s = skinAllowance();
    double result = kelvora::gridDistance(*cutter, v, s);
    // A factor of 1 or less leaves the distance as it is, which also rules out a division by zero.
    if (factor > 1)
        result /= factor;
    // Dividing can give a value that gridDistance itself would not return, so the quotient is
    // passed through it again. For example, 0.6 with factor 2 becomes 0.3, and the grid distance
    // for 0.3 is the result.
    return kelvora::gridDistance(*cutter, result, s);
}

// The contour test comes first, so it also wins for a hot-wire cutter on a rotary part. For such a
// cutter the answer is true with ParallelX or ParallelXReversed on a rotary part, and false for
// the same strategies on a flat part.
bool DlgOperationGeneralPage::isToolpathDistanceUsed() const
{
    const int t = currentStrategyType();
    if (t == kelvora::ContourOnly)
        return false;
    const Cutter* c = currentCutter();
    if (c && c->isHotWireOrHorizontal())
        return part()->useRotationAxis() && (t == kelvora::ParallelX || t == kelvora::ParallelXReversed);
    return true;
}

// Chooses c for circumference, t for cutter thickness or d for cutter diameter, matching the
// explanations in the information labels. The rotary case is tested before the saw or disc case,
// and having no cutter gives d.
QString DlgOperationGeneralPage::distanceLetter(const Cutter* c) const
{
    const bool t = c && c->isSawOrDisc();
    const bool r = part()->useRotationAxis() && c && c->isHotWireOrHorizontal() && !isParallelAlongY();
    return r ? QStringLiteral("c") : t ? QStringLiteral("t") : QStringLiteral("d");
}

// Brings blanking, information texts, letters and laser groups in line with the current cutter and
// strategy. It changes no precision values, and it copes with a missing cutter.
void DlgOperationGeneralPage::updateControls()
{
    const Cutter* c = currentCutter();
    const bool used = isToolpathDistanceUsed();
    comboToolpathDistance->setBlank(!used);
    comboToolpathDistance->setEnabled(used);
    const bool t = c && c->isSawOrDisc();
    const bool r = part()->useRotationAxis() && c && c->isHotWireOrHorizontal() && !isParallelAlongY();
    labelInfoToolpathDistCalc->setText(t ? m_distCalcThicknessText : m_distCalcText);
    labelInfoToolpathDist->setVisible(r || t);
    labelInfoToolpathDistCalc->setVisible(r || t);
    labelInfoPrecision->setText(c && c->isSpecialNonLaser() ? m_precisionStepsizeText : m_precisionText);
    labelInfoPrecision->setVisible(true);
    labelInfoPrecisionCalc->setVisible(true);
    comboToolpathDistance->setLetter(distanceLetter(c));
    editGui().updateSpindleControl(editSpindlespeed, c);
    const bool laser = c && c->isLaser() && isBitmapOperation();
    groupLaserPower->setVisible(laser);
    groupLaserOptions->setVisible(laser);
    // Must come after the visibility settings above, which show the precision labels
    // unconditionally. A laser in a bitmap operation gets none of the four rounding texts.
    if (laser) {
        labelInfoToolpathDist->hide();
        labelInfoToolpathDistCalc->hide();
        labelInfoPrecision->hide();
        labelInfoPrecisionCalc->hide();
    }
}

// Refills both lists for the current cutter and skin while keeping the user's figures. Without a
// cutter the lists stay as they are and only the controls are updated.
void DlgOperationGeneralPage::updatePrecisionEntries()
{
    const Cutter* c = currentCutter();
    if (c) {
        const bool laser = c->isLaser();
        // Both values are read before fillEntries, because refilling a list may disturb what its
        // combo shows.
        const double distance = comboToolpathDistance->value();
        const double stepsize = comboToolpathStepsize->value();
        comboToolpathDistance->fillEntries(true, c, skinAllowance(), true, circumference(), laser, false);
        comboToolpathStepsize->fillEntries(false, c, skinAllowance(), true, 0.0, laser, false);
        // Zero means blank or unreadable here, so only a positive value is put back.
        if (distance > 0.0)
            comboToolpathDistance->setValue(distance);
        if (stepsize > 0.0)
            comboToolpathStepsize->setValue(stepsize);
    }
    updateControls();
}

// Sets both precision values from the cutter's size. A normal cutter with width and diameter 9
// gets 1 for each. A laser gets its full width and diameter, so neighbouring lines touch without
// overlap. A hot-wire or horizontal cutter on a rotary part milled along X gets an eighth of the
// circumference, so 80 gives a distance of 10.
void DlgOperationGeneralPage::setDefaultPrecision()
{
    const Cutter* c = currentCutter();
    if (!c)
        return;
    double distance = c->getCuttingWidth() / 9.0;
    if (c->isLaser())
        distance = c->getCuttingWidth();
    else if (c->isHotWireOrHorizontal() && part()->useRotationAxis()
             && (currentStrategyType() == kelvora::ParallelX || currentStrategyType() == kelvora::ParallelXReversed))
        distance = circumference() / 8.0;
    const double stepsize = c->isLaser() ? c->getOuterDiameter() : c->getOuterDiameter() / 9.0;
    comboToolpathDistance->setValue(distance);
    comboToolpathStepsize->setValue(stepsize);
}

void DlgOperationGeneralPage::onEditName()
{
    operationDialog()->setTitle(editName->value());
}

// Passes a new cutter on to the other pages and adapts this one. With no cutter it returns at
// once, leaving m_lastCutter at the last real one, so the next comparison is still meaningful.
void DlgOperationGeneralPage::onComboChangeCutter()
{
    Cutter* c = currentCutter();
    if (!c)
        return;
    editGui().updateSpindleControl(editSpindlespeed, c);
    // The strategy page is told before the precision is updated, because whether the toolpath
    // distance applies depends on the current strategy.
    strategyPageCutterChanged();
    segmentPageCutterChanged();
    updatePrecisionAndBorders();
    roughingPageCutterChanged();
    // A cutter with automatic speeds replaces both speed fields. For other cutters the feedrate
    // stays as typed, and only the spindle speed is fitted to what the operation allows with this
    // cutter.
    if (c->getUseAutoSpeeds()) {
        editFeedrate->setValue(c->getAutoFeedrate());
        editSpindlespeed->setValue(c->getAutoSpindlespeed());
    } else {
        editSpindlespeed->setValue(operation()->clampSpindlespeed(editSpindlespeed->value(), c));
    }
    if (c->isLaser())
        movementPageCutterChanged();
    advancedPageCutterChanged();
    // The kind changes when there was no earlier cutter, when one is special and the other is not,
    // or when two special cutters differ in type. Going from one normal cutter to another
    // therefore keeps the user's precision, while going from a normal cutter to a laser resets it
    // to the defaults.
    const Cutter* last = m_lastCutter;
    const bool kindChanged =
        !last || c->isSpecial() != last->isSpecial()
        || (c->isSpecial() && last->isSpecial() && c->getSpecialCutterType() != last->getSpecialCutterType());
    if (kindChanged)
        setDefaultPrecision();
    if (c->isSpecialNonLaser())
        Messenger::warningOptional(
            this, QStringLiteral("SpecialCutterWarning"),
            tr("You have selected a Special cutter, which means that the resulting toolpaths might not be what you "
               "expect.")
                + "\n"
                + tr("Use this cutter only if you know how to use it; for more information read the Help information "
                     "on Special cutters."),
            Txt::getOperationParameterWarningCaption(), QStringLiteral("hidd_cutter_special.htm"));
    // The question is asked only on switching from something other than a laser, and only while
    // the part counts no bitmap operation with a laser. Changing from one laser to another does
    // not ask again.
    if (isBitmapOperation() && c->isLaser() && !(last && last->isLaser())
        && part()->countOperations(kelvora::OperationBase::kBitmap, kelvora::SpecialCutterKind::Laser) == 0)
        // Stored with the other values: a Cancel leaves the part's bitmap settings as they were.
        m_flatSurfacePending = askLaserSurface();
    // Done last, because the kind and laser tests above still need the previous cutter.
    m_lastCutter = c;
}

bool DlgOperationGeneralPage::askLaserSurface()
{
    MessageBoxRequest request;
    request.form = MessageBoxRequest::Form::Task;
    request.icon = QMessageBox::Question;
    request.text = tr("Flat surface or Relief surface?");
    request.informativeText =
        tr("In a bitmap project the gray values normally are used to create a 3D relief.") + "\n"
        + tr("However, you selected a laser cutter, and laser engraving a bitmap will mostly be done on a flat "
             "surface.")
        + "\n\n" + tr("What surface type are you using?");
    // The two choices bring their own buttons, so no standard buttons are requested. Yes stands
    // for Flat and No for Relief, with Flat as the default.
    request.buttons = QMessageBox::NoButton;
    request.defaultButton = QMessageBox::Yes;
    request.choices.push_back(
        {QMessageBox::YesRole, tr("Flat"),
         tr("Flat: Kelvora will then set the Z-values for both black and white to 0 (in the Part parameters)."),
         QMessageBox::Yes});
    request.choices.push_back({QMessageBox::NoRole, tr("Relief"),
                               tr("Relief: The laser toolpaths will follow the 3D bitmap relief. The relief then needs "
                                  "to be CNC machined first."),
                               QMessageBox::No});
    // The active window is preferred as parent so that the question appears in front of what the
    // user is working in; the page itself is the fallback when the application has no active
    // window.
    QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    // Only the Flat button gives true. Every other result counts as Relief, which leaves the
    // Z-values alone.
    return Messenger::runner().run(parent, request).button == QMessageBox::Yes;
}

// Calls onComboChangeCutter directly, because the combo sends no signal when its index stays the
// same. The other pages are thus updated even if the library returns to the same entry.
void DlgOperationGeneralPage::onButtonLibrary()
{
    Cutter* chosen = m_cutterGui.runCutterLibrary(this, this, false);
    m_lastCutter = m_lastCutter == chosen ? currentCutter() : m_lastCutter;
    onComboChangeCutter();
}

void DlgOperationGeneralPage::onCutterChanged()
{
    setModified();
}

// Checks the name first and the speeds second, and stops at the first failure. The speeds are
// checked against the cutter selected in the dialog, and the machine is null if the part has no
// project.
bool DlgOperationGeneralPage::checkValues(bool showMessage, bool /*onTabChange*/)
{
    const std::string name = editName->value();
    // A name equal to the stored one skips the uniqueness test, so an untouched operation is not
    // held up by its own name.
    if (name != operation()->name() && !EditOperationGui::checkOperationNameUnique(operation(), name, this, false)) {
        if (showMessage)
            editName->setFocus();
        return false;
    }
    const kelvora::MillingMachine* machine = part()->project() ? part()->project()->millingMachine() : nullptr;
    return editGui().checkSpeeds(this, editFeedrate, editSpindlespeed, machine, currentCutter(), showMessage);
}

// Purely advisory: it returns true whether or not a warning was shown, so it does not stop the
// dialog.
bool DlgOperationGeneralPage::showWarnings()
{
    const Cutter* c = currentCutter();
    // Warns only if the flutes are shorter than the height of the current area. A flute length of
    // 20 warns at a height of 25 but not at exactly 20.
    if (c && c->isShaftWiderThanFlute() && c->getFluteLength() < currentArea().heightZ())
        Messenger::warningOptional(
            this, QStringLiteral("MultipleDiameterWarning"),
            tr("You selected a multiple-diameter cutter for an operation that travels deeper than its flute length. "
               "This may cause a problem, as the thicker shaft may collide with unmachined material.")
                + "\n\n" + tr("For Vector toolpaths this problem will be clear.") + "\n"
                + tr("For Geometry toolpaths this may happen with material outside the operation area (so when the "
                     "block on the machine is larger than the area to be machined), and when strategy 'Contour only' "
                     "is combined with roughing layers.")
                + "\n" + tr("So check your toolpaths very carefully, or use a single-diameter cutter."),
            Txt::getOperationParameterWarningCaption());
    return true;
}

void DlgOperationGeneralPage::store(bool /*closing*/)
{
    m_fields.store(*operation3D());
    // The Flat answer sets both Z depths of the part to 0. The flag is cleared afterwards, so a
    // later store without a new answer does not overwrite depths changed in the meantime.
    if (bitmapOperation() && m_flatSurfacePending) {
        part()->bitmapSettings().setZDepths(0.0, 0.0);
        m_flatSurfacePending = false;
    }
}

// The skin is reset first, because restoring the cutter refills the precision lists and those
// depend on the skin allowance.
void DlgOperationGeneralPage::setDefaults()
{
    resetSkin();
    m_fields.setDefaults();
}
