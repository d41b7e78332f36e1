/*
 * A function-local static runs the resource registration at the first call only.
 */
#include "ui/toolkit/toolkit_resources.h"

#include <QtGlobal>

void ensureToolkitResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(toolkit);
        return true;
    }();
    (void)registered;
}
