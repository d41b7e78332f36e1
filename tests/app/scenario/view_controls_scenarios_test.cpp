// The controls around the main views as a user meets them in the program's window: the thumb
// wheels' captions (also after the language changed) and the 3D mouse's buttons, pressed through
// the program's own driver signal, in the main views and in a set-graphically dialog's view.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/view/dlg_view_objects.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "dialogs/view/dlg_view_viewpoint.h"
#include "dialogs/view/dlg_views_layout.h"
#include "model/settings/application_context.h"
#include "views/kv_draw_view_control_set.h"
#include "views/kv_main_view_set.h"
#include "views/edit/dlg_edit_segment.h"
#include "views/edit/dlg_items_visible_for_set_graphically.h"
#include "views/gl_base_window.h"
#include "views/kv_thumb_wheel.h"
#include "views/space_mouse/space_mouse_driver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>

#include <functional>
#include <optional>
#include <string>

namespace kelvora::test {
namespace {

// Translates only the wheels' captions, as a language file would.
class WheelCaptionTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context).startsWith("KvThumbWheel"))
            return QStringLiteral("x-") + QString::fromLatin1(source).toLower();
        return {};
    }
};

class ViewControlsScenario : public ProgramScenario {
protected:
    void TearDown() override
    {
        if (m_buttonsBefore)
            context().preferences().setSpaceMouseButtons(*m_buttonsBefore);
        ProgramScenario::TearDown();
    }
    // The buttons get these functions until the test ends; the others keep theirs.
    void mapSpaceMouseButtons(const SpaceMouseButtonMap& functions)
    {
        Preferences& preferences = context().preferences();
        if (!m_buttonsBefore)
            m_buttonsBefore = preferences.spaceMouseButtons();
        SpaceMouseButtonMap buttons = *m_buttonsBefore;
        for (const auto& [button, function] : functions)
            buttons[button] = function;
        preferences.setSpaceMouseButtons(buttons);
    }
    // Through the program's own driver signal, as the 3D mouse reports a button.
    static void pressSpaceMouseButton(int button)
    {
        KvApp* app = scenarioProgram();
        ASSERT_TRUE(app && app->spaceMouseDriver());
        emit app->spaceMouseDriver()->spaceMouseButton(button);
        settleFor(150); // past the lock-out after a button
    }
    static bool partInformationShown()
    {
        return findVisibleWindow(&DlgViewPartInformation::staticMetaObject) != nullptr;
    }
    KvDrawViewControlSet* controlSet()
    {
        KvMainViewSet* views = window().mainViewSet();
        return views ? &views->controlSet() : nullptr;
    }
    QStringList captions()
    {
        KvDrawViewControlSet* set = controlSet();
        if (!set)
            return {};
        QStringList texts;
        for (KvThumbWheelHor* wheel :
             {static_cast<KvThumbWheelHor*>(&set->wheelRotateY()), static_cast<KvThumbWheelHor*>(&set->wheelPanX()),
              static_cast<KvThumbWheelHor*>(&set->wheelZoom())}) {
            QLabel* caption = wheel->captionLabel();
            // A caption the user can read: shown, and as wide as its text.
            const bool readable =
                caption->isVisible() && caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text());
            texts << (readable ? caption->text() : QStringLiteral("<unreadable '%1'>").arg(caption->text()));
        }
        return texts;
    }

private:
    std::optional<SpaceMouseButtonMap> m_buttonsBefore;
};

TEST_F(ViewControlsScenario, ThumbWheelsShowTheirCaptionsAlsoAfterALanguageChange)
{
    ASSERT_NE(controlSet(), nullptr);
    EXPECT_EQ(captions(), (QStringList{"ROTATE", "PAN", "ZOOM"}));

    WheelCaptionTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_TRUE(waitUntil([&] { return captions().value(0) == "x-rotate"; }));
    EXPECT_EQ(captions(), (QStringList{"x-rotate", "x-pan", "x-zoom"}));
    QCoreApplication::removeTranslator(&translator);
    EXPECT_TRUE(waitUntil([&] { return captions().value(0) == "ROTATE"; }));
}

TEST_F(ViewControlsScenario, SpaceMouseButtonsOpenTheViewsDialogsAndPanes)
{
    // Button 1 keeps its default (Items Visible); buttons 2 to 5 get the other window commands.
    mapSpaceMouseButtons({{2, 22}, {3, 23}, {4, 24}, {5, 25}});
    const auto press = [](int button) { pressSpaceMouseButton(button); };
    bool answered = false;
    auto modal = [&](auto typeTag) {
        using Dialog = typename decltype(typeTag)::type;
        answered = false;
        modals.then<Dialog>([&](Dialog& d) {
            answered = true;
            pressCancel(d);
        });
    };
    struct Case {
        const char* name;
        int button;
        std::function<void()> expect; // queues what must open
        std::function<bool()> done;   // what the press must have done
    };
    const bool treeBefore = window().mainViewSet()->isNaviViewVisible();
    const Case cases[] = {
        {"Items Visible", 1, [&] { modal(std::type_identity<DlgViewObjects>{}); }, [&] { return answered; }},
        {"project tree", 2, [] {}, [&] { return window().mainViewSet()->isNaviViewVisible() != treeBefore; }},
        {"part information", 3, [] {}, [] { return partInformationShown(); }},
        {"viewpoint", 4, [&] { modal(std::type_identity<DlgViewViewpoint>{}); }, [&] { return answered; }},
        {"views layout", 5, [&] { modal(std::type_identity<DlgViewsLayout>{}); }, [&] { return answered; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.expect();
        press(c.button);
        EXPECT_TRUE(waitUntil(c.done, 3000));
        EXPECT_TRUE(modals.allPlayed());
    }
    press(3); // the part information goes again
    EXPECT_TRUE(waitUntil([] { return !partInformationShown(); }, 3000));
}

// While a set-graphically dialog is open its view owns the 3D mouse: Items Visible opens that
// view's own dialog, and the part information comes and goes over it as in the main views.
TEST_F(ViewControlsScenario, SpaceMouseButtonsInASetGraphicallyView)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    mapSpaceMouseButtons({{1, 17}, {3, 23}});
    ASSERT_FALSE(partInformationShown());
    bool itemsShown = false;
    bool informationShown = false;
    bool informationHidden = false;
    modals.then<DlgPart>([&](DlgPart& part) {
        QWidget* button = child<QWidget>(&part, QStringLiteral("btnSetGraphically"));
        ASSERT_NE(button, nullptr);
        showTabOf(part, button);
        modals.then<DlgEditSegment>([&](DlgEditSegment& editor) {
            ASSERT_TRUE(waitUntil([&] { return editor.glWindow()->isExposed(); }));
            modals.then<DlgItemsVisibleForSetGraphically>([&](DlgItemsVisibleForSetGraphically& items) {
                itemsShown = true;
                pressCancel(items);
            });
            pressSpaceMouseButton(1);
            waitUntil([&] { return itemsShown; }, 3000);
            pressSpaceMouseButton(3);
            informationShown = waitUntil([] { return partInformationShown(); }, 3000);
            pressSpaceMouseButton(3);
            informationHidden = waitUntil([] { return !partInformationShown(); }, 3000);
            pressCancel(editor);
        });
        click(button);
        pressCancel(part);
    });
    trigger(QStringLiteral("actionParameters_EditPart"));
    EXPECT_TRUE(modals.allPlayed());
    EXPECT_TRUE(itemsShown) << "function 17 opens the view's items-visible dialog";
    EXPECT_TRUE(informationShown) << "function 23 shows the part information";
    EXPECT_TRUE(informationHidden) << "and hides it again";
}

} // namespace
} // namespace kelvora::test
