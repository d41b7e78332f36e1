/*
 * Builds the tabbed preferences dialog and passes requests from one page to another. A page asks
 * its dialog for the control, for the folder text on the General tab, or to report a change of
 * unit, so these requests need no pointer from page to page. The pages are created inside the
 * dialog's own constructor, so a request can arrive before the tab it concerns exists; the two
 * that go to another tab test for null.
 */
#include "dialogs/preferences/dlg_preferences.h"

#include "dialogs/preferences/dlg_preferences_advanced_page.h"
#include "dialogs/preferences/dlg_preferences_colors_page.h"
#include "dialogs/preferences/dlg_preferences_general_page.h"
#include "dialogs/preferences/dlg_preferences_nc_output_page.h"
#include "dialogs/preferences/dlg_preferences_units_page.h"
#include "dialogs/preferences/dlg_preferences_wizard_page.h"

#include "ui/toolkit/gui_functions.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesText {
    Q_DECLARE_TR_FUNCTIONS(DlgPreferences)
};

} // namespace

DlgPreferencesPropertyPage::DlgPreferencesPropertyPage(DlgPreferences* dialog, Preferences* preferences)
    : DlgPropertyPage(dialog), m_dialog(dialog), m_preferences(preferences)
{
}

PreferencesControl* DlgPreferencesPropertyPage::preferencesControl() const
{
    return m_dialog->preferencesControl();
}

std::string DlgPreferencesPropertyPage::generalDataFolder() const
{
    // Null while the General page's own constructor runs, since the member is assigned only after
    // it returns; the caller then gets an empty string.
    DlgPreferencesGeneralPage* general = m_dialog->generalPage();
    return general ? general->dataFolderText() : std::string();
}

void DlgPreferencesPropertyPage::notifyDistanceUnitChanged()
{
    m_dialog->distanceUnitChanged();
}

DlgPreferences::DlgPreferences(QWidget* parent, Preferences* preferences, PreferencesControl* control)
    : DlgPropertyPageTabs(parent, false, false), m_preferences(preferences), m_control(control)
{
    // Both pointers are already set by the initializer list, as createPages needs: it hands
    // m_preferences to the pages, and the Advanced page asks for the control while it is being
    // constructed.
    setWindowTitle(PreferencesText::tr("Preferences"));
    setHelpTopic(QStringLiteral("hidd_preferences.htm"));
    createPages();
}

void DlgPreferences::createPages()
{
    m_generalPage = new DlgPreferencesGeneralPage(this, m_preferences);
    m_unitsPage = new DlgPreferencesUnitsPage(this, m_preferences);
    m_colorsPage = new DlgPreferencesColorsPage(this, m_preferences);
    m_ncOutputPage = new DlgPreferencesNCOutputPage(this, m_preferences);
    m_wizardPage = new DlgPreferencesWizardPage(this, m_preferences);
    m_advancedPage = new DlgPreferencesAdvancedPage(this, m_preferences);
    addPage(m_generalPage);
    addPage(m_unitsPage);
    addPage(m_colorsPage);
    addPage(m_ncOutputPage);
    addPage(m_wizardPage);
    addPage(m_advancedPage);
}

void DlgPreferences::distanceUnitChanged()
{
    // Null until createPages reaches the Wizard page, so a unit change reported while an earlier
    // page is constructed is dropped.
    if (m_wizardPage)
        m_wizardPage->onDistanceUnitChanged();
}

void DlgPreferences::showEvent(QShowEvent* event)
{
    // Always in the middle of the primary screen; the geometry is not remembered.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // A 600 by 400 frame on an available area of 1920 by 1040 at the origin lands at (660,
        // 320).
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    DlgPropertyPageTabs::showEvent(event);
}

} // namespace kelvora
