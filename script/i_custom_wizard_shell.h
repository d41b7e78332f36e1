#pragma once
// What a custom wizard asks of the main window beyond the object model's IScriptShell: the
// wizard's own project, started beside the current one and kept or dropped at the end, and the
// window's wizard mode. The application implements it; the tests fake it.

namespace kvscript {

class IScriptShell;

class ICustomWizardShell {
public:
    virtual ~ICustomWizardShell() = default;

    // What the wizard's pages reach the program through.
    virtual IScriptShell& scriptShell() = 0;
    // A new project becomes the current one while the current one is kept aside, after the
    // question to save its changes. False when the user cancelled: nothing changed.
    virtual bool beginWizardProject() = 0;
    // finished: the wizard's project stays and the kept one goes; otherwise the kept project
    // comes back as it was. The window then follows the project.
    virtual void endWizardProject(bool finished) = 0;
    // The main window's GUI mode 1 while a custom wizard runs.
    virtual void setWizardMode(bool running) = 0;
};

} // namespace kvscript
