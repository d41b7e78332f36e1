/*
 * Derives the version tests once, at construction, and resets conversion state between parts.
 */
#include "projectfile/section_read_state.h"

namespace kelvora {

// The tests are cumulative: version 6.1 leaves before6_1 false but sets before7_0 through
// before8_0.
SectionReadState::SectionReadState(const ProductVersion& version)
    : fileVersion(version), before4_0(version < ProductVersion(4, 0)), before4_1(version < ProductVersion(4, 1)),
      before5_0(version < ProductVersion(5, 0)), before6_0(version < ProductVersion(6, 0)),
      before6_1(version < ProductVersion(6, 1)), before7_0(version < ProductVersion(7, 0)),
      before7_1(version < ProductVersion(7, 1)), before7_2(version < ProductVersion(7, 2)),
      before8_0(version < ProductVersion(8, 0))
{
}

// Without this reset, one part's converted block would steer how the next part's operation areas
// are read.
void SectionReadState::clearPartFlags()
{
    blockConverted = false;
    convertedBlockMinZZero = false;
    olderVectorSettingsTaken = false;
    olderVectorSettingsDiffer = false;
    olderVectorPlacement.clear();
    olderBitmapSettingsTaken = false;
    olderBitmapSettingsDiffer = false;
    smoothContourOperations.clear();
}

} // namespace kelvora
