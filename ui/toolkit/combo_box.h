#pragma once
// The program's combo boxes share one base: a required-value check with the label text in its
// message, and a blank state that keeps the text aside (several selected items with different
// values show an empty combo). Subclasses fix what an entry carries as item data.

#include "ui/toolkit/i_control.h"

#include <QComboBox>
#include <QList>
#include <QPair>

#include <set>
#include <string>
#include <utility>
#include <vector>

class ComboBox : public QComboBox, public IControl {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

    using IControl::setEnabled;
    using IControl::setVisible;
    using QComboBox::addItem;
    using QComboBox::addItems;

    // Returns the new entry's index.
    int addItem(const std::string& text);
    void addItems(const std::set<std::string>& texts);

    // The trimmed current text; while blank, the text kept aside.
    QString getText() const;
    bool isEmpty() const;
    // True when the trimmed text is the value afterwards.
    bool selectText(const QString& text);
    bool selectText(const std::string& text);
    // True when the state changed.
    bool setBlank(bool blank);

    // Shown, but cannot be chosen.
    void disableItem(int index);
    void removeLastItem();
    void replaceInItemTexts(const QString& from, const QString& to);

    void setRequired(const QString& message = QString());
    void setRequired(bool required, const QString& message);
    bool isRequired() const { return m_required; }

    bool validate(bool showMessage) override;

protected:
    QString m_message;

private:
    bool m_required = false;
    QString m_savedText;
};

// Entries carry an int id.
class ComboBoxWithIDs : public ComboBox {
    Q_OBJECT

public:
    explicit ComboBoxWithIDs(QWidget* parent = nullptr);

    using ComboBox::addItem;
    virtual void addItem(const QString& text, int id);
    void addItems(const QList<QPair<int, QString>>& items);
    void addItems(const std::vector<std::pair<int, std::string>>& items);
    // pattern's %1 becomes each number.
    void addNumberedItems(const std::vector<int>& numbers, const QString& pattern);

    // -1 outside the entries.
    int idAt(int index) const;
    int currentId() const;
    // Without an entry of that id, none is current and the result is false.
    bool setCurrentId(int id);
    int lastId() const;
};

// Entries carry a text code.
class ComboBoxWithCodes : public ComboBox {
    Q_OBJECT

public:
    explicit ComboBoxWithCodes(QWidget* parent = nullptr);

    using ComboBox::addItem;
    void addItem(const QString& text, const QString& code);
    void addItem(const QString& text, const std::string& code);
    // The code is the text.
    void addItem(const QString& code);

    // Empty outside the entries.
    QString codeAt(int index) const;
    QString currentCode() const;
    bool setCurrentCode(const QString& code);
};
