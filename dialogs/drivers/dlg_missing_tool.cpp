#include "dialogs/drivers/dlg_missing_tool.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/settings/user_settings.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/label.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace kelvora {

namespace {

// Supplies tr() with the translation context DlgMissingTool, so the texts are looked up under that
// name.
struct MissingToolText {
    Q_DECLARE_TR_FUNCTIONS(DlgMissingTool)
};

// The operations of the project in part and operation order, then the parts' default
// operations (the default project lists them with its missing cutters), each once.
std::vector<OperationBase*> projectOperations(const KvProject& project)
{
    std::vector<OperationBase*> out;
    // Shared by both loops, so a default operation already listed among a part's operations is not
    // added again.
    std::set<const OperationBase*> seen;
    for (Part* part : project.parts())
        for (int i = 0; i < part->numberOfOperations(); ++i)
            if (OperationBase* op = part->operation(i); op && seen.insert(op).second)
                out.push_back(op);
    for (Part* part : project.parts())
        for (int type = 0; type < 3; ++type)
            if (OperationBase* op = part->defaultOperation(type); op && seen.insert(op).second)
                out.push_back(op);
    return out;
}

// By exact name (a cutter's localized names too), then ignoring letter case.
ToolBase* findDriver(const Library_ToolBase& library, const std::string& name)
{
    // The exact pass comes first so that, with both "Ball 6" and "ball 6" in the library, each
    // name finds its own entry.
    ToolBase* tool = library.findByName(name, false);
    return tool ? tool : library.findByName(name, true);
}

} // namespace

DlgMissingTool::DlgMissingTool(Library_ToolBase* library, KvProject* project, QWidget* parent)
    : DlgBase(parent), m_library(library), m_project(project)
{
    // Whatever is not a cutter library is treated as a machine library; a null pointer also ends
    // up on the machine side.
    m_isMachine = dynamic_cast<Library_Cutter*>(library) == nullptr;
    // The untranslated word is built into the settings keys, for example
    // KnownMissingCutterReplacements, so cutters and machines keep separate memories that do not
    // change with the interface language.
    m_kindWord = m_isMachine ? QStringLiteral("Machine") : QStringLiteral("Cutter");
    m_replacementsKey = QStringLiteral("KnownMissing%1Replacements").arg(m_kindWord);
    m_namesKey = QStringLiteral("KnownMissing%1ReplacementNames").arg(m_kindWord);
    m_autoReplaceKey = QStringLiteral("KnownMissing%1AutoReplace").arg(m_kindWord);
    m_geometryKey = QStringLiteral("DlgMissing%1").arg(m_kindWord);
    setObjectName(m_geometryKey);
    setHelpTopic(m_isMachine ? QStringLiteral("hidd_missingmachine.htm") : QStringLiteral("hidd_missingcutter.htm"));
    readStoredValues();

    setWindowTitle(MissingToolText::tr("Missing Cutter Replacement"));
    auto* layout = new QVBoxLayout(this);
    m_notFound = new Label(MissingToolText::tr("The following cutter could not be found"), this);
    m_notFound->setObjectName(QStringLiteral("labelNotFound"));
    // Part and operation names come from the project file: never read them as markup.
    m_notFound->setTextFormat(Qt::PlainText);
    layout->addWidget(m_notFound);
    m_missingEdit = new QLineEdit(this);
    m_missingEdit->setObjectName(QStringLiteral("editMissingName"));
    m_missingEdit->setReadOnly(true);
    m_missingEdit->setEnabled(false);
    layout->addWidget(m_missingEdit);
    auto* selectLabel = new Label(MissingToolText::tr("Here you can select a replacement"), this);
    layout->addWidget(selectLabel);
    m_combo = new ComboBoxToolBase(this);
    m_combo->setObjectName(QStringLiteral("comboReplacement"));
    m_combo->setLibrary(library);
    layout->addWidget(m_combo);
    m_skipLabel = new Label(
        MissingToolText::tr("Press Skip to replace with the default cutter for the relevant operation type"), this);
    m_skipLabel->setObjectName(QStringLiteral("labelSkip"));
    m_skipLabel->setWordWrap(true);
    layout->addWidget(m_skipLabel);
    layout->addStretch(1);

    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::No | QDialogButtonBox::NoToAll | QDialogButtonBox::Help, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_buttons->setCenterButtons(true);
    m_buttons->button(QDialogButtonBox::No)->setText(MissingToolText::tr("Skip"));
    m_buttons->button(QDialogButtonBox::NoToAll)->setText(MissingToolText::tr("Skip All"));
    layout->addWidget(m_buttons);

    auto* autoRow = new QHBoxLayout;
    m_autoBox = new CheckBox(this);
    m_autoBox->setObjectName(QStringLiteral("checkAutoReplace"));
    auto* autoLabel =
        new LabelForCheckControl(MissingToolText::tr("Automatically apply already known replacements"), this);
    autoRow->addWidget(m_autoBox);
    autoRow->addWidget(autoLabel, 1);
    layout->addLayout(autoRow);

    // The widgets start with the cutter wording and are changed here for machines. Skip falls back
    // on the default project's machine, so it is hidden when the default project itself is the one
    // lacking a machine.
    if (m_isMachine) {
        setWindowTitle(MissingToolText::tr("Missing Machine Replacement"));
        m_notFound->setText(MissingToolText::tr("The following machine could not be found"));
        m_skipLabel->setText(
            MissingToolText::tr("Press Skip to replace with the default machine of the default project"));
        m_buttons->button(QDialogButtonBox::NoToAll)->hide();
        if (project && project->isDefaultProject()) {
            m_buttons->button(QDialogButtonBox::No)->hide();
            m_skipLabel->hide();
        }
    }
    m_autoBox->setCheckLabel(autoLabel);
    // Taken after the machine wording is set. showEvent appends the location to this copy, so
    // repeated questions do not pile up suffixes.
    m_baseText = m_notFound->text();
    restoreWindowGeometry(m_geometryKey);

    connectAccept(m_buttons);
    connectHelp(m_buttons);
    connect(m_buttons->button(QDialogButtonBox::No), &QPushButton::clicked, this, &DlgMissingTool::onSkipThis);
    connect(m_buttons->button(QDialogButtonBox::NoToAll), &QPushButton::clicked, this, &DlgMissingTool::onSkipAll);
    connect(m_autoBox, &QCheckBox::toggled, this, &DlgMissingTool::onCheckAutoReplace);
    connect(m_combo, &QComboBox::currentIndexChanged, this, &DlgMissingTool::updateOkButton);
    // The combo was filled before its signal was connected, so the initial state of OK has to be
    // set by hand.
    updateOkButton();
}

DlgMissingTool::~DlgMissingTool()
{
    writeStoredValues();
}

void DlgMissingTool::readStoredValues()
{
    UserSettings settings(QStringLiteral("Settings"));
    m_known = parseKnownReplacements(settings.value(m_replacementsKey).toStringList(),
                                     settings.value(m_namesKey).toStringList());
    m_autoReplace = settings.value(m_autoReplaceKey, false).toBool();
}

void DlgMissingTool::writeStoredValues()
{
    UserSettings settings(QStringLiteral("Settings"));
    settings.setValue(m_replacementsKey, formatKnownReplacementEntries(m_known));
    settings.setValue(m_namesKey, formatKnownReplacementNames(m_known));
    settings.setValue(m_autoReplaceKey, m_autoReplace);
}

// Returns 1 when a replacement was applied, with or without the dialog, and 0 when the user
// skipped or asking is not allowed. A null operation just leaves the location out.
int DlgMissingTool::askReplacement(const std::string& missingName, OperationBase* operation)
{
    m_missingName = missingName;
    m_operation = operation;
    m_locationSuffix.clear();
    if (operation) {
        const Part* part = operation->part();
        // Gives, for example, "(in Plate -> Pocket)". The arg call with several strings fills the
        // places in one pass, so a "%1" inside a part name stays as it is.
        m_locationSuffix =
            QStringLiteral("(%1 %2 -> %3)")
                .arg(MissingToolText::tr("in"), QString::fromStdString(part ? part->name() : std::string()),
                     QString::fromStdString(operation->name()));
    }
    // Must be set before applyKnownReplacement, because applyReplacement uses it as the key and to
    // match operations.
    m_nameHash = missingNameHash(missingName);
    // Tested before m_askingAllowed, so known replacements still work when no dialog may appear.
    if (m_autoReplace && applyKnownReplacement())
        return 1;
    if (!m_askingAllowed)
        return 0;
    return exec();
}

bool DlgMissingTool::applyKnownReplacement()
{
    const KnownReplacement* known = findKnownReplacement(m_known, m_missingName);
    if (!known || !m_library)
        return false;
    ToolBase* tool = findDriver(*m_library, known->replacement);
    // A remembered driver may have left the library since; returning false lets askReplacement go
    // on to the dialog.
    if (!tool)
        return false;
    applyReplacement(tool);
    return true;
}

void DlgMissingTool::applyReplacement(ToolBase* tool)
{
    if (!tool || !m_project)
        return;
    if (m_isMachine) {
        auto* machine = dynamic_cast<MillingMachine*>(tool);
        if (!machine)
            return;
        // Assigning through the key overwrites an earlier choice for the same missing name.
        m_known[m_nameHash] = KnownReplacement{tool->getName(), m_missingName};
        m_project->setMillingMachine(machine);
        m_project->clearMissingMachineName();
        m_project->setWizardType(0);
        return;
    }
    auto* cutter = dynamic_cast<Cutter*>(tool);
    if (!cutter)
        return;
    // One answer serves every operation lacking the same cutter: if three miss "Ball 6" and one
    // misses "Flat 3", a choice for "Ball 6" changes three. Comparing the hash first is cheap, and
    // comparing the names keeps two names with equal hashes apart.
    for (OperationBase* op : projectOperations(*m_project)) {
        if (op->missingCutterName().empty() || op->missingCutterNameHash() != m_nameHash
            || op->missingCutterName() != m_missingName)
            continue;
        m_known[m_nameHash] = KnownReplacement{tool->getDisplayName(), m_missingName};
        op->setCutter(cutter, false);
        op->clearMissingCutterName();
        m_project->setWizardType(0);
    }
}

void DlgMissingTool::preselect()
{
    // A remembered replacement goes first, then the default project's machine or the cutter of its
    // default operation of the same type.
    std::string name;
    if (const KnownReplacement* known = findKnownReplacement(m_known, m_missingName))
        name = known->replacement;
    else if (ApplicationContext* context = ApplicationContext::instance(); context && context->defaultProject()) {
        DefaultProject* defaults = context->defaultProject();
        if (m_isMachine) {
            if (KvProject* project = defaults->project(); project && project->millingMachine())
                name = project->millingMachine()->getName();
        } else if (m_operation) {
            if (Part* part = defaults->defaultPart())
                if (OperationBase* op = part->defaultOperation(m_operation->type()); op && op->cutter())
                    name = op->cutter()->getDisplayName();
        }
    }
    if (name.empty())
        return;
    if (m_combo->findText(QString::fromStdString(name), Qt::MatchExactly) >= 0) {
        m_combo->selectText(name);
        return;
    }
    // A remembered cutter name may differ from the combo's text in language or letter case, so the
    // library resolves it to the display name.
    if (!m_isMachine && m_library)
        if (ToolBase* tool = findDriver(*m_library, name))
            m_combo->selectText(tool->getDisplayName());
}

void DlgMissingTool::showEvent(QShowEvent* event)
{
    m_notFound->setText(m_baseText + QLatin1Char(' ') + m_locationSuffix);
    m_missingEdit->setText(QString::fromStdString(m_missingName));
    preselect();
    // Needed even after preselect, since the combo emits no signal when its index stays the same.
    updateOkButton();
    DlgBase::showEvent(event);
}

void DlgMissingTool::updateOkButton()
{
    // Without a driver in the combo, OK would have nothing to apply.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_combo->currentTool() != nullptr);
}

void DlgMissingTool::accept()
{
    ToolBase* tool = m_combo->currentTool();
    if (!tool)
        return;
    // Applied before the dialog closes, so the project is already changed when exec returns.
    applyReplacement(tool);
    DlgBase::accept();
}

void DlgMissingTool::onSkipThis()
{
    reject();
}

void DlgMissingTool::onSkipAll()
{
    // Set before reject, so the flag is in place once exec returns to the caller.
    m_skipAll = true;
    reject();
}

void DlgMissingTool::onCheckAutoReplace()
{
    // Changes only the member; the destructor stores it.
    m_autoReplace = m_autoBox->isChecked();
}

void DlgMissingTool::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(m_geometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
