#include "dialogs/drivers/dlg_notes.h"

#include "ui/toolkit/text_edit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace kelvora {

namespace {

struct NotesText {
    Q_DECLARE_TR_FUNCTIONS(DlgNotes)
};

const QString geometryKey = QStringLiteral("DlgNotes");

} // namespace

DlgNotes::DlgNotes(const std::vector<std::string>& lines, const QString& helpTopic, QWidget* parent)
    : DlgBase(parent), m_given(lines)
{
    setHelpTopic(helpTopic);
    setObjectName(QStringLiteral("DlgNotes"));
    setWindowTitle(NotesText::tr("Notes"));
    resize(420, 300);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(NotesText::tr("Optional user notes"), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_text = new TextEditStdString(this);
    m_text->setObjectName(QStringLiteral("textNotes"));
    layout->addWidget(m_text, 1);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    restoreWindowGeometry(geometryKey);
    connectButtonBox(buttons);
    m_text->setLines(m_given);
    m_text->moveCursor(QTextCursor::End);
}

bool editDriverNotes(std::vector<std::string>& notes, QWidget* parent)
{
    DlgNotes dialog(notes, QStringLiteral("hidd_drivernotes.htm"), parent);
    std::vector<std::string> lines;
    if (dialog.exec() != QDialog::Accepted || !dialog.takeNotes(lines))
        return false;
    notes = std::move(lines);
    return true;
}

bool DlgNotes::takeNotes(std::vector<std::string>& out) const
{
    out.clear();
    m_text->lines(out);
    return out != m_given;
}

void DlgNotes::accept()
{
    DlgBase::accept();
}

void DlgNotes::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(geometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
