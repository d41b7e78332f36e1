#pragma once
// The base of the widgets listed on the "Advanced" tab: an id in the page's stack, the
// preferences being edited, and the check, store and shown hooks the page calls.

#include "foundation/preferences/preferences.h"
#include "ui/toolkit/page_binding.h"

#include <QWidget>

namespace kelvora {

class DlgPreferencesAdvancedPage;
class PreferencesControl;

class WidgetBasePreferences : public QWidget {
    Q_OBJECT

public:
    WidgetBasePreferences(DlgPreferencesAdvancedPage* page, int id);

    virtual bool checkValues(bool /*showMessages*/) { return true; }
    // OK stores the fields into the preferences, Restore Defaults sets theirs.
    virtual void store(bool /*closing*/) { m_fields.store(*m_preferences); }
    virtual void onRestoreDefaults() { m_fields.setDefaults(); }
    virtual void onShown() {}

    int id() const { return m_id; }
    DlgPreferencesAdvancedPage* page() const { return m_page; }
    Preferences* preferences() const { return m_preferences; }
    PreferencesControl* preferencesControl() const;
    // The widget's fields, each bound once to the preferences.
    const PageBinding<Preferences>& fields() const { return m_fields; }

protected:
    void showEvent(QShowEvent* event) override;

    PageBinding<Preferences> m_fields;

private:
    DlgPreferencesAdvancedPage* m_page;
    int m_id;
    Preferences* m_preferences;
};

} // namespace kelvora
