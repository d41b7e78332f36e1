#pragma once
// For the dialog families' round-trip tests: whether a page's field table holds a widget found
// by walking the page, whether a widget opened again shows what was entered, and the whole
// round trip of a dialog that stores on OK.

#include "support/page_round_trip.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <QDialog>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
                if (const auto* group = qobject_cast<const RadioGroup*>(w);
                    group && group->buttonGroup() == radio->group())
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

// What the model field of each widget holds once OK stored it, by the widget's object name and
// written as the widget shows it. The round trips compare each changed widget with its own
// field: a widget bound to another field's getter and setter shows its value again when the
// dialog reopens, but fails here.
template <class Model>
using FieldsReached = std::map<QString, std::function<QString(const Model&)>>;

// A field's number as a number edit shows it, for the tables above.
inline QString fieldNumber(double value)
{
    return QString::number(value, 'g', 12);
}
inline QString fieldCheck(bool on)
{
    return on ? QStringLiteral("checked") : QStringLiteral("unchecked");
}

// A table's entries from the model's getters: a number, a check, and a button of a choice that
// is checked while the model holds its value.
template <class Model>
struct FieldOf {
    template <class Get>
    static std::function<QString(const Model&)> number(Get get)
    {
        return [get](const Model& m) { return fieldNumber(std::invoke(get, m)); };
    }
    template <class Get>
    static std::function<QString(const Model&)> check(Get get)
    {
        return [get](const Model& m) { return fieldCheck(std::invoke(get, m)); };
    }
    template <class Get, class Value>
    static std::function<QString(const Model&)> choice(Get get, Value value)
    {
        return [get, value](const Model& m) { return fieldCheck(std::invoke(get, m) == value); };
    }
};

// The changed widget (its object name and what it showed) against its field in the model; a
// combo box shows its entry's index before the text, which is what the field holds.
template <class Model>
void expectWidgetReachedItsField(const QString& name, const QString& shown, const FieldsReached<Model>& fields,
                                 const Model& model)
{
    const auto it = fields.find(name);
    if (it == fields.end()) {
        ADD_FAILURE() << "no model field named for the changed widget " << name.toStdString();
        return;
    }
    const QString held = it->second(model);
    if (!held.isEmpty() && shown.endsWith(QLatin1Char(' ') + held))
        return;
    EXPECT_TRUE(showsSame(held, shown)) << name.toStdString() << ": the field holds \"" << held.toStdString()
                                        << "\" where the widget showed \"" << shown.toStdString() << "\"";
}

// The changed widgets of a dialog with pages, each against the table of its page.
template <class Model>
void expectChangesReachedTheirFields(const std::vector<ChangedWidget>& changed,
                                     const std::vector<FieldsReached<Model>>& pages, const Model& model)
{
    for (const ChangedWidget& c : changed) {
        ASSERT_LT(c.page, pages.size()) << "no table for the page of " << c.name.toStdString();
        SCOPED_TRACE("page " + std::to_string(c.page));
        expectWidgetReachedItsField(c.name, c.shown, pages[c.page], model);
    }
}

// Opens a dialog on the stored values, requires every editable widget bound in the table
// fieldsOf answers, changes them all, presses OK, opens a second dialog and compares; then OK on
// an unchanged dialog must leave the stored values as they are. stored answers the values as
// one comparable state. A widget derived(dialog, widget) names shows what follows from the
// stored values (Uniform for equal factors) and is not compared. With reached, every changed
// widget is compared with the field it names in the state OK stored.
template <class Dialog, class State, class FieldsOf>
void expectDialogRoundTrip(const std::function<std::unique_ptr<Dialog>()>& open, const std::function<State()>& stored,
                           FieldsOf fieldsOf, const std::function<bool(const Dialog&, const QWidget*)>& derived = {},
                           const FieldsReached<State>& reached = {})
{
    const State before = stored();
    std::map<std::size_t, QString> changed;
    std::map<std::size_t, QString> names;
    {
        std::unique_ptr<Dialog> dialog = open();
        const std::vector<QWidget*> widgets = editableWidgets(dialog.get());
        ASSERT_FALSE(widgets.empty());
        for (QWidget* w : widgets)
            EXPECT_TRUE(isBoundInTable(dialog.get(), fieldsOf(*dialog), w))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        dialog->show();
        const std::map<QWidget*, QString> shown = PageEditor(widgets).changeAll();
        for (std::size_t i = 0; i < widgets.size(); ++i)
            if (auto it = shown.find(widgets[i]); it != shown.end() && !(derived && derived(*dialog, widgets[i])))
                changed[i] = it->second;
        for (const auto& entry : changed)
            names[entry.first] = widgets[entry.first]->objectName();
        EXPECT_FALSE(changed.empty());
        dialog->accept();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    const State edited = stored();
    EXPECT_FALSE(edited == before) << "OK stored nothing";
    if (!reached.empty())
        for (const auto& [index, shown] : changed)
            expectWidgetReachedItsField(names[index], shown, reached, edited);
    {
        std::unique_ptr<Dialog> again = open();
        again->show();
        const std::vector<QWidget*> widgets = editableWidgets(again.get());
        for (const auto& [index, shown] : changed) {
            ASSERT_LT(index, widgets.size());
            EXPECT_TRUE(showsSame(shownValue(widgets[index]), shown))
                << widgets[index]->metaObject()->className() << " " << widgets[index]->objectName().toStdString();
        }
        again->accept();
    }
    EXPECT_TRUE(stored() == edited) << "an unchanged dialog stored other values";
}

} // namespace kelvora::test
