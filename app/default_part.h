#pragma once
// The default project's part: null without application context or default project.

#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"

namespace kelvora {

inline Part* defaultPart()
{
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    return holder ? holder->defaultPart() : nullptr;
}

// The kind of the default project (0 vector, 1 geometry, 2 bitmap): that of its part's first
// operation, vector without one. It picks the New Project command's default.
inline int defaultProjectKind()
{
    const Part* part = defaultPart();
    const OperationBase* first = part ? part->firstOperation() : nullptr;
    return first ? first->type() : 0;
}

} // namespace kelvora
