#include "model/settings/context_access.h"

#include "drivers/milling_machine.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"

namespace kelvora {

bool usesInchUnits()
{
    const ApplicationContext* context = ApplicationContext::instance();
    return context && context->preferences().isInch();
}

bool simulationDrawMode()
{
    const ApplicationContext* context = ApplicationContext::instance();
    return context == nullptr || context->preferences().simulationDrawMode();
}

FeedDisplayUnits displayFeedUnits()
{
    const ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return {};
    const Preferences& preferences = context->preferences();
    return {preferences.feedrateUsePostProc(), preferences.feedrateDistUnit(), preferences.feedrateTimeUnit()};
}

Cutter* defaultBallCutter()
{
    ApplicationContext* context = ApplicationContext::instance();
    return context ? context->cutterLibrary().getDefaultBallCutter(context->preferences().isInch()) : nullptr;
}

Cutter* defaultFlatCutter()
{
    ApplicationContext* context = ApplicationContext::instance();
    return context ? context->cutterLibrary().getDefaultFlatCutter(context->preferences().isInch()) : nullptr;
}

Cutter* defaultCutterOfUnit(bool flat, bool inch)
{
    ApplicationContext* context = ApplicationContext::instance();
    return context ? context->cutterLibrary().getDefaultCutter(flat, inch) : nullptr;
}

MillingMachine* firstMillingMachine()
{
    ApplicationContext* context = ApplicationContext::instance();
    return context ? dynamic_cast<MillingMachine*>(context->machineLibrary().first()) : nullptr;
}

Part* defaultTemplatePart()
{
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    return holder ? holder->defaultPart() : nullptr;
}

} // namespace kelvora
