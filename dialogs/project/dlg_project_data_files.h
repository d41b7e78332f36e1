#pragma once
// What the project dialog's data pages (geometry, vector, bitmap) share: their button column,
// the simulation question before a file operation, and the refresh of the main window after
// one. The pages change the project's data at once; what Cancel must undo they hold aside.

#include <QString>

class DlgProjectPropertyPage;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace projectdata {

// The column right of a file list: the buttons that exist, in this order, then a stretch.
struct ButtonColumn {
    QPushButton* add = nullptr; // "Add..." or, on the bitmap page, "Browse..."
    QPushButton* reload = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* transform = nullptr; // not on the bitmap page
    QPushButton* save = nullptr;
    QPushButton* fileInfo = nullptr;
};
// withTransform false leaves the transform button out (the bitmap page).
QVBoxLayout* buildButtonColumn(QWidget* page, ButtonColumn& buttons, const QString& addText, bool withTransform);

// The simulation question of the project dialog: true when there is no simulation to lose or
// the user accepts losing it.
bool confirmResetSimulation(DlgProjectPropertyPage* page);

// The application's refresh after the pages changed the project's data.
void refreshAfterDataEdit();

// The data change a page reports on storing an edited data set: the parts drop what they
// derived from it.
constexpr int kDataSetEdited = 9;

} // namespace projectdata
