#pragma once
// What the readers of one project file share while they read a part: the file's version
// with the version tests derived from it and the per-part conversion flags. The project
// reader owns one and hands it to every section reader.

#include "foundation/core/product_version.h"

namespace kelvora {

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

    void clearPartFlags();
};

// Report bits of the part-level readers.
namespace report {
constexpr int NoRotationAxis = 0x80;
constexpr int NoFifthAxis = 0x200;
constexpr int TabsNotLoaded = 0x400;
constexpr int ExtraTranslationDropped = 0x400000;
constexpr int BlockConverted = 0x10000000;
} // namespace report

} // namespace kelvora
