#pragma once
// The main controller's side of the custom wizards: the one wizard control the controller
// keeps, and what a wizard asks of the window through ICustomWizardShell (its own project
// beside the kept one, the window's wizard mode, the object model's shell).

#include "script/i_custom_wizard_shell.h"

#include <QObject>

#include <memory>

namespace kvscript {
class IScriptShell;
class QmlWizardControl;
} // namespace kvscript

namespace kelvora {

class KvProject;
class MainControl;

class CustomWizardShell : public QObject, public kvscript::ICustomWizardShell {
    Q_OBJECT

public:
    explicit CustomWizardShell(MainControl& control);
    ~CustomWizardShell() override;

    kvscript::QmlWizardControl& control() { return *m_wizards; }

    kvscript::IScriptShell& scriptShell() override;
    bool beginWizardProject() override;
    void endWizardProject(bool finished) override;
    void setWizardMode(bool running) override;

private:
    // The kept project goes while the views' context is current: its drawings hold buffers.
    void dropKeptProject();

    MainControl& m_control;
    kvscript::QmlWizardControl* m_wizards;
    std::unique_ptr<KvProject> m_kept;
};

// The controller's custom wizard shell, made with the controller's first custom wizard command.
CustomWizardShell& customWizardShellOf(MainControl& control);

} // namespace kelvora
