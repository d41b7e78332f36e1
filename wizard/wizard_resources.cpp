#include "wizard/wizard_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside of any namespace.
static void initWizardResources()
{
    Q_INIT_RESOURCE(wizard);
}

namespace kelvora {

void ensureWizardResources()
{
    static const bool done = [] {
        initWizardResources();
        return true;
    }();
    (void)done;
}

} // namespace kelvora
