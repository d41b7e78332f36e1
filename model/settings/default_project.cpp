/*
 * Changes the template project through the project() and defaultPart() hooks that a derived class
 * supplies. Giving it a machine also resets the speeds of its first operation and of its default
 * operations, where a laser cutter can call for a different spindle speed.
 */
#include "model/settings/default_project.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

namespace kelvora {

namespace {

bool cutsWithLaser(const OperationBase& operation)
{
    const Cutter* cutter = operation.cutter();
    return cutter && cutter->isLaser();
}

} // namespace

bool DefaultProject::hasMachine()
{
    return project() && project()->millingMachine();
}

void DefaultProject::setMachine(MillingMachine* machine)
{
    KvProject* defaults = project();
    Part* part = defaultPart();
    // Nothing is changed unless project, part and machine are all there, so the machine is not set
    // without its speeds.
    if (!defaults || !part || !machine)
        return;
    defaults->setMillingMachine(machine);
    const double feedrate = machine->getDefaultFeedrate();
    if (OperationBase* first = part->firstOperation()) {
        const bool laser = first->type() == OperationBase::kGeometry && cutsWithLaser(*first);
        first->setSpeeds(feedrate, machine->getDefaultSpindlespeed(laser));
    }
    // If the default vector operation is also the first one, this call replaces the non-laser
    // speed set above, so a laser cutter gets its laser speed.
    if (OperationBase* vector = part->defaultOperation(OperationBase::kVector))
        vector->setSpeeds(feedrate, machine->getDefaultSpindlespeed(cutsWithLaser(*vector)));
    // The first operation may be the default geometry operation itself: it keeps its laser speed.
    for (int type : {OperationBase::kBitmap, OperationBase::kGeometry})
        if (OperationBase* fallback = part->defaultOperation(type); fallback && fallback != part->firstOperation())
            fallback->setSpeeds(feedrate, machine->getDefaultSpindlespeed(false));
}

void DefaultProject::onDistanceUnitChanged()
{
    if (Part* part = defaultPart())
        part->onDistanceUnitChanged();
}

} // namespace kelvora
