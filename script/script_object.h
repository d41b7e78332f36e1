#pragma once
// The base of every object a script reaches: it holds the shell, runs each member's work on the
// GUI thread (a script runs on a thread of its own, so that its Stop button answers) and turns
// the work's failure into the script's exception.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

namespace kvscript {

class IScriptShell;

// Runs work on the GUI thread and waits for it (at once when called there). The message of a
// std::exception that work threw; none when it ran through.
std::optional<QString> runOnGuiThread(const std::function<void()>& work);

class ScriptObject : public QObject {
    Q_OBJECT

public:
    ScriptObject(IScriptShell& shell, QObject* parent);

    IScriptShell& shell() const { return m_shell; }

protected:
    // Runs work as runOnGuiThread does; a failure becomes the script's exception (a C++ caller
    // without an engine gets a std::runtime_error), and the result is then a default value.
    template <class Work>
    auto guarded(Work&& work) const
    {
        using Result = std::invoke_result_t<Work&>;
        if constexpr (std::is_void_v<Result>) {
            if (const auto error = runOnGuiThread(work))
                raise(*error);
        } else {
            Result result{};
            if (const auto error = runOnGuiThread([&] { result = work(); }))
                raise(*error);
            return result;
        }
    }
    // The script's exception with message; without an engine, throws std::runtime_error.
    void raise(const QString& message) const;

private:
    IScriptShell& m_shell;
};

} // namespace kvscript
