/*
 * Puts several settings widgets behind one tab: a list on the left picks which page of a stack is
 * visible. Each widget enters the list and the stack in the same step, and the code relies on a
 * list row and a stack index meaning the same widget. A click finds its page by title, while a
 * failed check finds its row by index. Checking and storing walk the whole stack, hidden pages
 * included.
 */
#include "dialogs/preferences/dlg_preferences_advanced_page.h"

#include "dialogs/preferences/widget_preferences_advanced_graphics.h"
#include "dialogs/preferences/widget_preferences_advanced_mouse.h"
#include "dialogs/preferences/widget_preferences_advanced_settings.h"
#include "dialogs/preferences/widget_preferences_advanced_space_mouse.h"
#include "dialogs/preferences/preferences_control.h"
#include "dialogs/preferences/preferences_shell.h"

#include "foundation/settings/user_settings.h"
#include "views/space_mouse/space_mouse_driver.h"

#include "ui/toolkit/i_control.h"
#include "ui/toolkit/list_widget.h"
#include "ui/toolkit/stacked_widget.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesAdvancedPageText {
    Q_DECLARE_TR_FUNCTIONS(DlgPreferencesAdvancedPage)
};

// The controls of one widget, whether or not its stack page is the one shown: a value entered
// on one entry of the list must not slip past OK because another entry is shown.
bool validateWidgetControls(QWidget* widget, bool showMessages)
{
    // findChildren searches all levels, so a control inside a group box is reached too; children
    // that are not an IControl drop out at the cast.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        auto* control = dynamic_cast<IControl*>(child);
        // isEnabledTo looks only at the levels up to the widget, so a control switched off inside
        // it is skipped, while a disabled parent further out makes no difference. The first
        // failure ends the loop, and later controls are not asked.
        if (control && child->isEnabledTo(widget) && !control->validate(showMessages))
            return false;
    }
    return true;
}

// A device already open, one that opens now, or the developer switch.
bool showsSpaceMouseEntry(const PreferencesControl* control)
{
    // Without a control there is no driver, and the debug setting alone decides. ensureConnected
    // is tried only when no device is open yet, so asking this question can itself open one.
    SpaceMouseDriver* driver = control ? control->shell().spaceMouseDriver() : nullptr;
    if (driver && (driver->isOpen() || driver->ensureConnected()))
        return true;
    DebugSettings debug;
    return debug.value(QStringLiteral("ShowSpaceMousePreferences"), false).toBool();
}

} // namespace

DlgPreferencesAdvancedPage::DlgPreferencesAdvancedPage(DlgPreferences* dialog, Preferences* preferences)
    : DlgPreferencesPropertyPage(dialog, preferences)
{
    setHelpTopic(QStringLiteral("#hidd_preferences_advanced"));
    // setupControls creates the list that connectSignals attaches to, so this order is fixed.
    setupControls();
    connectSignals();
}

void DlgPreferencesAdvancedPage::setupControls()
{
    setObjectName(QStringLiteral("DlgPreferencesAdvancedPage"));
    setWindowTitle(PreferencesAdvancedPageText::tr("Advanced"));
    resize(506, 270);
    setMinimumWidth(506);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(12, 12, 12, 12);
    m_listPages = new ListWidget(this);
    m_listPages->setObjectName(QStringLiteral("listPages"));
    m_listPages->setFixedWidth(100);
    m_listPages->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(m_listPages);
    m_stackPages = new StackedWidget(this);
    m_stackPages->setObjectName(QStringLiteral("stackPages"));
    m_stackPages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_stackPages->setMinimumWidth(370);
    layout->addWidget(m_stackPages);

    // Ids run on without a gap: Settings gets 4 when the 3D mouse entry is there and 3 when it is
    // not, so an id is no fixed name for a widget.
    int id = 0;
    addWidget(new WidgetPreferencesAdvancedGraphics(this, id++));
    addWidget(new WidgetPreferencesAdvancedUserInterface(this, id++));
    addWidget(new WidgetPreferencesAdvancedMouse(this, id++));
    if (showsSpaceMouseEntry(preferencesControl()))
        addWidget(new WidgetPreferencesAdvancedSpaceMouse(this, id++));
    addWidget(new WidgetPreferencesAdvancedSettings(this, id++));
    selectFirstPage();
    storeInitialSize();
}

// The window title becomes the list text and later the key for setCurrentByTitle, so a widget must
// have its title before it gets here, and titles must differ.
void DlgPreferencesAdvancedPage::addWidget(WidgetBasePreferences* widget)
{
    m_stackPages->addPage(widget, widget->id());
    m_listPages->addItem(widget->windowTitle());
}

void DlgPreferencesAdvancedPage::selectFirstPage()
{
    if (m_listPages->count() == 0)
        return;
    // Setting the row from code emits no itemClicked, so the stack has to be switched separately.
    m_listPages->setCurrentRow(0);
    m_stackPages->setCurrentByTitle(m_listPages->item(0)->text());
}

void DlgPreferencesAdvancedPage::showWidget(WidgetBasePreferences* widget)
{
    // indexOf gives -1 for a widget that is not in the stack; list and stack then stay as they
    // are.
    const int row = m_stackPages->indexOf(widget);
    if (row < 0)
        return;
    m_listPages->setCurrentRow(row);
    m_stackPages->setCurrentWidget(widget);
}

void DlgPreferencesAdvancedPage::connectSignals()
{
    connect(m_listPages, &QListWidget::itemClicked, this, &DlgPreferencesAdvancedPage::onListPagesSelect);
}

void DlgPreferencesAdvancedPage::onListPagesSelect(QListWidgetItem* item)
{
    if (item)
        m_stackPages->setCurrentByTitle(item->text());
}

std::vector<WidgetBasePreferences*> DlgPreferencesAdvancedPage::widgets() const
{
    // Collected afresh from the stack on each call, so there is no second list to keep in step
    // with addWidget.
    std::vector<WidgetBasePreferences*> result;
    for (int index = 0; index < m_stackPages->count(); ++index)
        if (auto* widget = dynamic_cast<WidgetBasePreferences*>(m_stackPages->widget(index)))
            result.push_back(widget);
    return result;
}

bool DlgPreferencesAdvancedPage::bindsWidget(const QObject* widget) const
{
    for (const WidgetBasePreferences* held : widgets())
        if (held->fields().isBound(widget))
            return true;
    return false;
}

bool DlgPreferencesAdvancedPage::validate(bool showMessages, bool)
{
    for (WidgetBasePreferences* widget : widgets()) {
        // showMessages only travels on to the controls; the switch to the refusing widget happens
        // even when it is false.
        if (!validateWidgetControls(widget, showMessages)) {
            showWidget(widget);
            return false;
        }
    }
    return true;
}

bool DlgPreferencesAdvancedPage::checkValues(bool showMessages, bool)
{
    for (WidgetBasePreferences* widget : widgets()) {
        if (!widget->checkValues(showMessages)) {
            showWidget(widget);
            return false;
        }
    }
    return true;
}

void DlgPreferencesAdvancedPage::store(bool closing)
{
    // Replaces the base version, which stores the page's own m_fields: here the bindings belong to
    // the widgets, and each stores its own. Nothing is checked at this point.
    for (WidgetBasePreferences* widget : widgets())
        widget->store(closing);
}

} // namespace kelvora
