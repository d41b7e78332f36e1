/*
 * Passes the questions of parts and operations on to the one installed ContextAnswers object, or
 * gives a fixed fallback when there is none. The object is reached through a single file-wide
 * pointer, so the one installed last answers. Without it, the cutter, machine and part questions
 * return null.
 */
#include "model/settings/context_access.h"

#include "geometry/geometry_builder.h"
#include "geometry/io/cad_load_result.h"

namespace kelvora {

namespace {
// Not owned: whoever installs an object must install null before destroying it.
ContextAnswers* g_answers = nullptr;
} // namespace

void installContextAnswers(ContextAnswers* answers)
{
    g_answers = answers;
}

ContextAnswers* installedContextAnswers()
{
    return g_answers;
}

bool usesInchUnits()
{
    return g_answers && g_answers->answerInchUnits();
}

bool simulationDrawMode()
{
    // Without a context the answer is true, unlike usesInchUnits, hence the test for null with ||.
    return g_answers == nullptr || g_answers->answerSimulationDrawMode();
}

FeedDisplayUnits displayFeedUnits()
{
    return g_answers ? g_answers->answerFeedUnits() : FeedDisplayUnits{};
}

Cutter* defaultBallCutter()
{
    return g_answers ? g_answers->answerDefaultCutter(false) : nullptr;
}

Cutter* defaultFlatCutter()
{
    return g_answers ? g_answers->answerDefaultCutter(true) : nullptr;
}

Cutter* defaultCutterOfUnit(bool flat, bool inch)
{
    return g_answers ? g_answers->answerDefaultCutterOfUnit(flat, inch) : nullptr;
}

MillingMachine* firstMillingMachine()
{
    return g_answers ? g_answers->answerFirstMillingMachine() : nullptr;
}

Part* defaultTemplatePart()
{
    return g_answers ? g_answers->answerTemplatePart() : nullptr;
}

LoadResult loadTabShape(const std::string& shapeName, GeometryBuilder& target)
{
    const GeometryBuilder* shape = g_answers ? g_answers->answerTabShape(shapeName) : nullptr;
    if (!shape)
        return LoadResult::FileMissing;
    shape->copyFacetsTo(target);
    return LoadResult::Loaded;
}

} // namespace kelvora
