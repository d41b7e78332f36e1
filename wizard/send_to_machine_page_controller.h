#pragma once
// The last step of every wizard: completes the project, calculates and shows the toolpaths and
// the simulation, writes or sends the NC programs, and in the two-sided wizard writes the log
// that tells the user how to prepare, clamp, machine and turn the block. Part and operation
// indexes of -1 mean all.

#include "wizard/page_controller_base.h"

#include <QString>

#include <vector>

namespace kelvora {

class WizardSendToMachinePage;

class SendToMachinePageController : public PageControllerBase {
    Q_OBJECT

public:
    SendToMachinePageController(Wizard* wizard, KvProject* project, WizardSendToMachinePage* page);

    void loadValues() override;
    void storeValues() override {}
    // 0 until every operation of the active part is calculated.
    double millingTime() override;

    void leavePage();
    bool calculateParts(int part, int operation);
    void showResults(int part, int operation);
    bool toolpathsShown(int part) const;
    void showToolpaths(bool show, int part);
    bool showSimulation(bool show);
    void sendToMachine(int part, int operation);
    void saveNcProgram(int part, int operation);
    // Writes the two-sided wizard log to path and opens it; false (after an error box with the
    // path and the system's reason) when the file cannot be written.
    bool writeLog(const QString& path);
    // The log's text for path (tests read it).
    QString logText(const QString& path) const;

    QString ncFile(int part) const;

    // Before a program is written or sent: a run that turns the part (multi-sided, rotary) on
    // a machine without a rotation axis would give a plain 3-axis program. A multi-sided one
    // that turns between its sides is refused, since it would cut every side into the unturned
    // block; otherwise the user is told so and decides. True when the output may go on.
    bool confirmMachineTurnsThePart() const;

private:
    std::vector<Part*> matchingParts(int part) const;

    WizardSendToMachinePage* m_sendPage;
    std::vector<QString> m_ncFiles;
    bool m_ncFilesMade = false;
};

} // namespace kelvora
