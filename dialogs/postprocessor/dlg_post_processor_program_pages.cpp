#include "dialogs/postprocessor/dlg_post_processor_program_pages.h"

#include "dialogs/postprocessor/post_processor_page_binding.h"
#include "drivers/cutter.h"
#include "drivers/post_processor.h"
#include "foundation/text/numtext.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "nc/nc_example.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/nc_code_text_edit.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/shell_hooks.h"
#include "ui/toolkit/txt.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kelvora {

namespace {

struct ProgramPagesText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorToolchangePage)
};

} // namespace

// ---- Start/End ----

DlgPostProcessorStartEndPage::DlgPostProcessorStartEndPage(DlgPostProcessor* dialog, PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorStartEndPage"));
    setWindowTitle(ProgramPagesText::tr("Start/End"));
    setHelpTopic(QStringLiteral("#hidd_postprocessor_startend"));
    setupControls();
    loadData();
    connectSignals();
}

void DlgPostProcessorStartEndPage::setupControls()
{
    setMinimumSize(500, 300);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(9, 13, 9, 9);
    grid->setHorizontalSpacing(10);
    auto* startLabel = new QLabel(ProgramPagesText::tr("Start commands"), this);
    startLabel->setIndent(10);
    auto* endLabel = new QLabel(ProgramPagesText::tr("End commands"), this);
    endLabel->setIndent(10);
    m_start = new NCCodeTextEditStdString(this);
    m_start->setObjectName(QStringLiteral("editStartCommands"));
    m_end = new NCCodeTextEditStdString(this);
    m_end->setObjectName(QStringLiteral("editEndCommands"));
    m_button = new QPushButton(ProgramPagesText::tr("Show example"), this);
    m_button->setObjectName(QStringLiteral("btnShowExample"));
    m_button->setCheckable(true);
    grid->addWidget(startLabel, 0, 0);
    grid->addWidget(endLabel, 0, 1);
    grid->addWidget(m_start, 1, 0);
    grid->addWidget(m_end, 1, 1);
    grid->addWidget(m_button, 2, 0, 1, 2);

    // The tool list of "{TOOLLIST}": every operation of the project, taken once.
    std::vector<const OperationBase*> operations;
    if (const KvProject* project = currentProject())
        for (const OperationBase* operation : project->allOperations())
            operations.push_back(operation);
    m_start->setOperations(operations);
    m_end->setOperations(operations);
    m_start->setVisibleSpaces(true);
    m_end->setVisibleSpaces(true);
    m_showCaption = m_button->text();
    bindFields();
}

void DlgPostProcessorStartEndPage::bindFields()
{
    bindPath(
        m_fields, m_start, [](auto& l) -> auto& { return l.start; });
    bindPath(
        m_fields, m_end, [](auto& l) -> auto& { return l.end; });
}

void DlgPostProcessorStartEndPage::loadData()
{
    PostProcessorStartEndLines lines;
    postProcessor()->getStartEndCommands(lines.start, lines.end);
    m_fields.load(lines);
}

void DlgPostProcessorStartEndPage::connectSignals()
{
    connect(m_button, &QPushButton::clicked, this, &DlgPostProcessorStartEndPage::showExample);
}

void DlgPostProcessorStartEndPage::showExample(bool show)
{
    if (show) {
        const std::string feedrate = feedrateExampleValue();
        const std::string feedrateNc = feedrateExampleNcValue();
        const std::string speed = spindlespeedExampleValue();
        m_start->setExampleTexts(feedrate, feedrateNc, speed);
        m_end->setExampleTexts(feedrate, feedrateNc, speed);
    }
    m_start->setExampleShown(show);
    m_end->setExampleShown(show);
    m_button->setText(show ? ProgramPagesText::tr("Hide example") : m_showCaption);
}

int DlgPostProcessorStartEndPage::endCommandLineCount() const
{
    std::vector<std::string> lines;
    m_end->lines(lines);
    return static_cast<int>(lines.size());
}

void DlgPostProcessorStartEndPage::store(bool)
{
    PostProcessorStartEndLines lines;
    m_fields.store(lines);
    postProcessor()->setStartEndCommands(lines.start, lines.end);
}

// ---- Tool change ----

DlgPostProcessorToolchangePage::DlgPostProcessorToolchangePage(DlgPostProcessor* dialog, PostProcessor* postProcessor)
    : DlgPostProcessorRecordPage(dialog, postProcessor)
{
    setObjectName(QStringLiteral("DlgPostProcessorToolchangePage"));
    setWindowTitle(ProgramPagesText::tr("Tool Change"));
    m_method = new RadioGroup(this);
    m_method->setOptional();
    setHelpTopic(QStringLiteral("#hidd_postprocessor_toolchange"));
    setupControls();
    loadData();
}

void DlgPostProcessorToolchangePage::setupControls()
{
    setMinimumSize(500, 300);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(9, 13, 9, 9);
    auto* group = new QGroupBox(ProgramPagesText::tr("Method"), this);
    auto* groupGrid = new QGridLayout(group);
    auto* change = new RadioButton(ProgramPagesText::tr("Use change-command in NC-program"), group);
    change->setObjectName(QStringLiteral("radioMethodUseChangeCommand"));
    groupGrid->addWidget(change, 0, 0, 1, 4);
    const QString heads[3] = {ProgramPagesText::tr("Start command"), ProgramPagesText::tr("Tool nr."),
                              ProgramPagesText::tr("End command")};
    for (int i = 0; i < 3; ++i) {
        auto* head = new QLabel(heads[i], group);
        change->addDependentWidget(head);
        groupGrid->addWidget(head, 1, i + 1, i == 1 ? Qt::AlignHCenter : Qt::Alignment());
    }
    m_useLine2 = new CheckBox(group);
    m_useLine2->setObjectName(QStringLiteral("checkUseChangeCommand2"));
    m_useLine3 = new CheckBox(group);
    m_useLine3->setObjectName(QStringLiteral("checkUseChangeCommand3"));
    for (int line = 0; line < 3; ++line) {
        const std::string n = std::to_string(line + 1);
        m_start[line] = commandEdit(("editStartCommand" + n).c_str());
        m_start[line]->setMinimumWidth(120);
        m_toolNumber[line] = new CheckBox(group);
        m_toolNumber[line]->setObjectName(QString::fromStdString("checkUseToolNr" + n));
        m_end[line] = commandEdit(("editEndCommand" + n).c_str());
        groupGrid->addWidget(m_start[line], line + 2, 1);
        groupGrid->addWidget(m_toolNumber[line], line + 2, 2, Qt::AlignHCenter);
        groupGrid->addWidget(m_end[line], line + 2, 3);
    }
    groupGrid->addWidget(m_useLine2, 3, 0);
    groupGrid->addWidget(m_useLine3, 4, 0);
    // Each line depends on the switch before it, in cascade.
    ICheckControl* owners[3] = {change, m_useLine2, m_useLine3};
    for (int line = 0; line < 3; ++line) {
        owners[line]->addDependentControl(m_start[line]);
        owners[line]->addDependentControl(m_toolNumber[line]);
        owners[line]->addDependentControl(m_end[line]);
    }
    change->addDependentControl(m_useLine2);
    m_useLine2->addDependentControl(m_useLine3);

    auto* pause = new RadioButton(ProgramPagesText::tr("Use pause-command in NC-program"), group);
    pause->setObjectName(QStringLiteral("radioMethodUsePauseCommand"));
    groupGrid->addWidget(pause, 5, 0, 1, 4);
    auto* pauseLabel = new QLabel(ProgramPagesText::tr("Pause command"), group);
    pauseLabel->setMinimumWidth(172);
    m_pause = commandEdit("editPauseCommand");
    m_pause->setRequired(ProgramPagesText::tr("Pause command is incomplete."));
    pause->addDependentWidget(pauseLabel);
    pause->addDependentControl(m_pause);
    groupGrid->addWidget(pauseLabel, 6, 1);
    groupGrid->addWidget(m_pause, 6, 2, 1, 2);
    auto* program = new RadioButton(ProgramPagesText::tr("Use new NC-program"), group);
    program->setObjectName(QStringLiteral("radioMethodUseNewNCProgram"));
    groupGrid->addWidget(program, 7, 0, 1, 4);
    auto* buttons = new QButtonGroup(group);
    buttons->addButton(change, 0);
    buttons->addButton(pause, 1);
    buttons->addButton(program, 2);
    m_method->setButtonGroup(buttons);
    grid->addWidget(group, 0, 0, 1, 2);
    grid->setRowStretch(1, 1);
    m_example = addExampleRow(grid, 2, 2);
    bindFields();
}

void DlgPostProcessorToolchangePage::bindFields()
{
    bindStoredRadioCode(
        m_fields, m_method, [](auto& c) -> auto& { return c.method; });
    bindPath(
        m_fields, m_start[0], [](auto& c) -> auto& { return c.startCommand; });
    bindPath(
        m_fields, m_end[0], [](auto& c) -> auto& { return c.endCommand; });
    bindPath(
        m_fields, m_start[1], [](auto& c) -> auto& { return c.extraStartCommand; });
    bindPath(
        m_fields, m_end[1], [](auto& c) -> auto& { return c.extraEndCommand; });
    bindPath(
        m_fields, m_start[2], [](auto& c) -> auto& { return c.thirdStartCommand; });
    bindPath(
        m_fields, m_end[2], [](auto& c) -> auto& { return c.thirdEndCommand; });
    bindPath(
        m_fields, m_toolNumber[0], [](auto& c) -> auto& { return c.useFirstToolChangeNumber; });
    bindPath(
        m_fields, m_toolNumber[1], [](auto& c) -> auto& { return c.useSecondToolChangeNumber; });
    bindPath(
        m_fields, m_toolNumber[2], [](auto& c) -> auto& { return c.useThirdToolChangeNumber; });
    bindPath(
        m_fields, m_useLine2, [](auto& c) -> auto& { return c.useExtraCommandline; });
    bindPath(
        m_fields, m_useLine3, [](auto& c) -> auto& { return c.useThirdCommandline; });
    bindPath(
        m_fields, m_pause, [](auto& c) -> auto& { return c.pauseCommand; });
}

void DlgPostProcessorToolchangePage::loadData()
{
    m_fields.load(postProcessor()->toolChange());
}

std::string DlgPostProcessorToolchangePage::lineExample(int line) const
{
    std::string text = m_start[line]->value();
    if (m_toolNumber[line]->isChecked()) {
        const OperationBase* operation = exampleOperation();
        const Cutter* cutter = operation ? operation->cutter() : nullptr;
        text += numtext::toText(cutter ? cutter->getNumberInMachine() : ncexample::toolNumber);
    }
    text += m_end[line]->value();
    return quoteText(substituteExample(text, false, -1));
}

void DlgPostProcessorToolchangePage::updateExample()
{
    switch (m_method->checkedId()) {
    case 2: m_example->setText(QString::fromStdString(::Txt::getNotApplicableText())); return;
    case 1:
        m_example->setText(QString::fromStdString(quoteText(substituteExample(m_pause->value(), false, -1))));
        return;
    default: break;
    }
    std::string text = lineExample(0);
    if (m_useLine2->isChecked()) {
        text += "  " + lineExample(1);
        if (m_useLine3->isChecked())
            text += "  " + lineExample(2);
    }
    m_example->setText(QString::fromStdString(text));
}

bool DlgPostProcessorToolchangePage::checkValues(bool showMessages, bool)
{
    if (m_method->checkedId() != 0 || !m_start[0]->value().empty() || !m_end[0]->value().empty()
        || m_toolNumber[0]->isChecked())
        return true;
    if (showMessages) {
        Messenger::warning(this, ProgramPagesText::tr("Tool change settings are incomplete."));
        m_start[0]->focusAndSelect();
    }
    return false;
}

void DlgPostProcessorToolchangePage::store(bool)
{
    // Every line is passed whichever method is checked, so switching methods loses nothing.
    PostProcessorToolChange toolChange = postProcessor()->toolChange();
    m_fields.store(toolChange);
    postProcessor()->setToolChange(toolChange);
}

} // namespace kelvora
