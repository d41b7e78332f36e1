#include "dialogs/postprocessor/dlg_post_processor_feedrate_pages.h"

#include "dialogs/postprocessor/dlg_post_processor.h"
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

struct FeedrateText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorFeedratePage)
};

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
    : DlgPostProcessorPropertyPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorFeedratePage"));
    setWindowTitle(FeedrateText::tr("Feedrate"));
    m_placement = new RadioGroup(this);
    m_rotary = new ButtonGroup(this);
    setHelpTopic(QStringLiteral("#hidd_postprocessor_feedrate"));
    setupControls();
    loadData();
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
    QGroupBox* method = buildRadioChoice(this, FeedrateText::tr("Method"), m_placement,
                                         {{0, placementText(0)}, {1, placementText(1)}, {2, placementText(2)}},
                                         "groupMethod");
    grid->addWidget(method, 2, 1);

    auto* units = new QGroupBox(FeedrateText::tr("Units"), this);
    units->setObjectName(QStringLiteral("groupUnits"));
    auto* unitRow = new QHBoxLayout(units);
    m_distanceUnit = new ComboBoxWithIDs(this);
    m_distanceUnit->setObjectName(QStringLiteral("comboUnitsDistance"));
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

    m_use->addDependentControl(m_onlyIfChanged);
    m_use->addDependentControl(inverse);
    m_use->addDependentControl(angular);
    for (QWidget* widget : {static_cast<QWidget*>(m_number.group), static_cast<QWidget*>(method),
                            static_cast<QWidget*>(units), static_cast<QWidget*>(caption),
                            static_cast<QWidget*>(m_example)})
        m_use->addDependentWidget(widget);
}

void DlgPostProcessorFeedratePage::loadData()
{
    const PostProcessor& pp = *postProcessor();
    m_use->setValue(pp.isFeedrateUsed());
    m_onlyIfChanged->setValue(pp.feedrateWriteOnlyIfChanged());
    loadNumberCommand(m_number, pp.feedrateStartCommand(), pp.feedrateNumberOfPositions(),
                      pp.feedrateNumberOfDecimals(), pp.feedrateFactor(), pp.feedrateEndCommand());
    m_placement->setCheckedId(pp.feedratePlacement());
    m_distanceUnit->setCurrentId(enumCode(pp.distanceUnit()));
    m_timeUnit->setCurrentId(enumCode(pp.timeUnit()));
    m_rotary->setCheckedId(enumCode(pp.rotaryMethod()));
}

void DlgPostProcessorFeedratePage::connectSignals()
{
    connect(m_rotary, &ButtonGroup::buttonCheckedChanged, this, &DlgPostProcessorFeedratePage::onCheckUseRotaryFeedrate);
}

RotaryFeedMethod DlgPostProcessorFeedratePage::rotaryMethod() const
{
    // No box ticked: no id.
    return enumFromCode<RotaryFeedMethod>(m_rotary->checkedId()).value_or(RotaryFeedMethod::None);
}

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
    const TimeUnit time = enumFromCode<TimeUnit>(m_timeUnit->currentId()).value_or(TimeUnit::Second);
    const double unit = feedUnitFactor(distance, time);
    return formatExampleNumber(m_number.positions->value(), m_number.decimals->value(), exampleFeedrate() / unit,
                               m_number.factor->value());
}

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
    PostProcessor& pp = *postProcessor();
    PostProcessorFeedrate feed;
    feed.toBeUsed = m_use->isChecked();
    feed.writeOnlyIfChanged = m_onlyIfChanged->isChecked();
    feed.startCommand = m_number.startCommand->value();
    feed.endCommand = m_number.endCommand->value();
    feed.numberOfPositions = m_number.positions->value();
    feed.numberOfDecimals = m_number.decimals->value();
    feed.factor = m_number.factor->value();
    feed.placement = checkedOrStored(m_placement->checkedId(), pp.feedratePlacement());
    feed.distanceUnit =
        static_cast<FeedDistanceUnit>(checkedOrStored(m_distanceUnit->currentId(), enumCode(pp.distanceUnit())));
    feed.timeUnit = static_cast<TimeUnit>(checkedOrStored(m_timeUnit->currentId(), enumCode(pp.timeUnit())));
    feed.rotaryMethod = rotaryMethod();
    pp.setFeedrate(feed);
}

// ---- Inverse time feedrate ----

DlgPostProcessorInverseTimeFeedratePage::DlgPostProcessorInverseTimeFeedratePage(DlgPostProcessor* dialog,
                                                                                 PostProcessor* postProcessor)
    : DlgPostProcessorPropertyPage(dialog, postProcessor)
{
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
    grid->addWidget(calculationGroup(this, FeedrateText::tr("Using Inverse Time Feedrate:"), FeedrateText::tr("1 / movement time")),
                    0, 0);
    m_number = buildNumberCommand(this, 5, true);
    grid->addWidget(m_number.group, 1, 0, 2, 1);

    auto* switches = new QGroupBox(FeedrateText::tr("Switch Commands"), this);
    auto* switchGrid = new QGridLayout(switches);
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
}

void DlgPostProcessorInverseTimeFeedratePage::loadData()
{
    const PostProcessor& pp = *postProcessor();
    m_onCommand->setValue(pp.inverseTimeOnCommand());
    m_offCommand->setValue(pp.inverseTimeOffCommand());
    loadNumberCommand(m_number,
                      pp.inverseTimeStartCommand(), pp.inverseTimeNumberOfPositions(),
                      pp.inverseTimeNumberOfDecimals(), pp.inverseTimeFeedrateFactor(), pp.inverseTimeEndCommand());
    m_placement->setCheckedId(pp.inverseTimePlacement());
    m_timeUnit->setCurrentId(enumCode(pp.inverseTimeMovTimeUnit()));
}

std::string DlgPostProcessorInverseTimeFeedratePage::valueExample() const
{
    return formatExampleNumber(m_number.positions->value(), m_number.decimals->value(), 1.0, m_number.factor->value());
}

void DlgPostProcessorInverseTimeFeedratePage::updateExample()
{
    m_example->setText(
        QString::fromStdString(buildExample(m_number.startCommand->value(), valueExample(), m_number.endCommand->value())));
}

void DlgPostProcessorInverseTimeFeedratePage::store(bool)
{
    PostProcessor& pp = *postProcessor();
    PostProcessorInverseTimeFeedrate inverseTime;
    inverseTime.onCommand = m_onCommand->value();
    inverseTime.offCommand = m_offCommand->value();
    inverseTime.startCommand = m_number.startCommand->value();
    inverseTime.endCommand = m_number.endCommand->value();
    inverseTime.numberOfPositions = m_number.positions->value();
    inverseTime.numberOfDecimals = m_number.decimals->value();
    inverseTime.factor = m_number.factor->value();
    inverseTime.placement = checkedOrStored(m_placement->checkedId(), pp.inverseTimePlacement());
    inverseTime.movTimeUnit =
        static_cast<TimeUnit>(checkedOrStored(m_timeUnit->currentId(), enumCode(pp.inverseTimeMovTimeUnit())));
    pp.setInverseTimeFeedrate(inverseTime);
}

// ---- Angular feedrate ----

DlgPostProcessorAngularFeedratePage::DlgPostProcessorAngularFeedratePage(DlgPostProcessor* dialog,
                                                                         PostProcessor* postProcessor)
    : DlgPostProcessorPropertyPage(dialog, postProcessor)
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
    grid->addWidget(calculationGroup(this, FeedrateText::tr("Using Angular Feedrate:"), FeedrateText::tr("angle / movement time")), 0,
                    0);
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
}

void DlgPostProcessorAngularFeedratePage::loadData()
{
    const PostProcessor& pp = *postProcessor();
    loadNumberCommand(m_number,
                      pp.angularFeedrateStartCommand(), pp.angularFeedrateNumberOfPositions(),
                      pp.angularFeedrateNumberOfDecimals(), pp.angularFeedrateFactor(), pp.angularFeedrateEndCommand());
    m_placement->setCheckedId(pp.angularFeedratePlacement());
    m_angleUnit->setCurrentId(enumCode(pp.angularFeedrateAngleUnit()));
    m_timeUnit->setCurrentId(enumCode(pp.angularFeedrateMovTimeUnit()));
}

std::string DlgPostProcessorAngularFeedratePage::valueText() const
{
    return formatExampleNumber(m_number.positions->value(), m_number.decimals->value(), 1.0, m_number.factor->value());
}

void DlgPostProcessorAngularFeedratePage::updateExample()
{
    m_example->setText(
        QString::fromStdString(buildExample(m_number.startCommand->value(), valueText(), m_number.endCommand->value())));
}

void DlgPostProcessorAngularFeedratePage::store(bool)
{
    PostProcessor& pp = *postProcessor();
    pp.setAngularFeedrate(m_number.startCommand->value(), m_number.endCommand->value(), m_number.positions->value(), m_number.decimals->value(),
                          m_number.factor->value(), checkedOrStored(m_placement->checkedId(), pp.angularFeedratePlacement()),
                          checkedOrStored(m_angleUnit->currentId(), enumCode(pp.angularFeedrateAngleUnit())),
                          checkedOrStored(m_timeUnit->currentId(), enumCode(pp.angularFeedrateMovTimeUnit())));
}

} // namespace kelvora
