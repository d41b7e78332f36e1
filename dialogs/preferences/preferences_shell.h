#pragma once
// What applying the preferences asks of the application above the dialogs: closing and starting
// projects, switching the language, rebuilding the application context and refreshing the
// window. The command controller implements it for one run of the Preferences command.

#include "foundation/core/com_port_settings.h"
#include "foundation/settings/settings_document.h"

#include <string>
#include <vector>

class QWidget;

namespace kelvora {

class ProductVersion;
class SpaceMouseController;
class SpaceMouseDriver;

class IPreferencesShell {
public:
    virtual ~IPreferencesShell() = default;

    // The main window, parent of the messages that outlive the dialog.
    virtual QWidget* mainWindow() const = 0;
    // A new untitled project; false when the user cancelled the save question.
    virtual bool newProject(bool askToSave) = 0;
    // Closes the current project without asking.
    virtual void closeProject() = 0;
    // False when the language's files are missing (the language manager has told the user).
    virtual bool changeLanguage(const std::string& code) = 0;
    virtual void reloadApplicationContext() = 0;
    // Status bar and part information follow the distance unit.
    virtual void updateUnitDisplays() = 0;
    virtual void markViewsChanged() = 0;
    // The cameras take the lock preference after it changed; switched on, the views turn upright.
    virtual void applyRotationLockZAxis() = 0;
    // Mode true rebuilds the active part's simulation drawing, false releases it.
    virtual void applySimulationDrawMode(bool buffered) = 0;
    virtual void applyActivePartLayout() = 0;
    // The sample counts the graphics driver granted at start-up (from 2, 4, 8, 16).
    virtual std::vector<int> grantedSampleCounts() const = 0;
    virtual bool multisampleCoverageAvailable() const = 0;
    // The start-up scale from the screen (at least 1) and the scale in use.
    virtual double autoScaleValue() const = 0;
    virtual double scaleFactorUsed() const = 0;
    // The application's 3D mouse driver and the main window's controller of it; null without them.
    virtual SpaceMouseDriver* spaceMouseDriver() const = 0;
    virtual SpaceMouseController* spaceMouseController() const = 0;
    // The graphics card information of the views' OpenGL driver, modal over parent.
    virtual void showGraphicsCardInfo(QWidget* parent) = 0;
    // The serial port dialog over parent on settings (written only on OK).
    virtual void editComPortSettings(ComPortSettings& settings, QWidget* parent) = 0;
    // The import's question before driver files of an older release replace existing ones.
    virtual bool askCopyOldDriverFiles(const std::vector<DriverFileEntry>& drivers, const ProductVersion& version) = 0;
};

} // namespace kelvora
