#include "app/first_run.h"
#include "app/kv_app.h"

#include "dialogs/preferences/dlg_initial_settings.h"

namespace kelvora {

void installInitialSettingsDialog()
{
    InitialSettingsRunner previous = setInitialSettingsRunner([](QWidget* parent, const InitialSettingsOffer& offer) {
        // A batch output and a run with user interaction suppressed keep the stored defaults.
        if (KvApp* app = kvApp(); app && (app->hasOutputFile() || app->userInteractionSuppressed()))
            return;
        DlgInitialSettings dialog(offer.machine, offer.distanceUnit, offer.operationType, true, parent);
        dialog.exec();
    });
    // A runner installed earlier (the end-to-end tests' answering hook) stays in charge.
    if (previous)
        setInitialSettingsRunner(std::move(previous));
}

} // namespace kelvora
