#pragma once
// The multi-line text input of the notes dialogs and NC command fields: the value is UTF-8
// text or a list of lines; with visible spaces a middle dot stands for each space while the
// edit lacks the focus, so the user edits real spaces and sees dots otherwise.

#include <QPlainTextEdit>

#include <string>
#include <vector>

// Splits at "\n"; empty lines are kept except a last empty one, and "" gives no line.
void splitEditLines(const std::string& text, std::vector<std::string>& out);

class TextEditStdString : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextEditStdString(QWidget* parent = nullptr);

    virtual void setValue(const std::string& text);
    virtual std::string value() const;
    // Split at "\n"; empty lines are kept except a last empty one.
    virtual void lines(std::vector<std::string>& out) const;
    virtual void appendValue(const std::string& text);
    // A last empty line comes back unchanged from lines().
    void setLines(const std::vector<std::string>& lines);
    int lineCount() const;
    void setVisibleSpaces(bool on);

signals:
    // Changes while the edit has the focus, that is the user's.
    void textEdited();

public slots:
    void onTextChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString shown(const std::string& text) const;
    void replaceShownText(QChar from, QChar to);

    bool m_visibleSpaces = false;
    QChar m_spaceSubstitute = QChar(0x00B7);
};
