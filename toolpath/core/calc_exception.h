#pragma once
// Ends a toolpath calculation from inside the strategy pipeline; the pipeline turns the code
// into the calculation's result (1 when the user cancelled).

#include <cstdint>
#include <exception>
#include <string>

namespace kelvora::toolpath {

class CalcException : public std::exception {
public:
    explicit CalcException(std::int32_t code) noexcept : m_code(code) {}
    std::int32_t code() const noexcept { return m_code; }
    const char* what() const noexcept override;
    // Why the calculation ended, in words the user can act on; empty when the code says it all.
    virtual std::string userText() const { return {}; }

private:
    std::int32_t m_code;
};

} // namespace kelvora::toolpath
