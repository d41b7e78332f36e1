// The Preferences command: one controller per run over the live preferences, with the shell
// through which applying reaches the window, the language and the application context.

#include "app/commands/preferences_commands.h"

#include "app/commands/i_command_host.h"
#include "app/commands/i_preferences_host.h"
#include "app/commands/project_file_commands.h"
#include "app/first_run.h"
#include "app/kv_app.h"
#include "app/startup_display.h"
#include "app/view_scene.h"

#include "dialogs/ncoutput/dlg_com_port_settings.h"
#include "dialogs/preferences/preferences_control.h"
#include "dialogs/preferences/preferences_shell.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "help/dlg_graphics_card.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/wait_cursor.h"
#include "views/kv_draw_view_set.h"

#include <QApplication>

namespace kelvora {

namespace {

// Passes the requests of the preferences dialog on to the host, the window and the project
// commands. It holds only references and lives for one run of the dialog, on the stack of
// showPreferences().
class MainPreferencesShell final : public IPreferencesShell {
public:
    MainPreferencesShell(ICommandHost& host, IPreferencesHost& window, ProjectFileCommands& projectFiles)
        : m_host(host), m_window(window), m_projectFiles(projectFiles)
    {
    }

    QWidget* mainWindow() const override { return m_host.dialogParent(); }
    bool newProject(bool askToSave) override { return m_projectFiles.newProject(askToSave); }
    // The false closes the project without asking to save its changes.
    void closeProject() override { m_projectFiles.closeProject(false); }
    bool changeLanguage(const std::string& code) override
    {
        KvApp* app = kvApp();
        // Without the application object the result is false, the same as for a language that
        // could not be set.
        return app && app->setLanguage(QString::fromStdString(code));
    }
    void reloadApplicationContext() override
    {
        if (KvApp* app = kvApp())
            app->reinitializeContext();
    }
    void updateUnitDisplays() override { m_host.refreshInfo(); }
    void markViewsChanged() override
    {
        if (KvDrawViewSet* views = viewSet())
            views->updateAllViews();
    }
    void applyRotationLockZAxis() override
    {
        ApplicationContext* context = ApplicationContext::instance();
        KvProject* project = m_host.project();
        if (!context || !project)
            return;
        // every part's scenes, so a part activated later turns as the preference says
        const bool lock = context->preferences().rotationLockZAxis();
        for (int i = 0; i < project->numberOfParts(); ++i) {
            Part* part = project->part(i);
            // Scenes of another type give null in the cast and are passed over, so a part may mix
            // scene types.
            for (int v = 0; v < part->sceneCount(); ++v)
                if (auto* scene = dynamic_cast<Drawing_ViewScene*>(part->scene(v)))
                    scene->camera().setRotationLockZAxis(lock);
        }
        // The views follow once, after the cameras of all parts have been set. Without a view set
        // the cameras still keep the new value.
        if (KvDrawViewSet* views = viewSet())
            views->applyRotationLock();
    }
    // Buffered drawing keeps the simulation's meshes, direct drawing needs none of them; the
    // layout refresh that follows redraws the views.
    void applySimulationDrawMode(bool buffered) override
    {
        KvProject* project = m_host.project();
        Part* part = project ? project->activePart() : nullptr;
        if (!part)
            return;
        // Releasing needs the right context current, because OpenGL deletes buffers in whichever
        // context is current at the time. The branch returns here, so direct drawing does not
        // reach the triangulation below.
        if (!buffered) {
            // The meshes' buffers live in the views' context.
            m_window.makeViewContextCurrent();
            part->releaseSimulationMeshes();
            return;
        }
        const Drawing_ViewScene* scene = viewScene(m_host.activeScene());
        // Triangulating can take long, so it is done only when the simulation is on screen, the
        // part needs no update and its triangulation is out of date. If one of these does not
        // hold, nothing is built here.
        if (scene && scene->isSimulationShown() && !part->needsUpdate() && !part->isTriangulationCurrent()) {
            WaitCursor busy;
            part->triangulate(nullptr);
        }
    }
    void applyActivePartLayout() override
    {
        // Without a main window there is no layout to apply.
        if (m_host.dialogParent())
            m_host.applyActivePartLayout();
    }
    std::vector<int> grantedSampleCounts() const override
    {
        KvApp* app = kvApp();
        // An empty list stands for no granted sample counts when there is no application object.
        return app ? app->multisampleCounts() : std::vector<int>();
    }
    bool multisampleCoverageAvailable() const override { return gl::multisampleSupported(); }
    SpaceMouseDriver* spaceMouseDriver() const override
    {
        KvApp* app = kvApp();
        return app ? app->spaceMouseDriver() : nullptr;
    }
    SpaceMouseController* spaceMouseController() const override { return m_window.spaceMouseController(); }
    // The kelvora:: prefix is required. Inside the class the plain name finds this member first,
    // and the call would recurse without end. The same holds for scaleFactorUsed() and
    // askCopyOldDriverFiles() below.
    double autoScaleValue() const override { return kelvora::autoScaleValue(); }
    double scaleFactorUsed() const override { return kelvora::scaleFactorUsed(); }
    // The driver that draws the views is the one to describe.
    void showGraphicsCardInfo(QWidget* parent) override
    {
        // The context is made current before the dialog is built, since OpenGL answers questions
        // about the driver only for the current context.
        m_window.makeViewContextCurrent();
        DlgGraphicsCard dialog(parent);
        dialog.exec();
    }
    void editComPortSettings(ComPortSettings& settings, QWidget* parent) override
    {
        // The dialog gets the address of the caller's settings, which must therefore stay alive
        // until exec() returns.
        DlgComPortSettings dialog(parent, &settings);
        dialog.exec();
    }
    bool askCopyOldDriverFiles(const std::vector<DriverFileEntry>& drivers, const ProductVersion& version) override
    {
        // The interface passes no parent for this question, so the active window is taken. While
        // the preferences dialog is in front, the question then opens over it and not behind it.
        return kelvora::askCopyOldDriverFiles(QApplication::activeWindow(), drivers, version);
    }

private:
    KvDrawViewSet* viewSet() const { return m_window.drawViewSet(); }

    ICommandHost& m_host;
    IPreferencesHost& m_window;
    ProjectFileCommands& m_projectFiles;
};

} // namespace

PreferencesCommands::PreferencesCommands(ICommandHost& host, IPreferencesHost& window,
                                         ProjectFileCommands& projectFiles)
    : m_host(host), m_window(window), m_projectFiles(projectFiles)
{
}

void PreferencesCommands::showPreferences()
{
    // The dialog works on the context's own preferences, so without a context there is nothing to
    // edit.
    ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return;
    // The shell is declared before the controller that refers to it and outlives it.
    MainPreferencesShell shell(m_host, m_window, m_projectFiles);
    bool applied = false;
    {
        // The inner block ends the controller's life before the actions are updated, so anything
        // its destructor does is finished by then. Only the applied flag leaves the block.
        PreferencesControl control(context->preferences(), shell);
        applied = control.execPreferencesDialog(m_host.dialogParent());
    }
    if (applied && m_host.dialogParent())
        m_host.updateActionStates();
}

} // namespace kelvora
