#pragma once
// What a saved screenshot must show, checked on the picture and on the widget it was taken
// of: something drawn (the picture's pixels vary), no caption of a shown label, check box,
// radio button or push button wider than the room its widget gives it (by its font's
// metrics), and the given texts on shown widgets (a menu shows its title and its entries).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <string>

namespace kelvora::test {

namespace screenshot_detail {

// The text as drawn: without the mnemonic marks, its widest line.
inline int textAdvance(const QFontMetrics& metrics, QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Shown within top: visible to it and laid out with some room.
inline bool isShownIn(const QWidget& widget, const QWidget& top)
{
    return (&widget == &top || widget.isVisibleTo(&top)) && widget.width() > 0 && widget.height() > 0;
}

// The room a caption needs beyond its text, and the room it has, or false for a widget whose
// caption is not checked (rich text, a picture, no text); a wrapped label's room is its height.
inline bool captionRoom(const QWidget& widget, int& needed, int& available)
{
    const QFontMetrics metrics(widget.font());
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        if (label->wordWrap()) {
            // A wrapped caption needs the height of its lines at its width; the last line's
            // descent may go, the line stays legible.
            needed = label->heightForWidth(label->width()) - metrics.descent();
            available = label->height();
            return needed > 0;
        }
        const int indent = label->indent() > 0 ? label->indent() : 0;
        needed = textAdvance(metrics, label->text()) + 2 * label->margin() + indent;
        available = label->contentsRect().width();
        return true;
    }
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    if (!button || button->text().isEmpty())
        return false;
    const QStyle* style = widget.style();
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    needed = textAdvance(metrics, button->text()) + icon;
    if (qobject_cast<const QCheckBox*>(button)) {
        needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget)
                  + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &widget);
        available = button->width();
        return true;
    }
    if (qobject_cast<const QRadioButton*>(button)) {
        needed += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &widget)
                  + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &widget);
        available = button->width();
        return true;
    }
    if (qobject_cast<const QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        available = style->subElementRect(QStyle::SE_PushButtonContents, &option, &widget).width();
        return true;
    }
    return false;
}

// The texts a shown widget puts on the screen.
inline QStringList shownTexts(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return {label->text()};
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return {button->text()};
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return {edit->text()};
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return {combo->currentText()};
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return {group->title()};
    if (const auto* menu = qobject_cast<const QMenu*>(&widget)) {
        QStringList texts{menu->title()};
        for (const QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                texts << action->text();
        return texts;
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts;
    }
    return {};
}

} // namespace screenshot_detail

// The checks above on the picture saved at picturePath of widget (and the widgets in it);
// texts: each must be the whole text (mnemonic marks aside) of a shown widget. knownClipped:
// captions of a layout fault that waits for its mend; each must still be clipped, so the list
// goes with the mend. Every failure is listed in the result.
inline ::testing::AssertionResult showsItsContent(const QWidget& widget, const std::string& picturePath,
                                                  const QStringList& texts = {}, const QStringList& knownClipped = {})
{
    using namespace screenshot_detail;
    QStringList faults;
    const QImage picture(QString::fromStdString(picturePath));
    if (picture.isNull()) {
        faults << QStringLiteral("no picture at '%1'").arg(QString::fromStdString(picturePath));
    } else {
        // Blank: one colour (give or take a border) covers nearly the whole picture.
        QHash<QRgb, int> counts;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ++counts[picture.pixel(x, y)];
        int most = 0;
        for (int n : counts)
            most = std::max(most, n);
        const double pixels = double(picture.width()) * picture.height();
        if (counts.size() < 4 || most > 0.995 * pixels)
            faults << QStringLiteral("the picture is blank (%1 colours, the commonest on %2% of it)")
                          .arg(counts.size())
                          .arg(100.0 * most / pixels, 0, 'f', 1);
    }

    QList<const QWidget*> shown{&widget};
    for (const QWidget* child : widget.findChildren<QWidget*>())
        if (isShownIn(*child, widget))
            shown << child;
    QStringList clipped;
    for (const QWidget* w : shown) {
        int needed = 0;
        int available = 0;
        if (!captionRoom(*w, needed, available) || needed <= available)
            continue;
        const QString caption = shownTexts(*w).value(0);
        clipped << caption;
        if (!knownClipped.contains(caption))
            faults << QStringLiteral("%1 '%2' is clipped: its text needs %3 px, it has %4")
                          .arg(QString::fromLatin1(w->metaObject()->className()), caption)
                          .arg(needed)
                          .arg(available);
    }
    for (const QString& caption : knownClipped)
        if (!clipped.contains(caption))
            faults << QStringLiteral("'%1' is no longer clipped: take it off the known faults").arg(caption);
    for (const QString& text : texts) {
        const bool found = std::any_of(shown.begin(), shown.end(), [&](const QWidget* w) {
            QStringList all = shownTexts(*w);
            for (QString& t : all)
                t.remove(u'&');
            return all.contains(QString(text).remove(u'&'));
        });
        if (!found)
            faults << QStringLiteral("no shown widget has the text '%1'").arg(text);
    }
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << picturePath << ":\n  " << faults.join("\n  ").toStdString();
}

} // namespace kelvora::test
