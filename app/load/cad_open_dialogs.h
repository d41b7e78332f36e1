#pragma once
// The open-file dialogs of the three kinds of design data (data-file folder memory), shared by
// the load controls and by the project load's browse questions, and the Z-values question.

#include <QString>

class QWidget;

namespace kelvora {

// The chosen path, empty when cancelled.
QString geometryOpenDialog(QWidget* parent);
QString bitmapOpenDialog(QWidget* parent);
QString vectorOpenDialog(QWidget* parent);

// The question whether vector Z values are used, for the file name (with extension).
QString zValuesQuestionText(const QString& fileName);

} // namespace kelvora
