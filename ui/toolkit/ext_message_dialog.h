#pragma once
// The program's message box widgets: ExtMessageDialog adds a minimum width and a "Click here
// for help" link to QMessageBox; TaskDialog adds buttons with explanation lines, check boxes
// and a coloured heading when an informative text is present.

#include <QMessageBox>
#include <QString>

class QCheckBox;
class QPushButton;

class ExtMessageDialog : public QMessageBox {
    Q_OBJECT

public:
    // The caption is the one that belongs to the icon (the given title, else the icon's default
    // title), with the product name in front; with no icon no caption is set.
    ExtMessageDialog(QWidget* parent, QMessageBox::Icon icon, const QString& caption);

    void setHelpTopic(const QString& topic);
    const QString& helpTopic() const { return m_helpTopic; }
    int minimumBoxWidth() const { return m_minimumWidth; }
    // The minimum width becomes the largest of itself, w and 100; it never decreases.
    void ensureMinimumWidth(int w);
    void ensureTextWidth(int w);
    // Widens the box for the text's width in the dialog's font (plus a tenth), at most 640.
    void fitToText(const QString& text);
    // The standard button of the clicked button; NoButton when none was clicked.
    QMessageBox::StandardButton clickedStandardButton() const;
    // Adds the rows below the box's own ones (spacer and help link) and the heading; exec runs
    // it once before showing. Tests call it to look at the box without running it.
    virtual void prepareToShow();

    int exec() override;

public slots:
    // Opens the help topic through the help viewer the application installed (help_viewer.h).
    void onClickHelpLink();

protected:
    void setCaptionForIcon(QMessageBox::Icon icon, const QString& caption);
    void addExtraRows();
    void addHelpLink();
    bool m_prepared = false;

private:
    int m_minimumWidth = 320;
    QString m_helpTopic;
};

class TaskDialog : public ExtMessageDialog {
    Q_OBJECT

public:
    TaskDialog(QWidget* parent, QMessageBox::Icon icon, const QString& caption);

    // A push button of that role; a non-empty explanation becomes a "- " line at the end of the
    // informative text.
    QPushButton* addButton(QMessageBox::ButtonRole role, const QString& text, const QString& explanation);
    // An unchecked check box shown by Qt next to the buttons.
    QCheckBox* setExtraCheckBox(const QString& text);
    // A check box as a new full-width row at the bottom of the box.
    QCheckBox* addCheckBox(const QString& text, bool checked);
    // Also wraps the main text as a heading when an informative text is present.
    void prepareToShow() override;

private:
    bool m_buttonsAdded = false;
};
