/*
 * Edits the name, cutter, speeds and laser settings of a vector operation and tells the other
 * pages of the dialog when the cutter changes. The bindings in m_fields carry values between the
 * widgets and the operation, while m_cutterGui supplies the cutter selected in the combo box. A
 * new cutter first settles the speeds and then reaches the pages that depend on it. For this
 * m_previousCutter remembers the cutter handled last, so that a change of diameter or between
 * laser and spindle can be recognised. Wrong values are refused by checkValues, while showWarnings
 * informs and lets the user go on.
 */
#include "dialogs/vector_operation/dlg_2d_operation_general_page.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/vector_units.h"

#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/operation_page_rows.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/vector_data.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <climits>

using kelvora::Cutter;

Dlg2DOperationGeneralPage::Dlg2DOperationGeneralPage(Dlg2DOperation* dialog)
    : Dlg2DOperationPropertyPage(dialog), m_cutterGui(dialog->operation(), nullptr)
{
    setWindowTitle(tr("General"));
    setHelpTopic(QStringLiteral("#hidd_parameters_vector_operation_general"));
    // Set before the signals are connected, so the first choice in the combo box is compared with
    // the operation's cutter. Filling the combo box during setup does not count as a change,
    // because connectSignals comes last.
    m_previousCutter = operation()->cutter();
    setupControls();
    loadData();
    connectSignals();
}

Dlg2DOperationGeneralPage::~Dlg2DOperationGeneralPage()
{
    // The members of the page are destroyed after this body, and the child widgets later still by
    // the QWidget base. An index change of the combo box in between would otherwise call
    // onComboChangeCutter on a page that is partly gone.
    disconnect(comboCutter, nullptr, this, nullptr);
}

void Dlg2DOperationGeneralPage::buildForm()
{
    setFixedSize(520, 310);
    auto* top = new QVBoxLayout(this);
    auto* nameGrid = new QGridLayout;
    nameGrid->addWidget(new QLabel(tr("Name"), this), 0, 0);
    editName = new LineEditStdString(this);
    editName->setObjectName(QStringLiteral("editName"));
    nameGrid->addWidget(editName, 0, 2, 1, 2);
    nameGrid->addWidget(new QLabel(tr("Cutter"), this), 1, 0);
    comboCutter = new ComboBoxToolBase(this);
    comboCutter->setObjectName(QStringLiteral("comboCutter"));
    nameGrid->addWidget(comboCutter, 1, 2);
    btnLibrary = new QPushButton(tr("Library..."), this);
    btnLibrary->setObjectName(QStringLiteral("btnLibrary"));
    nameGrid->addWidget(btnLibrary, 1, 3);
    nameGrid->setColumnStretch(2, 1);
    top->addLayout(nameGrid);

    auto* row = new QHBoxLayout;
    groupInfo = new QGroupBox(tr("Curve info"), this);
    groupInfo->setObjectName(QStringLiteral("groupInfo"));
    auto* info = new QGridLayout(groupInfo);
    // Adds one line with text, colon and number, and returns the number label so that
    // updateControls can fill it. Row 1 is left to the heading of the selected counts.
    const auto addCount = [&](int r, const QString& text, const char* name) {
        info->addWidget(new QLabel(text, groupInfo), r, 0);
        info->addWidget(new QLabel(QStringLiteral(":"), groupInfo), r, 1);
        auto* value = new QLabel(QStringLiteral("0"), groupInfo);
        value->setObjectName(QLatin1String(name));
        info->addWidget(value, r, 2);
        return value;
    };
    textNumAvailableCurves = addCount(0, tr("Available curves"), "textNumAvailableCurves");
    info->addWidget(new QLabel(tr("Selected"), groupInfo), 1, 0);
    textNumSelectedProfiling = addCount(2, tr("Profiling"), "textNumSelectedProfiling");
    textNumSelectedPocketing = addCount(3, tr("Pocketing"), "textNumSelectedPocketing");
    textNumSelectedVCarving = addCount(4, tr("V-Carving"), "textNumSelectedVCarving");
    textNumSelectedDrilling = addCount(5, tr("Drilling"), "textNumSelectedDrilling");
    info->setRowStretch(6, 1);
    row->addWidget(groupInfo);

    auto* right = new QVBoxLayout;
    auto* groupSpeed = new QGroupBox(tr("Speed"), this);
    groupSpeed->setObjectName(QStringLiteral("groupSpeedAndLaser"));
    auto* speed = new QGridLayout(groupSpeed);
    labelFeedrate = new QLabel(tr("Feedrate"), groupSpeed);
    editFeedrate = new LineEditDoubleFeedrate(groupSpeed);
    editFeedrate->setObjectName(QStringLiteral("editFeedrate"));
    labelFeedrateUnit = new LabelFeedrateUnit(groupSpeed);
    labelFeedrateUnit->setText(tr("mm/sec"));
    labelSpindlespeed = new QLabel(tr("Spindlespeed"), groupSpeed);
    editSpindlespeed = new LineEditInt(groupSpeed);
    editSpindlespeed->setObjectName(QStringLiteral("editSpindlespeed"));
    labelSpindlespeedUnit = new QLabel(tr("rpm"), groupSpeed);
    speed->addWidget(labelFeedrate, 0, 0);
    speed->addWidget(editFeedrate, 0, 1);
    speed->addWidget(labelFeedrateUnit, 0, 2);
    speed->addWidget(labelSpindlespeed, 1, 0);
    speed->addWidget(editSpindlespeed, 1, 1);
    speed->addWidget(labelSpindlespeedUnit, 1, 2);
    right->addWidget(groupSpeed);

    groupLaser = new QGroupBox(tr("Laser"), this);
    groupLaser->setObjectName(QStringLiteral("groupLaser"));
    auto* laser = new QGridLayout(groupLaser);
    labelLaserSValue = new QLabel(tr("S-value"), groupLaser);
    editLaserSValue = new LineEditInt(groupLaser);
    editLaserSValue->setObjectName(QStringLiteral("editLaserSValue"));
    labelLaserPassCount = new QLabel(tr("Pass count"), groupLaser);
    editLaserPassCount = new LineEditInt(groupLaser);
    editLaserPassCount->setObjectName(QStringLiteral("editLaserPassCount"));
    laser->addWidget(labelLaserSValue, 0, 0);
    laser->addWidget(editLaserSValue, 0, 1);
    laser->addWidget(labelLaserPassCount, 1, 0);
    laser->addWidget(editLaserPassCount, 1, 1);
    right->addWidget(groupLaser);
    right->addStretch(1);
    row->addLayout(right);
    top->addLayout(row);
}

void Dlg2DOperationGeneralPage::setupControls()
{
    buildForm();
    m_cutterGui.setupCutterCombo(comboCutter, true, false, false);
    editGui().setupFeedControls(editFeedrate, labelFeedrate, labelFeedrateUnit, editSpindlespeed, labelSpindlespeed,
                                labelSpindlespeedUnit);
    editLaserSValue->addFollower(labelLaserSValue);
    editLaserPassCount->addFollower(labelLaserPassCount);
    const kelvora::MillingMachine* machine = operation()->millingMachine();
    const kelvora::PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;
    // Without a machine or a post processor the S-value can't be edited. A disabled field is also
    // passed over by checkValues.
    editLaserSValue->setEnabled(post && post->isSpindlespeedUsed());
    editLaserSValue->setRange(0, INT_MAX, false, true);
    // A laser operation needs at least one pass, which is also the default in bindFields.
    editLaserPassCount->setRange(1, INT_MAX, true, true);
    editLaserSValue->takeLabelText(labelLaserSValue);
    editLaserPassCount->takeLabelText(labelLaserPassCount);
    editName->setRequired(tr("The name of the operation is obligatory."));
    bindFields();
}

void Dlg2DOperationGeneralPage::bindFields()
{
    using kelvora::VectorOperation;
    operation_rows::bindName(m_fields, editName, []() { return Txt::getDefaultVectorOperationName(); });
    operation_rows::bindCutter(
        m_fields, comboCutter, [this]() { return selectedCutter(); },
        [this]() {
            // Restoring the defaults keeps the cutter shown if there is no application context or
            // the library has no default cutter for the current units.
            if (kelvora::ApplicationContext* context = kelvora::ApplicationContext::instance())
                if (Cutter* flat = context->cutterLibrary().getDefaultCutter(true, inchUnits()))
                    comboCutter->setCurrentTool(flat);
        });
    // A laser's power is its spindle speed, edited apart; without a machine Restore Defaults
    // keeps the speeds shown.
    m_fields
        .hook(
            {editFeedrate, editSpindlespeed, editLaserSValue}, {},
            [this](const VectorOperation& op) {
                // Both speed fields get the operation's one spindle speed, whichever of them is
                // visible. On storing, spindlespeedValue picks one of the two again.
                editFeedrate->setValue(op.feedrate());
                editSpindlespeed->setValue(op.spindlespeed());
                editLaserSValue->setValue(op.spindlespeed());
            },
            [this](VectorOperation& op) {
                // The speeds are written together if the operation uses at least one of them.
                // Which speed field counts depends on the cutter selected in the combo box, not on
                // the one stored in the operation.
                if (op.isFeedrateUsed() || op.isSpindlespeedUsed())
                    op.setSpeeds(editFeedrate->value(), spindlespeedValue());
            },
            [this]() {
                if (const kelvora::MillingMachine* machine = operation()->millingMachine()) {
                    editFeedrate->setValue(machine->getDefaultFeedrate());
                    // The machine keeps separate default speeds for spindle and laser, so the two
                    // fields can differ after a restore, unlike after loading.
                    editSpindlespeed->setValue(machine->getDefaultSpindlespeed(false));
                    editLaserSValue->setValue(machine->getDefaultSpindlespeed(true));
                }
            })
        .bind(editLaserPassCount, &VectorOperation::laserPassCount, &VectorOperation::setLaserPassCount, 1);
}

void Dlg2DOperationGeneralPage::connectSignals()
{
    // QLineEdit emits textEdited for the user's typing and not for setText, so loading a name
    // doesn't come through here.
    connect(editName, &QLineEdit::textEdited, this, &Dlg2DOperationGeneralPage::onEditName);
    // QComboBox emits this signal for index changes made by code too, so the slot must cope with
    // more than a choice by the user.
    connect(comboCutter, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Dlg2DOperationGeneralPage::onComboChangeCutter);
    connect(btnLibrary, &QPushButton::clicked, this, &Dlg2DOperationGeneralPage::onButtonLibrary);
}

Cutter* Dlg2DOperationGeneralPage::selectedCutter() const
{
    return m_cutterGui.currentCutter();
}

std::string Dlg2DOperationGeneralPage::nameText() const
{
    return editName->value();
}

double Dlg2DOperationGeneralPage::feedrateValue() const
{
    return editFeedrate->value();
}

// Returns the one speed the operation is to store: the S-value for a laser, the spindle speed for
// other cutters and also when no cutter is selected.
int Dlg2DOperationGeneralPage::spindlespeedValue() const
{
    const Cutter* c = selectedCutter();
    return c && c->isLaser() ? editLaserSValue->value() : editSpindlespeed->value();
}

void Dlg2DOperationGeneralPage::updateControls()
{
    // Adds up the curves of the vector data in the project, so two sets with 3 and 5 curves show
    // 8. A part without a project shows 0.
    int available = 0;
    if (const kelvora::KvProject* project = part()->project()) {
        const kelvora::VectorDataCollection& data = project->vectorDataCollection();
        for (int i = 0; i < data.count(); ++i)
            available += data.at(i)->curveCount();
    }
    textNumAvailableCurves->setNum(available);
    textNumSelectedProfiling->setNum(profilingCurveCount());
    textNumSelectedPocketing->setNum(pocketingCurveCount());
    textNumSelectedVCarving->setNum(vCarveCurveCount());
    textNumSelectedDrilling->setNum(drillholeCount());
    updateLaserControls();
}

// Shows either the laser group or the spindle speed row, according to the selected cutter. The
// fields are enabled and disabled as well as shown and hidden, because checkValues decides by
// isEnabled whether a value is checked.
void Dlg2DOperationGeneralPage::updateLaserControls()
{
    const bool laser = isCutterLaser();
    groupLaser->setVisible(laser);
    groupLaser->setEnabled(laser);
    editSpindlespeed->setEnabled(!laser);
    for (QWidget* w : {static_cast<QWidget*>(editSpindlespeed), static_cast<QWidget*>(labelSpindlespeed),
                       static_cast<QWidget*>(labelSpindlespeedUnit)})
        w->setVisible(!laser);
}

void Dlg2DOperationGeneralPage::onEditName()
{
    // The dialog title follows the typing at once, before checkValues has tested whether the name
    // is unique.
    operationDialog()->setOperationTitle(editName->value());
}

// Brings the page and the rest of the dialog in line with the cutter in the combo box. Without a
// cutter nothing is done, and m_previousCutter still names the last one handled.
void Dlg2DOperationGeneralPage::onComboChangeCutter()
{
    Cutter* c = selectedCutter();
    if (!c)
        return;
    notifyZSettingsCutterChanged();
    notifyRoughingCutterChanged();
    notifyVCarvingCutterChanged();
    const Cutter* previous = m_previousCutter;
    // A cutter with automatic speeds overrides what was typed. In the two other cases the feedrate
    // stays as it is.
    if (c->getUseAutoSpeeds()) {
        editFeedrate->setValue(c->getAutoFeedrate());
        editSpindlespeed->setValue(c->getAutoSpindlespeed());
        // Between two cutters of the same kind the number in the spindle speed field is kept,
        // passed through clampSpindlespeed for the new cutter. If that limits 24000 to 18000, both
        // speed fields show 18000.
        editLaserSValue->setValue(c->getAutoSpindlespeed());
    } else if (!previous || previous->isLaser() == c->isLaser()) {
        const int speed = operation()->clampSpindlespeed(editSpindlespeed->value(), c);
        editSpindlespeed->setValue(speed);
        editLaserSValue->setValue(speed);
    } else if (const kelvora::MillingMachine* machine = operation()->millingMachine()) {
        editSpindlespeed->setValue(machine->getDefaultSpindlespeed(false));
        editLaserSValue->setValue(machine->getDefaultSpindlespeed(true));
    }
    // The user is warned about pocketing with a sharp conical cutter, but the choice stands.
    if (isCutterSharpConical() && pocketingCurveCount() > 0)
        Messenger::warning(this, Txt::getVectorOperationError(*operation(), 3006),
                           Txt::getOperationParameterWarningCaption());
    updateProfilingPage();
    updatePocketingPage();
    updateVCarvingPage();
    // The profiling and drilling pages are told when the diameter differs, because the drilling
    // page then drops its hole selection. Changing from one cutter of 3 to another of 3 keeps the
    // holes, changing to 6 resets them. A missing previous cutter counts as a change.
    if (!previous || previous->getFluteDiameter() != c->getFluteDiameter()) {
        notifyProfilingCutterChanged();
        notifyDrillingCutterChanged();
    }
    updateLaserControls();
    notifyAdvancedCutterChanged();
    if (c->isSpecial())
        Messenger::warningOptional(this, QStringLiteral("SpecialCutterWarning"), Txt::getSpecialCutterWarning(),
                                   Txt::getOperationParameterWarningCaption(),
                                   QStringLiteral("hidd_cutter_special.htm"));
    // Set at the end, since the comparisons above need the cutter that was selected before.
    m_previousCutter = c;
}

void Dlg2DOperationGeneralPage::onButtonLibrary()
{
    Cutter* chosen = m_cutterGui.runCutterLibrary(this, this, true);
    // The data of a cutter can have been edited in the library while the pointer stays the same.
    // Compared with itself it would show no change of diameter, so the previous cutter is
    // forgotten and the dependent pages are told in any case.
    if (m_previousCutter == chosen)
        m_previousCutter = nullptr;
    onComboChangeCutter();
}

// Marks the dialog as modified and tells the V-carving page. Unlike onComboChangeCutter it leaves
// the speeds and m_previousCutter alone.
void Dlg2DOperationGeneralPage::onCutterChanged()
{
    setModified();
    notifyVCarvingCutterChanged();
}

bool Dlg2DOperationGeneralPage::checkValues(bool showMessages, bool /*onTabChange*/)
{
    const std::string name = editName->value();
    // An unchanged name is not tested for uniqueness. A silent check passes no parent widget and
    // does not move the focus.
    if (name != operation()->name()
        && !EditOperationGui::checkOperationNameUnique(operation(), name, showMessages ? this : nullptr, false)) {
        if (showMessages)
            editName->setFocus();
        return false;
    }
    const kelvora::MillingMachine* machine = operation()->millingMachine();
    // The checks stop at the first value that fails, so the user deals with one field at a time.
    if (editFeedrate->isEnabled() && !editGui().checkFeedrate(this, editFeedrate, machine, showMessages))
        return false;
    // The field checked is the one spindlespeedValue would store for this cutter.
    LineEditInt* speed = isCutterLaser() ? editLaserSValue : editSpindlespeed;
    if (speed->isEnabled() && !editGui().checkSpindleSpeed(this, speed, machine, selectedCutter(), showMessages))
        return false;
    return true;
}

bool Dlg2DOperationGeneralPage::showWarnings()
{
    const Cutter* c = selectedCutter();
    // The machining depth is negative downwards, hence the sign. With a flute of 10 a depth of -12
    // warns, since 10 < 12 and the wider shaft would enter the material, while -8 does not.
    if (c && c->isShaftWiderThanFlute() && c->getFluteLength() < -editedMachiningDepth())
        Messenger::warningOptional(this, QStringLiteral("MultipleDiameterWarning"),
                                   Txt::getMultipleDiameterCutterWarning(), Txt::getOperationParameterWarningCaption());
    const kelvora::KvProject* project = part()->project();
    if (c && c->isLaser() && project && project->useVectorDataZValues())
        Messenger::warningOptional(this, QStringLiteral("EditVectorOperationProjectionZValuesIgnored"),
                                   tr("You are using the Z-values of your vector data (Project parameters). With a "
                                      "laser cutter these Z-values will be ignored."),
                                   Txt::getOperationParameterWarningCaption());
    // These are hints the user can switch off, so they don't keep the dialog from going on.
    return true;
}
