#include "ui/toolkit/dlg_property_page.h"

#include "ui/toolkit/help_viewer.h"
#include "ui/toolkit/i_control.h"
#include "ui/toolkit/stacked_widget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

DlgPropertyPage::DlgPropertyPage(DlgPropertyPageTabs* dialog) : QWidget(dialog), m_initialSize(size()), m_dialog(dialog)
{
}

bool DlgPropertyPage::isDefaultsMode() const
{
    return m_dialog->isDefaultsMode();
}

void DlgPropertyPage::setModified()
{
    m_dialog->markModifiedNow();
    m_modified = true;
}

bool DlgPropertyPage::isCurrentPage() const
{
    return m_dialog->currentPage() == this;
}

bool DlgPropertyPage::validate(bool showMessages, bool)
{
    return validateChildControls(this, showMessages);
}

bool DlgPropertyPage::showHelp()
{
    if (m_helpTopic.isEmpty())
        return false;
    const QString topic = m_helpTopic.startsWith(u'#') ? m_dialog->helpTopic() + m_helpTopic : m_helpTopic;
    ::showHelp(nullptr, topic);
    return true;
}

void DlgPropertyPage::markModified(bool isCurrent)
{
    if (isCurrent)
        m_modified = true;
}

void DlgPropertyPage::clearModified(bool isCurrent)
{
    if (isCurrent)
        m_modified = false;
}

void DlgPropertyPage::showEvent(QShowEvent*)
{
    updateControls();
}

DlgPropertyPageTabs::DlgPropertyPageTabs(QWidget* parent, bool defaultsMode, bool withApply)
    : DlgBase(parent), m_defaultsMode(defaultsMode), m_withApply(withApply)
{
    buildLayout();
    connectButtons();
}

void DlgPropertyPageTabs::buildLayout()
{
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(6);
    m_tabs = new TabWidget(this);
    QDialogButtonBox::StandardButtons buttons =
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help;
    if (m_withApply)
        buttons |= QDialogButtonBox::Apply;
    m_buttonBox = new QDialogButtonBox(buttons, this);
    m_layout->addWidget(m_tabs);
    m_layout->addWidget(m_buttonBox);
    setLayout(m_layout);
    setFixedSizeLayout();
    if (m_defaultsMode)
        m_buttonBox->addButton(QDialogButtonBox::RestoreDefaults)->setVisible(true);
}

void DlgPropertyPageTabs::connectButtons()
{
    connectButtonBox(m_buttonBox);
    if (m_withApply)
        connectApply(m_buttonBox);
    if (m_defaultsMode)
        connect(m_buttonBox->button(QDialogButtonBox::RestoreDefaults), &QAbstractButton::clicked, this,
                &DlgPropertyPageTabs::onRestoreDefaults);
    connect(m_tabs, &QTabWidget::currentChanged, this, &DlgPropertyPageTabs::onTabChanged);
}

int DlgPropertyPageTabs::addPage(DlgPropertyPage* page, bool restoreSize)
{
    if (restoreSize)
        page->storeInitialSize();
    m_pages.push_back(page);
    return m_tabs->addTab(page, page->windowTitle());
}

void DlgPropertyPageTabs::removePage(DlgPropertyPage* page)
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end())
        return;
    const int index = static_cast<int>(it - m_pages.begin());
    m_pages.erase(it);
    m_tabs->removeTab(index);
}

void DlgPropertyPageTabs::clearPages()
{
    // Taking the pages away is no change of tab: the page shown would check its values and
    // show its messages again while the dialog goes (after a Cancel, say).
    const QSignalBlocker quiet(m_tabs);
    m_tabs->clear();
    m_pages.clear();
    m_currentIndex = 0;
}

int DlgPropertyPageTabs::setCurrentPage(DlgPropertyPage* page)
{
    onTabChanged(m_tabs->indexOf(page));
    return m_currentIndex;
}

DlgPropertyPage* DlgPropertyPageTabs::currentPage() const
{
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<size_t>(m_currentIndex)];
}

void DlgPropertyPageTabs::updatePages()
{
    for (DlgPropertyPage* page : pages())
        page->updateControls();
}

void DlgPropertyPageTabs::setTitle(const QString& kind, const QString& name)
{
    QString title = kind + " " + QCoreApplication::translate("globals", "Parameters");
    if (m_defaultsMode)
        title.prepend(QCoreApplication::translate("globals", "Default") + " ");
    setWindowTitle(title + QStringLiteral(" - '%1'").arg(name));
}

void DlgPropertyPageTabs::onTabChanged(int index)
{
    const int count = m_tabs->count();
    if (index == m_currentIndex || index < 0 || m_currentIndex >= count || index >= count)
        return;
    DlgPropertyPage* old = m_pages[static_cast<size_t>(m_currentIndex)];
    m_tabs->setCurrentIndex(m_currentIndex); // re-enters with the current index: no-op
    if (!old->validate(true, true) || !old->checkValues(true, true))
        return;
    m_currentIndex = index;
    m_tabs->setCurrentIndex(index);
    m_pages[static_cast<size_t>(index)]->pageActivated();
}

void DlgPropertyPageTabs::onRestoreDefaults()
{
    restoreDefaults();
    for (DlgPropertyPage* page : pages())
        page->setDefaults();
    markModifiedNow();
}

bool DlgPropertyPageTabs::validate(bool showMessages)
{
    const auto all = pages();
    return std::all_of(all.begin(), all.end(), [&](DlgPropertyPage* p) { return p->validate(showMessages, false); });
}

bool DlgPropertyPageTabs::checkValues(bool showMessages)
{
    const auto all = pages();
    return std::all_of(all.begin(), all.end(), [&](DlgPropertyPage* p) { return p->checkValues(showMessages, false); });
}

void DlgPropertyPageTabs::markModified()
{
    const DlgPropertyPage* current = currentPage();
    for (DlgPropertyPage* page : m_pages)
        page->markModified(page == current);
}

void DlgPropertyPageTabs::modifiedCleared()
{
    const DlgPropertyPage* current = currentPage();
    for (DlgPropertyPage* page : m_pages)
        page->clearModified(page == current);
}

void DlgPropertyPageTabs::prepareApply()
{
    for (DlgPropertyPage* page : pages())
        page->prepareStore();
}

void DlgPropertyPageTabs::showWarnings()
{
    for (DlgPropertyPage* page : pages())
        if (!page->showWarnings())
            break;
}

void DlgPropertyPageTabs::apply(bool closing)
{
    // Every page finishes a pass before any page begins the next.
    const auto all = pages();
    for (DlgPropertyPage* page : all)
        page->preStore(closing);
    for (DlgPropertyPage* page : all)
        page->store(closing);
    for (DlgPropertyPage* page : all)
        page->postStore(closing);
}

void DlgPropertyPageTabs::storeData()
{
    apply(true);
}

void DlgPropertyPageTabs::applied()
{
    for (DlgPropertyPage* page : pages())
        if (!page->checkAfterStore())
            break;
}

void DlgPropertyPageTabs::cancel()
{
    for (DlgPropertyPage* page : pages())
        page->cancel();
}

void DlgPropertyPageTabs::showHelp()
{
    DlgPropertyPage* page = currentPage();
    if (!page || !page->showHelp())
        DlgBase::showHelp();
}

void DlgPropertyPageTabs::closeEvent(QCloseEvent* event)
{
    DlgBase::closeEvent(event);
    for (DlgPropertyPage* page : m_pages)
        QCoreApplication::sendEvent(page, event);
}
