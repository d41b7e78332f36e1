/*
 * Offers one button that gives the project its switched-off messages back, in two steps: the click
 * only records the wish in m_restorable, and store carries it out by comparing that flag with the
 * project's present state. Until a store happens, the project's keys stay as they were.
 */
#include "dialogs/project/dlg_project_advanced.h"

#include "model/project/kv_project.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

DlgProjectAdvanced::DlgProjectAdvanced(DlgProject* dialog) : DlgProjectPropertyPage(dialog)
{
    setWindowTitle(tr("Advanced"));
    setHelpTopic(QStringLiteral("#hidd_parameters_project_advanced"));
    // Must be read before setupControls, which enables the button from it.
    m_restorable = !project()->alwaysShowFlagsTurnedOff().empty();
    setupControls();
    connectSignals();
}

void DlgProjectAdvanced::setupControls()
{
    auto* main = new QVBoxLayout(this);
    main->setSpacing(6);
    main->setContentsMargins(12, 12, 12, 8);
    auto* group = new QGroupBox(tr("'Always show' settings"), this);
    group->setObjectName(QStringLiteral("groupBoxAlwaysShow"));
    auto* inner = new QVBoxLayout(group);
    inner->setSpacing(6);
    inner->setContentsMargins(12, 12, 12, 8);
    m_btnRestore = new QPushButton(tr("Restore the project-specific 'Always show' settings"), group);
    m_btnRestore->setObjectName(QStringLiteral("btnRestoreAlwaysShowFlags"));
    inner->addWidget(m_btnRestore);
    main->addWidget(group);
    main->addStretch();
    m_btnRestore->setEnabled(m_restorable);
}

void DlgProjectAdvanced::connectSignals()
{
    connect(m_btnRestore, &QPushButton::clicked, this, &DlgProjectAdvanced::onButtonRestoreAlwaysShow);
}

void DlgProjectAdvanced::onButtonRestoreAlwaysShow()
{
    m_restorable = false;
    m_btnRestore->setEnabled(false);
    setModified();
}

void DlgProjectAdvanced::store(bool /*closing*/)
{
    // With two keys switched off, a click makes this false against true, so they are restored; a
    // later store compares false with false and does nothing.
    if (m_restorable != !project()->alwaysShowFlagsTurnedOff().empty())
        project()->restoreAlwaysShowFlags();
}
