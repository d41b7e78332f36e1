#include "model/context_access.h"

#include "model/application_context.h"
#include "projectfile/default_project.h"

namespace kelvora {

bool usesInchUnits()
{
    const ApplicationContext* context = ApplicationContext::instance();
    return context && context->preferences().isInch();
}

Cutter* defaultBallCutter()
{
    return nullptr;
}

Cutter* defaultFlatCutter()
{
    return nullptr;
}

MillingMachine* firstMillingMachine()
{
    return nullptr;
}

Part* defaultTemplatePart()
{
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    return holder ? holder->defaultPart() : nullptr;
}

} // namespace kelvora
