#include "dialogs/preferences/widget_preferences_advanced_settings.h"

#include "dialogs/preferences/preferences_control.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesAdvancedSettingsText {
    Q_DECLARE_TR_FUNCTIONS(WidgetPreferencesAdvancedSettings)
};

} // namespace

WidgetPreferencesAdvancedSettings::WidgetPreferencesAdvancedSettings(DlgPreferencesAdvancedPage* page, int id)
    : WidgetBasePreferences(page, id)
{
    setObjectName(QStringLiteral("DlgPreferencesAdvancedSettingsPage"));
    setWindowTitle(PreferencesAdvancedSettingsText::tr("Settings"));
    auto* layout = new QVBoxLayout(this);
    const auto button = [this](QWidget* parent, const char* name, const QString& text) {
        auto* result = new QPushButton(text, parent);
        result->setObjectName(QLatin1String(name));
        return result;
    };

    auto* groupAlwaysShow = new QGroupBox(PreferencesAdvancedSettingsText::tr("'Always show' settings"), this);
    groupAlwaysShow->setObjectName(QStringLiteral("groupAlwaysShow"));
    auto* alwaysShow = new QVBoxLayout(groupAlwaysShow);
    QPushButton* restore = button(groupAlwaysShow, "btnRestoreAlwaysShowFlags",
                                  PreferencesAdvancedSettingsText::tr("Restore the general 'Always show' settings"));
    alwaysShow->addWidget(restore);
    layout->addWidget(groupAlwaysShow);

    auto* groupMissingTools = new QGroupBox(PreferencesAdvancedSettingsText::tr("Missing drivers"), this);
    groupMissingTools->setObjectName(QStringLiteral("groupMissingTools"));
    auto* missing = new QVBoxLayout(groupMissingTools);
    QPushButton* machines =
        button(groupMissingTools, "btnResetAutoReplaceMachines",
               PreferencesAdvancedSettingsText::tr("Disable automatic replacement of missing machines"));
    QPushButton* cutters =
        button(groupMissingTools, "btnResetAutoReplaceCutters",
               PreferencesAdvancedSettingsText::tr("Disable automatic replacement of missing cutters"));
    missing->addWidget(machines);
    missing->addWidget(cutters);
    layout->addWidget(groupMissingTools);

    auto* groupImportExport = new QGroupBox(PreferencesAdvancedSettingsText::tr("Import/export"), this);
    groupImportExport->setObjectName(QStringLiteral("groupImportExport"));
    auto* transfer = new QGridLayout(groupImportExport);
    QPushButton* exportButton =
        button(groupImportExport, "btnExportSettings", PreferencesAdvancedSettingsText::tr("Export settings..."));
    exportButton->setMinimumWidth(100);
    QPushButton* importButton =
        button(groupImportExport, "btnImportSettings", PreferencesAdvancedSettingsText::tr("Import settings..."));
    auto* exportText =
        new QLabel(PreferencesAdvancedSettingsText::tr(
                       "Write an XML file containing the defaults, preferences and other Kelvora settings."),
                   groupImportExport);
    auto* importText = new QLabel(
        PreferencesAdvancedSettingsText::tr("Read such XML file and apply all these settings for this Kelvora."),
        groupImportExport);
    exportText->setWordWrap(true);
    importText->setWordWrap(true);
    transfer->addWidget(exportButton, 0, 0);
    transfer->addWidget(exportText, 0, 1);
    transfer->addWidget(importButton, 1, 0);
    transfer->addWidget(importText, 1, 1);
    transfer->setColumnStretch(1, 1);
    layout->addWidget(groupImportExport);
    layout->addStretch(1);

    connect(restore, &QPushButton::clicked, this, &WidgetPreferencesAdvancedSettings::onRestoreAlwaysShowFlags);
    connect(exportButton, &QPushButton::clicked, this, &WidgetPreferencesAdvancedSettings::onButtonExportSettings);
    connect(importButton, &QPushButton::clicked, this, &WidgetPreferencesAdvancedSettings::onButtonImportSettings);
    connect(machines, &QPushButton::clicked, this,
            &WidgetPreferencesAdvancedSettings::onButtonResetAutoReplaceMachines);
    connect(cutters, &QPushButton::clicked, this, &WidgetPreferencesAdvancedSettings::onButtonResetAutoReplaceCutters);
}

void WidgetPreferencesAdvancedSettings::onRestoreAlwaysShowFlags()
{
    if (PreferencesControl* control = preferencesControl())
        control->restoreAlwaysShowFlags();
}

void WidgetPreferencesAdvancedSettings::onButtonExportSettings()
{
    if (PreferencesControl* control = preferencesControl())
        control->exportSettings();
}

void WidgetPreferencesAdvancedSettings::onButtonImportSettings()
{
    if (PreferencesControl* control = preferencesControl())
        control->importSettings();
}

void WidgetPreferencesAdvancedSettings::onButtonResetAutoReplaceMachines()
{
    if (PreferencesControl* control = preferencesControl())
        control->disableAutoReplaceMachines();
}

void WidgetPreferencesAdvancedSettings::onButtonResetAutoReplaceCutters()
{
    if (PreferencesControl* control = preferencesControl())
        control->disableAutoReplaceCutters();
}

} // namespace kelvora
