#pragma once
// Null-safe progress calls of the readers, writers and load jobs, with the text ids of the
// shared text catalogue they pass.

#include "foundation/core/progress.h"

#include <string>

namespace kelvora::progresstext {

inline constexpr int SendingGeometry = 8;  // "Sending geometry to graphics memory..."
inline constexpr int ReadingGeometry = 14; // "Loading Geometry..." / "Reading from geometry file\n'%s'"
inline constexpr int WritingGeometry = 15; // "Saving Geometry..." / "Writing to geometry file\n'%s'"
inline constexpr int ReadingBitmap = 18;   // "Loading Bitmap..." / "Reading from bitmap file\n'%s'"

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
