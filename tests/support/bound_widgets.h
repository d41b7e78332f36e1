#pragma once
// For the dialog families' round-trip tests: whether a page's field table holds a widget found
// by walking the page, and whether a widget opened again shows what was entered.

#include "support/page_round_trip.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora::test {

// A radio button counts as bound when a bound RadioGroup holds its button group, the parts of a
// composite widget when the widget is.
template <class Fields>
bool isBoundInTable(const QWidget* page, const Fields& fields, const QWidget* widget)
{
    const auto bound = [page, &fields](const QObject* o) {
        for (const QObject* up = o; up && up != page; up = up->parent())
            if (fields.isBound(up))
                return true;
        const auto* radio = qobject_cast<const QAbstractButton*>(o);
        if (!radio || !radio->group())
            return false;
        for (const auto& field : fields.fields())
            for (const QObject* w : field.widgets)
                if (const auto* group = qobject_cast<const RadioGroup*>(w); group && group->buttonGroup() == radio->group())
                    return true;
        return false;
    };
    return isBoundWidget(page, widget, bound);
}

// Numbers within the display's rounding ("1.0" shown again for "1.000" typed), other texts exactly.
inline ::testing::AssertionResult showsSame(const QString& shown, const QString& expected)
{
    bool shownIsNumber = false, expectedIsNumber = false;
    const double a = shown.toDouble(&shownIsNumber);
    const double b = expected.toDouble(&expectedIsNumber);
    if (shownIsNumber && expectedIsNumber ? std::abs(a - b) < 1e-3 : shown == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows \"" << shown.toStdString() << "\", expected \""
                                         << expected.toStdString() << "\"";
}

} // namespace kelvora::test
