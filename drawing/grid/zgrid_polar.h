#pragma once
// Where the nodes of a round strategy's polar grid lie: rings along rays from a centre. The
// drawings place cell corners between the rays and rings, so positions are continuous in both.

namespace kelvora {

class Twister;

// XY of ring position `ring` on angle position `angle` (fractions lie between the rings and
// between the rays; positions beyond the first or last ray carry on their neighbours' turn).
// At whole positions this is the twister's own cell position.
void polarNodePosition(const Twister& twister, double ring, double angle, double& x, double& y);

// Whether ring `ring` of ray `angle` is drawn: within the ray's rings widened by `widen` rings.
bool polarNodeDrawn(const Twister& twister, int ring, int angle, int widen);

} // namespace kelvora
