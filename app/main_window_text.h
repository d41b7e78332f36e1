#pragma once
// The main window's texts are looked up under the bare class name "KvMainWindow", as the translations list
// them, not under the namespace-qualified name.

#include <QCoreApplication>

namespace kelvora {

struct KvMainWindowText {
    Q_DECLARE_TR_FUNCTIONS(KvMainWindow)
};

} // namespace kelvora
