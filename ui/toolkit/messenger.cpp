/*
 * Turns calls for warnings, errors and questions into message box requests and reduces the answers
 * to a bool, a button or a changed flag. Simple boxes take their request from plainRequest; those
 * with check boxes go through showTaskDialog, which extends such a request. Both ways end in
 * Messenger::run, which passes the request to the installed runner or, without one, to the widget
 * runner. The optional variants wrap the check box variants: they read a stored flag, return a
 * fixed answer when it is off, and otherwise show the box and store the new flag in the user
 * settings or the project.
 */
#include "ui/toolkit/messenger.h"

#include "foundation/core/product_version.h"
#include "foundation/settings/user_settings.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/message_box_runner.h"

namespace {

// Returns a reference to the pointer, so that setRunner can assign through it. Null means that
// none is installed.
IMessageBoxRunner*& installedRunner()
{
    static IMessageBoxRunner* runner = nullptr;
    return runner;
}

// The user's flags: group "AlwaysShowFlags" below "Settings" of the running version.
class AlwaysShowFlagSettings : public kelvora::UserSettings {
public:
    // The group stays open for the object's lifetime, so a temporary is enough for one read or
    // write: its destructor closes the group at the end of the full expression.
    AlwaysShowFlagSettings() : UserSettings("Settings") { beginGroup("AlwaysShowFlags"); }
    ~AlwaysShowFlagSettings() override { endGroup(); }
};

using Button = QMessageBox::StandardButton;

} // namespace

QString Messenger::makeCaption(const QString& title)
{
    // Both texts go in with one arg call, so a "%1" or "%2" inside the product name or the title
    // is not replaced again, as it would be with chained calls.
    return QStringLiteral("%1 - %2").arg(QString::fromStdString(kelvora::productName()), title);
}

QString Messenger::captionOrDefault(const QString& caption, const QString& defaultTitle)
{
    return caption.isEmpty() ? defaultTitle : caption;
}

QString Messenger::defaultErrorTitle()
{
    // The titles are translated at each call, not kept in statics, so they follow the translator
    // installed at that moment.
    return tr("Error");
}
QString Messenger::defaultWarningTitle()
{
    return tr("Warning");
}
QString Messenger::defaultInformationTitle()
{
    return tr("Information");
}
QString Messenger::defaultQuestionTitle()
{
    return tr("Question");
}
QString Messenger::errorCaption()
{
    return makeCaption(defaultErrorTitle());
}
QString Messenger::warningCaption()
{
    return makeCaption(defaultWarningTitle());
}
QString Messenger::informationCaption()
{
    return makeCaption(defaultInformationTitle());
}
QString Messenger::questionCaption()
{
    return makeCaption(defaultQuestionTitle());
}
QString Messenger::alwaysShowText()
{
    return tr("Always show this message");
}
QString Messenger::alwaysShowForProjectText()
{
    return tr("Always show this message for this project");
}

// Qt's own mark of a rich text: a QLabel reads it as the root of the document.
QString Messenger::richText(const QString& html)
{
    // The html is taken as it is; a caller that inserts plain text, such as a name with "<" or
    // "&", must escape it first.
    return QStringLiteral("<qt>") + html;
}

// Only the exact prefix counts, so text with tags but without it is shown literally. The widget
// runner tests the main text alone and applies the result to the informative text as well, so both
// must be of the same kind.
bool Messenger::isRichText(const QString& text)
{
    return text.startsWith(QLatin1String("<qt>"));
}

// The runner is not owned: it must outlive its last use here. Passing null brings the widget
// runner back.
void Messenger::setRunner(IMessageBoxRunner* runner)
{
    installedRunner() = runner;
}

IMessageBoxRunner& Messenger::runner()
{
    // Created at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static WidgetMessageBoxRunner widgets;
    return installedRunner() ? *installedRunner() : widgets;
}

// Every box of this class passes through here, which is why one installed runner is enough to
// answer them all without a window.
MessageBoxAnswer Messenger::run(QWidget* parent, const MessageBoxRequest& request)
{
    return runner().run(parent, request);
}

namespace {

// The form stays Plain; callers that need help or check boxes change it afterwards. With NoButton
// as the default, the runner sets none and leaves the choice to Qt. An empty caption with the
// default title "Warning" gives the product name followed by " - Warning".
MessageBoxRequest plainRequest(QMessageBox::Icon icon, const QString& text, const QString& caption,
                               const QString& defaultTitle, QMessageBox::StandardButtons buttons,
                               Button defaultButton = QMessageBox::NoButton)
{
    MessageBoxRequest request;
    request.icon = icon;
    request.caption = Messenger::makeCaption(Messenger::captionOrDefault(caption, defaultTitle));
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return request;
}

} // namespace

// Ok is the only button, so the answer is dropped.
void Messenger::plainBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& caption,
                         const QString& defaultTitle)
{
    run(parent, plainRequest(icon, text, caption, defaultTitle, QMessageBox::Ok));
}

void Messenger::warning(QWidget* parent, const QString& text, const QString& caption)
{
    // Empty text shows no box, so a caller can pass on a message that may be empty without testing
    // it. critical and information have no such test and show their box even then.
    if (!text.isEmpty())
        plainBox(parent, QMessageBox::Warning, text, caption, defaultWarningTitle());
}

void Messenger::error(QWidget* parent, const QString& text, const QString& caption)
{
    // Differs from critical in the icon, Warning instead of Critical; the default title is the
    // same.
    if (!text.isEmpty())
        plainBox(parent, QMessageBox::Warning, text, caption, defaultErrorTitle());
}

void Messenger::critical(QWidget* parent, const QString& text, const QString& caption)
{
    plainBox(parent, QMessageBox::Critical, text, caption, defaultErrorTitle());
}

void Messenger::information(QWidget* parent, const QString& text, const QString& caption)
{
    plainBox(parent, QMessageBox::Information, text, caption, defaultInformationTitle());
}

bool Messenger::question(QWidget* parent, const QString& text, const QString& caption, Button defaultButton)
{
    const MessageBoxRequest request = plainRequest(QMessageBox::Question, text, caption, defaultQuestionTitle(),
                                                   QMessageBox::Yes | QMessageBox::No, defaultButton);
    // Anything but Yes counts as a refusal, including NoButton from a box closed without a choice.
    // The other yes/no and Ok/Cancel methods compare in the same way.
    return run(parent, request).button == QMessageBox::Yes;
}

bool Messenger::warningOkCancel(QWidget* parent, const QString& text, const QString& caption)
{
    const MessageBoxRequest request =
        plainRequest(QMessageBox::Warning, text, caption, defaultWarningTitle(), QMessageBox::Ok | QMessageBox::Cancel);
    return run(parent, request).button == QMessageBox::Ok;
}

bool Messenger::warningYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    const MessageBoxRequest request =
        plainRequest(QMessageBox::Warning, text, caption, defaultWarningTitle(), QMessageBox::Yes | QMessageBox::No);
    return run(parent, request).button == QMessageBox::Yes;
}

// Returns the runner's button unchanged, because a bool could not tell No from Cancel. A caller
// should also be ready for NoButton.
Button Messenger::questionYesNoCancel(QWidget* parent, const QString& text, const QString& caption)
{
    const MessageBoxRequest request = plainRequest(QMessageBox::Question, text, caption, defaultQuestionTitle(),
                                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return run(parent, request).button;
}

bool Messenger::questionWithHelp(QWidget* parent, const QString& text, const QString& informativeText,
                                 const QString& helpTopic, const QString& caption)
{
    // No is the default here, so pressing Enter at once does not confirm. question leaves that
    // choice to its caller.
    MessageBoxRequest request = plainRequest(QMessageBox::Question, text, caption, defaultQuestionTitle(),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    request.form = MessageBoxRequest::Form::WithHelp;
    request.informativeText = informativeText;
    request.helpTopic = helpTopic;
    return run(parent, request).button == QMessageBox::Yes;
}

void Messenger::warningWithHelp(QWidget* parent, const QString& text, const QString& informativeText,
                                const QString& helpTopic, const QString& caption)
{
    MessageBoxRequest request =
        plainRequest(QMessageBox::Warning, text, caption, defaultWarningTitle(), QMessageBox::Ok);
    request.form = MessageBoxRequest::Form::WithHelp;
    request.informativeText = informativeText;
    request.helpTopic = helpTopic;
    run(parent, request);
}

// The common path of all boxes with an always-show check box. alwaysShow is output only: the
// request's check box starts checked whatever value comes in, and the variable is overwritten when
// the box closes, whichever button was pressed.
Button Messenger::showTaskDialog(QWidget* parent, bool& alwaysShow, const QString& checkText, const TaskDialog& dialog)
{
    // The icon selects the title used when the caption is empty; Warning and NoIcon both fall to
    // the default branch.
    QString defaultTitle;
    switch (dialog.icon) {
    case QMessageBox::Information: defaultTitle = defaultInformationTitle(); break;
    case QMessageBox::Critical: defaultTitle = defaultErrorTitle(); break;
    case QMessageBox::Question: defaultTitle = defaultQuestionTitle(); break;
    default: defaultTitle = defaultWarningTitle(); break;
    }
    MessageBoxRequest request =
        plainRequest(dialog.icon, dialog.text, dialog.caption, defaultTitle, dialog.buttons, dialog.defaultButton);
    request.form = MessageBoxRequest::Form::Task;
    request.informativeText = dialog.informativeText;
    const ExtraCheckBox& extra = dialog.extra;
    // A null flag means no extra check box, and its texts are then ignored. The explanation goes
    // below the last text shown: with text "Delete?" and no informative text, the main text
    // becomes "Delete?", a blank line and the explanation. The informative text must therefore be
    // set before this step.
    if (extra.flag) {
        // The explanation of the extra check box follows a blank line.
        QString& target = request.informativeText.isEmpty() ? request.text : request.informativeText;
        target += QStringLiteral("\n\n") + extra.explanation;
        request.extraCheckText = extra.text;
    }
    request.helpTopic = dialog.helpTopic;
    // With an empty check text the widget runner adds no such box and answers true, so the message
    // stays switched on.
    request.alwaysShowText = checkText;
    const MessageBoxAnswer answer = run(parent, request);
    alwaysShow = answer.alwaysShow;
    // The caller's earlier value does not preset the extra check box; it is replaced by the final
    // state, also after No or Cancel.
    if (extra.flag)
        *extra.flag = answer.extraChecked;
    return answer.button;
}

void Messenger::warningWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText, const QString& text,
                                    const QString& caption, const QString& helpTopic)
{
    showTaskDialog(parent, alwaysShow, checkText,
                   {.text = text, .caption = caption, .icon = QMessageBox::Warning, .helpTopic = helpTopic});
}

void Messenger::warningDetailedWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText,
                                            const QString& text, const QString& informativeText, const QString& caption,
                                            const QString& helpTopic)
{
    showTaskDialog(parent, alwaysShow, checkText,
                   {.text = text,
                    .informativeText = informativeText,
                    .caption = caption,
                    .icon = QMessageBox::Warning,
                    .helpTopic = helpTopic});
}

void Messenger::informationWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText,
                                        const QString& text, const QString& caption, const QString& helpTopic)
{
    showTaskDialog(parent, alwaysShow, checkText,
                   {.text = text, .caption = caption, .icon = QMessageBox::Information, .helpTopic = helpTopic});
}

// False stands for every button but Yes. The extra flag is written even then, so a caller should
// look at the result before acting on it.
bool Messenger::questionWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText,
                                     const Question& question)
{
    return showTaskDialog(parent, alwaysShow, checkText,
                          {.text = question.text,
                           .caption = question.caption,
                           .icon = QMessageBox::Question,
                           .buttons = QMessageBox::Yes | QMessageBox::No,
                           .defaultButton = question.defaultButton,
                           .helpTopic = question.helpTopic,
                           .extra = question.extra})
           == QMessageBox::Yes;
}

// Yes is the default button and also what the optional variants return when the message is
// switched off.
Button Messenger::questionYesNoCancelWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText,
                                                  const QString& text, const QString& caption, const QString& helpTopic)
{
    return showTaskDialog(parent, alwaysShow, checkText,
                          {.text = text,
                           .caption = caption,
                           .icon = QMessageBox::Question,
                           .buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                           .defaultButton = QMessageBox::Yes,
                           .helpTopic = helpTopic});
}

// Cancel is the default, so Enter alone does not confirm, whereas the optional variants answer
// true once the message is switched off.
bool Messenger::confirmWithCheckBox(QWidget* parent, bool& alwaysShow, const QString& checkText, const QString& text,
                                    const QString& caption, const QString& helpTopic)
{
    return showTaskDialog(parent, alwaysShow, checkText,
                          {.text = text,
                           .caption = caption,
                           .icon = QMessageBox::Warning,
                           .buttons = QMessageBox::Ok | QMessageBox::Cancel,
                           .defaultButton = QMessageBox::Cancel,
                           .helpTopic = helpTopic})
           == QMessageBox::Ok;
}

// ---- optional messages: read the flag, show when on, store the check box whatever was pressed

void Messenger::warningOptional(QWidget* parent, const QString& key, const QString& text, const QString& caption,
                                const QString& helpTopic)
{
    // A flag never stored reads as true, so the message appears the first time. If the user clears
    // the check box, show comes back false and is stored, and the next call with this key returns
    // before building a box.
    bool show = readAlwaysShowFlag(key);
    if (!show)
        return;
    warningWithCheckBox(parent, show, alwaysShowText(), text, caption, helpTopic);
    writeAlwaysShowFlag(key, show);
}

void Messenger::warningOptionalDetailed(QWidget* parent, const QString& key, const QString& text,
                                        const QString& informativeText, const QString& caption,
                                        const QString& helpTopic)
{
    bool show = readAlwaysShowFlag(key);
    if (!show)
        return;
    warningDetailedWithCheckBox(parent, show, alwaysShowText(), text, informativeText, caption, helpTopic);
    writeAlwaysShowFlag(key, show);
}

void Messenger::informationOptional(QWidget* parent, const QString& key, const QString& text, const QString& caption,
                                    const QString& helpTopic)
{
    bool show = readAlwaysShowFlag(key);
    if (!show)
        return;
    informationWithCheckBox(parent, show, alwaysShowText(), text, caption, helpTopic);
    writeAlwaysShowFlag(key, show);
}

bool Messenger::confirmOptional(QWidget* parent, const QString& key, const QString& text, const QString& caption,
                                const QString& helpTopic)
{
    bool show = readAlwaysShowFlag(key);
    // A message switched off counts as confirmed. Clearing the check box and pressing Cancel
    // returns false this time, but the stored flag makes the next call return true without asking.
    if (!show)
        return true;
    const bool ok = confirmWithCheckBox(parent, show, alwaysShowText(), text, caption, helpTopic);
    writeAlwaysShowFlag(key, show);
    return ok;
}

bool Messenger::questionOptional(QWidget* parent, const QString& key, const Question& question)
{
    bool show = readAlwaysShowFlag(key);
    // The hidden answer follows the default button: Yes gives true, No or NoButton gives false.
    // The extra flag is not written on this path, so the caller must have initialized it.
    if (!show)
        return question.defaultButton == QMessageBox::Yes;
    const bool yes = questionWithCheckBox(parent, show, alwaysShowText(), question);
    writeAlwaysShowFlag(key, show);
    return yes;
}

Button Messenger::questionYesNoCancelOptional(QWidget* parent, const QString& key, const QString& text,
                                              const QString& caption, const QString& helpTopic)
{
    bool show = readAlwaysShowFlag(key);
    // The button itself is not remembered: after No with the check box cleared, later calls return
    // Yes.
    if (!show)
        return QMessageBox::Yes;
    const Button button = questionYesNoCancelWithCheckBox(parent, show, alwaysShowText(), text, caption, helpTopic);
    writeAlwaysShowFlag(key, show);
    return button;
}

// Works like warningOptional, but the flag belongs to the project passed in, so switching the
// message off leaves the user settings alone. The project is used again after the box closes, and
// a widget box runs an event loop meanwhile, so the project must stay alive until then.
void Messenger::warningOptionalForProject(QWidget* parent, kelvora::KvProject& project, const std::string& key,
                                          const QString& text, const QString& caption, const QString& helpTopic)
{
    bool show = project.isAlwaysShowFlagOn(key);
    if (!show)
        return;
    warningWithCheckBox(parent, show, alwaysShowForProjectText(), text, caption, helpTopic);
    project.setAlwaysShowFlag(key, show);
}

bool Messenger::confirmOptionalForProject(QWidget* parent, kelvora::KvProject& project, const std::string& key,
                                          const QString& text, const QString& caption, const QString& helpTopic)
{
    bool show = project.isAlwaysShowFlagOn(key);
    // As in confirmOptional, a message switched off counts as Ok.
    if (!show)
        return true;
    const bool ok = confirmWithCheckBox(parent, show, alwaysShowForProjectText(), text, caption, helpTopic);
    project.setAlwaysShowFlag(key, show);
    return ok;
}

Button Messenger::questionYesNoCancelOptionalForProject(QWidget* parent, kelvora::KvProject& project,
                                                        const std::string& key, const QString& text,
                                                        const QString& caption, const QString& helpTopic,
                                                        const QString& checkText)
{
    bool show = project.isAlwaysShowFlagOn(key);
    if (!show)
        return QMessageBox::Yes;
    // An empty checkText selects the usual project wording; another text changes only the label,
    // not where the flag is kept.
    const Button button = questionYesNoCancelWithCheckBox(
        parent, show, checkText.isEmpty() ? alwaysShowForProjectText() : checkText, text, caption, helpTopic);
    project.setAlwaysShowFlag(key, show);
    return button;
}

bool Messenger::readAlwaysShowFlag(const QString& key)
{
    // The default of true makes a message opt-out: a key nobody has stored is shown. The temporary
    // lives until toBool has run, so the value is read inside the group.
    return AlwaysShowFlagSettings().value(key, true).toBool();
}

void Messenger::writeAlwaysShowFlag(const QString& key, bool show)
{
    AlwaysShowFlagSettings().setValue(key, show);
}

void Messenger::restoreAlwaysShowFlags()
{
    // Opened at "Settings" without entering the flag group, since the group is removed by name
    // from its parent. No flags are left, so each reads as true again. Flags kept in projects are
    // not touched.
    kelvora::UserSettings settings("Settings");
    settings.remove("AlwaysShowFlags");
}

// Supplies only the text; asking it and then calling restoreAlwaysShowFlags is up to the caller.
QString Messenger::restoreAlwaysShowFlagsQuestion()
{
    return tr("Are you sure you want to restore the 'Always show' settings?");
}
