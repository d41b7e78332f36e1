#pragma once
// Ends a long process (curve operations, file work) from deep inside its loops. The code is
// the process's result: 1 when the user cancelled.

#include <cstdint>
#include <exception>

namespace kelvora {

class ProcessException : public std::exception {
public:
    explicit ProcessException(std::int32_t code) noexcept : m_code(code) {}
    std::int32_t code() const noexcept { return m_code; }
    const char* what() const noexcept override;

private:
    std::int32_t m_code;
};

} // namespace kelvora
