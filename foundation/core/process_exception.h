#pragma once
// Thrown when a long process stops early: a progress report was refused (code 1, a
// cancellation) or a step failed with its own result code.

#include <exception>

namespace kelvora {

class ProcessException : public std::exception {
public:
    explicit ProcessException(int code = 1) : m_code(code) {}
    int code() const { return m_code; }
    const char* what() const noexcept override { return "process stopped"; }

private:
    int m_code;
};

} // namespace kelvora
