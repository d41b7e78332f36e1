// The batch output of meshes, drawings and projects with no display at all: the scenarios of the
// gl suite (app/batch_scenarios.h) with the child given neither a display nor a platform, and
// the README's way to a vector default project on such a machine.

#include "app/batch_scenarios.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using namespace test::batch;

// Steps and expectations live in the shared scenario functions, so a change to what is checked is
// made there and reaches the gl suite as well. Apart from the ball and bull nose test, each test
// bears its scenario's name with a capital first letter, which leads from a failure to the code
// behind it.
class BatchOutputWithoutDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running. The check stands in the fixture, so
        // it applies even to tests that expect no program, and a machine without rs274 reports
        // every test here as skipped rather than failed.
        if (!test::rs274Available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    }
};

// The scenario call is the whole body, here and in the tests below. A fatal assertion returns only
// from the function it stands in, so any step added after such a call would still run when the
// scenario had already failed.
TEST_F(BatchOutputWithoutDisplay, MeshGivesAProgramThatNeverCutsIntoIt)
{
    meshGivesAProgramThatNeverCutsIntoIt(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, DrawingGivesAProgramThroughTheDefaultVectorOperation)
{
    drawingGivesAProgramThroughTheDefaultVectorOperation(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, DrawingGivesAProgramThroughTheReadmesDefaultProjectLines)
{
    drawingGivesAProgramThroughTheReadmesDefaultProjectLines(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, ProjectOfThreePartsGivesOneProgramPerPart)
{
    projectOfThreePartsGivesOneProgramPerPart(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, RotaryProjectKeepsAWithinAFullTurn)
{
    rotaryProjectKeepsAWithinAFullTurn(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, ProjectWithABitmapPartWritesEveryPartsProgram)
{
    projectWithABitmapPartWritesEveryPartsProgram(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, CalculationWarningsAreReportedAndErrorsStopThePart)
{
    calculationWarningsAreReportedAndErrorsStopThePart(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, GridsBeyondTheMemoryLimitEndWithTheOutOfMemoryMessage)
{
    gridsBeyondTheMemoryLimitEndWithTheOutOfMemoryMessage(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, MeshDxfWithDecimalCommasSaysWhatWasAssumed)
{
    meshDxfWithDecimalCommasSaysWhatWasAssumed(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, VrmlUsesArePlacedWhereTheyStand)
{
    vrmlUsesArePlacedWhereTheyStand(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, DamagedDrawingsSayWhatWasLeftOut)
{
    damagedDrawingsSayWhatWasLeftOut(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, MissingOrUnreadableInputEndsWithItsMessageAndNoProgram)
{
    missingOrUnreadableInputEndsWithItsMessageAndNoProgram(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, DrawingsAreCutAsDrawn)
{
    drawingsAreCutAsDrawn(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, FilesReadInPartSayWhatTheyHeld)
{
    filesReadInPartSayWhatTheyHeld(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, NumbersAreReadInTheUsersDistanceUnit)
{
    numbersAreReadInTheUsersDistanceUnit(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, OutputOntoAReadFileOrNoFileIsRefused)
{
    outputOntoAReadFileOrNoFileIsRefused(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, MeshRunSaysWhatItWroteAndNothingElse)
{
    meshRunSaysWhatItWroteAndNothingElse(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, StatusSaysWhatTheRunDid)
{
    statusSaysWhatTheRunDid(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, FirstStartFillsAHandMadeDriversFolder)
{
    firstStartFillsAHandMadeDriversFolder(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, ReinstallationIsAnsweredWithoutAsking)
{
    reinstallationIsAnsweredWithoutAsking(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, FirstStartAndAHugePartAskNothing)
{
    firstStartAndAHugePartAskNothing(Display::None);
}

TEST_F(BatchOutputWithoutDisplay, DefaultProjectsDistancesAreTheOnesCut)
{
    defaultProjectsDistancesAreTheOnesCut(Display::None);
}

// The scenario takes its tools as a second argument and is run by two tests, so that a failure
// shows which group of tools it came from.
TEST_F(BatchOutputWithoutDisplay, InwardMeshesAreTurnedOutwardAndNeverCutInto)
{
    inwardMeshesAreTurnedOutwardAndNeverCutInto(Display::None, InwardTools::Flat);
}

// The same scenario as above with the other tools; without this test the ball and the bull nose
// would go unchecked in this suite.
TEST_F(BatchOutputWithoutDisplay, InwardMeshesUnderABallAndABullNoseNeverCutInto)
{
    inwardMeshesAreTurnedOutwardAndNeverCutInto(Display::None, InwardTools::BallAndBullNose);
}

} // namespace
} // namespace kelvora
