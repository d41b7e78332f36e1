#pragma once
// Null-safe progress calls of the readers, writers and load jobs, with the text ids of the
// shared text catalogue they pass.

#include "foundation/core/progress.h"
#include "foundation/core/txt.h"

#include <string>

namespace kelvora::progresstext {

// Short names of the catalogue's ids (foundation/core/txt.h) that the geometry code passes.
inline constexpr int SendingGeometry = Txt::SendingGeometry;
inline constexpr int ReadingGeometry = Txt::ReadingGeometryFile;
inline constexpr int WritingGeometry = Txt::WritingGeometryFile;
inline constexpr int ReadingBitmap = Txt::ReadingBitmapFile;

// setCaption(textId), then setStatus(textId, text1, "").
inline void start(IProgress* progress, int textId, const std::string& text1)
{
    if (progress) {
        progress->setCaption(textId);
        progress->setStatus(textId, text1, "");
    }
}

// True to go on (also without a progress).
inline bool percentage(IProgress* progress, int percent)
{
    return !progress || progress->setPercentage(percent);
}

} // namespace kelvora::progresstext
