// Every widget of the view dialogs that edit a view's camera or items is bound, and what a user
// changes in them reaches the scenes with OK and shows again in a dialog opened on them; a
// dialog confirmed unchanged stores back exactly what it loaded.

#include "view_project.h"

#include "dialogs/view/dlg_view_default_objects.h"
#include "dialogs/view/dlg_view_default_viewpoint.h"
#include "dialogs/view/dlg_view_viewpoint.h"
#include "dialogs/view/dlg_views_layout.h"
#include "dialogs/view/view_items_form.h"

#include "support/bound_widgets.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace kelvora::test {
namespace {

const auto tableOf = [](const auto& dialog) -> const auto&
{
    return dialog.fields();
};

// The cameras and items of every view of the part.
struct Views {
    std::array<Viewpoint, Part::kSceneCount> cameras{};
    std::array<SceneViewSettings, Part::kSceneCount> items{};
    int layout = 0;
    bool sync = false;
    bool operator==(const Views&) const = default;
};

Views viewsOf(ViewProject& p)
{
    Views v;
    for (int view = 0; view < Part::kSceneCount; ++view) {
        v.cameras[view] = p.scene(view).camera().viewpoint();
        v.items[view] = p.scene(view).viewSettings();
    }
    v.layout = p.part().windowLayout();
    v.sync = p.part().syncViews();
    return v;
}

// The camera fields of the first view, by the edits that show them.
FieldsReached<Views> rotationsReached()
{
    return {{"editRotationX", [](const Views& v) { return fieldNumber(v.cameras[0].rotationX); }},
            {"editRotationY", [](const Views& v) { return fieldNumber(v.cameras[0].rotationY); }},
            {"editRotationZ", [](const Views& v) { return fieldNumber(v.cameras[0].rotationZ); }}};
}

TEST(ViewBindingRoundTrip, Viewpoint)
{
    ViewProject p;
    FieldsReached<Views> reached = rotationsReached();
    reached["editPanX"] = [](const Views& v) { return fieldNumber(v.cameras[0].panX); };
    reached["editPanY"] = [](const Views& v) { return fieldNumber(v.cameras[0].panY); };
    reached["editZoom"] = [](const Views& v) { return fieldNumber(v.cameras[0].zoom); };
    expectDialogRoundTrip<DlgViewViewpoint, Views>([&] { return std::make_unique<DlgViewViewpoint>(p.scene(0)); },
                                                   [&] { return viewsOf(p); }, tableOf, {}, reached);
}

TEST(ViewBindingRoundTrip, DefaultViewpoint)
{
    ViewProject p;
    expectDialogRoundTrip<DlgViewDefaultViewpoint, Views>(
        [&] { return std::make_unique<DlgViewDefaultViewpoint>(p.part(), nullptr); }, [&] { return viewsOf(p); },
        tableOf, {}, rotationsReached());
}

TEST(ViewBindingRoundTrip, Layout)
{
    ViewProject p;
    expectDialogRoundTrip<DlgViewsLayout, Views>([&] { return std::make_unique<DlgViewsLayout>(p.part(), 0); },
                                                 [&] { return viewsOf(p); }, tableOf);
}

TEST(ViewBindingRoundTrip, DefaultItems)
{
    ViewProject p;
    expectDialogRoundTrip<DlgViewDefaultObjects, Views>(
        [&] { return std::make_unique<DlgViewDefaultObjects>(p.part(), nullptr); }, [&] { return viewsOf(p); },
        [](const DlgViewDefaultObjects& dialog) -> const auto& { return dialog.form().fields(); });
}

} // namespace
} // namespace kelvora::test
