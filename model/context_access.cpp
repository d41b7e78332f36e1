/*
 * Looks up the application context afresh on each call and answers false or null without one, so
 * callers must check the returned pointers.
 */
#include "model/context_access.h"

#include "drivers/milling_machine.h"
#include "model/application_context.h"
#include "model/default_project.h"

namespace kelvora {

bool usesInchUnits()
{
    const ApplicationContext* context = ApplicationContext::instance();
    return context && context->preferences().isInch();
}

Cutter* defaultBallCutter()
{
    ApplicationContext* context = ApplicationContext::instance();
    return context ? context->cutterLibrary().getDefaultBallCutter() : nullptr;
}

Cutter* defaultFlatCutter()
{
    ApplicationContext* context = ApplicationContext::instance();
    return context ? context->cutterLibrary().getDefaultFlatCutter() : nullptr;
}

MillingMachine* firstMillingMachine()
{
    ApplicationContext* context = ApplicationContext::instance();
    // The cast also gives null when the first machine is of another type; no later machine is
    // tried.
    return context ? dynamic_cast<MillingMachine*>(context->machineLibrary().first()) : nullptr;
}

Part* defaultTemplatePart()
{
    ApplicationContext* context = ApplicationContext::instance();
    // Either the context or its default project can be absent, and both cases leave holder null.
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    return holder ? holder->defaultPart() : nullptr;
}

} // namespace kelvora
