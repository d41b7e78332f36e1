#include "ui/toolkit/message_box_runner.h"

#include "ui/toolkit/ext_message_dialog.h"
#include "ui/toolkit/messenger.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// The window manager shortens a title wider than its window in the middle, so that a short text
// under a long caption read "Error in Op...ration' of Part 'part'": a box is at least as wide as
// its caption, with room for the title bar's icon and buttons.
int captionWidth(const QWidget& box, const QString& caption)
{
    const int text = QFontMetrics(box.font()).horizontalAdvance(caption);
    return text + text / 10 + 120;
}

} // namespace

WidgetMessageBoxRunner::Built WidgetMessageBoxRunner::build(QWidget* parent, const MessageBoxRequest& request)
{
    Built built;
    if (request.form == MessageBoxRequest::Form::Plain) {
        built.box = std::make_unique<QMessageBox>(request.icon, request.caption, request.text, request.buttons, parent);
    } else if (request.form == MessageBoxRequest::Form::WithHelp) {
        auto box = std::make_unique<ExtMessageDialog>(parent, request.icon, QString());
        box->setText(request.text);
        if (!request.informativeText.isEmpty())
            box->setInformativeText(request.informativeText);
        box->setStandardButtons(request.buttons);
        box->setHelpTopic(request.helpTopic);
        built.box = std::move(box);
    } else {
        auto box = std::make_unique<TaskDialog>(parent, request.icon, QString());
        if (!request.extraCheckText.isEmpty())
            built.extra = box->setExtraCheckBox(request.extraCheckText);
        box->setText(request.text);
        if (!request.informativeText.isEmpty())
            box->setInformativeText(request.informativeText);
        box->setStandardButtons(request.buttons);
        for (const MessageBoxRequest::Choice& choice : request.choices)
            built.choices.emplace_back(box->addButton(choice.role, choice.text, choice.explanation), choice.answer);
        for (const QString& fit : request.fitTexts)
            box->fitToText(fit);
        if (!request.helpTopic.isEmpty())
            box->setHelpTopic(request.helpTopic);
        if (!request.alwaysShowText.isEmpty())
            built.alwaysShow = box->addCheckBox(request.alwaysShowText, request.alwaysShowChecked);
        built.box = std::move(box);
    }
    const Qt::TextFormat format = Messenger::isRichText(request.text) ? Qt::RichText : Qt::PlainText;
    built.box->setTextFormat(format);
    // The box leaves its informative text's label as it was made.
    if (auto* informative = built.box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(format);
    built.box->setWindowTitle(request.caption);
    if (request.defaultButton != QMessageBox::NoButton)
        built.box->setDefaultButton(request.defaultButton);
    const int width = captionWidth(*built.box, request.caption);
    if (auto* ext = dynamic_cast<ExtMessageDialog*>(built.box.get())) {
        ext->ensureMinimumWidth(width);
    } else if (auto* grid = qobject_cast<QGridLayout*>(built.box->layout())) {
        // Last: the box lays itself out anew when a text or a button of its own changes.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return built;
}

MessageBoxAnswer WidgetMessageBoxRunner::run(QWidget* parent, const MessageBoxRequest& request)
{
    Built built = build(parent, request);
    built.box->exec();
    MessageBoxAnswer answer;
    QAbstractButton* clicked = built.box->clickedButton();
    answer.button = clicked ? built.box->standardButton(clicked) : QMessageBox::NoButton;
    for (const auto& [button, chosen] : built.choices)
        if (clicked && clicked == button)
            answer.button = chosen;
    answer.alwaysShow = built.alwaysShow ? built.alwaysShow->isChecked() : true;
    answer.extraChecked = built.extra && built.extra->isChecked();
    return answer;
}
