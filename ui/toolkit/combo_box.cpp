/*
 * Gives combo entries a plain text, an int id or a text code, the last two kept as item data, and
 * finds entries again by them. Blanking moves the current text to m_savedText; getText and
 * therefore validate still see it, while isEmpty looks only at what is shown. Searches by id or
 * code run from the first entry and stop at the first match, so a later duplicate is not reached
 * through them.
 */
#include "ui/toolkit/combo_box.h"

#include <QLineEdit>
#include <QStandardItemModel>

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent), IControl(this), m_message(tr("%1 is required."))
{
    setLabelText(tr("Selection"));
}

int ComboBox::addItem(const std::string& text)
{
    QComboBox::addItem(QString::fromStdString(text));
    return count() - 1;
}

void ComboBox::addItems(const std::set<std::string>& texts)
{
    for (const std::string& text : texts)
        addItem(text);
}

QString ComboBox::getText() const
{
    const QString text = currentText().trimmed();
    return text.isEmpty() ? m_savedText : text;
}

bool ComboBox::isEmpty() const
{
    return currentText().trimmed().isEmpty();
}

// A combo that is not editable ignores a text that no entry has, so reading the value back is what
// tells success.
bool ComboBox::selectText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed != getText())
        setCurrentText(trimmed);
    return trimmed == getText();
}

bool ComboBox::selectText(const std::string& text)
{
    return selectText(QString::fromStdString(text));
}

// With "Steel" shown, blanking stores it and empties the box; unblanking puts it back and clears
// the store. A call that finds the requested state already there returns false before m_savedText
// can be overwritten with an empty text.
bool ComboBox::setBlank(bool blank)
{
    if (blank == isEmpty())
        return false;
    if (blank) {
        m_savedText = currentText().trimmed();
        if (isEditable())
            setEditText(QString());
        else
            setCurrentIndex(-1);
    } else {
        setCurrentText(m_savedText);
        m_savedText.clear();
    }
    return true;
}

void ComboBox::disableItem(int index)
{
    // Role UserRole - 1 holds the item flags in the combo's standard item model.
    setItemData(index, 0, Qt::UserRole - 1);
}

void ComboBox::removeLastItem()
{
    if (count() > 0)
        removeItem(count() - 1);
}

void ComboBox::replaceInItemTexts(const QString& from, const QString& to)
{
    for (int i = 0; i < count(); ++i) {
        QString text = itemText(i);
        text.replace(from, to, Qt::CaseSensitive);
        setItemText(i, text);
    }
}

void ComboBox::setRequired(const QString& message)
{
    setRequired(true, message);
}

void ComboBox::setRequired(bool required, const QString& message)
{
    m_required = required;
    if (!message.isEmpty())
        m_message = message;
}

// A combo blanked over a saved text passes, since getText falls back to that text.
bool ComboBox::validate(bool showMessage)
{
    if (!m_required || !getText().isEmpty())
        return true;
    if (showMessage) {
        showValidationError(this, controlMessage(m_message));
        setFocus();
    }
    return false;
}

// ---- ids ----

ComboBoxWithIDs::ComboBoxWithIDs(QWidget* parent) : ComboBox(parent) {}

void ComboBoxWithIDs::addItem(const QString& text, int id)
{
    QComboBox::addItem(text, id);
}

void ComboBoxWithIDs::addItems(const QList<QPair<int, QString>>& items)
{
    for (const auto& [id, text] : items)
        addItem(text, id);
}

void ComboBoxWithIDs::addItems(const std::vector<std::pair<int, std::string>>& items)
{
    for (const auto& [id, text] : items)
        addItem(QString::fromStdString(text), id);
}

void ComboBoxWithIDs::addNumberedItems(const std::vector<int>& numbers, const QString& pattern)
{
    // Numbers 3 and 5 with the pattern "T%1" give the entries T3 and T5 with ids 3 and 5.
    for (int n : numbers)
        addItem(pattern.arg(n), n);
}

int ComboBoxWithIDs::idAt(int index) const
{
    if (index < 0 || index >= count())
        return -1;
    // An entry added without an id, through the text-only overloads, reads as 0, not -1.
    return itemData(index).toInt();
}

int ComboBoxWithIDs::currentId() const
{
    return count() == 0 ? -1 : idAt(currentIndex());
}

bool ComboBoxWithIDs::setCurrentId(int id)
{
    for (int i = 0; i < count(); ++i)
        if (idAt(i) == id) {
            setCurrentIndex(i);
            return true;
        }
    setCurrentIndex(-1);
    return false;
}

int ComboBoxWithIDs::lastId() const
{
    // In an empty combo this asks for index -1 and so returns -1.
    return idAt(count() - 1);
}

// ---- codes ----

ComboBoxWithCodes::ComboBoxWithCodes(QWidget* parent) : ComboBox(parent) {}

void ComboBoxWithCodes::addItem(const QString& text, const QString& code)
{
    QComboBox::addItem(text, code);
}

void ComboBoxWithCodes::addItem(const QString& text, const std::string& code)
{
    addItem(text, QString::fromStdString(code));
}

void ComboBoxWithCodes::addItem(const QString& code)
{
    addItem(code, code);
}

QString ComboBoxWithCodes::codeAt(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return itemData(index).toString();
}

QString ComboBoxWithCodes::currentCode() const
{
    return count() == 0 ? QString() : codeAt(currentIndex());
}

bool ComboBoxWithCodes::setCurrentCode(const QString& code)
{
    // Cleared first, so an unknown code leaves no entry current; choosing the code that is already
    // current passes through index -1 and signals two index changes.
    setCurrentIndex(-1);
    for (int i = 0; i < count(); ++i)
        if (codeAt(i) == code) {
            setCurrentIndex(i);
            return true;
        }
    return false;
}
