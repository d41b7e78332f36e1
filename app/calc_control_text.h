#pragma once
// The calculation's texts are looked up under the bare class name "CalcControl", as the translations list
// them, not under the namespace-qualified name.

#include <QCoreApplication>

namespace kelvora {

struct CalcControlText {
    Q_DECLARE_TR_FUNCTIONS(CalcControl)
};

} // namespace kelvora
