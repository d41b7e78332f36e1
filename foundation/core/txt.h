#pragma once
// The ids and untranslated source texts of the shared user texts that code below the user
// interface hands on: progress captions and statuses (IProgress text ids) and the messages of
// load result codes. Their one home is here so that loaders, grids and the engine can name
// them; the user interface's catalogue (ui/toolkit/txt.h) extends this class and translates
// every text in the context "Txt" (the texts are marked for lupdate in that context).

namespace kelvora {

class Txt {
public:
    // Progress text ids (IProgress::setCaption / setStatus). A caption and a status share
    // an id where the task and its step are the same; some ids have only one of the two.
    static constexpr int CalculatingZGrid = 0;
    static constexpr int CalculatingCutterCorrections = 1;
    static constexpr int CalculatingToolpath = 2;
    static constexpr int CalculatingSimulation = 3;
    static constexpr int OptimizingToolpath = 5;
    static constexpr int ConvertingVectorData = 6;
    static constexpr int ProcessingVectorData = 7;
    static constexpr int SendingGeometry = 8;
    static constexpr int SendingNcProgramTo = 9;
    static constexpr int ConvertingZGrid = 10;
    static constexpr int ConvertingSimulation = 11;
    static constexpr int ReadingVectorFile = 12;
    static constexpr int WritingVectorFile = 13;
    static constexpr int ReadingGeometryFile = 14;
    static constexpr int WritingGeometryFile = 15;
    static constexpr int BuildingVrmlTree = 16;
    static constexpr int BuildingVrmlGeometry = 17;
    static constexpr int ReadingBitmapFile = 18;
    static constexpr int WritingToolpathFile = 19;
    static constexpr int ReadingToolpathFile = 20;
    static constexpr int WritingNcProgram = 21;
    static constexpr int ProcessingNcProgram = 22;
    static constexpr int SendingNcProgram = 23;
    static constexpr int ExportingGrid = 24;
    static constexpr int ExportingSimulation = 25;

    // Empty for an id without a caption or status text. A status text's %s markers are the
    // names it is given (file paths, operation and part names).
    static const char* progressCaption(int id);
    static const char* progressStatus(int id);

    // The text of a load result code (cad_load_result.h) for each kind of data; empty for
    // codes without one.
    static const char* bitmapLoadResultText(int code);
    static const char* geometryLoadResultText(int code);
    static const char* vectorLoadResultText(int code);
};

} // namespace kelvora
