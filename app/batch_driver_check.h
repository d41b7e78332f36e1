#pragma once
// The batch output's refusal of drivers the drivers folder does not hold: in the window the
// user picks a replacement, in a batch run nobody does, and a program for the cutter, machine
// or postprocessor put in its place would cut with a tool, a dialect, a unit or a working area
// nobody named.

#include <QString>

namespace kelvora {

class KvProject;
class Part;

// The message naming each missing cutter, where it is used and the drivers folder; empty when
// every cutter is there. Operations are the project's for a project file, and those of the
// default project's template part for a data file (its copies forget the missing name).
QString batchMissingCutterProblem(const KvProject& project);
QString batchMissingCutterProblem(const Part& templatePart);

// The message naming the project's missing machine, or its machine's missing postprocessor,
// and the drivers folder; empty when both are there. The project is the opened one for a
// project file, and the default project for a data file (a new project takes its machine).
QString batchMissingMachineProblem(const KvProject& project);

} // namespace kelvora
