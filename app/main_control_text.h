#pragma once
// The main control's texts are looked up under the bare class name "MainControl", as the translations list
// them, not under the namespace-qualified name.

#include <QCoreApplication>

namespace kelvora {

struct MainControlText {
    Q_DECLARE_TR_FUNCTIONS(MainControl)
};

} // namespace kelvora
