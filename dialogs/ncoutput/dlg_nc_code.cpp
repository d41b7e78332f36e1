/*
 * Edits NC commands as separate lines, while callers pass and receive a single string with "{N}"
 * between the lines. The constructor splits the string into the editor, commands() reads the
 * joined text back, and showExample() switches the example in the editor on or off.
 * editCommandText() wraps this into one modal call that touches the caller's edit only after OK
 * and a real change.
 */
#include "dialogs/ncoutput/dlg_nc_code.h"

#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/nc_code_text_edit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct NcCodeText {
    Q_DECLARE_TR_FUNCTIONS(DlgNCCode)
};

const QString ncCodeGeometryKey = QStringLiteral("DlgNCCode");
constexpr std::string_view lineBreak = "{N}";
} // namespace

// "G0{N}M5" is cut at position 2, the search resumes at 5, and the result is "G0" and "M5". Empty
// lines are kept: "G0{N}" gives "G0" and an empty line.
std::vector<std::string> splitNcCommandLines(const std::string& commands)
{
    std::vector<std::string> lines;
    if (commands.empty())
        return lines;
    std::size_t start = 0;
    for (std::size_t at = commands.find(lineBreak); at != std::string::npos; at = commands.find(lineBreak, start)) {
        lines.push_back(commands.substr(start, at - start));
        start = at + lineBreak.size();
    }
    // The rest after the last break, or the whole text if there is none. start is at most the
    // text's length, where substr() still returns an empty string.
    lines.push_back(commands.substr(start));
    return lines;
}

DlgNCCode::DlgNCCode(const std::string& commands, const OperationBase* operation, double feedRate, int spindleSpeed,
                     QWidget* parent)
    : DlgBase(parent), m_commands(commands)
{
    setHelpTopic(QStringLiteral("hidd_nccode.htm"));
    setObjectName(QStringLiteral("DlgNCCode"));
    setWindowTitle(NcCodeText::tr("NC Code"));
    resize(500, 300);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(9);
    layout->setContentsMargins(9, 9, 9, 9);
    auto* label = new QLabel(NcCodeText::tr("User defined commands"), this);
    label->setObjectName(QStringLiteral("labelMain"));
    label->setWordWrap(true);
    layout->addWidget(label);
    m_editor = new NCCodeTextEditStdString(this);
    m_editor->setObjectName(QStringLiteral("editNCCode"));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_editor, 1);
    m_showExample = new QPushButton(NcCodeText::tr("Show example"), this);
    m_showExample->setObjectName(QStringLiteral("btnShowExample"));
    m_showExample->setCheckable(true);
    layout->addWidget(m_showExample, 0, Qt::AlignLeft);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    // Keeps the translated caption, so that showExample(false) can put it back.
    m_showExampleText = m_showExample->text();
    restoreWindowGeometry(ncCodeGeometryKey);
    connectButtonBox(buttons);
    // The button is checkable, so clicked carries its new state, which showExample() takes as
    // show.
    connect(m_showExample, &QPushButton::clicked, this, &DlgNCCode::showExample);
    m_editor->setLines(splitNcCommandLines(m_commands));
    m_editor->setOperation(operation);
    m_editor->setExampleValues(feedRate, spindleSpeed);
}

std::string DlgNCCode::commands() const
{
    return m_editor->value();
}

void DlgNCCode::showExample(bool show)
{
    m_editor->setExampleShown(show);
    m_showExample->setText(show ? NcCodeText::tr("Hide example") : m_showExampleText);
}

void DlgNCCode::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(ncCodeGeometryKey);
    DlgBase::closeEvent(event);
}

bool DlgNCCode::editCommandText(LineEditStdString& edit, const OperationBase* operation, double feedRate,
                                int spindleSpeed, QWidget* parent)
{
    const std::string old = edit.value();
    DlgNCCode dialog(old, operation, feedRate, spindleSpeed, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const std::string changed = dialog.commands();
    // OK with an unchanged text counts as no change, so the caller does not treat the operation as
    // edited.
    if (changed == old)
        return false;
    // The edit sends no signal for this, so the return value is what tells the caller of the new
    // text.
    edit.setValue(changed, false);
    return true;
}

} // namespace kelvora
