/*
 * Gives the tests built on it a context whose data and drivers folders are fresh and whose
 * language is "en", saved so that live values and store agree at the start. A test makes a control
 * on the live preferences and the recording shell, scripts the answers to the boxes it expects and
 * ends the dialog. It then compares the live preferences, the store read anew, and the recorded
 * calls and boxes. Recorded calls and boxes pile up within a test, so a loop over cases has to
 * clear them where it counts them.
 */
#pragma once
// What the Preferences tests share: an empty user store with an application context, a shell
// that records what applying asked of the application, scripted message answers, and folders
// of their own for data and drivers.

#include "support/dialog_screenshot.h"
#include "dialogs/preferences/dlg_preferences.h"
#include "dialogs/preferences/preferences_control.h"
#include "dialogs/preferences/preferences_shell.h"

#include "model/copying_default_project.h"
#include "support/test_env.h"
#include "ui/toolkit/scripted_message_runner.h"

#include "foundation/settings/settings.h"
#include "foundation/text/path_utils.h"

#include <QApplication>
#include <QDir>

#include <map>
#include <string>

namespace kelvora::test {

class RecordingPreferencesShell : public IPreferencesShell {
public:
    QWidget* mainWindow() const override { return nullptr; }
    bool newProject(bool askToSave) override
    {
        // The two ways of asking are counted apart: count("newProject") does not include the calls
        // that offer to save.
        ++calls[askToSave ? "newProject(ask)" : "newProject"];
        return newProjectAnswer;
    }
    void closeProject() override { ++calls["closeProject"]; }
    bool changeLanguage(const std::string& code) override
    {
        ++calls["changeLanguage"];
        // The code is noted whatever the answer, so a test can see that a failing switch was
        // tried.
        language = code;
        return languageAnswer;
    }
    void reloadApplicationContext() override { ++calls["reload"]; }
    void updateUnitDisplays() override { ++calls["updateUnitDisplays"]; }
    void markViewsChanged() override { ++calls["markViewsChanged"]; }
    void applyRotationLockZAxis() override { ++calls["applyRotationLockZAxis"]; }
    void applySimulationDrawMode(bool) override { ++calls["applySimulationDrawMode"]; }
    void applyActivePartLayout() override { ++calls["applyActivePartLayout"]; }
    void showGraphicsCardInfo(QWidget*) override { ++calls["showGraphicsCardInfo"]; }
    void editComPortSettings(ComPortSettings&, QWidget*) override { ++calls["editComPortSettings"]; }
    // Agrees without recording, so an empty call map says nothing about this question.
    bool askCopyOldDriverFiles(const std::vector<DriverFileEntry>&, const ProductVersion&) override { return true; }

    std::vector<int> grantedSampleCounts() const override { return samples; }
    // As the program without a window: no coverage sampling, scale 1, no 3D mouse.
    bool multisampleCoverageAvailable() const override { return false; }
    double autoScaleValue() const override { return 1.0; }
    double scaleFactorUsed() const override { return 1.0; }
    SpaceMouseDriver* spaceMouseDriver() const override { return nullptr; }
    SpaceMouseController* spaceMouseController() const override { return nullptr; }

    int count(const std::string& name) const
    {
        // A lookup with operator[] would add an entry, and tests also check that the map is empty.
        const auto found = calls.find(name);
        return found == calls.end() ? 0 : found->second;
    }

    std::map<std::string, int> calls;
    std::string language;
    std::vector<int> samples;
    bool newProjectAnswer = true;
    bool languageAnswer = true;
};

template <typename T>
T* child(QWidget& parent, const char* name)
{
    // The search covers all levels below the parent. A wrong name is reported here together with
    // the name itself.
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class PreferencesTest : public SettingsContextTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the context used below is its work.
        SettingsContextTest::SetUp();
        dataFolder = makeTempDir("preferences_data");
        driversFolder = makeTempDir("preferences_drivers");
        Preferences& live = context->preferences();
        live.setDataLocation(toPath(dataFolder));
        live.setDriversLocation(toPath(driversFolder));
        live.setLanguage("en");
        context->savePreferences();
    }

    static std::string settingsFilePath()
    {
        Settings store;
        return store.qsettings().fileName().toStdString();
    }
    static std::string settingsFileBytes()
    {
        Settings store;
        // Synchronised before reading, so that the bytes compared are those of the file and not of
        // a pending state.
        store.sync();
        return readFileBytes(store.qsettings().fileName().toStdString());
    }
    // The preferences as the store holds them.
    static Preferences storedPreferences()
    {
        // A new store and a new object are used, so an unsaved live value cannot be mistaken for a
        // stored one.
        Settings store;
        Preferences stored(false);
        stored.load(store, std::string(), nullptr);
        return stored;
    }

    std::string dataFolder;
    std::string driversFolder;
    RecordingPreferencesShell shell;
    ScriptedMessageRunner messages;
};

} // namespace kelvora::test
