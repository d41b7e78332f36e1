/*
 * Shows a record of support-tab settings in the tab form and writes the form back into the same
 * record when the dialog stores. The constructor builds the form, hands its controls to m_editGui
 * and then loads; that order matters because m_editGui works on those controls. No operation is
 * involved, so neither cutter nor material is known here. The caller's record must stay alive as
 * long as the dialog.
 */
#include "dialogs/vector_operation/dlg_default_vector_profiling_tabs.h"

#include "model/vector/profiling_tabs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

DlgDefaultVectorProfilingTabs::DlgDefaultVectorProfilingTabs(QWidget* parent, kelvora::ProfilingTabSettings* settings)
    : DlgBase(parent), m_settings(settings), m_editGui(nullptr)
{
    setHelpTopic(QStringLiteral("hidd_default_profiling_tabs.htm"));
    setWindowTitle(tr("Default Vector Support Tabs"));
    resize(503, 302);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_form = buildTabForm(this, this);
    grid->addWidget(m_form.groupLength, 0, 0);
    grid->addWidget(m_form.groupHeight, 1, 0);
    grid->addWidget(m_form.groupAutoPositioning, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    top->addLayout(grid);
    top->addStretch(1);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help
                                         | QDialogButtonBox::RestoreDefaults,
                                     this);
    box->setObjectName(QStringLiteral("buttonBox"));
    top->addWidget(box);
    m_editGui.setupTabControls(m_form.controls);
    m_editGui.loadTabSettings(*m_settings);
    connectButtonBox(box);
    connect(box->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &DlgDefaultVectorProfilingTabs::onRestoreDefaults);
}

void DlgDefaultVectorProfilingTabs::onRestoreDefaults()
{
    m_editGui.loadTabSettings(kelvora::ProfilingTabSettings());
}

bool DlgDefaultVectorProfilingTabs::checkValues(bool showMessages)
{
    // The second argument is the cutter to check against; defaults belong to no operation, so
    // there is none.
    return m_editGui.checkTabSettings(showMessages ? this : nullptr, nullptr);
}

void DlgDefaultVectorProfilingTabs::storeData()
{
    *m_settings = kelvora::ProfilingTabSettings();
    // Reads into a record just reset to defaults, so a setting that the form does not write ends
    // at its default and not at its earlier value.
    m_editGui.readTabSettings(*m_settings);
}
