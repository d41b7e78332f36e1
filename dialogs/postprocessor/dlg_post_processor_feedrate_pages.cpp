/*
 * Shows and edits the postprocessor's three feed rate records, one page a record. The constructors
 * create the button groups, build and bind the controls, then load the record into them. From then
 * on the widgets hold the edits: the example text is worked out from them, and the postprocessor
 * is not changed until store copies the record, overlays the bound fields and sets it back. The
 * Feedrate page also controls the dialog: a change of its rotary boxes rearranges the tabs at
 * once, ahead of any store.
 */
#include "dialogs/postprocessor/dlg_post_processor_feedrate_pages.h"

#include "dialogs/postprocessor/dlg_post_processor.h"
#include "dialogs/postprocessor/post_processor_page_binding.h"
#include "dialogs/postprocessor/post_processor_page_widgets.h"
#include "drivers/nc_number_format.h"
#include "drivers/post_processor.h"
#include "model/settings/context_access.h"
#include "model/operation/operation_base.h"
#include "nc/nc_example.h"
#include "ui/toolkit/button_group.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// One translation context serves the three pages: the rotary pages' texts are looked up under
// DlgPostProcessorFeedratePage too, so translations entered under their own class names would not
// be found.
struct FeedrateText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorFeedratePage)
};

// Falls back to a fixed sample rate when there is no example operation, so the example has a
// number to show in either case. Both sources have to be in mm per second, since feedrateText
// divides by a factor for the page's unit.
double exampleFeedrate()
{
    const OperationBase* operation = DlgPostProcessorPropertyPage::exampleOperation();
    return operation ? operation->feedrate() : ncexample::feedrateMmPerS;
}

QGroupBox* calculationGroup(QWidget* page, const QString& first, const QString& second)
{
    auto* group = new QGroupBox(FeedrateText::tr("Calculation"), page);
    auto* column = new QVBoxLayout(group);
    auto* label = new QLabel(first, group);
    label->setIndent(3);
    column->addWidget(label);
    column->addWidget(new QLabel(second, group), 0, Qt::AlignHCenter);
    return group;
}

} // namespace

// ---- Feedrate ----

DlgPostProcessorFeedratePage::DlgPostProcessorFeedratePage(DlgPostProcessor* dialog, PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorFeedratePage"));
    setWindowTitle(FeedrateText::tr("Feedrate"));
    m_placement = new RadioGroup(this);
    m_rotary = new ButtonGroup(this);
    setHelpTopic(QStringLiteral("#hidd_postprocessor_feedrate"));
    setupControls();
    loadData();
    // Connected after loading, so that ticking a box from the record cannot reach arrangePages.
    // The dialog is still inside createPages here: m_feedrate is not assigned until this
    // constructor returns, and the pages after it are still null.
    connectSignals();
}

void DlgPostProcessorFeedratePage::setupControls()
{
    auto* grid = new QGridLayout(this);
    m_use = new CheckBox(this);
    m_use->setObjectName(QStringLiteral("checkUse"));
    m_use->setText(FeedrateText::tr("Use feedrate command"));
    m_onlyIfChanged = new CheckBox(this);
    m_onlyIfChanged->setObjectName(QStringLiteral("checkOnlyIfChanged"));
    m_onlyIfChanged->setText(FeedrateText::tr("Write only if changed"));
    grid->addWidget(m_use, 0, 0, 1, 2);
    grid->addWidget(m_onlyIfChanged, 1, 0, 1, 2);

    m_number = buildNumberCommand(this, 5, true);
    grid->addWidget(m_number.group, 2, 0, 2, 1);
    QGroupBox* method =
        buildRadioChoice(this, FeedrateText::tr("Method"), m_placement,
                         {{0, placementText(0)}, {1, placementText(1)}, {2, placementText(2)}}, "groupMethod");
    grid->addWidget(method, 2, 1);

    auto* units = new QGroupBox(FeedrateText::tr("Units"), this);
    units->setObjectName(QStringLiteral("groupUnits"));
    auto* unitRow = new QHBoxLayout(units);
    m_distanceUnit = new ComboBoxWithIDs(this);
    m_distanceUnit->setObjectName(QStringLiteral("comboUnitsDistance"));
    // The item ids are the stored codes, which feedrateText turns back into FeedDistanceUnit; a
    // code listed here without a matching enum value would count as millimetres there.
    for (int code : {0, 1, 2, 3, 4})
        m_distanceUnit->addItem(::Txt::getLengthUnitName(code), code);
    m_distanceUnit->setRequired();
    m_distanceUnit->takeGroupBoxTitle(units);
    m_timeUnit = timeUnitCombo(this, "comboUnitsTime");
    m_timeUnit->takeGroupBoxTitle(units);
    unitRow->addWidget(m_distanceUnit);
    unitRow->addWidget(new QLabel(QStringLiteral("/"), units));
    unitRow->addWidget(m_timeUnit);
    grid->addWidget(units, 3, 1);

    // The button ids are the RotaryFeedMethod codes, 1 for inverse time and 2 for angular, because
    // bindFields and rotaryMethod pass ids and codes to each other without a table.
    auto* rotaryButtons = new QButtonGroup(this);
    auto* inverse = new CheckBox(this);
    inverse->setObjectName(QStringLiteral("checkInverseTime"));
    inverse->setText(FeedrateText::tr("Use Inverse Time Feedrate for rotary movements"));
    auto* angular = new CheckBox(this);
    angular->setObjectName(QStringLiteral("checkAngular"));
    angular->setText(FeedrateText::tr("Use Angular Feedrate for rotary movements"));
    rotaryButtons->addButton(inverse, 1);
    rotaryButtons->addButton(angular, 2);
    m_rotary->setButtonGroup(rotaryButtons);
    m_rotary->setOptional();
    grid->addWidget(inverse, 4, 0, 1, 2);
    grid->addWidget(angular, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    QLabel* caption = nullptr;
    m_example = addExampleRow(grid, 7, 2, &caption);

    // The other controls follow the Use box. The unit combos are covered through the units group,
    // whose children they became when unitRow took them.
    m_use->addDependentControl(m_onlyIfChanged);
    m_use->addDependentControl(inverse);
    m_use->addDependentControl(angular);
    for (QWidget* widget :
         {static_cast<QWidget*>(m_number.group), static_cast<QWidget*>(method), static_cast<QWidget*>(units),
          static_cast<QWidget*>(caption), static_cast<QWidget*>(m_example)})
        m_use->addDependentWidget(widget);
    bindFields(inverse, angular);
}

// The two rotary boxes are not members, so setupControls passes them in for the hook at the end.
// Loading checks the button with the method's code; storing asks rotaryMethod, so no tick is
// stored as None.
void DlgPostProcessorFeedratePage::bindFields(QAbstractButton* inverse, QAbstractButton* angular)
{
    using Feed = PostProcessorFeedrate;
    // The accessor is generic so that the same line serves a const record, when loading, and a
    // writable one, when storing.
    bindPath(
        m_fields, m_use, [](auto& f) -> auto& { return f.toBeUsed; });
    bindPath(
        m_fields, m_onlyIfChanged, [](auto& f) -> auto& { return f.writeOnlyIfChanged; });
    bindNumberCommand(m_fields, m_number);
    bindStoredCode(
        m_fields, m_placement, [](auto& f) -> auto& { return f.placement; });
    bindStoredCode(
        m_fields, m_distanceUnit, [](auto& f) -> auto& { return f.distanceUnit; });
    bindStoredCode(
        m_fields, m_timeUnit, [](auto& f) -> auto& { return f.timeUnit; });
    // The two boxes choose one rotary method or none.
    m_fields.hook(
        {inverse, angular}, {}, [this](const Feed& f) { m_rotary->setCheckedId(enumCode(f.rotaryMethod)); },
        [this](Feed& f) { f.rotaryMethod = rotaryMethod(); }, {});
}

void DlgPostProcessorFeedratePage::loadData()
{
    m_fields.load(postProcessor()->feedrate());
}

void DlgPostProcessorFeedratePage::connectSignals()
{
    connect(m_rotary, &ButtonGroup::buttonCheckedChanged, this,
            &DlgPostProcessorFeedratePage::onCheckUseRotaryFeedrate);
}

RotaryFeedMethod DlgPostProcessorFeedratePage::rotaryMethod() const
{
    // No box ticked: no id.
    return enumFromCode<RotaryFeedMethod>(m_rotary->checkedId()).value_or(RotaryFeedMethod::None);
}

// The unsaved choice decides the row; the postprocessor still holds the old method. Ticking
// angular, for example, puts m_angular at tab 5, right after Feedrate at tab 4, and m_inverseTime
// gets no tab. Passing this page keeps it in front while the row is rebuilt.
void DlgPostProcessorFeedratePage::onCheckUseRotaryFeedrate(int)
{
    // The group's own id: after unticking the signal names the box that was unticked.
    postProcessorDialog()->arrangePages(rotaryMethod(), this);
}

std::string DlgPostProcessorFeedratePage::feedrateText() const
{
    // With no unit chosen the example counts in the first units, mm and seconds.
    const FeedDistanceUnit distance =
        enumFromCode<FeedDistanceUnit>(m_distanceUnit->currentId()).value_or(FeedDistanceUnit::Millimetre);
    // The divisor is the size of one page unit in mm per second. At 10 mm per second and a unit of
    // mm per minute it is 1/60, so 600 goes into the format, where the page's factor is applied as
    // well.
    const TimeUnit time = enumFromCode<TimeUnit>(m_timeUnit->currentId()).value_or(TimeUnit::Second);
    const double unit = feedUnitFactor(distance, time);
    return formatExampleNumber(m_number.positions->value(), m_number.decimals->value(), exampleFeedrate() / unit,
                               m_number.factor->value());
}

// Goes through the postprocessor and not the widgets, so edits on the page do not show here before
// store has run.
std::string DlgPostProcessorFeedratePage::feedrateDisplayText() const
{
    return postProcessor()->formatDisplayFeedrate(exampleFeedrate(), displayFeedUnits());
}

std::string DlgPostProcessorFeedratePage::feedrateExample() const
{
    return buildExample(m_number.startCommand->value(), feedrateText(), m_number.endCommand->value());
}

void DlgPostProcessorFeedratePage::updateExample()
{
    m_example->setText(QString::fromStdString(feedrateExample()));
}

void DlgPostProcessorFeedratePage::store(bool)
{
    // Starting from the stored record keeps the values of fields that have no control on this
    // page.
    PostProcessorFeedrate feed = postProcessor()->feedrate();
    m_fields.store(feed);
    postProcessor()->setFeedrate(feed);
}

// ---- Inverse time feedrate ----

DlgPostProcessorInverseTimeFeedratePage::DlgPostProcessorInverseTimeFeedratePage(DlgPostProcessor* dialog,
                                                                                 PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    // Both rotary pages carry the same title, so a switch of method changes the tab's content and
    // not its name; arrangePages tells them apart by pointer.
    setObjectName(QStringLiteral("DlgPostProcessorInverseTimeFeedratePage"));
    setWindowTitle(FeedrateText::tr("Rotary Feedrate"));
    m_placement = new RadioGroup(this);
    m_placement->setOptional();
    setHelpTopic(QStringLiteral("#hidd_postprocessor_inversetimefeedrate"));
    setupControls();
    loadData();
}

void DlgPostProcessorInverseTimeFeedratePage::setupControls()
{
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(9);
    grid->addWidget(
        calculationGroup(this, FeedrateText::tr("Using Inverse Time Feedrate:"), FeedrateText::tr("1 / movement time")),
        0, 0);
    m_number = buildNumberCommand(this, 5, true);
    grid->addWidget(m_number.group, 1, 0, 2, 1);

    auto* switches = new QGroupBox(FeedrateText::tr("Switch Commands"), this);
    auto* switchGrid = new QGridLayout(switches);
    // The switch commands are stored with the record but take no part in the example, which shows
    // start command, value and end command.
    m_onCommand = commandEdit("editOnCommand");
    m_offCommand = commandEdit("editOffCommand");
    switchGrid->addWidget(new QLabel(FeedrateText::tr("On"), switches), 0, 0);
    switchGrid->addWidget(m_onCommand, 0, 1);
    switchGrid->addWidget(new QLabel(FeedrateText::tr("Off"), switches), 1, 0);
    switchGrid->addWidget(m_offCommand, 1, 1);
    grid->addWidget(switches, 0, 1);
    grid->addWidget(buildRadioChoice(this, FeedrateText::tr("Method"), m_placement,
                                     {{0, placementText(0)}, {1, placementText(1)}, {2, placementText(2)}},
                                     "groupMethod"),
                    1, 1);
    auto* units = new QGroupBox(FeedrateText::tr("Units"), this);
    units->setObjectName(QStringLiteral("groupUnits"));
    auto* unitRow = new QHBoxLayout(units);
    auto* unitLabel = new QLabel(QStringLiteral("1 / "), units);
    unitLabel->setIndent(3);
    m_timeUnit = timeUnitCombo(this, "comboUnitsTime");
    m_timeUnit->takeGroupBoxTitle(units);
    unitRow->addWidget(unitLabel);
    unitRow->addWidget(m_timeUnit, 1);
    grid->addWidget(units, 2, 1);
    grid->setRowStretch(3, 1);
    m_example = addExampleRow(grid, 4, 2);
    bindFields();
}

// bindNumberCommand covers the fields of m_number in one call; the rest are bound one by one. A
// control left out here would neither be filled by loadData nor read by store.
void DlgPostProcessorInverseTimeFeedratePage::bindFields()
{
    bindPath(
        m_fields, m_onCommand, [](auto& f) -> auto& { return f.onCommand; });
    bindPath(
        m_fields, m_offCommand, [](auto& f) -> auto& { return f.offCommand; });
    bindNumberCommand(m_fields, m_number);
    bindStoredCode(
        m_fields, m_placement, [](auto& f) -> auto& { return f.placement; });
    bindStoredCode(
        m_fields, m_timeUnit, [](auto& f) -> auto& { return f.movTimeUnit; });
}

void DlgPostProcessorInverseTimeFeedratePage::loadData()
{
    m_fields.load(postProcessor()->inverseTimeFeedrate());
}

std::string DlgPostProcessorInverseTimeFeedratePage::valueExample() const
{
    // A movement of one time unit gives 1 / 1 = 1 whatever the unit, so the unit box does not
    // change the example. With a factor of 60 the number shown is 60, laid out with the page's
    // positions and decimals.
    return formatExampleNumber(m_number.positions->value(), m_number.decimals->value(), 1.0, m_number.factor->value());
}

void DlgPostProcessorInverseTimeFeedratePage::updateExample()
{
    m_example->setText(QString::fromStdString(
        buildExample(m_number.startCommand->value(), valueExample(), m_number.endCommand->value())));
}

void DlgPostProcessorInverseTimeFeedratePage::store(bool)
{
    PostProcessorInverseTimeFeedrate inverseTime = postProcessor()->inverseTimeFeedrate();
    m_fields.store(inverseTime);
    postProcessor()->setInverseTimeFeedrate(inverseTime);
}

// ---- Angular feedrate ----

DlgPostProcessorAngularFeedratePage::DlgPostProcessorAngularFeedratePage(DlgPostProcessor* dialog,
                                                                         PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorAngularFeedratePage"));
    setWindowTitle(FeedrateText::tr("Rotary Feedrate"));
    m_placement = new RadioGroup(this);
    // Unlike the Feedrate page's, the placement is not part of this page's validation.
    m_placement->setOptional();
    setHelpTopic(QStringLiteral("#hidd_postprocessor_angularfeedrate"));
    setupControls();
    loadData();
}

void DlgPostProcessorAngularFeedratePage::setupControls()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(
        calculationGroup(this, FeedrateText::tr("Using Angular Feedrate:"), FeedrateText::tr("angle / movement time")),
        0, 0);
    // The grid differs from the inverse time page: Method covers rows 0 and 1 on the right, as
    // there are no switch commands, and Units stands beside the lower half of the number group.
    m_number = buildNumberCommand(this, 5, true);
    grid->addWidget(m_number.group, 1, 0, 2, 1);
    grid->addWidget(buildRadioChoice(this, FeedrateText::tr("Method"), m_placement,
                                     {{0, placementText(0)}, {1, placementText(1)}, {2, placementText(2)}},
                                     "groupMethod"),
                    0, 1, 2, 1);
    auto* units = new QGroupBox(FeedrateText::tr("Units"), this);
    units->setObjectName(QStringLiteral("groupUnits"));
    auto* unitRow = new QHBoxLayout(units);
    m_angleUnit = angleUnitCombo(this, "comboUnitsAngle");
    m_angleUnit->takeGroupBoxTitle(units);
    m_timeUnit = timeUnitCombo(this, "comboUnitsTime");
    m_timeUnit->takeGroupBoxTitle(units);
    unitRow->addWidget(m_angleUnit);
    unitRow->addWidget(new QLabel(QStringLiteral("/"), units));
    unitRow->addWidget(m_timeUnit);
    grid->addWidget(units, 2, 1);
    grid->setRowStretch(3, 1);
    m_example = addExampleRow(grid, 4, 2);
    bindFields();
}

void DlgPostProcessorAngularFeedratePage::bindFields()
{
    bindNumberCommand(m_fields, m_number);
    bindStoredCode(
        m_fields, m_placement, [](auto& f) -> auto& { return f.placement; });
    bindStoredCode(
        m_fields, m_angleUnit, [](auto& f) -> auto& { return f.angleUnit; });
    bindStoredCode(
        m_fields, m_timeUnit, [](auto& f) -> auto& { return f.movTimeUnit; });
}

void DlgPostProcessorAngularFeedratePage::loadData()
{
    m_fields.load(postProcessor()->angularFeedrate());
}

std::string DlgPostProcessorAngularFeedratePage::valueText() const
{
    // One angle unit in one time unit is 1 whichever units are chosen, so neither combo changes
    // the example; a factor of 0.5 would show as 0.5, subject to the number of decimals.
    return formatExampleNumber(m_number.positions->value(), m_number.decimals->value(), 1.0, m_number.factor->value());
}

void DlgPostProcessorAngularFeedratePage::updateExample()
{
    m_example->setText(QString::fromStdString(
        buildExample(m_number.startCommand->value(), valueText(), m_number.endCommand->value())));
}

void DlgPostProcessorAngularFeedratePage::store(bool)
{
    PostProcessorAngularFeedrate angular = postProcessor()->angularFeedrate();
    m_fields.store(angular);
    // This setter takes separate values, unlike the other two pages' setters, with the units as
    // plain codes. A field added to the record and bound above is lost here unless it is added to
    // this call, and neighbours of like type, such as the two commands, can be swapped without a
    // compile error.
    postProcessor()->setAngularFeedrate(angular.startCommand, angular.endCommand, angular.numberOfPositions,
                                        angular.numberOfDecimals, angular.factor, angular.placement,
                                        enumCode(angular.angleUnit), enumCode(angular.movTimeUnit));
}

} // namespace kelvora
