#pragma once
// A pseudo-terminal pair for the serial port tests: the slave plays the serial port, the master
// the machine that reads what was sent.

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace kelvora::test {

// A pty pair: the slave plays the serial port, the master the machine.
class PtyPair {
public:
    PtyPair()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slave = ptsname(m_master);
        // Keep the slave open so the master does not see a hang-up between opens.
        if (!m_slave.empty())
            m_keep = ::open(m_slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~PtyPair()
    {
        if (m_keep >= 0)
            ::close(m_keep);
        if (m_master >= 0)
            ::close(m_master);
    }
    const std::string& slave() const { return m_slave; }
    int master() const { return m_master; }
    int keep() const { return m_keep; }

    std::string readAll(std::size_t expected)
    {
        std::string got;
        char buffer[4096];
        while (got.size() < expected) {
            pollfd p{m_master, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0)
                break;
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

private:
    int m_master = -1;
    int m_keep = -1;
    std::string m_slave;
};

} // namespace kelvora::test
