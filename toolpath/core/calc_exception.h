#pragma once
// Ends a toolpath calculation from inside the strategy pipeline; the pipeline turns the code
// into the calculation's result (1 when the user cancelled).

#include <cstdint>
#include <exception>

namespace kelvora::toolpath {

class CalcException : public std::exception {
public:
    explicit CalcException(std::int32_t code) noexcept : m_code(code) {}
    std::int32_t code() const noexcept { return m_code; }
    const char* what() const noexcept override;

private:
    std::int32_t m_code;
};

} // namespace kelvora::toolpath
