#pragma once
// The base of every wizard page: the link to its dialog and runner, its help topic, and the
// page operations the wizard dialog calls (store, after a calculation, before and after Back).

#include <QString>
#include <QWizardPage>

namespace kelvora {

class DlgWizardBase;
class KvProject;
class Wizard;

class WizardPageBase : public QWizardPage {
    Q_OBJECT

public:
    explicit WizardPageBase(DlgWizardBase* dialog);

    DlgWizardBase* wizardDialog() const { return m_dialog; }
    Wizard* runner() const;
    KvProject* project() const;

    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    const QString& helpTopic() const { return m_helpTopic; }

    // Every tool-tip icon of the page gets the title "Wizard Tooltip".
    void setTooltipTitles();
    void showWarning(const QString& message);

    void initializePage() override = 0;
    // The page's controls check their values, with their messages.
    bool validatePage() override;

    // Stores the page into the project.
    virtual void applyValues() = 0;
    virtual void afterCalculate() {}
    virtual void beforeBack() {}
    virtual void afterBack() {}
    // The window changed what its views show (the simulation hidden from its own window, say):
    // the page's boxes that show it follow.
    virtual void followShownStates() {}

protected:
    virtual void buildUi() = 0;
    virtual void connectControls() = 0;
    // The dialog's custom button and the page's own enabling.
    virtual void updateFromControls() = 0;
    void showEvent(QShowEvent* event) override;

private:
    DlgWizardBase* m_dialog;
    QString m_helpTopic;
};

} // namespace kelvora
