#pragma once
// The graphical editors of a vector operation's own tabs, dog-bones and curve selection belong
// to the views above the toolkit; the toolkit's edit logic runs them through the application
// shell (ui/toolkit/i_app_shell.h). Each runs modally over parent on the operation and answers
// whether the user accepted. Without the shell nothing is edited and the answer is false.

#include <vector>

class QWidget;

namespace kelvora {
class Polyline;
class VectorOperation;
} // namespace kelvora

bool runCustomTabsEditor(QWidget* parent, kelvora::VectorOperation& operation);
bool runCustomDogBonesEditor(QWidget* parent, kelvora::VectorOperation& operation);

// What the graphical curve selection hands back on OK besides the curves: the values its
// dialog offers for the kind it was opened on. The caller fills it from the operation first, so
// an editor that leaves a value alone hands back the operation's own.
struct CurveSelectionChoice {
    std::vector<kelvora::Polyline*> curves;
    int profileStrategy = 1;
    int profileDirection = 0;
    int pocketStrategy = 1;
    int pocketDirection = 0;
    int pocketOrder = 0;
    int pocketStepover = 50; // per cent
    double pocketParallelAngle = 0.0; // degrees
    int vCarvingDirection = 1;
    bool useVCarveMaxDepth = true;
    int vCarvingStepover = 5; // per cent
    double vCarvingCurveDepth = 0.0; // mm
    bool usePeckDrilling = false;
    double peckDepth = 0.0; // mm
    double peckRetraction = 0.0; // mm
};

// Runs the curve selection modally over parent on the operation (a temporary copy the page
// made) for a selection kind (0 profiling, 1 pocketing, 2 V-carving, 3 drilling). True on OK,
// with the choice filled; the operation's extra-curve record of the kind then holds the edited
// extras.
bool runCurveSelectionEditor(QWidget* parent, kelvora::VectorOperation& operation, int kind,
                             CurveSelectionChoice& choice);
