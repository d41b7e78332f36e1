#pragma once
// The batch output's refusal of a cutter the drivers folder does not hold: in the window the
// user picks a replacement, in a batch run nobody does, and a program for the cutter put in its
// place would cut with a tool nobody named.

#include <QString>

namespace kelvora {

class KvProject;
class Part;

// The message naming each missing cutter, where it is used and the drivers folder; empty when
// every cutter is there. Operations are the project's for a project file, and those of the
// default project's template part for a data file (its copies forget the missing name).
QString batchMissingCutterProblem(const KvProject& project);
QString batchMissingCutterProblem(const Part& templatePart);

} // namespace kelvora
