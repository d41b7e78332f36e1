// The default tab and dog-bone dialogs: what a user changes in every editable widget reaches
// the settings with OK and shows again in a dialog opened on them; OK on an unchanged dialog
// keeps the settings as they were.

#include "vector_dialog_fixture.h"
#include "support/page_round_trip.h"

#include "dialogs/vector_operation/dlg_default_vector_dog_bones.h"
#include "dialogs/vector_operation/dlg_default_vector_profiling_tabs.h"

#include "model/vector/dogbones.h"
#include "model/vector/profiling_tabs.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora::test {
namespace {

using SupportDialogsRoundTrip = VectorDialogFixture;

template <class Dialog, class Settings>
void expectSettingsRoundTrip(Settings& settings)
{
    const Settings before = settings;
    std::vector<ChangedWidget> changed;
    {
        Dialog dialog(nullptr, &settings);
        dialog.show();
        changed = changeAll(editableWidgets(&dialog));
        EXPECT_FALSE(changed.empty());
        pressOk(dialog);
        EXPECT_FALSE(dialog.isVisible()) << "OK refused the changed values";
    }
    EXPECT_FALSE(settings == before);
    const Settings edited = settings;
    Dialog again(nullptr, &settings);
    again.show();
    expectShownAgain(editableWidgets(&again), changed);
    again.markModifiedNow();
    pressOk(again);
    EXPECT_TRUE(settings == edited);
}

TEST_F(SupportDialogsRoundTrip, DefaultTabs)
{
    ProfilingTabSettings settings;
    expectSettingsRoundTrip<DlgDefaultVectorProfilingTabs>(settings);
    EXPECT_TRUE(messages.requests.empty()) << shownMessages();
}

TEST_F(SupportDialogsRoundTrip, DefaultDogBones)
{
    DogboneSettings settings;
    expectSettingsRoundTrip<DlgDefaultVectorDogBones>(settings);
    EXPECT_TRUE(messages.requests.empty()) << shownMessages();
}

} // namespace
} // namespace kelvora::test
