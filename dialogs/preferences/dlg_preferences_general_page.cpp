/*
 * Lets the user choose the data and drivers folders, the interface language and the update check,
 * and copies these between the controls and the preferences. The constructor settles the last used
 * data folder, then builds the controls, loads them and connects the signals. That order matters:
 * the bindings need existing controls, and the first load should run before any slot is attached.
 * m_fields holds a getter, a setter and a default rule per bound control, so loading and restoring
 * defaults are single calls on it. Browsing and ticking the folder box change only what the edits
 * show; the preferences change when the setters in the bindings run.
 */
#include "dialogs/preferences/dlg_preferences_general_page.h"

#include "dialogs/preferences/preferences_control.h"
#include "dialogs/preferences/preferences_field_defaults.h"

#include "foundation/preferences/preferences.h"
#include "foundation/text/path_utils.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/line_edit.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesGeneralPageText {
    // The tr() that Q_OBJECT gives the page would use the qualified name
    // kelvora::DlgPreferencesGeneralPage as its context and miss the entries, so the texts here go
    // through this struct instead.
    Q_DECLARE_TR_FUNCTIONS(DlgPreferencesGeneralPage)
};

} // namespace

// The setup calls are virtual, but inside a constructor they run this class's own versions, even
// if another class derives from it.
DlgPreferencesGeneralPage::DlgPreferencesGeneralPage(DlgPreferences* dialog, Preferences* preferences)
    : DlgPreferencesPropertyPage(dialog, preferences)
{
    // The folder in use now takes priority; the stored data location stands in when there is none.
    // With no current folder and a stored location of /jobs, ticking the box later fills in /jobs.
    m_lastDataFolder = preferences->currentDataFolder().toStdString();
    if (m_lastDataFolder.empty())
        m_lastDataFolder = toUtf8String(preferences->dataLocation());
    setHelpTopic(QStringLiteral("#hidd_preferences_general"));
    setupControls();
    loadData();
    connectSignals();
}

void DlgPreferencesGeneralPage::setupControls()
{
    setObjectName(QStringLiteral("DlgPreferencesGeneralPage"));
    setWindowTitle(PreferencesGeneralPageText::tr("General"));
    resize(506, 335);
    setMinimumWidth(506);
    auto* outer = new QGridLayout(this);
    outer->setHorizontalSpacing(9);
    outer->setContentsMargins(12, 12, 12, 12);

    auto* groupBox = new QGroupBox(PreferencesGeneralPageText::tr("File locations"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(groupBox);
    grid->setSpacing(6);
    grid->setContentsMargins(15, 9, 9, 9);
    grid->addWidget(new QLabel(PreferencesGeneralPageText::tr("Data"), groupBox), 0, 0);
    m_editDataFolder = new LineEditCompactPath(groupBox);
    m_editDataFolder->setObjectName(QStringLiteral("editDataFolder"));
    // Typing is blocked, so a new folder comes from the Browse dialog or from ticking the box
    // below.
    m_editDataFolder->setReadOnly(true);
    grid->addWidget(m_editDataFolder, 0, 1);
    m_btnBrowseDataFolder = new QPushButton(PreferencesGeneralPageText::tr("Browse..."), groupBox);
    m_btnBrowseDataFolder->setObjectName(QStringLiteral("btnBrowseDataFolder"));
    grid->addWidget(m_btnBrowseDataFolder, 0, 2);
    m_checkUseLastDataFolder = new CheckBox(groupBox);
    m_checkUseLastDataFolder->setObjectName(QStringLiteral("checkUseLastDataFolder"));
    m_checkUseLastDataFolder->setText(PreferencesGeneralPageText::tr("Fill with last used folder on exit"));
    grid->addWidget(m_checkUseLastDataFolder, 1, 1, 1, 2);
    grid->addWidget(new QLabel(PreferencesGeneralPageText::tr("Drivers"), groupBox), 2, 0);
    m_editDriversFolder = new LineEditCompactPath(groupBox);
    m_editDriversFolder->setObjectName(QStringLiteral("editDriversFolder"));
    m_editDriversFolder->setReadOnly(true);
    grid->addWidget(m_editDriversFolder, 2, 1);
    m_btnBrowseDriversFolder = new QPushButton(PreferencesGeneralPageText::tr("Browse..."), groupBox);
    m_btnBrowseDriversFolder->setObjectName(QStringLiteral("btnBrowseDriversFolder"));
    grid->addWidget(m_btnBrowseDriversFolder, 2, 2);
    m_btnRestoreDefaults = new QPushButton(PreferencesGeneralPageText::tr("Use Kelvora Defaults"), groupBox);
    m_btnRestoreDefaults->setObjectName(QStringLiteral("btnRestoreDefaults"));
    m_btnRestoreDefaults->setMinimumWidth(180);
    grid->addWidget(m_btnRestoreDefaults, 4, 1, 1, 2, Qt::AlignRight);
    outer->addWidget(groupBox, 0, 0, 1, 2);

    auto* groupLanguages = new QGroupBox(PreferencesGeneralPageText::tr("Available languages"), this);
    groupLanguages->setObjectName(QStringLiteral("groupLanguages"));
    auto* languages = new QHBoxLayout(groupLanguages);
    languages->setSpacing(6);
    languages->setContentsMargins(15, 9, 9, 9);
    m_comboLanguage = new ComboBoxWithCodes(groupLanguages);
    m_comboLanguage->setObjectName(QStringLiteral("comboLanguage"));
    languages->addWidget(m_comboLanguage);
    outer->addWidget(groupLanguages, 1, 0, 1, 2);

    auto* groupUpdates = new QGroupBox(PreferencesGeneralPageText::tr("Updates"), this);
    groupUpdates->setObjectName(QStringLiteral("groupUpdates"));
    auto* updates = new QHBoxLayout(groupUpdates);
    updates->setSpacing(6);
    m_checkUpdatesOnExit =
        new QCheckBox(PreferencesGeneralPageText::tr("Check for updates when exiting the program"), groupUpdates);
    m_checkUpdatesOnExit->setObjectName(QStringLiteral("checkUpdatesOnExit"));
    updates->addWidget(m_checkUpdatesOnExit);
    outer->addWidget(groupUpdates, 2, 0, 1, 2);
    // The groups occupy rows 0 to 2; the empty row 3 takes up spare height, so they stay together
    // at the top.
    outer->setRowStretch(3, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(1, 2);

    setTabOrder(m_editDataFolder, m_btnBrowseDataFolder);
    setTabOrder(m_btnBrowseDataFolder, m_checkUseLastDataFolder);
    setTabOrder(m_checkUseLastDataFolder, m_editDriversFolder);
    setTabOrder(m_editDriversFolder, m_btnBrowseDriversFolder);
    setTabOrder(m_btnBrowseDriversFolder, m_btnRestoreDefaults);
    setTabOrder(m_btnRestoreDefaults, m_comboLanguage);

    // The data edit and its button depend on the box in the inverted sense. This goes with
    // checkValues, which tests the data folder only while the box is clear.
    m_checkUseLastDataFolder->setInverted();
    m_checkUseLastDataFolder->addDependentControl(m_editDataFolder);
    m_checkUseLastDataFolder->addDependentWidget(m_btnBrowseDataFolder);
    // The entries must be in place before the first load, which selects the stored language among
    // them.
    fillLanguageCombo(m_comboLanguage);
    storeInitialSize();
    bindFields();
}

// Registers how each value is shown, stored and reset. Nothing is read or written here; the
// lambdas run later, when m_fields loads, stores or restores defaults.
void DlgPreferencesGeneralPage::bindFields()
{
    // The edits hold folders as UTF-8 text while the preferences take paths, so the lambdas
    // convert with toUtf8String on the way to the control and with toPath on the way back.
    m_fields
        .bind(
            m_editDataFolder, [](const Preferences& p) { return toUtf8String(p.dataLocation()); },
            [](Preferences& p, const std::string& folder) { p.setDataLocation(toPath(folder)); },
            metricDefault([](const Preferences& p) { return toUtf8String(p.dataLocation()); }))
        .bind(m_checkUseLastDataFolder, &Preferences::rememberLastDirectory, &Preferences::setRememberLastDirectory,
              metricDefault(&Preferences::rememberLastDirectory))
        .bind(
            m_editDriversFolder, [](const Preferences& p) { return toUtf8String(p.driversLocation()); },
            [](Preferences& p, const std::string& folder) { p.setDriversLocation(toPath(folder)); },
            metricDefault([](const Preferences& p) { return toUtf8String(p.driversLocation()); }))
        // A stored language the program does not offer leaves the combo empty; it stays as stored
        // rather than becoming an empty code, which would count as a change of language. Restore
        // Defaults leaves the language.
        .bind(
            m_comboLanguage, &Preferences::language,
            [](Preferences& p, const std::string& code) {
                if (!code.empty())
                    p.setLanguage(code);
            },
            leaveShown)
        .bind(m_checkUpdatesOnExit, &Preferences::checkForUpdatesOnExit, &Preferences::setCheckForUpdatesOnExit,
              metricDefault(&Preferences::checkForUpdatesOnExit));
}

void DlgPreferencesGeneralPage::loadData()
{
    m_fields.load(*preferences());
    // Refreshed after the load, so that the data edit and its button follow the box value just
    // shown.
    m_checkUseLastDataFolder->updateDependents();
}

void DlgPreferencesGeneralPage::connectSignals()
{
    // toggled, unlike clicked, also reports changes of state made by code, not just by the user.
    connect(m_checkUseLastDataFolder, &QCheckBox::toggled, this, &DlgPreferencesGeneralPage::onCheckUseLastDataFolder);
    connect(m_btnBrowseDataFolder, &QPushButton::clicked, this, &DlgPreferencesGeneralPage::onButtonBrowseDataFolder);
    connect(m_btnBrowseDriversFolder, &QPushButton::clicked, this,
            &DlgPreferencesGeneralPage::onButtonBrowseDriversFolder);
    connect(m_btnRestoreDefaults, &QPushButton::clicked, this, &DlgPreferencesGeneralPage::setDefaults);
}

// Ticked, the box puts the last used folder into the edit. Clearing it restores nothing: if the
// edit showed /jobs and ticking replaced that with /jobs/a, it still shows /jobs/a after the box
// is cleared.
void DlgPreferencesGeneralPage::updateControls()
{
    if (m_checkUseLastDataFolder->isChecked())
        m_editDataFolder->setValue(m_lastDataFolder);
}

void DlgPreferencesGeneralPage::onCheckUseLastDataFolder()
{
    updateControls();
}

void DlgPreferencesGeneralPage::onButtonBrowseDataFolder()
{
    const QString folder =
        FileDialog::getExistingDirectory(this, PreferencesGeneralPageText::tr("Select Data Directory"),
                                         QString::fromStdString(m_editDataFolder->value()));
    // A cancelled dialog returns an empty string, and the edit then keeps its folder.
    if (!folder.isEmpty())
        m_editDataFolder->setValue(folder.toStdString());
}

void DlgPreferencesGeneralPage::onButtonBrowseDriversFolder()
{
    const QString folder =
        FileDialog::getExistingDirectory(this, PreferencesGeneralPageText::tr("Select Drivers Directory"),
                                         QString::fromStdString(m_editDriversFolder->value()));
    if (!folder.isEmpty())
        m_editDriversFolder->setValue(folder.toStdString());
}

// Gives the folder as shown now, which can differ from the stored data location while the dialog
// is being edited.
std::string DlgPreferencesGeneralPage::dataFolderText() const
{
    return m_editDataFolder->value();
}

// Tests the data folder first, then the drivers folder, and stops at the first one that
// checkDirectory turns down.
bool DlgPreferencesGeneralPage::checkValues(bool, bool)
{
    PreferencesControl* control = preferencesControl();
    // The directory test belongs to the control object, so without one there is nothing to test
    // with and the page passes.
    if (!control)
        return true;
    // With the box ticked the data folder is not tested: the result then depends on the drivers
    // folder alone.
    if (!m_checkUseLastDataFolder->isChecked() && !control->checkDirectory(m_editDataFolder->value()))
        return false;
    return control->checkDirectory(m_editDriversFolder->value());
}

// Changes the controls, not the preferences. The language stays as shown because its binding uses
// leaveShown.
void DlgPreferencesGeneralPage::setDefaults()
{
    m_fields.setDefaults();
    m_checkUseLastDataFolder->updateDependents();
}

} // namespace kelvora
