#pragma once
// The Preferences dialog: six tabs that edit the live preferences, run by PreferencesControl,
// and the base of its pages.

#include "foundation/preferences/preferences.h"
#include "ui/toolkit/dlg_property_page.h"
#include "ui/toolkit/page_binding.h"

#include <string>

namespace kelvora {

class DlgPreferences;
class DlgPreferencesAdvancedPage;
class DlgPreferencesColorsPage;
class DlgPreferencesGeneralPage;
class DlgPreferencesNCOutputPage;
class DlgPreferencesUnitsPage;
class DlgPreferencesWizardPage;
class PreferencesControl;

class DlgPreferencesPropertyPage : public DlgPropertyPage {
public:
    DlgPreferencesPropertyPage(DlgPreferences* dialog, Preferences* preferences);

    DlgPreferences* preferencesDialog() const { return m_dialog; }
    Preferences* preferences() const { return m_preferences; }
    PreferencesControl* preferencesControl() const;
    // The path the General tab's data-folder edit shows, stored or not.
    std::string generalDataFolder() const;
    // The Wizard tab shows its sizes in the new unit.
    void notifyDistanceUnitChanged();
    // The page's fields, each bound once to the preferences.
    const PageBinding<Preferences>& fields() const { return m_fields; }
    // OK stores the fields into the preferences, Restore Defaults sets theirs.
    void store(bool /*closing*/) override { m_fields.store(*m_preferences); }
    void setDefaults() override { m_fields.setDefaults(); }
    // Whether the page's fields (or those of the widgets it holds) bind this widget.
    virtual bool bindsWidget(const QObject* widget) const { return m_fields.isBound(widget); }

protected:
    PageBinding<Preferences> m_fields;

private:
    DlgPreferences* m_dialog;
    Preferences* m_preferences;
};

class DlgPreferences : public DlgPropertyPageTabs {
    Q_OBJECT

public:
    DlgPreferences(QWidget* parent, Preferences* preferences, PreferencesControl* control);

    void createPages() override;
    PreferencesControl* preferencesControl() const { return m_control; }
    Preferences* preferences() const { return m_preferences; }
    bool isColorSettingsModified() const { return m_colorSettingsModified; }
    // The Units tab switched the unit: the Wizard tab converts what it shows.
    void distanceUnitChanged();

    DlgPreferencesGeneralPage* generalPage() const { return m_generalPage; }
    DlgPreferencesUnitsPage* unitsPage() const { return m_unitsPage; }
    DlgPreferencesColorsPage* colorsPage() const { return m_colorsPage; }
    DlgPreferencesNCOutputPage* ncOutputPage() const { return m_ncOutputPage; }
    DlgPreferencesWizardPage* wizardPage() const { return m_wizardPage; }
    DlgPreferencesAdvancedPage* advancedPage() const { return m_advancedPage; }

public slots:
    void setColorSettingsModified() { m_colorSettingsModified = true; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    DlgPreferencesGeneralPage* m_generalPage = nullptr;
    DlgPreferencesUnitsPage* m_unitsPage = nullptr;
    DlgPreferencesColorsPage* m_colorsPage = nullptr;
    DlgPreferencesNCOutputPage* m_ncOutputPage = nullptr;
    DlgPreferencesWizardPage* m_wizardPage = nullptr;
    DlgPreferencesAdvancedPage* m_advancedPage = nullptr;
    Preferences* m_preferences;
    PreferencesControl* m_control;
    bool m_colorSettingsModified = false;
};

} // namespace kelvora
