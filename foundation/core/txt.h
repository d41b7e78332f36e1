#pragma once
// The ids and source texts of the shared user texts that core code hands to IProgress and to its
// callers (progress captions and statuses, vector file load results). The user interface
// translates them in the context "Txt"; the core only passes ids and codes.

namespace kelvora {

class Txt {
public:
    // Progress text ids (IProgress::setCaption / setStatus).
    static constexpr int CalculatingSimulation = 3;
    static constexpr int ConvertingVectorData = 6;
    static constexpr int ProcessingVectorData = 7;
    static constexpr int ReadingVectorFile = 12;
    static constexpr int WritingVectorFile = 13;
    static constexpr int ExportingGrid = 24;
    static constexpr int ExportingSimulation = 25;

    // Empty for an id without a caption or status text. A status text's %s is the file path.
    static const char* progressCaption(int id);
    static const char* progressStatus(int id);
    // The text of a vector file load result code; empty for codes without one.
    static const char* vectorLoadResultText(int code);
};

} // namespace kelvora
