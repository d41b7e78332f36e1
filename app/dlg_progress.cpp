/*
 * Shows a task's status and bar, and turns each attempt to dismiss the dialog into the cancelled
 * signal. The button, the title bar and Escape all emit it while the dialog stays open, so the
 * listener decides when the task has really ended. requestClose then sets m_closeAllowed, and
 * closeEvent and reject pass on to QDialog.
 */
#include "app/dlg_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct DlgProgressText {
    Q_DECLARE_TR_FUNCTIONS(DlgProgress)
};

} // namespace

DlgProgress::DlgProgress(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgProgress"));
    resize(300, 150);
    setMinimumSize(300, 150);
    setWindowTitle(DlgProgressText::tr("Progress"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(9, 9, 9, 9);

    m_labelStatus = new QLabel(this);
    m_labelStatus->setObjectName(QStringLiteral("labelStatus"));
    m_labelStatus->setAlignment(Qt::AlignCenter);
    m_labelStatus->setWordWrap(true);
    // The stretch of 1 gives the status text all the extra height, so long messages can wrap.
    verticalLayout->addWidget(m_labelStatus, 1);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setMinimumWidth(240);
    m_progressBar->setTextVisible(true);
    m_progressBar->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(m_progressBar);
    horizontalLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_buttonCancel = new QPushButton(DlgProgressText::tr("Cancel"), this);
    m_buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    // Without this, Return could press Cancel, as QDialog makes an auto-default button its
    // default.
    m_buttonCancel->setAutoDefault(false);
    horizontalLayout2->addWidget(m_buttonCancel);
    horizontalLayout2->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout2);

    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    // Connected signal to signal: a click changes nothing in the dialog itself.
    connect(m_buttonCancel, &QPushButton::clicked, this, &DlgProgress::cancelled);
}

void DlgProgress::setCaptionText(QString str)
{
    setWindowTitle(str);
}
void DlgProgress::setStatusText(QString str)
{
    m_labelStatus->setText(str);
}
void DlgProgress::setPercentage(int percentage)
{
    // QProgressBar ignores a value outside its range: with 0..100, 120 leaves the bar unchanged. A
    // different range therefore has to be set before its values.
    m_progressBar->setValue(percentage);
}
void DlgProgress::setMinMax(int min, int max)
{
    m_progressBar->setRange(min, max);
}

void DlgProgress::requestClose()
{
    // Set before close(), which runs closeEvent at once and would otherwise be refused and
    // reported as a cancel.
    m_closeAllowed = true;
    close();
}

void DlgProgress::closeEvent(QCloseEvent* event)
{
    if (m_closeAllowed) {
        // For a visible dialog this ends in reject(), which checks the same flag.
        QDialog::closeEvent(event);
        return;
    }
    // Ignoring the event keeps the window open while the task winds down.
    event->ignore();
    emit cancelled();
}

void DlgProgress::reject()
{
    if (m_closeAllowed)
        QDialog::reject();
    else
        emit cancelled();
}

} // namespace kelvora
