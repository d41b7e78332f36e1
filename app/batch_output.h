#pragma once
// The batch output (`kelvora INPUT OUTPUT`) as one call: it opens the project, or loads the data
// file into a new project made from the default project, calculates every part and writes one
// NC program per part. It needs no window and no display; only a bitmap's texture upload needs
// a graphics context, and the caller says whether there is one.

#include "app/load/graphics_upload.h"

#include <QString>

#include <vector>

namespace kelvora {

enum class InputFileKind : int;
class BatchProgressReport;
class KvProject;

struct BatchOutputRequest {
    QString inputPath;  // as the command line gives it
    QString outputPath; // the first part's program; later parts numbered (batchOutputPath)
    InputFileKind kind;
    GraphicsUpload upload = GraphicsUpload::None;
};

enum class BatchOutputResult {
    Written,        // every part's program
    PartNotWritten, // the input loaded, but some part's check, calculation or writing failed
    NotLoaded,      // missing, unreadable or unsupported input, data the default project cannot take,
                    // or a cutter, machine or postprocessor the drivers folder lacks
    // Every part's program, but the moves of one pass its machine's working area: written as the
    // window writes it after its warning, told apart from a clean run.
    WrittenBeyondWorkingArea,
};

// A message as its box would have shown it.
struct BatchMessage {
    QString caption;
    QString text;
    QString informativeText;
};

struct BatchOutputOutcome {
    BatchOutputResult result = BatchOutputResult::NotLoaded;
    std::vector<BatchMessage> messages; // in the order they were given
};

// Every message also goes to the message runner installed when it is called (in a batch run
// the one that prints it and takes its default answer), so nothing waits for a click. Questions
// take the runner's answer.
BatchOutputOutcome runBatchOutput(const BatchOutputRequest& request);

// One program per part of the project through the window's NC command for view (its visible
// operations, calculated first where they lack toolpaths); a part that fails has reported why,
// and the others are still written. Written, PartNotWritten or WrittenBeyondWorkingArea. The
// progress goes to the report given, else to one of its own, on the error output.
BatchOutputResult writeBatchPrograms(KvProject& project, const QString& outputPath, int view,
                                     BatchProgressReport* progress = nullptr);

// The path of part partIndex's program: the first part's is outputPath, later ones carry their
// number before the extension ("out#02.nc"), or after a name without one ("out02").
QString batchOutputPath(const QString& outputPath, int partIndex);

// What the process ends with after the batch output: 0 when every program was written, 3 when
// they were but one passes the working area, 2 when something was not written.
int batchExitStatus(BatchOutputResult result);

} // namespace kelvora
