#pragma once
// The vector operation pages' custom tab and dog-bone editors: the dialogs of the operation
// dialogs run on the views' edit controllers through small adapters; the application shell
// opens them. Each runs modally over parent and answers whether the user accepted.

class QWidget;

namespace kelvora {

class VectorOperation;

bool runCustomTabsDialog(QWidget* parent, VectorOperation& operation);
bool runCustomDogBonesDialog(QWidget* parent, VectorOperation& operation);

} // namespace kelvora
