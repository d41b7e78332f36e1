#pragma once
// Works out the panning that puts a part's vector data or bitmap flush with a reference (the
// CAD zero point, the custom material block, the geometry or the other 2D data): left, centre
// or right in X, front, centre or back in Y. The caller writes the result into its panning.

#include "foundation/math/box3d.h"
#include "foundation/math/point2d.h"
#include "foundation/math/rect2d.h"
#include "ui/toolkit/dlg_base.h"

class QButtonGroup;
class RadioGroup;

namespace kelvora {

class Part;

// The panning for one choice: X id 0 left, 1 centre, 2 right; Y id 0 front, 1 centre, 2 back;
// data is the aligned data's extent without its panning, so the result is the new panning.
Point2D alignmentTranslation(int xId, int yId, const Box3D& reference, const Rect2D& data);

class DlgTranslationAlignment : public DlgBase {
    Q_OBJECT

public:
    enum Mode { BitmapMode = 0, VectorMode = 1 };
    enum Reference { CadZero = 0, CustomBlock = 1, GeometryData = 2, BitmapData = 3, VectorData = 4 };

    // What the dialog aligns and the boxes it aligns to. The part is only asked which data its
    // project holds; an empty custom block disables that choice.
    struct Setup {
        int mode = VectorMode; // a Mode
        Part* part = nullptr;
        Point2D translation; // the data's current panning, mm
        Rect2D data;         // the data's extent without its panning
        Box3D customBlock = Box3D::emptyBox();
        Box3D geometry = Box3D::emptyBox();
        Box3D otherData = Box3D::emptyBox(); // the other kind of 2D data
    };

    explicit DlgTranslationAlignment(const Setup& setup, QWidget* parent = nullptr);
    DlgTranslationAlignment(int mode, Part* part, double translationX, double translationY, const Rect2D& data,
                            const Box3D& customBlock, const Box3D& geometry, const Box3D& otherData,
                            QWidget* parent = nullptr)
        : DlgTranslationAlignment(
            Setup{mode, part, {translationX, translationY}, data, customBlock, geometry, otherData}, parent)
    {
    }
    ~DlgTranslationAlignment() override;

    Point2D translation() const { return m_translation; }
    // 0 X side, 1 Y side, 2 reference.
    QButtonGroup* buttonGroup(int group) const { return m_buttons[group]; }

protected:
    bool checkValues(bool showMessages) override;
    void storeData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    Box3D referenceBox(int id) const;
    void selectCurrentAlignment();

    int m_mode;
    Part* m_part;
    Point2D m_translation;
    Rect2D m_data;
    Box3D m_customBlock;
    Box3D m_geometry;
    Box3D m_otherData;
    QButtonGroup* m_buttons[3] = {};
    RadioGroup* m_groups[3] = {};
};

} // namespace kelvora
