/*
 * Lets the user set where NC programs are written and which device receives those sent to the
 * machine, and checks that the chosen target can be used. The constructor fills the code-to-page
 * map and copies the port settings first, because the load that follows reads both. The
 * destination combo drives a stack of settings pages: its code is looked up in the map, and the
 * result is the index of the page to show. Most values pass between controls and preferences
 * through plain bindings in m_fields, while the device, printer and port settings use hooks with
 * their own code. The port settings live in a member copy, which the setup dialog works on and the
 * store hook writes back.
 */
#include "dialogs/preferences/dlg_preferences_nc_output_page.h"

#include "dialogs/preferences/preferences_control.h"
#include "dialogs/preferences/preferences_field_defaults.h"
#include "dialogs/preferences/preferences_shell.h"

#include "foundation/core/constants.h"
#include "foundation/preferences/preferences.h"
#include "foundation/text/path_utils.h"
#include "nc/serial_port_choices.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/stacked_widget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesNCOutputPageText {
    // The QT_TRANSLATE_NOOP entries and translate() calls below spell out this same context. They
    // must stay identical, or the marked texts are not found at run time.
    Q_DECLARE_TR_FUNCTIONS(DlgPreferencesNCOutputPage)
};

// One entry of the destination combo: the code kept in the preferences, an optional display text
// and the index of its settings page in m_stack.
struct Destination {
    std::string_view code;
    const char* text; // translated where it is a word, not a port name
    // Must match the order in which setupControls adds pages to the stack: 0 blank, 1 printer, 2
    // serial port, 3 external program.
    int page;
};

// The combo lists the entries in this order. Serial ports share page 2: choosing com2DeviceName
// after com1DeviceName leaves the same settings in view. Parallel ports and no output have nothing
// to set and use the blank page 0.
constexpr Destination destinations[] = {
    {printerDriverDeviceName, QT_TRANSLATE_NOOP("DlgPreferencesNCOutputPage", "Printer driver"), 1},
    {lpt1DeviceName, nullptr, 0},
    {lpt2DeviceName, nullptr, 0},
    {com1DeviceName, nullptr, 2},
    {com2DeviceName, nullptr, 2},
    {com3DeviceName, nullptr, 2},
    {com4DeviceName, nullptr, 2},
    {externalProgramDeviceName, QT_TRANSLATE_NOOP("DlgPreferencesNCOutputPage", "External program"), 3},
    {noOutputDeviceName, QT_TRANSLATE_NOOP("DlgPreferencesNCOutputPage", "None"), 0},
};

// Why the program cannot be started, or empty. Sending hands it every NC program, so only a
// regular file this user may execute is taken; a folder is no program.
QString externalProgramProblem(const std::string& path)
{
    // The tests run from the general to the specific, so the user reads the first reason that
    // applies: no path, no such file, then not a runnable file.
    if (path.empty())
        return QCoreApplication::translate("DlgPreferencesNCOutputPage", "No NC program has been specified!");
    // With an error_code, status() reports failure through it instead of throwing. A path that
    // cannot be queried gets the same message as a missing one.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(toPath(path), error);
    if (error || !std::filesystem::exists(status))
        return QCoreApplication::translate("DlgPreferencesNCOutputPage", "External NC program does not exist!");
    // The file type is tested as well because folders usually carry the execute bit too, and
    // access() with X_OK alone would accept them.
    if (!std::filesystem::is_regular_file(status) || ::access(toPath(path).c_str(), X_OK) != 0)
        return QCoreApplication::translate("DlgPreferencesNCOutputPage",
                                           "External NC program is not an executable file!");
    return {};
}

} // namespace

// Leaves the page fully usable: map and port settings first, then controls, values and signals.
DlgPreferencesNCOutputPage::DlgPreferencesNCOutputPage(DlgPreferences* dialog, Preferences* preferences)
    : DlgPreferencesPropertyPage(dialog, preferences)
{
    setHelpTopic(QStringLiteral("#hidd_preferences_ncoutput"));
    // Has to precede the load: showDevice asks pageOf for the page, and with an empty map every
    // device would lead to page 0.
    for (const Destination& destination : destinations)
        m_destinationPages[std::string(destination.code)] = destination.page;
    // A working copy, so changes made in the port dialog reach the preferences only when the store
    // hook runs.
    m_comSettings = preferences->comPortSettings();
    setupControls();
    loadFrom(*preferences);
    connectSignals();
}

void DlgPreferencesNCOutputPage::setupControls()
{
    setObjectName(QStringLiteral("DlgPreferencesNCOutputPage"));
    setWindowTitle(PreferencesNCOutputPageText::tr("NC Output"));
    resize(500, 270);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);

    auto* groupBox = new QGroupBox(PreferencesNCOutputPageText::tr("Output path for 'Write NC-program'"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* output = new QGridLayout(groupBox);
    output->setSpacing(6);
    output->setContentsMargins(15, 9, 9, 9);
    m_checkUseDataPath = new CheckBox(groupBox);
    m_checkUseDataPath->setObjectName(QStringLiteral("checkUseDataPathForOutput"));
    m_checkUseDataPath->setText(PreferencesNCOutputPageText::tr("Use Data path ('General' tab)"));
    output->addWidget(m_checkUseDataPath, 0, 0, 1, 2);
    m_editOutputFolder = new LineEditCompactPath(groupBox);
    m_editOutputFolder->setObjectName(QStringLiteral("editOutputFolder"));
    m_editOutputFolder->setReadOnly(true);
    output->addWidget(m_editOutputFolder, 1, 0);
    m_btnBrowseOutputFolder = new QPushButton(PreferencesNCOutputPageText::tr("Browse..."), groupBox);
    m_btnBrowseOutputFolder->setObjectName(QStringLiteral("btnBrowseOutputFolder"));
    output->addWidget(m_btnBrowseOutputFolder, 1, 1);
    outer->addWidget(groupBox, 0, 0, 1, 2);

    auto* groupDestination = new QGroupBox(
        PreferencesNCOutputPageText::tr("Destination for 'Send Toolpaths/NC-program To Machine...'"), this);
    groupDestination->setObjectName(QStringLiteral("groupDestination"));
    auto* destination = new QVBoxLayout(groupDestination);
    destination->setSpacing(6);
    destination->setContentsMargins(15, 9, 9, 9);
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(new QLabel(PreferencesNCOutputPageText::tr("Send to"), groupDestination), 1);
    m_comboDestination = new ComboBoxWithCodes(groupDestination);
    m_comboDestination->setObjectName(QStringLiteral("comboDestination"));
    sendRow->addWidget(m_comboDestination, 2);
    sendRow->addSpacing(80);
    destination->addLayout(sendRow);
    m_stack = new StackedWidget(groupDestination);
    m_stack->setObjectName(QStringLiteral("stackDestinationSettings"));
    destination->addWidget(m_stack);
    outer->addWidget(groupDestination, 1, 0, 1, 2);

    // Builds one settings row: label, field and, unless button is null, a button. The field and
    // button are created without a parent; setParent hands them to the page, which then owns them.
    // The caller still has to add the returned page to the stack.
    const auto settingsPage = [this](const char* name, const QString& label, QWidget* field, QPushButton* button) {
        auto* page = new QWidget(m_stack);
        page->setObjectName(QLatin1String(name));
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(label, page), 1);
        field->setParent(page);
        row->addWidget(field, 2);
        if (button) {
            button->setParent(page);
            row->addWidget(button);
        }
        return page;
    };
    // The blank page must come first, because index 0 is also what pageOf returns for a code it
    // does not know.
    m_stack->addWidget(new QWidget(m_stack));
    m_comboPrinter = new ComboBox;
    m_comboPrinter->setObjectName(QStringLiteral("comboPrinter"));
    m_stack->addWidget(
        settingsPage("pagePrinter", PreferencesNCOutputPageText::tr("Machine name"), m_comboPrinter, nullptr));
    m_editComSettings = new LineEdit;
    m_editComSettings->setObjectName(QStringLiteral("editCOMSettings"));
    m_editComSettings->setReadOnly(true);
    m_btnComSettings = new QPushButton(PreferencesNCOutputPageText::tr("Setup..."));
    m_btnComSettings->setObjectName(QStringLiteral("btnCOMSettings"));
    m_stack->addWidget(
        settingsPage("pageCOM", PreferencesNCOutputPageText::tr("COM settings"), m_editComSettings, m_btnComSettings));
    m_editProgram = new LineEditCompactPath;
    m_editProgram->setObjectName(QStringLiteral("editProgram"));
    m_editProgram->setReadOnly(true);
    m_btnProgram = new QPushButton(PreferencesNCOutputPageText::tr("Browse..."));
    m_btnProgram->setObjectName(QStringLiteral("btnProgram"));
    m_stack->addWidget(
        settingsPage("pageProgram", PreferencesNCOutputPageText::tr("External program"), m_editProgram, m_btnProgram));

    m_btnRestoreDefaults = new QPushButton(PreferencesNCOutputPageText::tr("Use Kelvora Defaults"), this);
    m_btnRestoreDefaults->setObjectName(QStringLiteral("btnRestoreDefaults"));
    m_btnRestoreDefaults->setMinimumWidth(184);
    outer->setRowStretch(2, 1);
    outer->addWidget(m_btnRestoreDefaults, 3, 1, Qt::AlignRight);

    // Inverted dependence: the output folder and its Browse button matter while the box is clear,
    // which is also when checkValues tests the folder.
    m_checkUseDataPath->setInverted();
    m_checkUseDataPath->addDependentControl(m_editOutputFolder);
    m_checkUseDataPath->addDependentWidget(m_btnBrowseOutputFolder);
    // An entry without text shows its code, as with com1DeviceName. The code is a string_view,
    // which need not end in a null character, so its size is passed along.
    for (const Destination& entry : destinations)
        m_comboDestination->addItem(entry.text ? PreferencesNCOutputPageText::tr(entry.text)
                                               : QString::fromLatin1(entry.code.data(), entry.code.size()),
                                    std::string(entry.code));
    // The comparison goes by character code, so capitals come before small letters: Zeta is listed
    // ahead of alpha.
    QStringList printers = QPrinterInfo::availablePrinterNames();
    std::sort(printers.begin(), printers.end());
    for (const QString& printer : printers)
        m_comboPrinter->addItem(printer);
    storeInitialSize();
    bindFields();
}

void DlgPreferencesNCOutputPage::bindFields()
{
    // A device the program does not offer leaves the combo empty and stays as stored.
    const auto showDevice = [this](const Preferences& p) {
        // With index -1 the combo has no current code, and the store hook below skips an empty
        // code, so the device in the preferences is not overwritten.
        if (!m_comboDestination->setCurrentCode(QString::fromStdString(p.ncOutputDevice())))
            m_comboDestination->setCurrentIndex(-1);
        // The page is set here as well as in onComboChangeDestination: the first load runs before
        // the signals are connected, and choosing the entry already current emits no change.
        m_stack->setCurrentIndex(pageOf(p.ncOutputDevice()));
    };
    // A printer that is not installed leaves the combo as it is.
    const auto showPrinter = [this](const Preferences& p) {
        // Names are trimmed here and again when stored, so stray blanks around a stored name do
        // not prevent a match. findText gives -1 when nothing matches.
        const int printer = m_comboPrinter->findText(QString::fromStdString(p.ncOutputMachineName()).trimmed());
        if (printer >= 0)
            m_comboPrinter->setCurrentIndex(printer);
    };
    // The device and printer take their defaults from a new Preferences(false), shown through the
    // same lambdas as a load. Those lambdas are captured by copy because the hooks run after this
    // method's locals are gone.
    m_fields
        .bind(m_checkUseDataPath, &Preferences::useDataDirForNc, &Preferences::setUseDataDirForNc,
              metricDefault(&Preferences::useDataDirForNc))
        // With the data folder ticked the programs go where the General tab's data folder is.
        .bind(
            m_editOutputFolder, [](const Preferences& p) { return toUtf8String(p.ncFileLocation()); },
            [this](Preferences& p, const std::string& folder) {
                // The box is read when storing, not when the edit was filled. If the edit still
                // shows /jobs/a but generalDataFolder() now gives /jobs/b, a ticked box stores
                // /jobs/b and a clear one stores /jobs/a.
                p.setNcFileLocation(toPath(m_checkUseDataPath->isChecked() ? generalDataFolder() : folder));
            },
            metricDefault([](const Preferences& p) { return toUtf8String(p.ncFileLocation()); }))
        .hook(
            {m_comboDestination}, {}, showDevice,
            [this](Preferences& p) {
                if (const QString code = m_comboDestination->currentCode(); !code.isEmpty())
                    p.setNcOutputDevice(code.toStdString());
            },
            [showDevice] { showDevice(Preferences(false)); })
        .hook(
            {m_comboPrinter}, {}, showPrinter,
            [this](Preferences& p) { p.setNcOutputMachineName(m_comboPrinter->currentText().trimmed().toStdString()); },
            [showPrinter] { showPrinter(Preferences(false)); })
        .bind(
            m_editProgram, [](const Preferences& p) { return toUtf8String(p.ncExternalProgramLocation()); },
            [](Preferences& p, const std::string& program) { p.setNcExternalProgramLocation(toPath(program)); },
            metricDefault([](const Preferences& p) { return toUtf8String(p.ncExternalProgramLocation()); }))
        // The port settings are edited in their own dialog and kept through Restore Defaults.
        .hook(
            {m_btnComSettings}, {}, [this](const Preferences&) { showComSummary(); },
            [this](Preferences& p) { p.setComPortSettings(m_comSettings); }, [this] { showComSummary(); });
}

// operator[] adds an unknown code with page 0, so an empty or unlisted code shows the blank page.
// That insertion is also why the method is not const.
int DlgPreferencesNCOutputPage::pageOf(const std::string& code)
{
    return m_destinationPages[code];
}

void DlgPreferencesNCOutputPage::showComSummary()
{
    m_editComSettings->setText(QString::fromStdString(serialSettingsSummary(m_comSettings)));
    // setText leaves the cursor at the end, which would scroll a long summary; moving it to 0
    // keeps the beginning visible.
    m_editComSettings->setCursorPosition(0);
}

// Shows the values of the object passed in. The dependents come last, so that they follow the box
// value just loaded.
void DlgPreferencesNCOutputPage::loadFrom(const Preferences& preferences)
{
    m_fields.load(preferences);
    m_checkUseDataPath->updateDependents();
}

void DlgPreferencesNCOutputPage::connectSignals()
{
    // clicked fires for user actions only, so loading or restoring defaults does not run this
    // slot.
    connect(m_checkUseDataPath, &QCheckBox::clicked, this, &DlgPreferencesNCOutputPage::onCheckUseDataPath);
    connect(m_btnBrowseOutputFolder, &QPushButton::clicked, this,
            &DlgPreferencesNCOutputPage::onButtonBrowseOutputFolder);
    connect(m_btnRestoreDefaults, &QPushButton::clicked, this, &DlgPreferencesNCOutputPage::setDefaults);
    // This signal also fires when code changes the selection, so the settings page follows in that
    // case too.
    connect(m_comboDestination, &QComboBox::currentIndexChanged, this,
            &DlgPreferencesNCOutputPage::onComboChangeDestination);
    connect(m_btnComSettings, &QPushButton::clicked, this, &DlgPreferencesNCOutputPage::onButtonSetupComPort);
    connect(m_btnProgram, &QPushButton::clicked, this, &DlgPreferencesNCOutputPage::onButtonBrowseProgram);
}

// Ticked, the box replaces the shown folder with the General tab's. Clearing it leaves that folder
// in the edit as a starting point for Browse.
void DlgPreferencesNCOutputPage::updateControls()
{
    if (m_checkUseDataPath->isChecked())
        m_editOutputFolder->setValue(generalDataFolder());
}

void DlgPreferencesNCOutputPage::onCheckUseDataPath()
{
    updateControls();
}

void DlgPreferencesNCOutputPage::onButtonBrowseOutputFolder()
{
    const QString folder =
        FileDialog::getExistingDirectory(this, PreferencesNCOutputPageText::tr("Select NC File Output Directory"),
                                         QString::fromStdString(m_editOutputFolder->value()));
    // Empty means the dialog was cancelled; the shown folder then stays.
    if (!folder.isEmpty())
        m_editOutputFolder->setValue(folder.toStdString());
}

void DlgPreferencesNCOutputPage::onComboChangeDestination()
{
    // With no entry selected the code is empty and pageOf leads to the blank page.
    m_stack->setCurrentIndex(pageOf(m_comboDestination->currentCode().toStdString()));
}

// The dialog is reached through the control's shell and gets the page's own copy of the settings.
// Without a control nothing is edited, and the summary is simply written again.
void DlgPreferencesNCOutputPage::onButtonSetupComPort()
{
    if (PreferencesControl* control = preferencesControl())
        control->shell().editComPortSettings(m_comSettings, this);
    showComSummary();
}

void DlgPreferencesNCOutputPage::onButtonBrowseProgram()
{
    const QString path = FileDialog::getOpenFileNameSimple(this, PreferencesNCOutputPageText::tr("Select Program"),
                                                           QString::fromStdString(m_editProgram->value()),
                                                           QStringLiteral("All files (*)"));
    // Whether the chosen file can be run is not tested here but in checkValues.
    if (!path.isEmpty())
        m_editProgram->setValue(path.toStdString());
}

// Checks the output folder first and then the chosen destination, stopping at the first problem.
// Only the settings of the selected device count: a missing external program does not matter while
// a printer is selected.
bool DlgPreferencesNCOutputPage::checkValues(bool, bool)
{
    PreferencesControl* control = preferencesControl();
    // Only the folder test needs the control. Without one it is skipped, and the destination is
    // still checked.
    if (!m_checkUseDataPath->isChecked() && control && !control->checkDirectory(m_editOutputFolder->value()))
        return false;
    // Ports, no output and an empty selection match neither branch, so problem stays empty and
    // they pass.
    const std::string device = m_comboDestination->currentCode().toStdString();
    QString problem;
    if (device == externalProgramDeviceName) {
        problem = externalProgramProblem(m_editProgram->value());
    } else if (device == printerDriverDeviceName) {
        const QString printer = m_comboPrinter->currentText().trimmed();
        // The empty name is caught first to give its own message; a name the system does not know
        // yields a null QPrinterInfo.
        if (printer.isEmpty())
            problem = PreferencesNCOutputPageText::tr("No NC machine name filled in!");
        else if (QPrinterInfo::printerInfo(printer).isNull())
            problem = PreferencesNCOutputPageText::tr("The specified NC machine could not be found!");
    }
    if (problem.isEmpty())
        return true;
    Messenger::warning(this, problem, PreferencesNCOutputPageText::tr("Preferences Error"));
    return false;
}

// Resets what the controls show and leaves the preferences alone until the page is stored. The
// dependents are refreshed to match the box's new value.
void DlgPreferencesNCOutputPage::setDefaults()
{
    m_fields.setDefaults();
    m_checkUseDataPath->updateDependents();
}

} // namespace kelvora
