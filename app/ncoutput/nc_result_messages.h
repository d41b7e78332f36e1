#pragma once
// The message of every NC write and send result code, in one place.

#include <QString>

#include <string>

namespace kelvora {

// What a message names besides its code: the operations a tool-number check refused and the
// device that failed.
struct NcResultDetails {
    struct Operation {
        std::string cutterName; // the cutter's display name
        std::string operationName;
        int toolNumber = 0;
    };
    bool haveFirst = false;
    bool haveSecond = false;
    Operation first;
    Operation second;
    std::string machineName;
    int numberOfTools = 0;
    QString deviceName; // display name of the output device
    bool printerDriver = false;
};

// The text of a result code; empty for 0 and 1, and for 130 without its operation.
QString ncResultMessage(int result, const NcResultDetails& details);
// The caption of those messages.
QString ncResultCaption();

} // namespace kelvora
