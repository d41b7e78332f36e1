#pragma once
// What a message box is to show and what the user answered, apart from the widget that shows
// it. Messenger decides captions, texts, buttons and check boxes into a MessageBoxRequest and
// hands it to the installed IMessageBoxRunner: the widget runner in the program, a scripted
// one in tests, which answers in place of a person.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

struct MessageBoxRequest {
    enum class Form {
        Plain,    // a QMessageBox
        WithHelp, // an ExtMessageDialog: minimum width and a help link
        Task,     // a TaskDialog: check boxes and a heading over an informative text
    };
    Form form = Form::Plain;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption; // the finished window caption
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString helpTopic;
    // Task form: the always-show check box (a full-width row, initially checked) and the
    // optional extra check box (the box's own, initially unchecked); empty texts: none.
    QString alwaysShowText;
    QString extraCheckText;
    // Task form: the always-show row's first state (it may carry another question's check).
    bool alwaysShowChecked = true;
    // Task form: buttons with texts of their own, after the standard ones; a click on one is
    // answered as its `answer` button, and its explanation becomes a "- " line of the
    // informative text.
    struct Choice {
        QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
        QString text;
        QString explanation;
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
    };
    std::vector<Choice> choices;
    // Texts (such as long paths) the box is widened to show.
    QStringList fitTexts;
};

struct MessageBoxAnswer {
    QMessageBox::StandardButton button = QMessageBox::NoButton; // NoButton: closed without one
    bool alwaysShow = true;
    bool extraChecked = false;
};

class IMessageBoxRunner {
public:
    virtual ~IMessageBoxRunner() = default;
    virtual MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request) = 0;
};
