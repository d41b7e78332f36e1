#include "dialogs/preferences/widget_base_preferences.h"

#include "dialogs/preferences/dlg_preferences_advanced_page.h"

namespace kelvora {

WidgetBasePreferences::WidgetBasePreferences(DlgPreferencesAdvancedPage* page, int id)
    : QWidget(page), m_page(page), m_id(id), m_preferences(page->preferences())
{
}

PreferencesControl* WidgetBasePreferences::preferencesControl() const
{
    return m_page->preferencesControl();
}

void WidgetBasePreferences::showEvent(QShowEvent*)
{
    onShown();
}

} // namespace kelvora
