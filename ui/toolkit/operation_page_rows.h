#pragma once
// The rows the 3D and the vector operation dialogs' pages have in common, bound one way for
// both: the operation's name, its cutter, the free movement height with "Always stay low",
// roughing's ramping, the collision checks and the extra NC commands. Op is the page's operation
// type; the rest of each table stays the page's.

#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/edit_operation_gui.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/page_binding.h"

#include "drivers/cutter.h"
#include "model/operation/nc_command_set.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <string>
#include <utility>
#include <vector>

namespace operation_rows {

template <class Op, class DefaultName>
void bindName(PageBinding<Op>& fields, LineEditStdString* edit, DefaultName defaultName)
{
    fields.bind(
        edit, [](const Op& op) { return op.name(); }, [](Op& op, const std::string& name) { op.setName(name); },
        defaultName);
}

// The combo shows the operation's cutter without announcing a change; the chosen cutter is
// stored, and none chosen keeps the operation's.
template <class Op, class Chosen, class SetDefault>
void bindCutter(PageBinding<Op>& fields, ComboBoxToolBase* combo, Chosen chosen, SetDefault setDefault)
{
    fields.hook(
        {combo}, {},
        [combo](const Op& op) {
            if (op.cutter()) {
                const QSignalBlocker blocker(combo);
                combo->setCurrentTool(op.cutter());
            }
        },
        [chosen](Op& op) {
            if (kelvora::Cutter* c = chosen())
                op.setCutter(c, false);
        },
        setDefault);
}

// The default height is the model's for the unit inch() says the user works in. A disabled
// "Always stay low" is not stored as on.
template <class Op, class Inch>
void bindFreeMovement(PageBinding<Op>& fields, LineEditDoubleDistance* height, QCheckBox* stayLow, Inch inch)
{
    fields
        .bind(height, &Op::freeMovementHeight, &Op::setFreeMovementHeight,
              [inch]() { return Op::defaultFreeMovementHeight(inch()); })
        .bind(
            stayLow, &Op::alwaysStayLow,
            [stayLow](Op& op, bool on) { op.setAlwaysStayLow(on && stayLow->isEnabled()); }, false);
}

template <class Op, class Check>
void bindRamping(PageBinding<Op>& fields, Check* useRamping, LineEditDouble* angle, double defaultAngle)
{
    fields.pair(
        useRamping, angle, &Op::useRoughingRamping, &Op::roughingRampingAngle,
        [](Op& op, bool on, double degrees) { op.setRoughingRamping(on, degrees, false); }, false, defaultAngle);
}

// The shaft, collet and motor checks: what they may be depends on the cutter and on whether
// the operation is projected onto the geometry, answered when the page stores.
template <class Op, class CurrentCutter, class Projected>
void bindCollisionChecks(PageBinding<Op>& fields, EditOperationGui& gui, std::vector<QObject*> checks,
                         CurrentCutter cutter, Projected projected)
{
    fields.hook(
        std::move(checks), {}, [&gui](const Op&) { gui.loadCollisionChecks(); },
        [&gui, cutter, projected](Op& op) { gui.storeCollisionChecks(&op, cutter(), projected()); },
        [&gui]() { gui.setCollisionDefaults(); });
}

// The extra NC commands: a working copy the page takes when it is made, edited in their own
// dialog. The edited operation takes the copy whole; a temporary copy of it takes the commands
// unlinked, as joining the chain would take the link from the edited operation. Restore
// Defaults empties the copy.
template <class Op>
void bindStartEndCommands(PageBinding<Op>& fields, QPushButton* button, kelvora::OperationStartEndCommands& commands,
                          const Op* edited, const QString& label = {})
{
    fields.hook(
        {button}, label, [](const Op&) {},
        [&commands, edited](Op& target) {
            if (&target == edited) {
                target.copyStartEndCommands(commands);
                return;
            }
            kelvora::OperationStartEndCommands unlinked(commands);
            unlinked.setChainedOperation(nullptr);
            target.copyStartEndCommands(unlinked);
        },
        [&commands]() { commands.clear(); });
}

} // namespace operation_rows
