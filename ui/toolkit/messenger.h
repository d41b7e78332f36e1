#pragma once
// Every message box of the program: captions made of the product name and a title, icons and
// buttons by kind of message, answers in a simple form, and optional messages whose
// "Always show this message" flag is kept per key for the user (user settings, group
// "Settings/AlwaysShowFlags" of the running version) or per open project. The boxes are shown
// by the installed IMessageBoxRunner (message_box_request.h).

#include "ui/toolkit/message_box_request.h"

#include <QMessageBox>
#include <QObject>
#include <QString>

#include <string>

class QWidget;

namespace kelvora {
class KvProject;
} // namespace kelvora

class Messenger : public QObject {
    Q_OBJECT

public:
    Messenger() = delete;

    // An extra check box below the message, initially unchecked.
    struct ExtraCheckBox {
        bool* flag = nullptr; // receives the check box's state; null: no extra check box
        QString text;
        QString explanation; // appended to the message after a blank line
    };
    // What a task dialog shows. An empty caption takes the icon's default title. Every member
    // of these records has its default, so that a caller names only the fields it sets.
    struct TaskDialog {
        QString text{};
        QString informativeText{};
        QString caption{};
        QMessageBox::Icon icon = QMessageBox::Warning;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
        QString helpTopic{};
        ExtraCheckBox extra{};
    };
    // A Yes/No question of the check-box and optional families.
    struct Question {
        QString text{};
        QString caption{};
        QString helpTopic{};
        QMessageBox::StandardButton defaultButton = QMessageBox::Yes;
        ExtraCheckBox extra{};
    };

    // ---- captions and check texts ----
    static QString makeCaption(const QString& title);
    static QString captionOrDefault(const QString& caption, const QString& defaultTitle);
    static QString defaultErrorTitle();
    static QString defaultWarningTitle();
    static QString defaultInformationTitle();
    static QString defaultQuestionTitle();
    static QString errorCaption();
    static QString warningCaption();
    static QString informationCaption();
    static QString questionCaption();
    static QString alwaysShowText();
    static QString alwaysShowForProjectText();

    // ---- the text's format ----
    // A box shows its texts as plain text, so that names from the user (files, parts,
    // operations) stand as they are; a text the program writes in markup is passed through
    // richText, and every name in it is escaped.
    static QString richText(const QString& html);
    static bool isRichText(const QString& text);

    // ---- plain boxes ----
    // warning and error show nothing for an empty text.
    static void warning(QWidget* parent, const QString& text, const QString& caption = {});
    static void error(QWidget* parent, const QString& text, const QString& caption = {});
    static void critical(QWidget* parent, const QString& text, const QString& caption = {});
    static void information(QWidget* parent, const QString& text, const QString& caption = {});
    // True for Yes.
    static bool question(QWidget* parent, const QString& text, const QString& caption = {},
                         QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
    static bool warningOkCancel(QWidget* parent, const QString& text, const QString& caption = {});
    static bool warningYesNo(QWidget* parent, const QString& text, const QString& caption = {});
    static QMessageBox::StandardButton questionYesNoCancel(QWidget* parent, const QString& text,
                                                           const QString& caption = {});

    // ---- boxes with a help link ----
    static bool questionWithHelp(QWidget* parent, const QString& text, const QString& informativeText,
                                 const QString& helpTopic, const QString& caption = {});
    static void warningWithHelp(QWidget* parent, const QString& text, const QString& informativeText,
                                const QString& helpTopic, const QString& caption = {});

    // ---- task dialogs with check boxes ----
    // Shows a task dialog with the always-show check box (initially checked) and, when
    // dialog.extra has a flag, the extra check box; stores both states back. Returns the button
    // pressed, NoButton when the box was closed without one.
    static QMessageBox::StandardButton showTaskDialog(QWidget* parent, bool& alwaysShow, const QString& checkText,
                                                      const TaskDialog& dialog);
    static void warningWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText, const QString& text,
                                    const QString& caption, const QString& helpTopic);
    static void warningDetailedWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText,
                                            const QString& text, const QString& informativeText, const QString& caption,
                                            const QString& helpTopic);
    static void informationWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText,
                                        const QString& text, const QString& caption, const QString& helpTopic);
    static bool questionWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText,
                                     const Question& question);
    static QMessageBox::StandardButton questionYesNoCancelWithCheckBox(QWidget* parent, bool& alwaysShow,
                                                                       const QString& checkText, const QString& text,
                                                                       const QString& caption,
                                                                       const QString& helpTopic);
    static bool confirmWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText, const QString& text,
                                    const QString& caption, const QString& helpTopic);

    // ---- optional messages for the user ----
    // A message whose flag is off is not shown; each returns the answer that lets the caller go
    // on (the last comment of each line) without asking.
    static void warningOptional(QWidget* parent, const QString& key, const QString& text, const QString& caption = {},
                                const QString& helpTopic = {});
    static void warningOptionalDetailed(QWidget* parent, const QString& key, const QString& text,
                                        const QString& informativeText, const QString& caption = {},
                                        const QString& helpTopic = {});
    static void informationOptional(QWidget* parent, const QString& key, const QString& text,
                                    const QString& caption = {}, const QString& helpTopic = {});
    static bool confirmOptional(QWidget* parent, const QString& key, const QString& text, const QString& caption = {},
                                const QString& helpTopic = {}); // true
    // not shown: true when the default button is Yes
    static bool questionOptional(QWidget* parent, const QString& key, const Question& question);
    static QMessageBox::StandardButton questionYesNoCancelOptional(QWidget* parent, const QString& key,
                                                                   const QString& text, const QString& caption = {},
                                                                   const QString& helpTopic = {}); // Yes

    // ---- optional messages for a project ----
    static void warningOptionalForProject(QWidget* parent, kelvora::KvProject& project, const std::string& key,
                                          const QString& text, const QString& caption = {},
                                          const QString& helpTopic = {});
    static bool confirmOptionalForProject(QWidget* parent, kelvora::KvProject& project, const std::string& key,
                                          const QString& text, const QString& caption = {},
                                          const QString& helpTopic = {}); // true
    // A non-empty checkText replaces the standard project check text.
    static QMessageBox::StandardButton
    questionYesNoCancelOptionalForProject(QWidget* parent, kelvora::KvProject& project, const std::string& key,
                                          const QString& text, const QString& caption = {},
                                          const QString& helpTopic = {}, const QString& checkText = {}); // Yes

    // ---- always-show flags of the user ----
    // A key never stored counts as shown.
    static bool readAlwaysShowFlag(const QString& key);
    static void writeAlwaysShowFlag(const QString& key, bool show);
    // Removes every stored flag, so every optional message shows again.
    static void restoreAlwaysShowFlags();
    static QString restoreAlwaysShowFlagsQuestion();

    // ---- the seam that shows the boxes ----
    // Null restores the widget runner. The runner is not owned.
    static void setRunner(IMessageBoxRunner* runner);
    static IMessageBoxRunner& runner();

private:
    static MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request);
    static void plainBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& caption,
                         const QString& defaultTitle);
};
