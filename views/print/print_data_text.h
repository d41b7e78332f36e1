#pragma once
// The report's texts are looked up under the bare class name "PrintData", as translations list
// them, not under the namespace-qualified name the class's own tr() would use.

#include <QCoreApplication>

namespace kelvora {

struct PrintDataText {
    Q_DECLARE_TR_FUNCTIONS(PrintData)
};

} // namespace kelvora
