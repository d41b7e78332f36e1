#pragma once
// The vector operation pages' custom tab and dog-bone editors: this family's dialogs run on the
// views' edit controllers through small adapters; VectorOperationEditors opens them. Each runs
// modally over parent and answers whether the user accepted.

class QWidget;

namespace kelvora {

class VectorOperation;

bool runCustomTabsDialog(QWidget* parent, VectorOperation& operation);
bool runCustomDogBonesDialog(QWidget* parent, VectorOperation& operation);

} // namespace kelvora
