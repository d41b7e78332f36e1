#pragma once
// What the part dialog's support page and the 3D wizards' material pages ask of a part's
// geometry support tabs: how many there are, and the graphical editor, which refuses tabs it
// cannot show and only resizes tabs it cannot turn.

#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvora {

class Part;

class GeoSupportTabsController : public QObject {
    Q_OBJECT

public:
    // parentForEditor: the parent of the editor dialog and its messages.
    GeoSupportTabsController(Part* part, QWidget* parentForEditor);

    // Runs the modal tab editor on the part after the orientation checks; true only when the
    // user accepted the dialog and the part's tabs changed. The project's translated-coordinates
    // choice is the editor's starting point and takes the editor's choice on OK.
    bool checkEditableOrientations();

private:
    Part* m_part;
    QPointer<QWidget> m_parent;
};

} // namespace kelvora
