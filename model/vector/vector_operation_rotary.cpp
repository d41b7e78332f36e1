// The angle-step columns of a vector operation's projection grid on a part that turns on the
// rotation axis; the grids themselves are filled in model/calc/vector_rotary_projection.cpp.

#include "model/vector/vector_operation.h"

#include <cmath>

namespace kelvora {

void VectorOperation::rotaryGridColumns(int& columns, int& columnsPerTurn) const
{
    columns = columnsPerTurn = 0;
    const double step = angleStep();
    if (!(step > 0.0) || !m_machiningBoxPlain.isValid())
        return;
    double minA = 0.0;
    double maxA = 0.0;
    getAreaAngleRange(minA, maxA);
    const int perTurn = static_cast<int>(std::lround(360.0 / step));
    if (std::fabs(maxA - minA - 360.0) <= 1e-6) {
        // a full turn: the last column lies on the first one's angle, so paths across the
        // area's start angle read both sides of it
        columnsPerTurn = perTurn;
        columns = perTurn + 1;
        return;
    }
    columns = static_cast<int>(std::ceil((maxA - minA) / step - 1e-9)) + 1;
}

} // namespace kelvora
