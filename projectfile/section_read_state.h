#pragma once
// What the readers of one project file share while they read a part: the file's version
// with the version tests derived from it and the per-part conversion flags. The project
// reader owns one and hands it to every section reader.

#include "foundation/core/product_version.h"

#include <string>
#include <vector>

namespace kelvora {

class Operation;

struct SectionReadState {
    explicit SectionReadState(const ProductVersion& version = ProductVersion::current());

    ProductVersion fileVersion;
    bool defaultProject = false;
    // True when the file is older than the version named.
    bool before4_0 = false;
    bool before4_1 = false;
    bool before5_0 = false;
    bool before6_0 = false;
    bool before6_1 = false;
    bool before7_0 = false;
    bool before7_1 = false;
    bool before7_2 = false;
    bool before8_0 = false;

    // Per part, cleared at the start of every part section.
    bool blockConverted = false;
    bool convertedBlockMinZZero = false;
    bool olderBlockForm = false;
    bool vectorRotationZAbsent = false;
    // Older files kept the vector placement per vector operation: the first one's is taken.
    bool olderVectorSettingsTaken = false;
    bool olderVectorSettingsDiffer = false;
    std::vector<std::string> olderVectorPlacement;
    // Older files kept the bitmap placement per bitmap operation: the first one's is taken.
    bool olderBitmapSettingsTaken = false;
    bool olderBitmapSettingsDiffer = false;
    // Operations of files older than 4.0 that asked for a smooth contour.
    std::vector<Operation*> smoothContourOperations;

    void clearPartFlags();
};

// Report bits of the part-level readers.
namespace report {
constexpr int NoRotationAxis = 0x80;
constexpr int NoSecondRotationAxis = 0x100;
constexpr int NoFifthAxis = 0x200;
constexpr int TabsNotLoaded = 0x400;
constexpr int CutterMissing = 0x2000;
constexpr int CurvesNotFound = 0x8000;
constexpr int DrillholesRemoved = 0x10000;
constexpr int VectorTabsNotAdded = 0x20000;
constexpr int DogbonesNotAdded = 0x40000;
constexpr int ExtraTranslationDropped = 0x400000;
constexpr int VectorSettingsNotConverted = 0x800000;
constexpr int SeveralBitmapFiles = 0x2000000;
constexpr int BitmapSettingsDiffer = 0x4000000;
constexpr int BitmapOnRotationAxis = 0x8000000;
constexpr int BlockConverted = 0x10000000;
} // namespace report

} // namespace kelvora
