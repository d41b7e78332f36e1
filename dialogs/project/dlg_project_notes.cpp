#include "dialogs/project/dlg_project_notes.h"

#include "ui/toolkit/text_edit.h"

#include "model/project/project_item.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

DlgProjectNotes::DlgProjectNotes(QWidget* parent, bool modal)
    : DlgBase(parent), m_modal(modal),
      m_geometryKey(modal ? QStringLiteral("DlgProjectNotesModal") : QStringLiteral("DlgProjectNotes"))
{
    setHelpTopic(QStringLiteral("hidd_projectnotes.htm"));
    setWindowTitle(tr("Project Notes"));
    resize(300, 250);
    auto* main = new QVBoxLayout(this);
    main->setSpacing(6);
    main->setContentsMargins(6, 6, 6, 6);
    m_editNotes = new TextEditStdString(this);
    m_editNotes->setObjectName(QStringLiteral("editNotes"));
    main->addWidget(m_editNotes);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    if (auto* layout = m_buttonBox->layout())
        layout->setSpacing(1);
    main->addWidget(m_buttonBox);

    if (m_modal)
        setWindowModality(Qt::WindowModal);
    else
        setWindowFlags(windowFlags() | Qt::Tool);
    QPushButton* hide = m_buttonBox->button(QDialogButtonBox::Close);
    hide->setText(tr("Hide"));
    hide->setFocus();
    hide->setAutoDefault(true);
    hide->setDefault(true);
    installEventFilter(this);
    restoreWindowGeometry(m_geometryKey);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &DlgProjectNotes::onButtonClose);
    connectHelp(m_buttonBox);
}

void DlgProjectNotes::setItem(kelvora::ProjectItem* item)
{
    m_item = item;
    if (m_item)
        reload();
    else {
        m_lines.clear();
        m_editNotes->setLines(m_lines);
    }
}

void DlgProjectNotes::reload()
{
    if (!m_item)
        return;
    m_lines = m_item->notes();
    m_editNotes->setLines(m_lines);
    m_editNotes->moveCursor(QTextCursor::End);
}

void DlgProjectNotes::commit()
{
    if (!m_item)
        return;
    m_editNotes->lines(m_lines);
    if (m_item->setNotes(m_lines))
        emit notesChanged();
}

void DlgProjectNotes::hideAndCommit()
{
    saveWindowGeometry(m_geometryKey);
    commit();
    hide();
}

void DlgProjectNotes::onButtonClose()
{
    hideAndCommit();
}

void DlgProjectNotes::closeEvent(QCloseEvent* event)
{
    hideAndCommit();
    event->accept();
}

bool DlgProjectNotes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate)
        commit();
    return DlgBase::eventFilter(watched, event);
}

void DlgProjectNotes::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Project Notes"));
    DlgBase::changeEvent(event);
}
