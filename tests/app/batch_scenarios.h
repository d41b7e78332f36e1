#pragma once
// `kelvora INPUT OUTPUT` without anyone at the keyboard: the program started as a child with
// its own settings, either fresh (the drivers it generates at its first start) or with a
// scenario machine, the NC program checked by LinuxCNC's rs274 and every cutting move sampled
// against the exact drop-cutter height over the input mesh. The gl suite runs the scenarios on
// an X server, the unit suite without any display; a bitmap's scenarios need the X server.

#include "app/gl/program_installation.h"
#include "foundation/math/box3d.h"
#include "geometry/facet.h"
#include "support/drop_cutter_oracle.h"
#include "support/rs274_reader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace kelvora {

class KvProject;
class Part;

namespace test {

struct ModelDrivers;

namespace batch {

// Whether the child gets the X server of the test run, or no display and no platform named.
enum class Display { Present, None };

// The lines of an indented block of the README that opens with the header line given, the
// first such block that holds the text given; the header itself is kept when asked.
QStringList readmeBlock(const QString& header, const QString& holding, bool withHeader);

// The mesh fixtures (dome.stl and the like) and the scenario drivers.
const QString& batchDataFolder();
const QString& scenarioDriversFolder();

// A set-up installation. Fresh, its first start generates a machine, a postprocessor and a
// cutter, as on a new computer. With the scenario drivers it has the scenario machine (whose
// postprocessor ends programs with M30, as rs274 insists) and its first start generates only
// the cutter.
class BatchInstallation : public Installation {
public:
    enum class Drivers { Generated, Scenario };

    BatchInstallation(const std::string& name, Drivers drivers, Display display);
    // The batch output on the installation's display.
    RunResult batch(const QStringList& arguments) const;
    QString driversFolder() const { return dataFolder() + "/Drivers"; }
    QString folder() const;

private:
    Display m_display;
};

// A user's default project, written into the child's user store by the project writer: its
// first part (the one new projects start with) made by shape on the scenario drivers, of which
// the cutter file is copied into the child's drivers folder.
void writeDefaultProject(const BatchInstallation& installation, const QString& cutterFile,
                         const std::function<void(Part&, ModelDrivers&)>& shape);
// The default project's first operation made a vector operation with the scenario's flat
// cutter, profiling the given selection 2 mm deep, the program's zero point at the drawing's
// origin and the block's top at Z 0.
void makeVectorDefault(Part& part, ModelDrivers& drivers, int profilingSelection);
// The dome, read from its file, as the project's geometry.
void addDome(KvProject& project, const std::vector<Facet>& facets);
// Saves the project to projectPath as the program's project file.
void writeProjectFile(KvProject& project, const QString& projectPath);
// Saves the project to projectPath and runs the batch output on it into output. The project
// refers to drivers the child has: the run ends with status 0 and shows no box but the first
// start's.
RunResult runSavedProject(const BatchInstallation& installation, KvProject& project, const QString& projectPath,
                          const QString& output);

// Puts the lines into the user's settings file under "[8.1]", as a user does in an editor,
// in place of default-project lines put there before. False when the file is not there.
bool addToUserSettingsFile(const BatchInstallation& installation, const QStringList& added);

// The scenarios of meshes, drawings and projects; each adds its failures.
void meshGivesAProgramThatNeverCutsIntoIt(Display display);
void drawingGivesAProgramThroughTheDefaultVectorOperation(Display display);
void drawingGivesAProgramThroughTheReadmesDefaultProjectLines(Display display);
void projectOfThreePartsGivesOneProgramPerPart(Display display);
void rotaryProjectKeepsAWithinAFullTurn(Display display);
void projectWithABitmapPartWritesEveryPartsProgram(Display display);
void calculationWarningsAreReportedAndErrorsStopThePart(Display display);
void gridsBeyondTheMemoryLimitEndWithTheOutOfMemoryMessage(Display display);
void damagedDrawingsSayWhatWasLeftOut(Display display);
void meshDxfWithDecimalCommasSaysWhatWasAssumed(Display display);
void vrmlUsesArePlacedWhereTheyStand(Display display);
void missingOrUnreadableInputEndsWithItsMessageAndNoProgram(Display display);
void drawingsAreCutAsDrawn(Display display);
void filesReadInPartSayWhatTheyHeld(Display display);
void numbersAreReadInTheUsersDistanceUnit(Display display);
void outputOntoAReadFileOrNoFileIsRefused(Display display);
void defaultProjectsDistancesAreTheOnesCut(Display display);
void firstStartAndAHugePartAskNothing(Display display);
void meshRunSaysWhatItWroteAndNothingElse(Display display);
void reinstallationIsAnsweredWithoutAsking(Display display);
void statusSaysWhatTheRunDid(Display display);
void firstStartFillsAHandMadeDriversFolder(Display display);
// The default job's generated flat cutter, or a ball and a bull-nose.
enum class InwardTools { Flat, BallAndBullNose };
void inwardMeshesAreTurnedOutwardAndNeverCutInto(Display display, InwardTools tools);

} // namespace batch
} // namespace test
} // namespace kelvora
