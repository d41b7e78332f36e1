#include "script/dlg_script_running.h"
#include "script/script_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kvscript {
namespace {

constexpr int kShowAfterMs = 400;

} // namespace

DlgScriptRunning::DlgScriptRunning(const QString& scriptName, QWidget* parent)
    : QDialog(parent), m_label(new QLabel(DlgScriptRunningText::tr("Running the script %1 ...").arg(scriptName), this)),
      m_stop(new QPushButton(DlgScriptRunningText::tr("Stop"), this)), m_showTimer(new QTimer(this))
{
    setWindowTitle(DlgScriptRunningText::tr("Script"));
    setObjectName(QStringLiteral("DlgScriptRunning"));
    m_stop->setObjectName(QStringLiteral("stopButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_stop);
    layout->addLayout(row);
    // Window-modal: the window's commands wait for the script, the script's own dialogs do not.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    m_showTimer->setSingleShot(true);
    // Not over a dialog or box the script opened: it would take that one's place as the modal
    // window; it comes once the script's own window has closed.
    connect(m_showTimer, &QTimer::timeout, this, [this] {
        if (QApplication::activeModalWidget())
            m_showTimer->start(kShowAfterMs);
        else
            show();
    });
    connect(m_stop, &QPushButton::clicked, this, [this] {
        m_stop->setEnabled(false);
        m_label->setText(DlgScriptRunningText::tr("Stopping the script ..."));
        emit stopRequested();
    });
}

void DlgScriptRunning::showSoon()
{
    m_showTimer->start(kShowAfterMs);
}

void DlgScriptRunning::finish()
{
    m_showTimer->stop();
    hide();
}

void DlgScriptRunning::reject()
{
    if (m_stop->isEnabled())
        m_stop->click();
}

} // namespace kvscript
