#pragma once
// The few things of the application context that parts and operations read: the distance
// unit, the units feed rates are shown in, the default cutters, the first machine and the template part of the default
// project. The context installs its answers while it exists; without them each question has a
// neutral answer, so parts and operations work (and are tested) without a context.

#include "drivers/post_processor.h"

#include <string>

namespace kelvora {

class Cutter;
class GeometryBuilder;
class MillingMachine;
class Part;
enum class LoadResult : int;

// What the application context answers; see the free functions below for each question.
class ContextAnswers {
public:
    virtual ~ContextAnswers() = default;
    virtual bool answerInchUnits() const = 0;
    virtual FeedDisplayUnits answerFeedUnits() const = 0;
    virtual Cutter* answerDefaultCutter(bool flat) = 0;
    virtual Cutter* answerDefaultCutterOfUnit(bool flat, bool inch) = 0;
    virtual MillingMachine* answerFirstMillingMachine() = 0;
    virtual Part* answerTemplatePart() = 0;
    virtual bool answerSimulationDrawMode() const = 0;
    virtual const GeometryBuilder* answerTabShape(const std::string& shapeName) const = 0;
};

// Null takes the answers away (the context does so when it goes).
void installContextAnswers(ContextAnswers* answers);
ContextAnswers* installedContextAnswers();

bool usesInchUnits();
// The preferences' choice of feed rate units; the postprocessor's own without a context.
FeedDisplayUnits displayFeedUnits();
Cutter* defaultBallCutter();
Cutter* defaultFlatCutter();
// The library's default cutter of a distance unit, whatever the preference says now.
Cutter* defaultCutterOfUnit(bool flat, bool inch);
// The machine library's first machine in case-insensitive name order.
MillingMachine* firstMillingMachine();
// The first part of the default project, or null.
Part* defaultTemplatePart();
// The SimulationDrawMode preference: simulations are drawn from meshes (the default without a
// context).
bool simulationDrawMode();
// Copies every triangle of the context's unit support-tab shape of that name into target.
// Returns Loaded, or FileMissing when there is no context or no such shape.
LoadResult loadTabShape(const std::string& shapeName, GeometryBuilder& target);

} // namespace kelvora
