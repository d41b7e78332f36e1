#pragma once
// NC output through a printer queue whose driver passes raw bytes to the machine: the queue
// is checked with "lpstat -p" and the job sent with "lp -o raw", each started with an
// argument list (never a shell).

#include "nc/output_device.h"

#include <memory>

class QProcess;

namespace kelvora::platform {
class CancelToken;
} // namespace kelvora::platform

namespace kelvora {

class RawPrintSpooler : public IOutputDevice {
public:
    explicit RawPrintSpooler(std::string printerName, platform::CancelToken* cancel = nullptr);
    ~RawPrintSpooler() override;
    RawPrintSpooler(const RawPrintSpooler&) = delete;
    RawPrintSpooler& operator=(const RawPrintSpooler&) = delete;

    int open() override;
    // Waits for lp; a job that lp did not accept is kept in errorText().
    int close() override;
    int write(const std::string& bytes) override;
    std::string displayName() const override { return m_printer; }
    std::string errorText() const override { return m_error; }

private:
    std::string m_printer;
    platform::CancelToken* m_cancel = nullptr;
    std::unique_ptr<QProcess> m_lp;
    std::string m_error;
};

} // namespace kelvora
