#include "ui/toolkit/text_edit.h"

#include <QTextCursor>

TextEditStdString::TextEditStdString(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &TextEditStdString::onTextChanged);
}

QString TextEditStdString::shown(const std::string& text) const
{
    QString s = QString::fromStdString(text);
    if (m_visibleSpaces)
        s.replace(u' ', m_spaceSubstitute);
    return s;
}

void TextEditStdString::setValue(const std::string& text)
{
    setPlainText(shown(text));
}

std::string TextEditStdString::value() const
{
    QString s = toPlainText();
    if (m_visibleSpaces)
        s.replace(m_spaceSubstitute, u' ');
    return s.toStdString();
}

void splitEditLines(const std::string& text, std::vector<std::string>& out)
{
    out.clear();
    if (text.empty())
        return;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start < text.size())
                out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void TextEditStdString::lines(std::vector<std::string>& out) const
{
    // The plain text itself: a subclass value() may be built from lines().
    splitEditLines(TextEditStdString::value(), out);
}

void TextEditStdString::appendValue(const std::string& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown(text));
}

void TextEditStdString::setLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += lines[i];
    }
    setValue(joined);
    if (!lines.empty() && lines.back().empty())
        appendValue("\n");
    moveCursor(QTextCursor::End);
}

int TextEditStdString::lineCount() const
{
    std::vector<std::string> out;
    lines(out);
    return static_cast<int>(out.size());
}

void TextEditStdString::replaceShownText(QChar from, QChar to)
{
    QString s = toPlainText();
    if (!s.contains(from))
        return;
    // Only the look changes, not the value: no textEdited.
    const QSignalBlocker blocker(this);
    const int position = textCursor().position(); // one character for one: still valid
    s.replace(from, to);
    setPlainText(s);
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

void TextEditStdString::setVisibleSpaces(bool on)
{
    m_visibleSpaces = on;
    if (toPlainText().isEmpty())
        return;
    if (!on || hasFocus())
        replaceShownText(m_spaceSubstitute, u' ');
    else
        replaceShownText(u' ', m_spaceSubstitute);
}

void TextEditStdString::onTextChanged()
{
    if (hasFocus())
        emit textEdited();
}

void TextEditStdString::focusInEvent(QFocusEvent* event)
{
    if (m_visibleSpaces)
        replaceShownText(m_spaceSubstitute, u' ');
    QPlainTextEdit::focusInEvent(event);
}

void TextEditStdString::focusOutEvent(QFocusEvent* event)
{
    if (m_visibleSpaces)
        replaceShownText(u' ', m_spaceSubstitute);
    QPlainTextEdit::focusOutEvent(event);
}
