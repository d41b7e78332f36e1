#pragma once
// How one part places the project's bitmap in its machine space: the picture's size in mm (five
// sizing methods), its panning, the Z of white and black pixels and whether the relief lies on
// the part's geometry. The part's bitmap operations share the record; it also keeps the
// relief's box and, for rotary parts, its largest radius.

#include "foundation/math/box3d.h"

#include <string>

namespace kelvora {

class BitmapData;
class BitmapOperation;
class OperationBase;
class Part;

class BitmapSettings {
public:
    enum SizeMethod : int {
        SizeAsStored = 0,
        SizeFromPrecisionFactor = 1,
        SizeFromFileDpi = 2,
        SizeCustom = 3,
        SizeFromCustomDpi = 4,
    };

    explicit BitmapSettings(Part* part);
    BitmapSettings(const BitmapSettings&) = delete;
    BitmapSettings& operator=(const BitmapSettings&) = delete;

    // Copies every stored field and the relief box; the link becomes a name the copying part
    // resolves (resolvePrecisionFactorOperation).
    void assign(const BitmapSettings& other);
    // Used when older projects' per-operation settings are merged.
    bool equals(const BitmapSettings& other) const;

    // ---- reading ----
    int sizeMethod() const { return m_sizeMethod; }
    bool keepAspectRatio() const { return m_keepAspectRatio; }
    int precisionFactorX() const { return m_precisionFactorX; }
    int precisionFactorY() const { return m_precisionFactorY; }
    // The link while the method is 1, else null.
    BitmapOperation* precisionFactorOperation() const;
    std::string precisionFactorOperationName() const;
    double precisionFactorToolpathDistance() const;
    double sizeX() const { return m_sizeX; }
    double sizeY() const { return m_sizeY; }
    int customDpi() const { return m_customDpi; }
    // The effective DPI; -1 when it cannot be told (no bitmap, or a size off the aspect ratio).
    int dpi() const;
    int dpiFromSize(double sx, double sy, bool keepAspectRatio) const;
    double scaleX() const;
    double scaleY() const;
    double pixelsPerMmX() const;
    double pixelsPerMmY() const;
    double zDepthWhite() const { return m_zDepthWhite; }
    double zDepthBlack() const { return m_zDepthBlack; }
    double zDepthLow() const;
    double zDepthHigh() const;
    bool isWhiteAboveBlack() const { return m_zDepthWhite > m_zDepthBlack; }
    bool zDepthsDiffer() const { return m_zDepthWhite != m_zDepthBlack; }
    // raw: the stored flag; else the flag and the project holds geometry.
    bool projectOnGeometry(bool raw = false) const;
    // Depths as Z: as stored when projecting, else below the material block's top.
    double absoluteZWhite() const;
    double absoluteZBlack() const;
    double absoluteZLow() const;
    double absoluteZHigh() const;
    double panningX() const { return m_panningX; }
    double panningY() const { return m_panningY; }
    const Box3D& reliefBox() const { return m_reliefBox; }
    double reliefRadius() const { return m_reliefRadius; }
    // Rotary values: the material block's top Z is the cylinder radius.
    double blockTopZ() const;
    double wrapRadius() const;
    static bool isRadiusUsable(double value);

    // ---- setters: nothing for an unchanged value; else store, update (unless noUpdate) and
    // tell the part ----
    void setSizeMethod(int method);
    // Only marks the part modified.
    void setKeepAspectRatio(bool on);
    // A factor of -1 becomes 1. The name is kept only when no operation is given.
    void setPrecisionFactors(int factorX, int factorY, BitmapOperation* operation, const std::string& name,
                             double toolpathDistance, bool noUpdate);
    // A DPI of 0 or below is ignored: every size would divide by it.
    void setCustomDpi(int dpi, bool noUpdate);
    // Compared after rounding to 0.01 mm; stored as given.
    void setSizeCustom(double sizeX, double sizeY, bool noUpdate);
    void setProjectOnGeometry(bool on);
    void setZDepths(double white, double black);
    void setPanning(double x, double y);

    static double unitDefaultZDepthWhite(bool inch) { return inch ? -2.54 : -2.0; }
    void onDistanceUnitChanged();

    // After reading or copying: links the named bitmap operation of the part.
    void resolvePrecisionFactorOperation();
    void onOperationRemoved(const OperationBase* operation);

    // Recomputes the size from the method, the relief box and the relief radius.
    void update();

private:
    const BitmapData* bitmap() const;
    void sizesFromDpi(int dpi);
    void switchToCustomSize();
    void notifyPart();
    void changed(bool noUpdate);

    Part* m_part;
    int m_sizeMethod = SizeFromFileDpi;
    bool m_keepAspectRatio = false;
    int m_precisionFactorX = 1;
    int m_precisionFactorY = 1;
    BitmapOperation* m_precisionFactorOperation = nullptr;
    std::string m_precisionFactorOperationName;
    double m_precisionFactorToolpathDistance = 1.0;
    double m_sizeX = 0.0;
    double m_sizeY = 0.0;
    int m_customDpi = 96;
    double m_zDepthWhite = -2.0;
    double m_zDepthBlack = 0.0;
    bool m_projectOnGeometry = false;
    Box3D m_reliefBox = Box3D::emptyBox();
    double m_reliefRadius = 0.0;
    double m_panningX = 0.0;
    double m_panningY = 0.0;
};

} // namespace kelvora
