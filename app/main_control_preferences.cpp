// The Preferences command: one controller per run over the live preferences, with the shell
// through which applying reaches the window, the language and the application context.

#include "app/first_run.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/startup_display.h"
#include "app/view_scene.h"
#include "app/project_file_commands.h"

#include "dialogs/ncoutput/dlg_com_port_settings.h"
#include "dialogs/preferences/preferences_control.h"
#include "dialogs/preferences/preferences_shell.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/wait_cursor.h"
#include "views/kv_draw_view_set.h"

#include <QApplication>

namespace kelvora {

namespace {

class MainPreferencesShell final : public IPreferencesShell {
public:
    explicit MainPreferencesShell(MainControl& control) : m_control(control) {}

    QWidget* mainWindow() const override { return m_control.mainWindow(); }
    bool newProject(bool askToSave) override { return m_control.projectFiles().newProject(askToSave); }
    void closeProject() override { m_control.projectFiles().closeProject(false); }
    bool changeLanguage(const std::string& code) override
    {
        KvApp* app = kvApp();
        return app && app->setLanguage(QString::fromStdString(code));
    }
    void reloadApplicationContext() override
    {
        if (KvApp* app = kvApp())
            app->reinitializeContext();
    }
    void updateUnitDisplays() override { m_control.refreshInfo(); }
    void markViewsChanged() override
    {
        if (KvDrawViewSet* views = viewSet())
            views->updateAllViews();
    }
    void applyRotationLockZAxis() override
    {
        ApplicationContext* context = ApplicationContext::instance();
        KvProject* project = m_control.project();
        if (!context || !project)
            return;
        // every part's scenes, so a part activated later turns as the preference says
        const bool lock = context->preferences().rotationLockZAxis();
        for (int i = 0; i < project->numberOfParts(); ++i) {
            Part* part = project->part(i);
            for (int v = 0; v < part->sceneCount(); ++v)
                if (auto* scene = dynamic_cast<Drawing_ViewScene*>(part->scene(v)))
                    scene->camera().setRotationLockZAxis(lock);
        }
        if (KvDrawViewSet* views = viewSet())
            views->applyRotationLock();
    }
    // Buffered drawing keeps the simulation's meshes, direct drawing needs none of them; the
    // layout refresh that follows redraws the views.
    void applySimulationDrawMode(bool buffered) override
    {
        KvProject* project = m_control.project();
        Part* part = project ? project->activePart() : nullptr;
        if (!part)
            return;
        if (!buffered) {
            // The meshes' buffers live in the views' context.
            if (KvMainWindow* window = m_control.mainWindow())
                window->makeViewContextCurrent();
            part->releaseSimulationMeshes();
            return;
        }
        const Drawing_ViewScene* scene = viewScene(m_control.activeScene());
        if (scene && scene->isSimulationShown() && !part->needsUpdate() && !part->isTriangulationCurrent()) {
            WaitCursor busy;
            part->triangulate(nullptr);
        }
    }
    void applyActivePartLayout() override
    {
        if (KvMainWindow* window = m_control.mainWindow())
            window->applyActivePartLayout();
    }
    std::vector<int> grantedSampleCounts() const override
    {
        KvApp* app = kvApp();
        return app ? app->multisampleCounts() : std::vector<int>();
    }
    bool multisampleCoverageAvailable() const override { return gl::multisampleSupported(); }
    SpaceMouseDriver* spaceMouseDriver() const override
    {
        KvApp* app = kvApp();
        return app ? app->spaceMouseDriver() : nullptr;
    }
    SpaceMouseController* spaceMouseController() const override
    {
        KvMainWindow* window = m_control.mainWindow();
        return window ? window->spaceMouseController() : nullptr;
    }
    double autoScaleValue() const override { return kelvora::autoScaleValue(); }
    double scaleFactorUsed() const override { return kelvora::scaleFactorUsed(); }
    void editComPortSettings(ComPortSettings& settings, QWidget* parent) override
    {
        DlgComPortSettings dialog(parent, &settings);
        dialog.exec();
    }
    bool askCopyOldDriverFiles(const std::vector<DriverFileEntry>& drivers, const ProductVersion& version) override
    {
        return kelvora::askCopyOldDriverFiles(QApplication::activeWindow(), drivers, version);
    }

private:
    KvDrawViewSet* viewSet() const
    {
        KvMainWindow* window = m_control.mainWindow();
        return window ? window->drawViewSet() : nullptr;
    }

    MainControl& m_control;
};

} // namespace

void MainControl::onOptionsPreferences()
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return;
    MainPreferencesShell shell(*this);
    bool applied = false;
    {
        PreferencesControl control(context->preferences(), shell);
        applied = control.execPreferencesDialog(mainWindow());
    }
    if (applied && mainWindow())
        mainWindow()->updateActionStates();
}

} // namespace kelvora
