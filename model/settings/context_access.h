#pragma once
// The few things of the application context that parts and operations read: the distance
// unit, the units feed rates are shown in, the default cutters, the first machine and the template part of the default
// project. Each answers a neutral value while no context (or no library) exists.

#include "drivers/post_processor.h"

namespace kelvora {

class Cutter;
class MillingMachine;
class Part;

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

} // namespace kelvora
