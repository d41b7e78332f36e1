#include "dialogs/postprocessor/dlg_post_processor_rapid_spindle_pages.h"

#include "dialogs/postprocessor/post_processor_page_binding.h"
#include "dialogs/postprocessor/post_processor_page_widgets.h"
#include "drivers/post_processor.h"
#include "model/operation/operation_base.h"
#include "nc/nc_example.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace kelvora {

namespace {

struct RapidSpindleText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorSpindlespeedPage)
};

} // namespace

// ---- Rapid ----

DlgPostProcessorRapidPage::DlgPostProcessorRapidPage(DlgPostProcessor* dialog, PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorRapidPage"));
    setWindowTitle(RapidSpindleText::tr("Rapid"));
    m_method = new RadioGroup(this);
    m_method->setOptional();
    setHelpTopic(QStringLiteral("#hidd_postprocessor_rapidmovement"));
    setupControls();
    loadData();
}

void DlgPostProcessorRapidPage::setupControls()
{
    setMinimumSize(500, 300);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(9, 13, 9, 9);
    auto* group = new QGroupBox(RapidSpindleText::tr("Rapid movement method"), this);
    auto* groupGrid = new QGridLayout(group);
    auto* own = new RadioButton(RapidSpindleText::tr("Use other start command"), group);
    own->setObjectName(QStringLiteral("radioMethodUseOtherStartCommand"));
    m_command = commandEdit("editOtherStartCommand");
    m_command->setRequired(RapidSpindleText::tr("Rapid command is incomplete."));
    m_onlyForFirst = new CheckBox(group);
    m_onlyForFirst->setObjectName(QStringLiteral("checkOnlyForFirst"));
    m_onlyForFirst->setText(RapidSpindleText::tr("only for first movement"));
    auto* machine = new RadioButton(
        RapidSpindleText::tr("Use maximum feedrate value of machine, which is set in the machine library"), group);
    machine->setObjectName(QStringLiteral("radioMethodUseMaxOfMachine"));
    groupGrid->addWidget(own, 0, 0);
    groupGrid->addWidget(m_command, 0, 1);
    groupGrid->addWidget(m_onlyForFirst, 0, 2);
    groupGrid->addWidget(machine, 1, 0, 1, 3);
    auto* buttons = new QButtonGroup(group);
    buttons->addButton(own, 0);
    buttons->addButton(machine, 1);
    m_method->setButtonGroup(buttons);
    own->addDependentControl(m_command);
    own->addDependentControl(m_onlyForFirst);
    grid->addWidget(group, 0, 0, 1, 2);
    grid->setRowStretch(1, 1);
    m_example = addExampleRow(grid, 2, 2);
    bindFields();
}

void DlgPostProcessorRapidPage::bindFields()
{
    bindPath(
        m_fields, m_onlyForFirst, [](auto& r) -> auto& { return r.useCommandOnlyForFirst; });
    bindPath(
        m_fields, m_command, [](auto& r) -> auto& { return r.startCommand; });
    bindStoredRadioCode(
        m_fields, m_method, [](auto& r) -> auto& { return r.method; });
}

void DlgPostProcessorRapidPage::loadData()
{
    m_fields.load(postProcessor()->rapidMovement());
}

void DlgPostProcessorRapidPage::updateExample()
{
    // A rapid movement at the machine's maximum feed rate is written as a feed movement.
    if (m_method->checkedId() == 0)
        m_example->setText(QString::fromStdString(quoteText(substituteExample(m_command->value(), false, -1))));
    else
        m_example->setText(QString::fromStdString(feedrateExample()));
}

void DlgPostProcessorRapidPage::store(bool)
{
    PostProcessorRapidMovement rapid = postProcessor()->rapidMovement();
    m_fields.store(rapid);
    postProcessor()->setRapidMovement(rapid.method, rapid.startCommand, rapid.useCommandOnlyForFirst);
}

// ---- Spindlespeed ----

DlgPostProcessorSpindlespeedPage::DlgPostProcessorSpindlespeedPage(DlgPostProcessor* dialog,
                                                                   PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorSpindlespeedPage"));
    setWindowTitle(RapidSpindleText::tr("Spindlespeed"));
    m_placement = new RadioGroup(this);
    m_placement->setOptional();
    setHelpTopic(QStringLiteral("#hidd_postprocessor_spindlespeed"));
    setupControls();
    loadData();
}

void DlgPostProcessorSpindlespeedPage::setupControls()
{
    setMinimumSize(500, 300);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(9, 11, 9, 9);
    m_use = new CheckBox(this);
    m_use->setObjectName(QStringLiteral("checkUse"));
    m_use->setText(RapidSpindleText::tr("Use spindlespeed command"));
    grid->addWidget(m_use, 0, 0, 1, 2);
    m_number = buildNumberCommand(this, 5, false);
    grid->addWidget(m_number.group, 1, 0);
    QGroupBox* method = buildRadioChoice(
        this, RapidSpindleText::tr("Method"), m_placement,
        {{0, RapidSpindleText::tr("Place on separate line")}, {1, RapidSpindleText::tr("Place after first movement")}},
        "groupMethod");
    grid->addWidget(method, 1, 1);
    m_dynamicControl = new CheckBox(this);
    m_dynamicControl->setObjectName(QStringLiteral("checkUseDynamicControl"));
    auto* dynamicLabel = new LabelForCheckControl(
        RapidSpindleText::tr("Apply the Dynamic feedrate control percentages also on the Spindlespeed"), this);
    dynamicLabel->setWordWrap(true);
    m_dynamicControl->setCheckLabel(dynamicLabel);
    auto* dynamicRow = new QHBoxLayout;
    dynamicRow->addWidget(m_dynamicControl);
    dynamicRow->addWidget(dynamicLabel, 1);
    grid->addLayout(dynamicRow, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    QLabel* caption = nullptr;
    m_example = addExampleRow(grid, 4, 2, &caption);
    for (QWidget* widget : {static_cast<QWidget*>(m_number.group), static_cast<QWidget*>(method),
                            static_cast<QWidget*>(caption), static_cast<QWidget*>(m_example)})
        m_use->addDependentWidget(widget);
    bindFields();
}

void DlgPostProcessorSpindlespeedPage::bindFields()
{
    bindPath(
        m_fields, m_use, [](auto& s) -> auto& { return s.toBeUsed; });
    bindNumberCommand(m_fields, m_number);
    bindStoredCode(
        m_fields, m_placement, [](auto& s) -> auto& { return s.placement; });
    bindPath(
        m_fields, m_dynamicControl, [](auto& s) -> auto& { return s.useDynamicControl; });
}

void DlgPostProcessorSpindlespeedPage::loadData()
{
    m_fields.load(postProcessor()->spindlespeed());
}

bool DlgPostProcessorSpindlespeedPage::isUsed() const
{
    return m_use->isChecked();
}

std::string DlgPostProcessorSpindlespeedPage::spindlespeedExampleValue(int speed) const
{
    if (speed == -1) {
        const OperationBase* operation = exampleOperation();
        speed = operation ? operation->spindlespeed() : ncexample::spindlespeed;
    }
    return formatExampleNumber(m_number.positions->value(), m_number.decimals->value(), speed,
                               m_number.factor->value());
}

std::string DlgPostProcessorSpindlespeedPage::spindlespeedExample(int speed) const
{
    return buildExample(m_number.startCommand->value(), spindlespeedExampleValue(speed), m_number.endCommand->value());
}

void DlgPostProcessorSpindlespeedPage::updateExample()
{
    m_example->setText(QString::fromStdString(spindlespeedExample(-1)));
}

void DlgPostProcessorSpindlespeedPage::store(bool)
{
    PostProcessorSpindlespeed s = postProcessor()->spindlespeed();
    m_fields.store(s);
    postProcessor()->setSpindlespeed(s.toBeUsed, s.startCommand, s.endCommand, s.numberOfPositions, s.numberOfDecimals,
                                     s.factor, s.placement, s.useDynamicControl);
}

} // namespace kelvora
