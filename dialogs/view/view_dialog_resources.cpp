#include "dialogs/view/view_dialog_resources.h"

#include "ui/toolkit/toolkit_resources.h"

#include <QtGlobal>

// Outside the namespace: the registration function Qt generates is a global one.
static void registerViewDialogResources()
{
    Q_INIT_RESOURCE(view_dialogs);
}

namespace kelvora {

void ensureViewDialogResources()
{
    ensureToolkitResources();
    static const bool registered = [] {
        registerViewDialogResources();
        return true;
    }();
    (void)registered;
}

} // namespace kelvora
