#pragma once
// Reads an NC program through LinuxCNC's rs274 (an interpreter nobody here wrote) and keeps the
// straight moves it reports, each with the spindle speed set before it. The NC and batch tests
// check written programs with it.

#include <optional>
#include <string>
#include <vector>

namespace kelvora::test {

struct Rs274Move {
    bool feed = false; // a straight feed; false: a traverse
    double x = 0, y = 0, z = 0, a = 0;
    double spindle = 0;  // the speed set before the move
    double feedRate = 0; // the feed rate set before the move, in the program's units per minute
};

struct Rs274Program {
    std::vector<Rs274Move> moves;
    std::vector<std::string> errors; // every line rs274 printed that is no canonical call
    bool programEnd = false;         // M2 or M30 reached
};

// Whether rs274 (Debian package linuxcnc-uspace) is on the path.
bool rs274Available();
// rs274 -g on the program; a run that does not end within a minute is an error.
Rs274Program readWithRs274(const std::string& program);
// What rs274 -g printed on the program, its canonical calls and then its error output; none: it
// did not end within timeoutMs. The calls go to a file rs274 writes through a buffer: on its
// standard output it writes each call in three pieces, each a system call (a pipe's reader woken
// for each).
std::optional<std::string> rs274Output(const std::string& programPath, int timeoutMs);
// The errors one to a line, for a test's message.
std::string joinedErrors(const Rs274Program& program);

// How far A turns over the program's moves (from A 0, where it starts) and how many moves stand
// beyond a full turn either way (by more than half a printed digit).
struct Rs274ASpan {
    double least = 0.0;
    double most = 0.0;
    int beyondOneTurn = 0;
};
Rs274ASpan aSpan(const Rs274Program& program);

} // namespace kelvora::test
