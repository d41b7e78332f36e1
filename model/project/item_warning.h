#pragma once
// One warning of a model check, as the part, the operations and the project report them;
// the user can switch each key off, per project when perProject is set.

#include <string>

namespace kelvora {

struct ItemWarning {
    int code = 0;
    int partIndex = -1;      // -1 for a project warning
    int operationIndex = -1; // -1 for a part or project warning
    bool perProject = false;
    std::string key;
};

// The key by which a check shows each warning once: code + 2000 for an operation warning,
// code + 1000 for a part warning, else the code.
inline int warningId(const ItemWarning& warning)
{
    if (warning.operationIndex >= 0)
        return warning.code + 2000;
    if (warning.partIndex >= 0)
        return warning.code + 1000;
    return warning.code;
}

} // namespace kelvora
