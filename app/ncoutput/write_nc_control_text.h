#pragma once
// The NC output's texts are looked up under the bare class name "WriteNcControl", as the translations list
// them, not under the namespace-qualified name.

#include <QCoreApplication>

namespace kelvora {

struct WriteNcControlText {
    Q_DECLARE_TR_FUNCTIONS(WriteNcControl)
};

} // namespace kelvora
