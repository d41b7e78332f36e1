#pragma once
// The default project's part: null without application context or default project.

#include "model/settings/application_context.h"
#include "model/settings/default_project.h"

namespace kelvora {

inline Part* defaultPart()
{
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    return holder ? holder->defaultPart() : nullptr;
}

} // namespace kelvora
