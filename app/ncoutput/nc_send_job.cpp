#include "app/ncoutput/nc_send_job.h"

#include "foundation/core/progress.h"
#include "foundation/core/txt.h"
#include "nc/nc_write_result.h"
#include "nc/output_device.h"

#include <fstream>
#include <stdexcept>

namespace kelvora {

namespace {

bool cancelled(IProgress* progress)
{
    return progress && progress->isCancelled();
}

// Closes the device on every way out of the send loop.
class OpenDevice {
public:
    explicit OpenDevice(IOutputDevice& device) : m_device(device) {}
    ~OpenDevice()
    {
        if (!m_open)
            return;
        try {
            m_device.close();
        } catch (...) {
            // Closing after a failed write: the write's failure is the one reported.
        }
    }
    // The regular close, whose result counts.
    int close()
    {
        m_open = false;
        return m_device.close();
    }
    OpenDevice(const OpenDevice&) = delete;
    OpenDevice& operator=(const OpenDevice&) = delete;

private:
    IOutputDevice& m_device;
    bool m_open = true;
};

} // namespace

int sendNcFileToDevice(const std::string& path, IOutputDevice& device, IProgress* progress,
                       const std::string& destination)
{
    if (progress) {
        progress->setCaption(Txt::SendingNcProgram);
        progress->setStatus(Txt::SendingNcProgram, path, destination);
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        throw std::runtime_error("could not open the NC file " + path);
    const std::streamoff size = file.tellg();
    file.seekg(0);
    if (size <= 0) {
        // Nothing to send: no job is started on the device.
        if (progress)
            progress->setPercentage(100);
        return NcWriteResult::Written;
    }
    if (device.open() != 0)
        return NcWriteResult::DeviceFailed;
    OpenDevice opened(device);
    std::string chunk(ncSendChunkSize, '\0');
    std::streamoff done = 0;
    while (done < size) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = file.gcount();
        if (got <= 0)
            throw std::runtime_error("could not read the NC file " + path);
        try {
            // Every byte read goes out, zero bytes included.
            device.write(chunk.substr(0, static_cast<std::size_t>(got)));
        } catch (const std::exception&) {
            // A cancel breaks off a blocked write with an error; it is still a cancel.
            if (cancelled(progress))
                return NcWriteResult::Cancelled;
            throw;
        }
        done += got;
        if (progress)
            progress->setPercentage(static_cast<int>(done * 100 / size));
        if (cancelled(progress) && done < size)
            return NcWriteResult::Cancelled;
    }
    // A queue that refuses the finished job has sent nothing.
    return opened.close() == 0 ? NcWriteResult::Written : NcWriteResult::DeviceFailed;
}

} // namespace kelvora
