#pragma once
// The progress interface of long operations (loads, writes, calculations). Core code
// reports through it; user-interface controllers implement it.

#include <string>

namespace kelvora {

class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void setCaption(int textId) = 0;
    virtual void setStatus(int textId, const std::string& text1, const std::string& text2) = 0;
    // Returns false when the operation is to stop.
    virtual bool setPercentage(int percent) = 0;
    virtual bool isCancelled() = 0;
    virtual void setBusy(bool busy) = 0;
};

} // namespace kelvora
