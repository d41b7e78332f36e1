// The controls around the main views as a user meets them in the program's window: the thumb
// wheels' captions (also after the language changed) and the 3D mouse's buttons, pressed through
// the program's own driver signal.

#include "program_scenario.h"

#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "dialogs/view/dlg_view_objects.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "dialogs/view/dlg_view_viewpoint.h"
#include "dialogs/view/dlg_views_layout.h"
#include "model/settings/application_context.h"
#include "views/kv_draw_view_control_set.h"
#include "views/kv_main_view_set.h"
#include "views/kv_thumb_wheel.h"
#include "views/space_mouse/space_mouse_driver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>

#include <functional>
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
        for (KvThumbWheelHor* wheel : {static_cast<KvThumbWheelHor*>(&set->wheelRotateY()),
                                       static_cast<KvThumbWheelHor*>(&set->wheelPanX()),
                                       static_cast<KvThumbWheelHor*>(&set->wheelZoom())}) {
            QLabel* caption = wheel->captionLabel();
            // A caption the user can read: shown, and as wide as its text.
            const bool readable = caption->isVisible()
                && caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text());
            texts << (readable ? caption->text() : QStringLiteral("<unreadable '%1'>").arg(caption->text()));
        }
        return texts;
    }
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
    KvApp* app = scenarioProgram();
    ASSERT_TRUE(app && app->spaceMouseDriver());
    // Button 1 keeps its default (Items Visible); buttons 2 to 5 get the other window commands.
    Preferences& preferences = context().preferences();
    const SpaceMouseButtonMap before = preferences.spaceMouseButtons();
    SpaceMouseButtonMap buttons = before;
    buttons[2] = 22;
    buttons[3] = 23;
    buttons[4] = 24;
    buttons[5] = 25;
    preferences.setSpaceMouseButtons(buttons);

    auto press = [&](int button) {
        emit app->spaceMouseDriver()->spaceMouseButton(button);
        settleFor(150); // past the lock-out after a button
    };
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
        {"part information", 3, [] {},
         [&] { return findVisibleWindow(&DlgViewPartInformation::staticMetaObject) != nullptr; }},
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
    EXPECT_TRUE(waitUntil([&] { return !findVisibleWindow(&DlgViewPartInformation::staticMetaObject); }, 3000));
    preferences.setSpaceMouseButtons(before);
}

} // namespace
} // namespace kelvora::test
