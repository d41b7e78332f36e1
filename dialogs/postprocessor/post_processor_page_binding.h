#pragma once
// How the postprocessor pages bind their widgets to the records of the postprocessor: a page
// loads its widgets from copies of the records it edits, stores them into copies and hands
// those to the postprocessor's group setters. A record's own defaults are the fields'.

#include "dialogs/postprocessor/post_processor_page_widgets.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/page_binding.h"
#include "ui/toolkit/radio_group.h"

#include <string>
#include <type_traits>
#include <utility>

namespace kelvora {

// The field that ref (a generic callable answering a reference into the model) reaches; its
// default is the field of a model made with its own defaults.
template <class Model, class W, class Ref>
PageBinding<Model>& bindPath(PageBinding<Model>& fields, W* widget, Ref ref)
{
    using V = std::decay_t<decltype(ref(std::declval<const Model&>()))>;
    return fields.bind(
        widget, [ref](const Model& m) { return V(ref(m)); }, [ref](Model& m, const V& value) { ref(m) = value; },
        [ref]() {
            const Model defaults{};
            return V(ref(defaults));
        });
}

// A code chosen by a radio group or a combo with ids. While none is chosen the field keeps
// what the model held, so a code the page does not offer is written back as it was.
template <class Model, class W, class Ref>
PageBinding<Model>& bindStoredCode(PageBinding<Model>& fields, W* widget, Ref ref)
{
    using V = std::decay_t<decltype(ref(std::declval<const Model&>()))>;
    return fields.bind(
        widget, [ref](const Model& m) { return static_cast<int>(ref(m)); },
        [ref](Model& m, int id) {
            if (id >= 0)
                ref(m) = static_cast<V>(id);
        },
        [ref]() {
            const Model defaults{};
            return static_cast<int>(ref(defaults));
        });
}

// The same for a radio group whose buttons, when the stored code matches none of them, show
// what the group itself makes of that.
template <class Model, class Ref>
PageBinding<Model>& bindStoredRadioCode(PageBinding<Model>& fields, RadioGroup* group, Ref ref)
{
    using V = std::decay_t<decltype(ref(std::declval<const Model&>()))>;
    const auto show = [group](int id) {
        if (!group->setCheckedId(id))
            group->updateButtons();
    };
    return fields.hook(
        {group}, {}, [show, ref](const Model& m) { show(static_cast<int>(ref(m))); },
        [group, ref](Model& m) {
            if (group->checkedId() >= 0)
                ref(m) = static_cast<V>(group->checkedId());
        },
        [show, ref]() {
            const Model defaults{};
            show(static_cast<int>(ref(defaults)));
        });
}

// The five rows of a number command, in the order they load, on a record whose fields carry
// the number command's names.
template <class Model>
PageBinding<Model>& bindNumberCommand(PageBinding<Model>& fields, const NumberCommandControls& c)
{
    bindPath(
        fields, c.startCommand, [](auto& r) -> auto& { return r.startCommand; });
    bindPath(
        fields, c.positions, [](auto& r) -> auto& { return r.numberOfPositions; });
    bindPath(
        fields, c.decimals, [](auto& r) -> auto& { return r.numberOfDecimals; });
    bindPath(
        fields, c.factor, [](auto& r) -> auto& { return r.factor; });
    return bindPath(
        fields, c.endCommand, [](auto& r) -> auto& { return r.endCommand; });
}

} // namespace kelvora
