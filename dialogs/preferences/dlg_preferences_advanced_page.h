#pragma once
// The "Advanced" tab: a list of widgets (graphics, user interface, mouse, 3D mouse when there is
// one, settings) shown one at a time.

#include "dialogs/preferences/dlg_preferences.h"

#include <vector>

class ListWidget;
class QListWidgetItem;
class StackedWidget;

namespace kelvora {

class WidgetBasePreferences;

class DlgPreferencesAdvancedPage : public DlgPreferencesPropertyPage {
    Q_OBJECT

public:
    DlgPreferencesAdvancedPage(DlgPreferences* dialog, Preferences* preferences);

    // Every widget's controls are checked, shown or not, then its values; the first refusal
    // shows that widget and ends the check.
    bool validate(bool showMessages, bool onTabChange) override;
    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;
    void setupControls() override;
    void connectSignals() override;

    void addWidget(WidgetBasePreferences* widget);
    void selectFirstPage();
    void showWidget(WidgetBasePreferences* widget);
    // In stack order.
    std::vector<WidgetBasePreferences*> widgets() const;
    ListWidget* listPages() const { return m_listPages; }
    StackedWidget* stackPages() const { return m_stackPages; }
    // The page's fields are those of its widgets.
    bool bindsWidget(const QObject* widget) const override;

public slots:
    void onListPagesSelect(QListWidgetItem* item);

private:
    ListWidget* m_listPages = nullptr;
    StackedWidget* m_stackPages = nullptr;
};

} // namespace kelvora
