/*
 * Lets standard streams write to a QIODevice by collecting bytes in one block and passing it on
 * when it is full, on sync and on destruction. The device is held by reference and must outlive
 * the buffer.
 */
#include "projectfile/device_streambuf.h"

#include <cstring>

namespace kelvora {

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
} // namespace

DeviceStreamBuf::DeviceStreamBuf(QIODevice& device) : m_device(device), m_block(kBlockSize)
{
    setp(m_block.data(), m_block.data() + m_block.size());
}

DeviceStreamBuf::~DeviceStreamBuf()
{
    flushBlock();
}

bool DeviceStreamBuf::flushBlock()
{
    const qint64 n = pptr() - pbase();
    // A short write counts as a failure, and the block is then not reset.
    if (n > 0 && m_device.write(pbase(), n) != n)
        return false;
    setp(m_block.data(), m_block.data() + m_block.size());
    return true;
}

DeviceStreamBuf::int_type DeviceStreamBuf::overflow(int_type ch)
{
    if (!flushBlock())
        return traits_type::eof();
    // An end-of-file argument only asks for a flush; not_eof reports success without storing a
    // character.
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int DeviceStreamBuf::sync()
{
    return flushBlock() ? 0 : -1;
}

std::streamsize DeviceStreamBuf::xsputn(const char* data, std::streamsize n)
{
    std::streamsize done = 0;
    while (done < n) {
        std::streamsize room = epptr() - pptr();
        if (room == 0) {
            if (!flushBlock())
                return done;
            room = epptr() - pptr();
        }
        // Longer data is split: 150000 bytes into an empty block go as 65536, 65536 and 18928. A
        // chunk therefore always fits the int that pbump takes.
        const std::streamsize chunk = std::min(room, n - done);
        std::memcpy(pptr(), data + done, static_cast<std::size_t>(chunk));
        pbump(static_cast<int>(chunk));
        done += chunk;
    }
    return done;
}

} // namespace kelvora
