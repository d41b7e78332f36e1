#pragma once
// The groups of check boxes that say what a view shows (General, CAD Data, Toolpaths and the
// part's items), shared by the Items Visible dialog of the active view and the default one.
// They read and write a view's settings record; each dialog adds what only it has.

#include "model/part/scene_view_settings.h"
#include "ui/toolkit/page_binding.h"

#include <QString>

#include <vector>

class CheckBox;
class LineEditStdString;
class QGridLayout;
class QGroupBox;
class QWidget;

namespace kelvora {

class ViewItemsForm {
public:
    // The four groups go into grid, 2 x 2 from row 0, their widgets parented to parent. With
    // areasRow the part's group is titled "Parts && Operations" and ends with the view-wide
    // "Areas to be machined" and its "Translucent"; otherwise it is titled "Parts".
    ViewItemsForm(QWidget* parent, QGridLayout* grid, bool areasRow);

    void load(const SceneViewSettings& settings);
    // Writes the boxes into settings; the camera, size and the fields without a box stay.
    void store(SceneViewSettings& settings) const;

    // Puts box into the layout's cell (row, column) with its picture right of it; a click on the
    // picture toggles the box, and the picture is enabled with it. Null image: the box alone.
    static void placeBox(QGridLayout* layout, int row, int column, CheckBox* box, const char* image);

    // The check box of a settings field, or null.
    CheckBox* checkBox(bool SceneViewSettings::*field) const;
    LineEditStdString* titleEdit() const { return m_title; }
    QGroupBox* partsGroup() const { return m_partsGroup; }
    const PageBinding<SceneViewSettings>& fields() const { return m_fields; }

private:
    struct Box {
        bool SceneViewSettings::*field;
        CheckBox* box;
    };
    CheckBox* add(QGridLayout* layout, int row, int column, const QString& text, bool SceneViewSettings::*field,
                  CheckBox* master, const char* image);

    QWidget* m_parent;
    std::vector<Box> m_boxes;
    PageBinding<SceneViewSettings> m_fields;
    LineEditStdString* m_title = nullptr;
    QGroupBox* m_partsGroup = nullptr;
};

} // namespace kelvora
