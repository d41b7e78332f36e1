#pragma once
// The batch output's own texts are looked up under the bare name "BatchOutput".

#include <QCoreApplication>

namespace kelvora {

struct BatchOutputText {
    Q_DECLARE_TR_FUNCTIONS(BatchOutput)
};

} // namespace kelvora
