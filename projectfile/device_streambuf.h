#pragma once
// A std::streambuf that writes into a QIODevice through a 64 KiB block, so stream-based
// record writers can target a QSaveFile (temporary file, renamed on commit).

#include <QIODevice>

#include <streambuf>
#include <vector>

namespace kelvora {

class DeviceStreamBuf : public std::streambuf {
public:
    explicit DeviceStreamBuf(QIODevice& device);
    ~DeviceStreamBuf() override;

protected:
    int_type overflow(int_type ch) override;
    int sync() override;
    std::streamsize xsputn(const char* data, std::streamsize n) override;

private:
    bool flushBlock();

    QIODevice& m_device;
    std::vector<char> m_block;
};

} // namespace kelvora
