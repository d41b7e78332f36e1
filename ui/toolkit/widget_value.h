#pragma once
// How a bound field's value goes into its widget and comes back out. The setter is chosen by
// the widget's own type, so a binding calls what a page would call by hand: a CheckBox refuses
// while fixed, a distance edit converts units, a combo with ids selects by id.

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/radio_group.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QString>

#include <string>
#include <type_traits>
#include <vector>

namespace widget_value {

template <class To, class From>
To convert(const From& value)
{
    if constexpr (std::is_same_v<To, From>)
        return value;
    else if constexpr (std::is_same_v<To, QString> && std::is_same_v<From, std::string>)
        return QString::fromStdString(value);
    else if constexpr (std::is_same_v<To, std::string> && std::is_same_v<From, QString>)
        return value.toStdString();
    else
        return static_cast<To>(value);
}

// Numeric edits, spin boxes, precision combos: anything with value() and setValue(), which
// comes before a combo's entry index.
template <class W>
concept HasValue = requires(W* w)
{
    w->value();
    w->setValue(w->value());
};

// Text edits that hold lines, when the field is a list of lines: before their value(), the
// whole text.
template <class W, class V>
concept ShowsLines = std::is_same_v<V, std::vector<std::string>> && requires(W* w, std::vector<std::string>& out)
{
    w->setLines(out);
    w->lines(out);
};

// Colour swatches: color() and setColor().
template <class W>
concept HasColor = requires(W* w)
{
    w->color();
    w->setColor(w->color());
};

template <class W, class V>
void write(W* widget, const V& value)
{
    if constexpr (ShowsLines<W, V>) {
        widget->setLines(value);
    } else if constexpr (std::is_base_of_v<RadioGroup, W>) {
        if constexpr (std::is_same_v<V, bool>)
            widget->setChecked(value);
        else
            widget->setCheckedId(convert<int>(value));
    } else if constexpr (HasValue<W>) {
        using Shown = std::decay_t<decltype(widget->value())>;
        widget->setValue(convert<Shown>(value));
    } else if constexpr (std::is_base_of_v<ComboBoxWithIDs, W>) {
        widget->setCurrentId(convert<int>(value));
    } else if constexpr (std::is_base_of_v<ComboBoxWithCodes, W>) {
        widget->setCurrentCode(convert<QString>(value));
    } else if constexpr (std::is_base_of_v<QComboBox, W>) {
        widget->setCurrentIndex(convert<int>(value));
    } else if constexpr (std::is_base_of_v<CheckBox, W>) {
        widget->setValue(convert<bool>(value)); // a value put in counts as set
    } else if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_base_of_v<QGroupBox, W>) {
        widget->setChecked(convert<bool>(value)); // a check button, or a group box's check
    } else if constexpr (HasColor<W>) {
        widget->setColor(convert<QColor>(value));
    } else {
        static_assert(std::is_base_of_v<QLineEdit, W>, "no known way to show a value in this widget");
        widget->setText(convert<QString>(value));
    }
}

template <class V, class W>
V read(const W* widget)
{
    if constexpr (ShowsLines<W, V>) {
        V lines;
        widget->lines(lines);
        return lines;
    } else if constexpr (std::is_base_of_v<RadioGroup, W>) {
        if constexpr (std::is_same_v<V, bool>)
            return widget->isChecked();
        else
            return convert<V>(widget->checkedId());
    } else if constexpr (HasValue<W>) {
        return convert<V>(widget->value());
    } else if constexpr (std::is_base_of_v<ComboBoxWithIDs, W>) {
        return convert<V>(widget->currentId());
    } else if constexpr (std::is_base_of_v<ComboBoxWithCodes, W>) {
        return convert<V>(widget->currentCode());
    } else if constexpr (std::is_base_of_v<QComboBox, W>) {
        return convert<V>(widget->currentIndex());
    } else if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_base_of_v<QGroupBox, W>) {
        return convert<V>(widget->isChecked());
    } else if constexpr (HasColor<W>) {
        return convert<V>(widget->color());
    } else {
        static_assert(std::is_base_of_v<QLineEdit, W>, "no known way to read a value from this widget");
        return convert<V>(widget->text());
    }
}

} // namespace widget_value
