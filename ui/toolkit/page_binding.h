#pragma once
// A dialog page's fields, each declared once: the widget, how the model holds the value (a
// getter and setter, a member, or keys of a string-keyed store through two lambdas), the value
// a page shows after Restore Defaults, and the text that names the field in messages. One walk
// loads the widgets from a model, stores them into one, sets the defaults and tells whether
// the widgets show what a model holds. The model is passed to each walk, so the same table
// serves the live document, a working copy, a live document with a backup, or a store.
// Two widgets a setter takes together go in as a pair, more as together, one widget an axis
// as axes, a value whose change rearranges the page as followed, the table of a part only some
// models have as inner; a field with rules of its own goes in as a hook with its own three steps.

#include "ui/toolkit/i_control.h"
#include "ui/toolkit/widget_value.h"

#include "foundation/core/enum_codes.h"

#include <QObject>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The default of a field that Restore Defaults leaves as shown: a dialog without defaults, or
// a value that stands for the view as it was left.
struct LeaveShown {};
inline constexpr LeaveShown leaveShown{};

template <class Model>
class PageBinding {
public:
    struct Field {
        std::vector<QObject*> widgets; // QWidgets or RadioGroups; a hook may have several
        QString label;
        std::function<void(const Model&)> load;
        std::function<void(Model&)> store;
        std::function<void()> setDefault; // empty: Restore Defaults leaves the widget
        std::function<bool(const Model&)> differs;
    };

    // get(model) answers the value; set(model, value) takes it. Both may be member function
    // pointers or callables. defaultValue is a value, or a callable that answers it when the
    // defaults are set; a callable answering an empty std::optional leaves the widget as it is
    // (a default that needs a cutter, while none is chosen), and leaveShown always leaves it. A
    // label becomes the widget's name in its messages; the labels of pairs and hooks only name
    // the field.
    template <class W, class Get, class Set, class Default>
    PageBinding& bind(W* widget, Get get, Set set, Default defaultValue, const QString& label = {})
    {
        using V = std::decay_t<std::invoke_result_t<Get, const Model&>>;
        Field f;
        f.widgets = {widget};
        f.label = label;
        f.load = [widget, get](const Model& m) { widget_value::write(widget, V(std::invoke(get, m))); };
        f.store = [widget, set](Model& m) { std::invoke(set, m, widget_value::read<V>(widget)); };
        if constexpr (!std::is_same_v<Default, LeaveShown>)
            f.setDefault = [widget, defaultValue]() {
                if constexpr (IsOptional<Default>) {
                    if (const auto value = defaultValue())
                        widget_value::write(widget, widget_value::convert<V>(*value));
                } else {
                    widget_value::write(widget, valueOf<V>(defaultValue));
                }
            };
        f.differs = [widget, get](const Model& m) {
            return !(widget_value::read<V>(widget) == V(std::invoke(get, m)));
        };
        if (!label.isEmpty())
            nameInMessages(widget, label);
        return add(std::move(f));
    }

    // An enumeration the widget shows by its code (a radio group's button ids). A code that
    // names no value (nothing checked) leaves the model's value as it is.
    template <class W, class Get, class Set, class E>
    PageBinding& code(W* widget, Get get, Set set, E defaultValue, const QString& label = {})
    {
        return bind(
            widget, [get](const Model& m) { return kelvora::enumCode(std::invoke(get, m)); },
            [set](Model& m, int value) {
                if (const auto chosen = kelvora::enumFromCode<E>(value))
                    std::invoke(set, m, *chosen);
            },
            kelvora::enumCode(defaultValue), label);
    }

    // Two widgets whose values the model takes in one setter, set(model, first, second), which
    // may apply a rule to the pair; each has its own getter and default (leaveShown for both, or
    // for neither).
    template <class WA, class WB, class GetA, class GetB, class Set, class DefaultA, class DefaultB>
    PageBinding& pair(WA* first, WB* second, GetA getFirst, GetB getSecond, Set set, DefaultA defaultFirst,
                      DefaultB defaultSecond, const QString& label = {})
    {
        using A = std::decay_t<std::invoke_result_t<GetA, const Model&>>;
        using B = std::decay_t<std::invoke_result_t<GetB, const Model&>>;
        Field f;
        f.widgets = {first, second};
        f.label = label;
        f.load = [first, second, getFirst, getSecond](const Model& m) {
            widget_value::write(first, A(std::invoke(getFirst, m)));
            widget_value::write(second, B(std::invoke(getSecond, m)));
        };
        f.store = [first, second, set](Model& m) {
            std::invoke(set, m, widget_value::read<A>(first), widget_value::read<B>(second));
        };
        static_assert(std::is_same_v<DefaultA, LeaveShown> == std::is_same_v<DefaultB, LeaveShown>,
                      "both defaults leave the widgets, or neither");
        if constexpr (!std::is_same_v<DefaultA, LeaveShown>)
            f.setDefault = [first, second, defaultFirst, defaultSecond]() {
                widget_value::write(first, valueOf<A>(defaultFirst));
                widget_value::write(second, valueOf<B>(defaultSecond));
            };
        f.differs = [first, second, getFirst, getSecond](const Model& m) {
            return !(widget_value::read<A>(first) == A(std::invoke(getFirst, m)))
                   || !(widget_value::read<B>(second) == B(std::invoke(getSecond, m)));
        };
        return add(std::move(f));
    }

    // One value an axis, in as many widgets, that the model takes in one setter,
    // set(model, values); get(model) answers the values as a std::array. The default is one
    // value for every axis or an array of them, a callable that answers either, or leaveShown.
    template <class W, std::size_t N, class Get, class Set, class Default>
    PageBinding& axes(W* const (&widgets)[N], Get get, Set set, Default defaultValue, const QString& label = {})
    {
        using Values = std::decay_t<std::invoke_result_t<Get, const Model&>>;
        using V = typename Values::value_type;
        static_assert(std::tuple_size_v<Values> == N, "one value an axis");
        std::array<W*, N> row;
        std::copy(std::begin(widgets), std::end(widgets), row.begin());
        Field f;
        f.widgets.assign(row.begin(), row.end());
        f.label = label;
        f.load = [row, get](const Model& m) {
            const Values values = std::invoke(get, m);
            for (std::size_t a = 0; a < N; ++a)
                widget_value::write(row[a], values[a]);
        };
        f.store = [row, set](Model& m) { std::invoke(set, m, shown<V>(row)); };
        if constexpr (!std::is_same_v<Default, LeaveShown>)
            f.setDefault = [row, defaultValue]() {
                const Values values = axisValues<Values>(defaultValue);
                for (std::size_t a = 0; a < N; ++a)
                    widget_value::write(row[a], values[a]);
            };
        f.differs = [row, get](const Model& m) { return !(shown<V>(row) == std::invoke(get, m)); };
        return add(std::move(f));
    }

    // A value whose change rearranges the page (a check that enables or rewrites others): when
    // Restore Defaults changes what the widget shows, followUp() runs, as after the user's own
    // change; a default the widget already shows leaves the page as it is.
    template <class W, class Get, class Set, class Default, class FollowUp>
    PageBinding& followed(W* widget, Get get, Set set, Default defaultValue, FollowUp followUp,
                          const QString& label = {})
    {
        using V = std::decay_t<std::invoke_result_t<Get, const Model&>>;
        bind(widget, get, set, defaultValue, label);
        Field& f = m_fields.back();
        if (f.setDefault)
            f.setDefault = [widget, show = std::move(f.setDefault), followUp]() {
                const V before = widget_value::read<V>(widget);
                show();
                if (!(widget_value::read<V>(widget) == before))
                    followUp();
            };
        return *this;
    }

    // Widgets whose values the model takes in one setter, set(model, values...), in the order
    // the widgets go in: a check with the values it enables, a range. Widgets and getters, one a
    // widget, go in as std::tuple; the defaults as a std::tuple of values or callables, one a
    // widget, or leaveShown for all. Each widget loads in its turn, so one whose value moves
    // the others' goes in last.
    template <class... W, class... Get, class Set, class Defaults>
    PageBinding& together(std::tuple<W*...> widgets, std::tuple<Get...> getters, Set set, Defaults defaults,
                          const QString& label = {})
    {
        static_assert(sizeof...(W) == sizeof...(Get), "one getter a widget");
        using Values = std::tuple<std::decay_t<std::invoke_result_t<Get, const Model&>>...>;
        constexpr auto each = std::index_sequence_for<W...>{};
        Field f;
        f.widgets = std::apply([](auto*... w) { return std::vector<QObject*>{w...}; }, widgets);
        f.label = label;
        f.load = [widgets, getters, each](const Model& m) {
            forEach(each, [&](auto i) {
                using V = std::tuple_element_t<i, Values>;
                widget_value::write(std::get<i>(widgets), V(std::invoke(std::get<i>(getters), m)));
            });
        };
        f.store = [widgets, set, each](Model& m) { storeShown<Values>(set, m, widgets, each); };
        if constexpr (!std::is_same_v<Defaults, LeaveShown>) {
            static_assert(std::tuple_size_v<Defaults> == sizeof...(W), "one default a widget");
            f.setDefault = [widgets, defaults, each]() {
                forEach(each, [&](auto i) {
                    widget_value::write(std::get<i>(widgets),
                                        valueOf<std::tuple_element_t<i, Values>>(std::get<i>(defaults)));
                });
            };
        }
        f.differs = [widgets, getters, each](const Model& m) {
            bool differs = false;
            forEach(each, [&](auto i) {
                using V = std::tuple_element_t<i, Values>;
                if (!(widget_value::read<V>(std::get<i>(widgets)) == V(std::invoke(std::get<i>(getters), m))))
                    differs = true;
            });
            return differs;
        };
        return add(std::move(f));
    }

    // A public data member of the model.
    template <class W, class V, class Default>
    PageBinding& member(W* widget, V Model::*field, Default defaultValue, const QString& label = {})
    {
        return bind(
            widget, [field](const Model& m) -> V { return m.*field; },
            [field](Model& m, const V& value) { m.*field = value; }, defaultValue, label);
    }

    // The fields of a part only some models have (a subtype's own settings), in a table of
    // their own: reach(model) answers the part or nullptr, and the inner table walks it. Its
    // defaults are set only while applies() holds; the label names its fields together.
    template <class Inner, class Reach, class Applies>
    PageBinding& inner(const PageBinding<Inner>& table, const QString& label, Reach reach, Applies applies)
    {
        Field f;
        f.widgets = table.widgets();
        f.label = label;
        f.load = [&table, reach](const Model& m) {
            if (const Inner* part = std::invoke(reach, m))
                table.load(*part);
        };
        f.store = [&table, reach](Model& m) {
            if (Inner* part = std::invoke(reach, m))
                table.store(*part);
        };
        f.setDefault = [&table, applies]() {
            if (std::invoke(applies))
                table.setDefaults();
        };
        f.differs = [&table, reach](const Model& m) {
            const Inner* part = std::invoke(reach, m);
            return part && table.differs(*part);
        };
        return add(std::move(f));
    }

    // A field the plain forms do not fit (several widgets, a conversion with a rule): the
    // page's own steps, walked in the table's order. differs may be left empty.
    PageBinding& hook(std::vector<QObject*> widgets, const QString& label, std::function<void(const Model&)> load,
                      std::function<void(Model&)> store, std::function<void()> setDefault,
                      std::function<bool(const Model&)> differs = {})
    {
        return add(Field{std::move(widgets), label, std::move(load), std::move(store), std::move(setDefault),
                         std::move(differs)});
    }

    void load(const Model& model) const
    {
        for (const Field& f : m_fields)
            f.load(model);
    }
    void store(Model& model) const
    {
        for (const Field& f : m_fields)
            f.store(model);
    }
    void setDefaults() const
    {
        for (const Field& f : m_fields)
            if (f.setDefault)
                f.setDefault();
    }
    // True when a widget shows another value than the model holds: the page was edited.
    bool differs(const Model& model) const
    {
        for (const Field& f : m_fields)
            if (f.differs && f.differs(model))
                return true;
        return false;
    }

    const std::vector<Field>& fields() const { return m_fields; }
    // Every bound widget, in the table's order: for a hook that walks an inner table.
    std::vector<QObject*> widgets() const
    {
        std::vector<QObject*> all;
        for (const Field& f : m_fields)
            all.insert(all.end(), f.widgets.begin(), f.widgets.end());
        return all;
    }
    bool isBound(const QObject* widget) const
    {
        for (const Field& f : m_fields)
            for (const QObject* w : f.widgets)
                if (w == widget)
                    return true;
        return false;
    }

private:
    template <class T>
    struct IsOptionalType : std::false_type {
    };
    template <class T>
    struct IsOptionalType<std::optional<T>> : std::true_type {
    };
    template <class Default>
    static constexpr bool IsOptional = [] {
        if constexpr (std::is_invocable_v<Default>)
            return IsOptionalType<std::decay_t<std::invoke_result_t<Default>>>::value;
        else
            return false;
    }();

    template <class V, class Default>
    static V valueOf(const Default& defaultValue)
    {
        if constexpr (std::is_invocable_v<Default>)
            return widget_value::convert<V>(defaultValue());
        else
            return widget_value::convert<V>(defaultValue);
    }

    template <class Values, class Default>
    static Values axisValues(const Default& defaultValue)
    {
        if constexpr (std::is_invocable_v<Default>) {
            return axisValues<Values>(defaultValue());
        } else if constexpr (std::is_same_v<Default, Values>) {
            return defaultValue;
        } else {
            Values values;
            values.fill(widget_value::convert<typename Values::value_type>(defaultValue));
            return values;
        }
    }

    template <class V, class W, std::size_t N>
    static std::array<V, N> shown(const std::array<W*, N>& row)
    {
        std::array<V, N> values;
        for (std::size_t a = 0; a < N; ++a)
            values[a] = widget_value::read<V>(row[a]);
        return values;
    }

    // step(i) for every index of the sequence, in order; i is a std::integral_constant.
    template <std::size_t... I, class Step>
    static void forEach(std::index_sequence<I...>, Step&& step)
    {
        (step(std::integral_constant<std::size_t, I>{}), ...);
    }

    // set(model, the values the widgets show), each read as the type its getter answers.
    template <class Values, class Set, class Widgets, std::size_t... I>
    static void storeShown(const Set& set, Model& m, const Widgets& widgets, std::index_sequence<I...>)
    {
        std::invoke(set, m, widget_value::read<std::tuple_element_t<I, Values>>(std::get<I>(widgets))...);
    }

    PageBinding& add(Field f)
    {
        m_fields.push_back(std::move(f));
        return *this;
    }
    static void nameInMessages(QObject* widget, const QString& label)
    {
        if (auto* group = qobject_cast<RadioGroup*>(widget))
            group->setLabelText(label);
        else if (auto* control = dynamic_cast<IControl*>(widget))
            control->setLabelText(label);
    }

    std::vector<Field> m_fields;
};
