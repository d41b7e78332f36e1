#pragma once
// A milling machine driver: working area, collision sizes, feed and spindle ranges, tool
// changer, rotary and 5th axis, laser and hot wire, and the link to its postprocessor. The
// machine library owns machines; the project points at one and observes it.

#include "drivers/observable.h"
#include "drivers/tool_base.h"
#include "foundation/settings/stored_keys.h"
#include "foundation/math/point2d.h"

#include <string>

namespace kelvora {

class ISettings;
class Library_PostProcessor;
class PostProcessor;

// Lengths in mm, feed rates in mm/s, spindle speeds in rpm (laser: power as S-values),
// rotary speed in degrees per minute. Setters store only on a change by exact comparison (a
// NaN always counts as a change), mark the machine modified and notify where noted; the
// file reader sets fields directly and notifies nobody.
class MillingMachine : public ToolBase, public Observable {
public:
    static const std::string& fileExtension();   // ".mch"
    static const std::string& defaultFileName(); // "nameless-machine.mch"

    // Defaults, without a postprocessor, counted as found; left modified.
    MillingMachine();
    // Copies what copyFrom copies; no observers, no missing postprocessor name.
    MillingMachine(const MillingMachine& other);
    MillingMachine& operator=(const MillingMachine&) = delete;
    ~MillingMachine() override;

    // Name "nameless-machine", every field at its default, no postprocessor and
    // postProcessorFound false; marks modified.
    void setDefaults();
    // Copies name, comment lines, the postprocessor link with its found flag and every
    // field; not the missing postprocessor name, observers, version or modified flag.
    // Marks modified and notifies nobody. Throws std::bad_cast for another kind of driver.
    void copyFrom(const ToolBase& other) override;
    void addCreationComment(std::string kind) override;
    void addCopyComment(const std::string& sourceName, std::string kind) override;

    // The machine driver file. write does not clear the modified flag (the file object
    // does once the file is written). read fills a freshly constructed machine, resolving
    // its postprocessor by name in postProcessors (which may be null or empty), and clears
    // the flag; it throws std::runtime_error when Version is missing and the store's parse
    // errors when a value cannot be read as its form.
    void write(ISettings& settings) override;
    void read(ISettings& settings, const Library_PostProcessor* postProcessors);

    // ---- Postprocessor ----
    PostProcessor* getPostProcessor() const { return m_postProcessor; }
    // False when the postprocessor named in the file was missing, or the link is null.
    bool isPostProcessorFound() const { return m_postProcessorFound; }
    const std::string& getMissingPostProcessorName() const { return m_missingPostProcessorName; }
    // Notifies on a change of the pointer; the found flag follows (pointer not null) always.
    void setPostProcessor(PostProcessor* postProcessor);

    // ---- Working area and collision sizes ----
    // With rotaryFrame and the rotation axis along Y, X and Y trade places.
    double getWorkingAreaXSize(bool rotaryFrame = false) const;
    double getWorkingAreaYSize(bool rotaryFrame = false) const;
    double getWorkingAreaZSize() const { return m_v.workingAreaZSize; }
    double getColletDiameter() const { return m_v.colletDiameter; }
    bool getMotorDefined() const { return m_v.motorDefined; }
    double getMotorDiameter() const { return m_v.motorDiameter; }
    double getToolholderHeight() const { return m_v.toolholderHeight; }
    void setWorkingArea(double x, double y, double z);
    void setColletDiameter(double diameter);
    // Sizes are ignored while the motor stays undefined.
    void setMotor(bool defined, double diameter, double toolholderHeight);

    // ---- Feeds and speeds ----
    double getMinimumFeedrate() const { return m_v.minimumFeedrate; }
    double getDefaultFeedrate() const { return m_v.defaultFeedrate; }
    double getMaximumFeedrate() const { return m_v.maximumFeedrate; }
    // The laser values with laser set, else the milling values.
    int getMinimumSpindlespeed(bool laser = false) const;
    int getDefaultSpindlespeed(bool laser = false) const;
    int getMaximumSpindlespeed(bool laser = false) const;
    // min and max are ordered and the default clamped between them before comparing.
    void setFeedrates(double minimum, double defaultValue, double maximum);
    void setSpindlespeeds(int minimum, int defaultValue, int maximum);
    void setLaserSpindlespeeds(int minimum, int defaultValue, int maximum);

    // ---- Tool changer ----
    bool getHasAutoToolChanger() const { return m_v.hasAutoToolChanger; }
    int getNumberOfTools() const { return m_v.numberOfTools; }
    void setHasAutoToolChanger(bool has); // no notification
    void setNumberOfTools(int number);    // no notification

    // ---- Rotation axis and 5th axis ----
    bool getHasRotationAxis() const { return m_v.hasRotationAxis; }
    bool getRotationAxisExceeds360() const { return m_v.rotationAxisExceeds360; }
    bool getStartsFileWithA0() const { return m_v.startsFileWithA0; }
    double getAxisCentreLevel() const { return m_v.axisCentreLevel; }
    bool getSubdivideLargeAngles() const { return m_v.subdivideLargeAngles; }
    bool getNeedsWriteYZeroAtStart() const { return m_v.needsWriteYZeroAtStart; }
    bool getRotationAxisSwapYX() const { return m_v.rotationAxisSwapYX; }
    bool getRotationAxisSwapBA() const { return m_v.rotationAxisSwapBA; }
    int getMaxDegreesPerMinute() const { return m_v.maxDegreesPerMinute; }
    bool getHas5thAxis() const { return m_v.has5thAxis; }
    bool getIs5thAxisManual() const { return m_v.is5thAxisManual; }
    double getDist5thTo4thAxis() const { return m_v.dist5thTo4thAxis; }
    bool isRotationAxisAlongY() const;
    bool isRotationAxisB() const;
    bool usesSubdivideLargeAngles() const;
    bool needsWriteYZeroAtStart() const;
    // The rotation axis exists and the postprocessor writes rotary feeds its own way.
    bool hasRotaryMethod() const;
    bool hasAutomatic5thAxis() const;
    bool hasManual5thAxis() const;
    double getManual5thAxisDistance() const;
    // HasRotationAxis first (one notification); AxisCentreLevel only while the axis exists
    // (another notification).
    void setRotationAxis(bool has, double axisCentreLevel);
    void setMaxDegreesPerMinute(int degreesPerMinute); // no notification
    // StartsFileWithA0 only together with exceeds; notifies when exceeds changed.
    void setRotationAxisExceeds360(bool exceeds, bool startsWithA0);
    void setSubdivideLargeAngles(bool subdivide);
    void setNeedsWriteYZeroAtStart(bool needs);
    // BA only together with YX.
    void setRotationAxisSwap(bool yx, bool ba);
    void set5thAxis(bool has, bool manual, double distance);

    // ---- Advanced ----
    double getMillingTimeCorrectionFactor() const { return m_v.millingTimeCorrectionFactor; }
    bool getOptimizeCurvesAtConstantZ() const { return m_v.optimizeCurvesAtConstantZ; }
    bool getAllowRapidPeckDrillUp() const { return m_v.allowRapidPeckDrillUp; }
    void setMillingTimeCorrectionFactor(double factor);
    void setOptimizeCurvesAtConstantZ(bool optimize);
    void setAllowRapidPeckDrillUp(bool allow);

    // ---- Laser and hot wire ----
    bool getHasLaser() const { return m_v.hasLaser; }
    bool getLaserCombined() const { return m_v.laserCombined; }
    bool isLaserCombined() const;
    Point2D getLaserCombiOffset() const { return m_v.laserCombiOffset; }
    bool getHasHotWire() const { return m_v.hasHotWire; }
    bool getHotWireCombined() const { return m_v.hotWireCombined; }
    bool isHotWireCombined() const;
    Point2D getHotWireCombiOffset() const { return m_v.hotWireCombiOffset; }
    void setHasLaser(bool has);
    void setLaserCombined(bool combined, double xOffset, double yOffset);
    void setHasHotWire(bool has);
    // The Y offset becomes 0 with every stored change.
    void setHotWireCombined(bool combined, double xOffset);

private:
    // Marks modified and notifies the observers.
    void changed();

    PostProcessor* m_postProcessor = nullptr;
    bool m_postProcessorFound = true;
    std::string m_missingPostProcessorName;
    // Every stored value with its default; setDefaults and copyFrom assign the whole set.
    struct Values {
        double workingAreaXSize = 400.0;
        double workingAreaYSize = 300.0;
        double workingAreaZSize = 200.0;
        double colletDiameter = 10.0;
        bool motorDefined = false;
        double motorDiameter = 0.0;
        double toolholderHeight = 0.0;
        double minimumFeedrate = 1.0;
        double defaultFeedrate = 10.0;
        double maximumFeedrate = 99.0;
        int minimumSpindlespeed = 1;
        int defaultSpindlespeed = 1000;
        int maximumSpindlespeed = 30000;
        bool hasAutoToolChanger = false;
        int numberOfTools = 1;
        bool hasRotationAxis = false;
        bool rotationAxisExceeds360 = false;
        bool startsFileWithA0 = false;
        double axisCentreLevel = 50.0;
        bool subdivideLargeAngles = true;
        bool needsWriteYZeroAtStart = false;
        bool rotationAxisSwapYX = false;
        bool rotationAxisSwapBA = false;
        int maxDegreesPerMinute = 3600;
        bool has5thAxis = false;
        bool is5thAxisManual = false;
        double dist5thTo4thAxis = 0.0;
        double millingTimeCorrectionFactor = 1.0;
        bool optimizeCurvesAtConstantZ = true;
        bool allowRapidPeckDrillUp = false;
        bool hasLaser = false;
        bool laserCombined = false;
        Point2D laserCombiOffset;
        int laserMinimumSpindlespeed = 1;
        int laserDefaultSpindlespeed = 500;
        int laserMaximumSpindlespeed = 1000;
        bool hasHotWire = false;
        bool hotWireCombined = false;
        Point2D hotWireCombiOffset;
    };
    Values m_v;
    static const StoredKeys<Values>& storedKeys();
};

} // namespace kelvora
