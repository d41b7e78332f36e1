#pragma once
// The curve selection of a vector operation: the controller behind DlgEditCurveSelection. It
// works on the caller's working copy of the operation, keeps the selected curves in the order
// they were picked, filters the curve drawings by hidden layers and files, writes the dialog's
// choices into the copy for a preview calculation and runs the extra-curves dialog. The caller
// reads the selection and the dialog's values after exec returned 1, then destroys it.

#include "views/edit/curve_pick.h"
#include "views/edit/edit_vector_operation_base_control.h"
#include "views/tools/curve_select_tool.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class DlgEditCurveSelection;
class QWidget;
struct CurveSelectionChoice;
enum class CurveSelectionKind;

namespace kelvora {

class ExtraCurves;
class Polyline;

// A row of the dialog's layer or file list; the operation keeps the hidden ones by name.
struct VisibilityEntry {
    std::string text;
    bool visible = true;
};

class EditCurveSelectionControl final : public EditVectorOperationBaseControl {
    Q_OBJECT

public:
    // kind: 0 profiling, 1 pocketing, 2 V-carving, 3 drilling.
    EditCurveSelectionControl(VectorOperation* operation, int kind);
    ~EditCurveSelectionControl() override;

    // Creates the dialog (deleting an earlier one) and runs it; 1 when accepted.
    int exec(QWidget* parent);
    std::vector<Polyline*>& selectedCurves() { return m_selectedCurves; }
    DlgEditCurveSelection* dialog() const { return m_dialog.get(); }

    // Drilling counts holes: a whole one 1, two halves of a circle 1.
    int selectedCount() const;
    // Plus one per extra curve switched on (not for drilling).
    int countWithExtraCurves(const ExtraCurves& settings) const;
    bool hasCurvesToMachine() const;

    // For the dialog's lists; when every entry would be hidden, all are shown.
    std::vector<VisibilityEntry> layerEntries() const;
    std::vector<VisibilityEntry> fileEntries() const;
    void setLayerVisible(const std::string& layer, bool visible);
    void setFileVisible(const std::string& file, bool visible);

    // The selection (custom, no layer) and the dialog's strategy values into the working copy.
    void applyToOperation();

    // The project's curves as the picking tool sees them, in drawing order.
    const std::vector<PickCurve>& pickCurves() const { return m_pickCurves; }
    CurveSelectTool* selectTool() const;

    void showToolpaths(bool show) override;
    void calculateToolpaths(QWidget* parent) override;
    void removeExtraCurveDrawings() override;

public slots:
    void onButtonSelect(bool checked);
    void onChangeSelection(int count);
    void onLayerOrFileVisibilityChanged();
    void onChangeToolpathData();
    void onButtonExtraCurves();

protected:
    void setCoordinateOffset(double x, double y, double z) override;
    void showItemsVisible() override;
    QWidget* currentDialog() const override;
    QRect trackedRect() const override;

private:
    void refreshExtraCurveDrawings();
    void applyVisibility(const std::string& name, bool visible, bool isFile);
    void collectCurves();
    void storeHiddenSets();
    void refreshCurveColours();
    void repaintView();

    std::unique_ptr<DlgEditCurveSelection> m_dialog;
    bool m_dialogRunning = false;
    CurveSelectionColours m_colours;
    std::vector<Polyline*> m_selectedCurves;
    std::set<std::string> m_hiddenLayers;
    std::set<std::string> m_hiddenFiles;
    std::vector<PickCurve> m_pickCurves;
};

// The vector operation pages' Select Curves buttons: runs this controller modally over parent
// and fills choice on OK (ui/toolkit/curve_selection_choice.h).
bool editCurveSelection(QWidget* parent, VectorOperation& operation, CurveSelectionKind kind,
                        CurveSelectionChoice& choice);

} // namespace kelvora
