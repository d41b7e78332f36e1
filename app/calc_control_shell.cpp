// What the calculation controller takes from the running program: the start-up switches that
// silence calculation messages, and the main window as the default parent of its boxes.

#include "app/calc_control.h"

CalcControl::Suppression currentCalcSuppression() { return {}; }

QWidget* calcControlDefaultParent() { return nullptr; }
