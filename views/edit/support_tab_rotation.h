#pragma once
// The turn of a support tab by the editor's rotation buttons: the tab snaps to the next multiple
// of the step, so a tab turned freehand lines up again on the first click.

namespace kelvora {

// stepDeg is counter-clockwise in the top view; every other view sees the tab from the other side
// (or edge on), so the step flips its sign there.
double signedTabRotationStep(double stepDeg, int viewpoint);

// The turn in degrees that takes a tab at angleDeg (in (-180, 180]) to the next multiple of
// |signedStepDeg| in the step's direction; a turn below half a degree takes one step more, so a
// click always moves the tab visibly. A step of 0 turns nothing.
double tabRotationTurn(double angleDeg, double signedStepDeg);

} // namespace kelvora
