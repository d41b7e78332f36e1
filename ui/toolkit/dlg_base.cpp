/*
 * Runs the life of a dialog from show to close. Showing it fills the controls and then connects
 * their change signals, which lead to markModifiedNow() and enable Apply. OK and Apply both go
 * through applyChanges(), which checks, stores and announces the result; Cancel and the window's
 * own close button go through reject(). Subclasses hook in by overriding the virtual steps.
 */
#include "ui/toolkit/dlg_base.h"

#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/help_viewer.h"
#include "ui/toolkit/i_control.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/small_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

DlgBase::DlgBase(QWidget* parent) : QDialog(parent), m_helpShortcut(helpKeySequence(), this)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_helpShortcut.setContext(Qt::WindowShortcut);
    connect(&m_helpShortcut, &QShortcut::activated, this, &DlgBase::onHelp);
}

void DlgBase::connectAccept(QDialogButtonBox* box)
{
    connect(box, &QDialogButtonBox::accepted, this, &DlgBase::accept);
}

void DlgBase::connectReject(QDialogButtonBox* box)
{
    connect(box, &QDialogButtonBox::rejected, this, &DlgBase::reject);
}

void DlgBase::connectHelp(QDialogButtonBox* box)
{
    connect(box, &QDialogButtonBox::helpRequested, this, &DlgBase::onHelp);
    // Two enabled shortcuts on the same key in one window are ambiguous to Qt and neither would
    // fire, so the dialog's own gives way to the button's.
    m_helpShortcut.setEnabled(false);
    if (QPushButton* help = box->button(QDialogButtonBox::Help))
        help->setShortcut(helpKeySequence());
}

void DlgBase::connectButtonBox(QDialogButtonBox* box)
{
    connectAccept(box);
    connectReject(box);
    connectHelp(box);
}

void DlgBase::connectAcceptReject(QDialogButtonBox* box)
{
    connectAccept(box);
    connectReject(box);
}

void DlgBase::connectAcceptHelp(QDialogButtonBox* box)
{
    connectAccept(box);
    connectHelp(box);
}

// Without an Apply button in the box m_applyButton stays null, and applyChanges() then stores on
// every accept.
void DlgBase::connectApply(QDialogButtonBox* box)
{
    m_applyButton = box->button(QDialogButtonBox::Apply);
    if (!m_applyButton)
        return;
    m_applyButton->setEnabled(false);
    connect(m_applyButton, &QAbstractButton::clicked, this, &DlgBase::onApply);
}

void DlgBase::createCloseButton()
{
    delete m_closeButton;
    m_closeButton = new QToolButton(this);
    QIcon icon(QStringLiteral(":/icons/misc/close.png"));
    icon.addFile(QStringLiteral(":/icons/misc/close_disabled.png"), {}, QIcon::Disabled);
    icon.addFile(QStringLiteral(":/icons/misc/close_hover.png"), {}, QIcon::Active);
    m_closeButton->setIcon(icon);
    m_closeButton->setAutoRaise(true);
    m_closeButton->setIconSize(QSize(24, 24));
    m_closeButton->setFixedSize(25, 27);
    m_closeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(m_closeButton, &QToolButton::clicked, this, &DlgBase::reject);
    // resizeEvent() repeats this sum to keep the button in the corner: a dialog 400 wide puts it
    // at x = 400 - 25 - 4 = 371.
    m_closeButton->move(width() - m_closeButton->width() - 4, 4);
}

void DlgBase::setLabelsBlack()
{
    setWidgetTextColour(this, QColor(0, 0, 0, 255));
}

void DlgBase::setFixedSizeLayout()
{
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void DlgBase::markModifiedNow()
{
    // Control changes caused by cancel() or by closing are not user edits.
    if (m_rejecting)
        return;
    if (!m_modified && m_applyButton)
        m_applyButton->setEnabled(true);
    m_modified = true;
    m_hasBeenModified = true;
    markModified();
    emit modified();
}

void DlgBase::clearModified()
{
    if (m_modified && m_applyButton)
        m_applyButton->setEnabled(false);
    m_modified = false;
    modifiedCleared();
}

// The checks stop at the first that fails, and nothing is stored then. With an Apply button and no
// pending change, storing and committed() are skipped, but applied() still runs and the answer is
// true, so OK can close the dialog.
bool DlgBase::applyChanges(bool closing)
{
    if (!validate(true) || !checkValues(true) || !confirmApply())
        return false;
    prepareApply();
    showWarnings();
    if (m_modified || !m_applyButton) {
        const bool withApply = !m_applyButton.isNull();
        // Cleared before storing, so a change made while storing marks the dialog as modified
        // again.
        clearModified();
        // Only one of the two steps runs: a dialog with an Apply button must store in apply(), one
        // without in storeData().
        if (withApply)
            apply(closing);
        else
            storeData();
        emit committed();
    }
    applied();
    return true;
}

bool DlgBase::validate(bool showMessages)
{
    return validateChildControls(this, showMessages);
}

void DlgBase::showHelp()
{
    ::showHelp(this, m_helpTopic);
}

bool DlgBase::restoreWindowGeometry(const QString& key)
{
    return ::restoreWindowGeometry(this, key);
}

void DlgBase::saveWindowGeometry(const QString& key)
{
    ::saveWindowGeometry(this, key);
}

void DlgBase::centreOnScreen()
{
    ::centreOnScreen(this);
}

void DlgBase::accept()
{
    if (applyChanges(true) && m_closeOnAccept) {
        // close() delivers the close event first, then QDialog::accept() sets the result.
        close();
        QDialog::accept();
    }
}

void DlgBase::reject()
{
    m_rejecting = true;
    cancel();
    close();
    QDialog::reject();
}

void DlgBase::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Only a close from the window system counts as a cancel. The close() calls in accept() and
    // reject() also arrive here, and must not start another reject.
    if (event->spontaneous())
        reject();
}

void DlgBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Before the signals are connected, so that filling the controls for the first show does not
    // count as a change.
    updateControls();
    connectModifiedSignals();
    // Posted through the event loop, so shown() is emitted after this event has been handled.
    QTimer::singleShot(0, this, &DlgBase::onShowDialog);
}

void DlgBase::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_closeButton)
        m_closeButton->move(width() - m_closeButton->width() - 4, 4);
}

// Covers the child widgets that exist at the time of the show; ones added later are picked up at
// the next show. An exclusion applies to the widget itself, not to its children.
void DlgBase::connectModifiedSignals()
{
    for (const QMetaObject::Connection& c : std::as_const(m_modifiedConnections))
        disconnect(c);
    m_modifiedConnections.clear();
    auto track = [this](auto* sender, auto signal) {
        m_modifiedConnections.append(connect(sender, signal, this, &DlgBase::onDataModified));
    };
    auto trackModel = [&](QAbstractItemModel* model, bool withData) {
        if (!model)
            return;
        if (withData)
            track(model, &QAbstractItemModel::dataChanged);
        track(model, &QAbstractItemModel::rowsInserted);
        track(model, &QAbstractItemModel::rowsMoved);
        track(model, &QAbstractItemModel::rowsRemoved);
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        if (m_excluded.contains(w))
            continue;
        // Order matters where one type derives from another: QListWidget must come before
        // QListView. Line edits report typing only, whereas combo boxes also report index changes
        // made by code.
        if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            track(e, &QPlainTextEdit::textChanged);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            track(e, &QLineEdit::textEdited);
        else if (auto* e = qobject_cast<QComboBox*>(w))
            track(e, &QComboBox::currentIndexChanged);
        else if (auto* e = qobject_cast<QListWidget*>(w)) {
            track(e, &QListWidget::itemChanged);
            // Item edits already arrive through itemChanged, so the model is tracked for row
            // changes only.
            trackModel(e->model(), false);
        } else if (auto* e = qobject_cast<QListView*>(w))
            trackModel(e->model(), true);
        else if (auto* e = qobject_cast<QGroupBox*>(w))
            track(e, &QGroupBox::clicked);
        else if (auto* e = qobject_cast<QCheckBox*>(w))
            track(e, &QCheckBox::stateChanged);
        else if (auto* e = qobject_cast<QRadioButton*>(w))
            track(e, &QRadioButton::toggled);
        else if (auto* e = qobject_cast<QSlider*>(w))
            track(e, &QSlider::valueChanged);
        else if (auto* e = qobject_cast<ColorBox*>(w))
            track(e, &ColorBox::valueChanged);
    }
}

void setWidgetTextColour(QWidget* widget, const QColor& colour)
{
    for (QWidget* w : widget->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<Label*>(w)) {
            label->setColour(colour);
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // A fresh palette sets just this one role; the others are still inherited from the
            // parent.
            QPalette palette;
            palette.setColor(QPalette::WindowText, colour);
            w->setPalette(palette);
        }
    }
}
