#include "wizard/wizard_send_to_machine_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/i_wizard_shell.h"
#include "wizard/send_to_machine_page_controller.h"
#include "wizard/wizard.h"

#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/file_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

#include <algorithm>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardSendToMachinePageText {
    Q_DECLARE_TR_FUNCTIONS(WizardSendToMachinePage)
};

} // namespace

WizardSendToMachinePage::WizardSendToMachinePage(DlgWizardBase* dialog) : WizardPageBase(dialog)
{
    setWindowTitle(WizardSendToMachinePageText::tr("Send to machine"));
    m_controller = std::make_unique<SendToMachinePageController>(runner(), project(), this);
    setHelpTopic(QStringLiteral("hidd_wizard_sendtomachine.htm"));
    buildUi();
    connectControls();
}

WizardSendToMachinePage::~WizardSendToMachinePage() = default;

void WizardSendToMachinePage::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        WizardSendToMachinePageText::tr("Calculate the toolpaths and check them, then save the NC program or send it "
                                        "to your machine."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_btnCalculate = new QPushButton(WizardSendToMachinePageText::tr("Calculate all"), this);
    m_btnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    m_checkToolpaths = new QCheckBox(WizardSendToMachinePageText::tr("Show toolpaths"), this);
    m_checkToolpaths->setObjectName(QStringLiteral("checkToolpaths"));
    m_checkSimulation = new QCheckBox(WizardSendToMachinePageText::tr("Show simulation"), this);
    m_checkSimulation->setObjectName(QStringLiteral("checkSimulation"));
    m_labelPart = new QLabel(WizardSendToMachinePageText::tr("Part:"), this);
    m_labelPart->setObjectName(QStringLiteral("labelPart"));
    m_comboPart = new QComboBox(this);
    m_comboPart->setObjectName(QStringLiteral("comboPart"));
    m_labelPart->setBuddy(m_comboPart);
    auto* partRow = new QHBoxLayout;
    partRow->addWidget(m_labelPart);
    partRow->addWidget(m_comboPart, 1);
    const bool partPerProgram = runner()->isTwoSided() || runner()->isVecInlay();
    m_labelPart->setVisible(partPerProgram);
    m_comboPart->setVisible(partPerProgram);
    m_btnSaveNc = new QPushButton(WizardSendToMachinePageText::tr("Save NC program..."), this);
    m_btnSaveNc->setObjectName(QStringLiteral("btnSaveNc"));
    m_btnSend = new QPushButton(WizardSendToMachinePageText::tr("Send to machine"), this);
    m_btnSend->setObjectName(QStringLiteral("btnSend"));
    m_btnWriteLog = new QPushButton(WizardSendToMachinePageText::tr("Write log..."), this);
    m_btnWriteLog->setObjectName(QStringLiteral("btnWriteLog"));
    m_btnWriteLog->setVisible(runner()->isTwoSided());
    for (QWidget* w : {static_cast<QWidget*>(m_btnCalculate), static_cast<QWidget*>(m_checkToolpaths),
                       static_cast<QWidget*>(m_checkSimulation)})
        layout->addWidget(w);
    layout->addLayout(partRow);
    for (QWidget* w :
         {static_cast<QWidget*>(m_btnSaveNc), static_cast<QWidget*>(m_btnSend), static_cast<QWidget*>(m_btnWriteLog)})
        layout->addWidget(w);
    layout->addStretch(1);
    setTooltipTitles();
}

void WizardSendToMachinePage::connectControls()
{
    connect(m_btnCalculate, &QPushButton::clicked, this, &WizardSendToMachinePage::onCalculate);
    connect(m_checkToolpaths, &QCheckBox::clicked, this, &WizardSendToMachinePage::onShowToolpaths);
    connect(m_checkSimulation, &QCheckBox::clicked, this, &WizardSendToMachinePage::onShowSimulation);
    connect(m_btnSaveNc, &QPushButton::clicked, this, &WizardSendToMachinePage::onSaveNc);
    connect(m_btnSend, &QPushButton::clicked, this, &WizardSendToMachinePage::onSend);
    connect(m_btnWriteLog, &QPushButton::clicked, this, &WizardSendToMachinePage::onWriteLog);
}

void WizardSendToMachinePage::initializePage()
{
    m_controller->loadValues();
    // Completing the project made the sides: the parts are named now.
    m_comboPart->clear();
    for (int i = 0; i < project()->numberOfParts(); ++i)
        m_comboPart->addItem(QString::fromStdString(project()->part(i)->name()));
    updateFromControls();
}

int WizardSendToMachinePage::programPart() const
{
    return m_comboPart->isVisibleTo(this) ? std::max(m_comboPart->currentIndex(), 0) : 0;
}

void WizardSendToMachinePage::beforeBack()
{
    m_controller->leavePage();
}

void WizardSendToMachinePage::updateFromControls()
{
    wizardDialog()->hideCustomButton();
    updateChecks();
}

void WizardSendToMachinePage::updateChecks()
{
    m_checkToolpaths->setChecked(m_controller->toolpathsShown(-1));
    m_checkSimulation->setChecked(runner()->shell()->isSimulationShown());
}

void WizardSendToMachinePage::onCalculate()
{
    m_controller->calculateParts(-1, -1);
    updateChecks();
}

void WizardSendToMachinePage::onShowToolpaths(bool show)
{
    m_controller->showToolpaths(show, -1);
    updateChecks();
}

void WizardSendToMachinePage::onShowSimulation(bool show)
{
    m_controller->showSimulation(show);
}

void WizardSendToMachinePage::onSaveNc()
{
    m_controller->saveNcProgram(programPart(), -1);
    updateChecks();
}

void WizardSendToMachinePage::onSend()
{
    m_controller->sendToMachine(programPart(), -1);
}

void WizardSendToMachinePage::onWriteLog()
{
    const QString path = FileDialog::getSaveFileName(1, this, WizardSendToMachinePageText::tr("Write log"),
                                                     QStringLiteral("wizardlog.txt"),
                                                     WizardSendToMachinePageText::tr("Text files (*.txt)"));
    if (!path.isEmpty())
        m_controller->writeLog(path);
}

} // namespace kelvora
