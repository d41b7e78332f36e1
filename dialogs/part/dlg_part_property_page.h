#pragma once
// The base of every page of the part dialog. The pages of one dialog are edited and stored
// together, so a page that depends on a sibling's value (the rotation axis, the material block,
// the zero point) asks for the value as entered, never for the part's stored one. A sibling
// the dialog did not create answers the fallback its accessor names.

#include "ui/toolkit/dlg_property_page.h"
#include "ui/toolkit/edit_part_gui.h"
#include "ui/toolkit/page_binding.h"

#include "foundation/math/box3d.h"

#include <QSize>

#include <string>
#include <vector>

class DlgPart;

namespace kelvora {
struct Rect2D;
class BitmapOperation;
class KvProject;
class MaterialBlock;
class Matrix4x4;
class OperationBase;
class Part;
} // namespace kelvora

// The placement the transform page currently shows.
struct EditedTransformation {
    double scale[3] = {1.0, 1.0, 1.0}; // unsigned factors
    bool mirror[3] = {false, false, false};
    double rotationDeg[3] = {0.0, 0.0, 0.0};
    bool inverseMilling = false;
    bool centring = false;
};

class DlgPartPropertyPage : public DlgPropertyPage {
    Q_OBJECT

public:
    explicit DlgPartPropertyPage(DlgPart* dialog);

    // Every page is at least 520 x 250, the size the dialog was drawn for, and grows to what its
    // layout needs at the fonts in use, so no text is clipped; the dialog's fixed-size layout
    // follows the largest page of the tab set shown. The hint takes the layout's preferred width
    // but only the height its rows need: the operation list's preferred height would otherwise
    // stretch every page.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The field table's walks over the part; a page with more to do adds to them.
    void loadData() override;
    void store(bool closing) override;
    void setDefaults() override;

    DlgPart* partDialog() const { return m_dialog; }
    kelvora::Part* part() const { return m_part; }
    kelvora::KvProject* project() const;
    EditPartGui& editPartGui() { return m_editGui; }
    // The fields the page loads, stores and resets; each page declares its own.
    const PageBinding<kelvora::Part>& fields() const { return m_fields; }

    bool hasGeometryData() const;
    bool hasVectorData() const;
    bool hasBitmapData() const;

    // General page (always there).
    std::string editedPartName() const;
    bool isRotationAxisChecked() const;
    bool isTiltOptionChecked() const;
    std::vector<kelvora::OperationBase*> listedOperations() const;
    std::vector<kelvora::BitmapOperation*> listedBitmapOperations() const;
    bool hasListedVectorOperations() const;
    // Rotation axis off and every listed operation a vector operation (true for none).
    bool hasOnlyVectorOperations() const;
    void notifyOperationsToBitmapXY(kelvora::OperationBase* removed = nullptr) const;

    // Segment page: null without it.
    const kelvora::MaterialBlock* editedMaterialBlock() const;
    bool isCustomMaterialBlock() const;
    bool isRotaryRectangularBlock() const;
    void refreshMaterialBlock() const;
    void notifyRotationAxisToSegment() const;
    void notifyTransformToSegment(const kelvora::Matrix4x4& oldInverse, const kelvora::Matrix4x4& newForward,
                                  const kelvora::Matrix4x4& newInverse) const;
    // The message code of a placement change against a custom block or custom areas; 0 allowed.
    int checkRotationAgainstBlock(const double newDeg[3], const double oldDeg[3], bool otherChange,
                                  bool withAreas) const;
    void showRotationBlockMessage(int code) const;
    void warnNoAutoBlockRotation(bool withAreas) const;
    // A placement page's check of a changed placement of its data (active: the page's data are
    // present): with several data kinds and a custom block only the warning, the block staying
    // put; otherwise the block's verdict on the new rotation, a refusal shown with messages on.
    // True when the change may go on.
    bool acceptPlacementChange(bool showMessages, bool active, bool withAreas, const double newDeg[3],
                               const double oldDeg[3], bool otherChange) const;
    // Takes a placement page's newly accepted placement (forward, inverse) in place of the held one
    // (accepted, acceptedInverse); where a single data kind has a custom block, the segment and
    // support pages move their data from the held placement to the new one.
    void carryAcceptedPlacement(kelvora::Matrix4x4& accepted, kelvora::Matrix4x4& acceptedInverse,
                                const kelvora::Matrix4x4& forward, const kelvora::Matrix4x4& inverse, bool active,
                                bool withAreas) const;

    // Transform page: the fallbacks without it.
    bool editedTransformation(EditedTransformation& out) const;
    bool isInverseMillingChecked() const;
    void uncheckInverseMilling() const;
    kelvora::Box3D editedGeometryBox() const;
    double editedGeometryRadius() const;

    // Vector transform page: the vector data as its values place them; without it, as the part
    // placed them.
    kelvora::Box3D editedVectorBox() const;
    double editedVectorRadius() const;
    kelvora::Box3D editedVectorOperationsBox() const;

    // The alignment dialog over a panning (mode as the dialog's: 0 bitmap, 1 vector data), with
    // the aligned data's rectangle without the panning and the other 2D data's box. True when the
    // user chose a panning that differs from panX, panY by more than 1e-6; they then hold it.
    bool alignPanning(int mode, const kelvora::Rect2D& data, const kelvora::Box3D& otherData, double& panX,
                      double& panY);

    // Bitmap pages.
    kelvora::Box3D editedBitmapBox() const;
    double editedBitmapRadius() const;
    bool editedBitmapZRange(double& low, double& high) const;
    bool isBitmapProjectionChecked() const;

    // Support page.
    double editedSupportRadius(const kelvora::Matrix4x4* matrix) const;
    void notifyRotationAxisToSupport() const;
    int notifyTransformToSupport(const kelvora::Matrix4x4& oldInverse, const kelvora::Matrix4x4& newForward,
                                 const kelvora::Matrix4x4& newInverse) const;

    // Ambient page.
    int ambientMethod() const;
    bool editedAmbientLevel(double& level) const;
    void notifyInverseMillingToAmbient() const;

    // Translate page; without it the edited block's minimum X, Y and top Z become zero.
    void editedTranslation(double& x, double& y, double& z) const;
    void editedTranslationMethods(int& x, int& y, int& z) const;
    bool translatesXAndY() const;
    void notifyRotationAxisToTranslate() const;
    void notifyTiltOptionToTranslate() const;
    void notifyMaterialBlockToTranslate() const;

    // Simulation page.
    void notifyRotationAxisToSimulation() const;

    // A placement change is carried to a custom block or custom areas only when one data kind
    // is present; with several the user is warned instead.
    bool isSingleDataKindCustomBlock(bool active, bool withAreas) const;
    bool isMultiDataKindCustomBlock(bool active, bool withAreas) const;

    // The values as entered, copied into another part (the support page's working part).
    void fillPartGeneral(kelvora::Part* target) const;
    void fillPartFromPages(kelvora::Part* target) const;

protected:
    // The end of a page's constructor: its title and help anchor, then the form, the field
    // table, the part's values and the signals, in that order.
    void setUpPage(const QString& title, const QString& helpTopic);
    // The page's fields into m_fields, once, before the first load.
    virtual void bindFields() = 0;

    PageBinding<kelvora::Part> m_fields;

private:
    bool customBlockOrArea(bool withAreas) const;

    DlgPart* m_dialog;
    kelvora::Part* m_part;
    EditPartGui m_editGui;
};
