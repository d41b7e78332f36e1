#pragma once
// The common base of the vector operation dialog's pages: the edited operation and its part,
// the shared edit logic, the queries through which a page reads what a sibling page shows
// (never the model: the sibling's values are not stored yet), the notifications the general
// page sends when the cutter changes, and the temporary operation that carries the dialog's
// unsaved values into the graphical editors.

#include "ui/toolkit/dlg_property_page.h"
#include "ui/toolkit/edit_operation_gui.h"
#include "ui/toolkit/edit_vector_operation_gui.h"
#include "ui/toolkit/i_curve_selection_page.h"
#include "ui/toolkit/page_binding.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class ComboBox;
class Dlg2DOperation;
class RadioGroup;

namespace kelvora {
class Cutter;
class ExtraCurves;
class Part;
class Polyline;
class VectorOperation;
} // namespace kelvora

class Dlg2DOperationPropertyPage : public DlgPropertyPage, public ICurveSelectionPage {
    Q_OBJECT

public:
    explicit Dlg2DOperationPropertyPage(Dlg2DOperation* dialog);

    Dlg2DOperation* operationDialog() const { return m_dialog; }
    kelvora::VectorOperation* operation() const { return m_operation; }
    kelvora::Part* part() const { return m_part; }
    EditOperationGui& editGui() { return m_editGui; }
    EditVectorOperationGui& editVectorGui() { return m_editVectorGui; }
    // The fields the page loads, stores (into the operation or a temporary copy) and resets.
    const PageBinding<kelvora::VectorOperation>& fields() const { return m_fields; }

    // Writes every value the page edits into target, with the target's setters.
    void storeTo(kelvora::VectorOperation* target) const { m_fields.store(*target); }
    void store(bool closing) override;
    // The page's fields walked over the operation; a page with more to do adds its own steps.
    void loadData() override { m_fields.load(*m_operation); }
    void setDefaults() override { m_fields.setDefaults(); }

    // General page.
    kelvora::Cutter* selectedCutter() const;
    bool isCutterLaser() const;
    bool isCutterConical() const;
    bool isCutterSharpConical() const;
    bool hasSharpConicalCutter() const override { return isCutterSharpConical(); }
    std::string editedName() const;
    double editedFeedrate() const;
    int editedSpindlespeed() const;
    // Z settings page.
    bool isProjectionOn() const;
    double editedMachiningDepth() const;
    bool isProjectedOnGeometry() const override { return isProjectionOn(); }
    double zDepth() const override { return -editedMachiningDepth(); }
    const kelvora::VectorOperation& pageOperation() const override { return *m_operation; }
    std::optional<double> calculatedVCarveDepth() const override;
    bool usesVectorZValues() const;
    bool isVectorDataMissing() const;
    // Selection pages.
    int profilingCurveCount() const;
    int pocketingCurveCount() const;
    int profilingAndPocketingCurveCount() const { return profilingCurveCount() + pocketingCurveCount(); }
    int vCarveCurveCount() const;
    int drillholeCount() const;
    bool isProfilingSelectionNone() const;
    bool isProfilingOnCurve() const;
    bool isPocketingSelectionNone() const;
    bool isVCarveSelectionNone() const;
    // Roughing page: the XY allowance while its allowance is used, else 0.
    double editedXYAllowance() const;

    void notifyZSettingsCutterChanged() const;
    void notifyRoughingCutterChanged() const;
    void notifyVCarvingCutterChanged() const;
    void notifyProfilingCutterChanged() const;
    void notifyDrillingCutterChanged() const;
    void notifyAdvancedCutterChanged() const;
    void updateProfilingPage() const;
    void updatePocketingPage() const;
    void updateVCarvingPage() const;

    // A vector operation added to the part (drawings hidden) that carries every page's unsaved
    // values, with every selection but the kind's set to None. The part's modified state is
    // kept. Removed again with removeSelectionOperation.
    kelvora::VectorOperation* createSelectionOperation(int kind);
    void removeSelectionOperation(kelvora::VectorOperation* temporary);
    void storeAllPagesTo(kelvora::VectorOperation* target);
    static void copySelectionViewSets(int kind, const kelvora::VectorOperation& source,
                                      kelvora::VectorOperation& target);
    // "12", or with extras "12⁺3" (the record's built extra curves).
    static QString curveCountText(const std::vector<kelvora::Polyline*>& curves, const kelvora::ExtraCurves& selection,
                                  bool withExtras);
    // The curves plus one for each extra curve that is switched on, when custom.
    static int countSelectedCurves(const std::vector<kelvora::Polyline*>& curves, const kelvora::ExtraCurves& selection,
                                   bool custom);

protected:
    // The selection rows of a curve or drill hole page: the method of selection kind, and the
    // layer it names (kept as shown in defaults mode). store hands both to the page's own setter
    // with its curves.
    void bindSelection(int kind, RadioGroup* method, ComboBox* layer,
                       std::function<void(kelvora::VectorOperation&, int method, const std::string& layer)> store);

    PageBinding<kelvora::VectorOperation> m_fields;

private:
    Dlg2DOperation* m_dialog;
    kelvora::VectorOperation* m_operation;
    kelvora::Part* m_part;
    EditOperationGui m_editGui;
    EditVectorOperationGui m_editVectorGui;
};

// Two curve lists differ in size, or in a pointer at the same place.
bool polylineListsDiffer(const std::vector<kelvora::Polyline*>& a, const std::vector<kelvora::Polyline*>& b);
