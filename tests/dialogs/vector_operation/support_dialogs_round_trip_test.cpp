// The default tab and dog-bone dialogs: what a user changes in every editable widget reaches
// the settings with OK and shows again in a dialog opened on them; OK on an unchanged dialog
// keeps the settings as they were.

#include "vector_dialog_fixture.h"
#include "support/bound_widgets.h"

#include "dialogs/vector_operation/dlg_default_vector_dog_bones.h"
#include "dialogs/vector_operation/dlg_default_vector_profiling_tabs.h"

#include "model/vector/dogbones.h"
#include "model/vector/profiling_tabs.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora::test {
namespace {

using SupportDialogsRoundTrip = VectorDialogFixture;

// With reached, every changed widget is compared with the field it names in the settings OK
// stored.
template <class Dialog, class Settings>
void expectSettingsRoundTrip(Settings& settings, const FieldsReached<Settings>& reached)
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
    expectChangesReachedTheirFields(changed, {reached}, settings);
    const Settings edited = settings;
    Dialog again(nullptr, &settings);
    again.show();
    expectShownAgain(editableWidgets(&again), changed);
    again.markModifiedNow();
    pressOk(again);
    EXPECT_TRUE(settings == edited);
}

// Each size's method buttons, percentage and fixed value, then the counts and extremes.
FieldsReached<ProfilingTabSettings> tabFields()
{
    using T = ProfilingTabSettings;
    using F = FieldOf<T>;
    FieldsReached<T> fields = {
        {"checkAutoMinimumNr", F::check(&T::useMinimumCount)},
        {"editAutoMinimumNr", F::number(&T::minimumCount)},
        {"checkAutoMaximumNr", F::check(&T::useMaximumCount)},
        {"editAutoMaximumNr", F::number(&T::maximumCount)},
        {"checkAutoIncXExtremes", F::check(&T::includeXExtremes)},
        {"checkAutoIncYExtremes", F::check(&T::includeYExtremes)},
    };
    const struct {
        const char* percentName;
        const char* fixedName;
        int T::*method;
        double T::*percent;
        double T::*fixed;
    } sizes[] = {{"LengthCutter", "LengthFixed", &T::lengthMethod, &T::lengthPercent, &T::lengthFixed},
                 {"HeightMaterial", "HeightFixed", &T::heightMethod, &T::heightPercent, &T::heightFixed},
                 {"DistanceCutter", "DistanceFixed", &T::distanceMethod, &T::distancePercent, &T::distanceFixed}};
    for (const auto& size : sizes) {
        const QString percent = QLatin1String(size.percentName) + QStringLiteral("Perc");
        const QString fixed = QLatin1String(size.fixedName);
        fields[QStringLiteral("radio") + percent] = F::choice(size.method, 0);
        fields[QStringLiteral("radio") + fixed] = F::choice(size.method, 1);
        fields[QStringLiteral("edit") + percent] = F::number(size.percent);
        fields[QStringLiteral("edit") + fixed] = F::number(size.fixed);
    }
    return fields;
}

FieldsReached<DogboneSettings> dogBoneFields()
{
    using D = DogboneSettings;
    using F = FieldOf<D>;
    return {{"radioBoneTypeT", F::choice(&D::boneType, 0)},
            {"radioBoneTypeY", F::choice(&D::boneType, 1)},
            {"radioBoneTypeH", F::choice(&D::boneType, 2)},
            {"radioSlotSizeIgnore", F::choice(&D::slotSizeMethod, 0)},
            {"radioSlotSizeMaterial", F::choice(&D::slotSizeMethod, 1)},
            {"radioSlotSizeCustom", F::choice(&D::slotSizeMethod, 2)},
            {"editSlotSize", F::number(&D::slotSize)},
            {"editSlotSizeTolerance", F::number(&D::slotSizeTolerance)},
            {"editSlotMinAngle", F::number(&D::slotMinAngle)},
            {"editSlotMaxAngle", F::number(&D::slotMaxAngle)}};
}

TEST_F(SupportDialogsRoundTrip, DefaultTabs)
{
    // Values apart, so that after the walk no two fields hold the same one: the fixed sizes,
    // which the walk reaches after moving each size to Fixed, the counts and the extremes.
    ProfilingTabSettings settings;
    settings.lengthFixed = 2.0;
    settings.heightFixed = 1.0;
    settings.distanceFixed = 3.0;
    settings.minimumCount = 2;
    settings.maximumCount = 5;
    settings.includeYExtremes = true;
    expectSettingsRoundTrip<DlgDefaultVectorProfilingTabs>(settings, tabFields());
    EXPECT_TRUE(messages.requests.empty()) << shownMessages();
}

TEST_F(SupportDialogsRoundTrip, DefaultDogBones)
{
    // The angles apart, so that an edit bound to the other angle shows.
    DogboneSettings settings;
    settings.setSlotAngles(60.0, 120.0);
    expectSettingsRoundTrip<DlgDefaultVectorDogBones>(settings, dogBoneFields());
    EXPECT_TRUE(messages.requests.empty()) << shownMessages();
}

} // namespace
} // namespace kelvora::test
