/*
 * Builds message boxes whose extras are recorded first and laid out late. Setters keep a minimum
 * width and a help topic; exec then calls the virtual prepareToShow, which appends a spacer and
 * the help link to QMessageBox's grid and, for a TaskDialog with informative text, turns the main
 * text into a heading. Both classes share m_prepared, so this happens once. Width, topic, texts
 * and buttons must therefore be set before exec, and a box shown in another way needs
 * prepareToShow called first.
 */
#include "ui/toolkit/ext_message_dialog.h"

#include "ui/toolkit/help_viewer.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

ExtMessageDialog::ExtMessageDialog(QWidget* parent, QMessageBox::Icon icon, const QString& caption)
    : QMessageBox(parent)
{
    setIcon(icon);
    setCaptionForIcon(icon, caption);
}

void ExtMessageDialog::setCaptionForIcon(QMessageBox::Icon icon, const QString& caption)
{
    QString title;
    switch (icon) {
    case QMessageBox::Information: title = Messenger::defaultInformationTitle(); break;
    case QMessageBox::Warning: title = Messenger::defaultWarningTitle(); break;
    case QMessageBox::Critical: title = Messenger::defaultErrorTitle(); break;
    case QMessageBox::Question: title = Messenger::defaultQuestionTitle(); break;
    default: return;
    }
    setWindowTitle(Messenger::makeCaption(Messenger::captionOrDefault(caption, title)));
}

void ExtMessageDialog::setHelpTopic(const QString& topic)
{
    m_helpTopic = topic;
}

void ExtMessageDialog::ensureMinimumWidth(int w)
{
    m_minimumWidth = std::max({m_minimumWidth, w, 100});
}

void ExtMessageDialog::ensureTextWidth(int w)
{
    ensureMinimumWidth(w + 60);
}

void ExtMessageDialog::fitToText(const QString& text)
{
    // The text is measured as one line, even with line breaks in it. A width of 400 becomes 440
    // and a box minimum of 500; 800 becomes 880, is cut to 640 and gives 700, because
    // ensureTextWidth adds its 60 after the limit.
    const int w = QFontMetrics(font()).boundingRect(text).width();
    ensureTextWidth(std::min(w + w / 10, 640));
}

// A button added with its own text, as in TaskDialog::addButton, is no standard button and also
// gives NoButton. Compare clickedButton() with the pointer addButton returned to recognise it.
QMessageBox::StandardButton ExtMessageDialog::clickedStandardButton() const
{
    QAbstractButton* clicked = clickedButton();
    return clicked ? standardButton(clicked) : QMessageBox::NoButton;
}

void ExtMessageDialog::prepareToShow()
{
    if (m_prepared)
        return;
    m_prepared = true;
    addExtraRows();
}

int ExtMessageDialog::exec()
{
    prepareToShow();
    return QMessageBox::exec();
}

// No parent: the help opens over the active window, which may be this box.
void ExtMessageDialog::onClickHelpLink()
{
    ::showHelp(nullptr, m_helpTopic);
}

void ExtMessageDialog::addExtraRows()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid)
        return;
    // A row of the minimum width keeps the box at least that wide.
    grid->addItem(new QSpacerItem(m_minimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0,
                  1, grid->columnCount());
    if (!m_helpTopic.isEmpty())
        addHelpLink();
}

// Relies on addExtraRows having checked the grid. The spacer is already in, so rowCount() puts the
// link below it.
void ExtMessageDialog::addHelpLink()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    auto* link = new QLabel(Txt::getHtmlLink(tr("Click here for help"), m_helpTopic, "#0066cc"), this);
    link->setTextFormat(Qt::RichText);
    connect(link, &QLabel::linkActivated, this, &ExtMessageDialog::onClickHelpLink);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0);
    row->addWidget(link, 1);
    grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignLeft | Qt::AlignVCenter);
}

TaskDialog::TaskDialog(QWidget* parent, QMessageBox::Icon icon, const QString& caption)
    : ExtMessageDialog(parent, icon, caption)
{
}

QPushButton* TaskDialog::addButton(QMessageBox::ButtonRole role, const QString& text, const QString& explanation)
{
    QPushButton* button = QMessageBox::addButton(text, role);
    const QFontMetrics metrics(button->font());
    // Room for the text, one "w" and 4 pixels: 80 and 10 give at least 94.
    button->setMinimumWidth(metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QLatin1Char('w')) + 4);
    if (!explanation.isEmpty()) {
        QString informative = informativeText();
        // A blank line before the first explanation.
        if (!m_buttonsAdded)
            informative += QLatin1Char('\n');
        // "Choose" with two explained buttons A and B becomes "Choose", an empty line, "- A", "-
        // B". The text is then no longer empty, which makes prepareToShow format the heading.
        informative += QStringLiteral("\n- ") + explanation;
        setInformativeText(informative);
    }
    m_buttonsAdded = true;
    return button;
}

QCheckBox* TaskDialog::setExtraCheckBox(const QString& text)
{
    auto* box = new QCheckBox(text, this);
    box->setChecked(false);
    setCheckBox(box);
    return box;
}

QCheckBox* TaskDialog::addCheckBox(const QString& text, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setChecked(checked);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignVCenter);
    return box;
}

void TaskDialog::prepareToShow()
{
    // The base class has the same test, but its return would not stop the code below from wrapping
    // the text in a second span.
    if (m_prepared)
        return;
    ExtMessageDialog::prepareToShow();
    if (informativeText().isEmpty())
        return;
    // The heading is markup around the text: a plain text is escaped into it, line by line.
    QString heading = text();
    // Escaping comes before the line breaks are replaced, otherwise the inserted tags would be
    // escaped too. Any format but RichText counts as plain, AutoText included.
    if (textFormat() != Qt::RichText)
        heading = heading.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    else if (Messenger::isRichText(heading))
        heading = heading.mid(4);
    setText(QStringLiteral("<span style='font-size: 12pt; color:%1;'>").arg("#003399") + heading
            + QStringLiteral("</span>"));
    // Only the heading's label: the informative text keeps the format the box was given.
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
    }
}
