#pragma once
// The few things of the application context that parts and operations read: the distance
// unit, the default cutters, the first machine and the template part of the default
// project. Each answers a neutral value while no context (or no library) exists.

namespace kelvora {

class Cutter;
class MillingMachine;
class Part;

bool usesInchUnits();
Cutter* defaultBallCutter();
Cutter* defaultFlatCutter();
// The machine library's first machine in case-insensitive name order.
MillingMachine* firstMillingMachine();
// The first part of the default project, or null.
Part* defaultTemplatePart();

} // namespace kelvora
