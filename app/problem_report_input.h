#pragma once
// What the shell hands the problem report: the open project and what only the running
// program knows (screens, graphics driver, 3D mouse, language).

#include "help/problem_report.h"

class QWidget;

namespace kelvora {

class KvProject;

// The graphics driver's vendor, renderer and version, read through a throw-away context on an
// off-screen surface; a note when no context can be made.
QString openGLDescription();

// window: the main window (its screen), may be null.
ProblemReportInput problemReportInput(KvProject* project, const QWidget* window);

} // namespace kelvora
