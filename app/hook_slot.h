#pragma once
// A process-wide hook of the application's own: a dialog or a window hook that one part of the
// application installs at start-up for another and that tests replace. Every slot of this type
// enters one list when the program loads, so the program's end-to-end test walks all of them
// and finds the one that start-up left empty. Lower layers never use it: they reach the
// application through their shell interfaces (scripts/check-hook-slots). A test seam with a
// working default (the message box runner, the colour dialog runner) is a plain variable, not
// a slot.

#include <string_view>
#include <utility>
#include <vector>

namespace kelvora {

class HookSlotBase {
public:
    HookSlotBase(const HookSlotBase&) = delete;
    HookSlotBase& operator=(const HookSlotBase&) = delete;

    // The setter's name, as a reader searches for it.
    std::string_view name() const { return m_name; }
    virtual bool isInstalled() const = 0;

protected:
    // Enters the slot in the list; slots live at namespace scope for the whole process.
    explicit HookSlotBase(const char* name);
    ~HookSlotBase() = default;

private:
    const char* m_name;
};

// Hook: a std::function or a pointer, empty (null) until installed.
template <class Hook>
class HookSlot final : public HookSlotBase {
public:
    explicit HookSlot(const char* name) : HookSlotBase(name) {}

    bool isInstalled() const override { return static_cast<bool>(m_hook); }
    explicit operator bool() const { return isInstalled(); }
    const Hook& get() const { return m_hook; }
    // Installs next (empty removes the hook) and returns the previous one.
    Hook exchange(Hook next) { return std::exchange(m_hook, std::move(next)); }

private:
    Hook m_hook{};
};

// A slot whose storage keeps its own guard (an atomic, a mutex) for other threads: only its
// check enters the list.
class HookSlotCheck final : public HookSlotBase {
public:
    HookSlotCheck(const char* name, bool (*installed)()) : HookSlotBase(name), m_installed(installed) {}
    bool isInstalled() const override { return m_installed(); }

private:
    bool (*m_installed)();
};

// Every slot of the process in the order the program loaded them.
const std::vector<const HookSlotBase*>& hookSlots();

} // namespace kelvora
