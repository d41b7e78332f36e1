#pragma once
// A cutter driver: one milling cutter of six shapes or one special cutting tool, with the
// shape values its file stores, the geometry derived from them and the observers that
// follow its changes. The cutter library owns cutters; operations point at them.

#include "drivers/tool_base.h"
#include "foundation/settings/stored_keys.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvora {

class ISettings;
class Observer_Cutter;

// The stored Type. A file may hold any int; values outside the table act as no known shape.
enum class CutterType : int {
    Flat = 0,
    ConicalVBit = 1,
    ConicalFlatTip = 2,
    BallNose = 3,
    BallNoseFlatTip = 4, // TipDiameter < D: flat tip with corner radius; else a spherical end
    ConicalBallTip = 5,  // TipDiameter is the diameter where ball and cone meet
    Special = 6,
};

// The stored SpecialCutterType; meaningful only for CutterType::Special.
enum class SpecialCutterKind : int {
    Chainsaw = 0,
    Disc = 1,
    RoundedDisc = 2,
    HotWire = 3,
    Laser = 4,
    HorCutter = 5,
};

// Lengths in mm, angles in degrees, feed rates in mm/s, spindle speeds in rpm. Setters store
// and notify only on a change by exact comparison (a NaN always counts as a change); the
// file reader sets fields directly and notifies nobody. No value is range-checked: the
// dialogs validate, and the formulas divide by tan, cos and the nozzle slope unguarded.
class Cutter : public ToolBase {
public:
    using LocalizedName = std::pair<std::string, std::string>; // (language code, name)

    static const std::string& fileExtension();   // ".ctr"
    static const std::string& defaultFileName(); // "nameless-cutter.ctr"

    // Every constructor leaves the cutter modified; reading a file clears the flag.
    Cutter();
    // A cutter of that shape; tip diameter and cutting angle are passed as 0 (so a conical
    // kind made this way has a cutting angle of 0).
    Cutter(CutterType type, double fluteDiameter);
    // A special cutter with the presets of its kind.
    explicit Cutter(SpecialCutterKind kind);
    // Copies everything copyFrom copies; the observers are not copied.
    Cutter(const Cutter& other);
    Cutter& operator=(const Cutter&) = delete;
    ~Cutter() override;

    // The name in the interface language when a localized name exists for it, else Name.
    std::string getDisplayName() const override;
    void copyFrom(const ToolBase& other) override;
    // Drops all localized names when the current language's one differs from the new name,
    // so that the new name shows in every language.
    void setName(std::string name) override;
    void addCreationComment(std::string kind) override;
    void addCopyComment(const std::string& sourceName, std::string kind) override;

    // The cutter driver file. write does not clear the modified flag (the file object does,
    // once the file is written). read fills a freshly constructed cutter and clears the
    // flag; it throws std::runtime_error when Version is missing and the store's parse
    // errors when a value cannot be read as its form.
    void write(ISettings& settings) override;
    void read(ISettings& settings);

    // Name or any localized name equals the text exactly.
    bool hasName(const std::string& name) const;
    const std::vector<LocalizedName>& getLocalizedNames() const { return m_localizedNames; }
    // Replaces the name of entry index (std::out_of_range when there is none).
    void setLocalizedName(std::size_t index, std::string name);

    // Name becomes the default cutter name and every field its default; special makes a
    // special cutter of that kind with its presets. Marks modified, notifies nobody, keeps
    // localized names, comments and observers.
    void setDefaults(bool special, SpecialCutterKind kind);

    // Not owned. Registering twice changes nothing; removing an unknown pointer is ignored.
    // Observers may register or unregister from inside a notification.
    void addObserver(Observer_Cutter* observer);
    void removeObserver(Observer_Cutter* observer);

    // ---- Stored values ----
    CutterType getType() const { return m_type; }
    int getNumberInMachine() const { return m_numberInMachine; }
    int getMaximumSpindlespeed() const { return m_maximumSpindlespeed; }
    double getFreeLength() const { return m_freeLength; }
    double getShaftDiameter() const { return m_shaftDiameter; }
    double getSlopeAngle() const { return m_slopeAngle; }
    double getFluteLength() const { return m_fluteLength; }
    double getCuttingLength() const { return m_cuttingLength; }
    double getTipDiameter() const { return m_tipDiameter; }
    double getCuttingAngle() const { return m_cuttingAngle; }
    bool isMultipleDiameter() const { return m_isMultipleDiameter; }
    bool getUseAutoSpeeds() const { return m_useAutoSpeeds; }
    double getAutoFeedrate() const { return m_autoFeedrate; }
    int getAutoSpindlespeed() const { return m_autoSpindlespeed; }
    SpecialCutterKind getSpecialCutterType() const { return m_specialCutterType; }
    bool getSpecialCutterSwapYZ() const { return m_specialCutterSwapYZ; }
    double getSpecialCutterWidth() const { return m_specialCutterWidth; }

    // ---- Setters (see the class comment) ----
    void setCuttingLength(double length);
    void setFreeLength(double length);
    // Also sets the flute diameter while flute and shaft share one diameter.
    void setShaftDiameter(double diameter);
    void setFluteLength(double length);
    void setSlopeAngle(double angle);
    // Switching off raises the smaller of shaft and flute diameter to the larger. No
    // notification.
    void setMultipleDiameter(bool multiple);
    void setMaximumSpindlespeed(int rpm);
    void setNumberInMachine(int number);
    void setUseAutoSpeeds(bool use);
    void setAutoFeedrate(double feedrate);
    void setAutoSpindlespeed(int rpm);
    // Normalises the tip and angle by type, then stores and notifies each changed value.
    void setTypeAndDimensions(CutterType type, double fluteDiameter, double tipDiameter, double cuttingAngle);
    // Makes this a special cutter. Hot wire and horizontal cutter get width 100 and keep
    // swapYZ; every other kind clears it.
    void setSpecial(SpecialCutterKind kind, double diameter, double width, double cuttingLength, bool swapYZ);
    // Makes this a laser: the beam length is the free, flute and cutting length.
    void setLaser(double beamWidth, double beamLength, double nozzleTotalDiameter, double nozzleSlopeHeight,
                  double nozzleTipDiameter);
    // setLaser or setSpecial with other's special values.
    void setSpecialFrom(const Cutter& other);

    // ---- Derived geometry (D = getFluteDiameter, R = D/2, r = TipDiameter/2) ----
    // A value named for certain types is 0 for all others.
    double getFluteDiameter() const;
    double getFluteRadius() const;
    double getTipRadius() const;
    double getMaximumDiameter() const;
    double getMaximumRadius() const;
    double getBallRadius() const;
    double getBallHeight() const;
    double getConeHeight() const;
    double getBallTipHeight() const;
    double getBallTipRadius() const;
    double getConicalTipHeight() const;
    double getTipHeight() const;
    // How far the real tip of a tipped conical cutter lies above the apex of the full cone.
    double getApexOffset() const;
    double getBottomDiameter() const;
    double getCylindricalFluteLength() const;
    double getSlopeHeight() const;
    double getEffectiveSlopeAngle() const;
    double getFreeShaftLength() const;
    double getUsableConeHeight() const;
    double getMaximumLayerDepth() const;
    double getDiameterAtMaximumLayerDepth() const;

    // Laser nozzle, with the stored values held between the beam width and the outer size.
    double getLaserNozzleTotalDiameter() const;
    double getLaserNozzleTipDiameter() const;
    double getLaserNozzleSlopeHeight() const;
    double getLaserNozzleAngle() const; // degrees

    // Widths for grids, collision tests and path spacing.
    bool isShaftInCut(bool forceShaft) const;
    double getCutDiameter(bool forceShaft) const;
    double getEnvelopeDiameter(bool forceShaft) const;
    double getEnvelopeWidth(bool forceShaft) const;
    double getOuterDiameter() const;
    double getCuttingWidth() const;

    // ---- Kind tests; every special-kind test requires CutterType::Special ----
    bool isFlat() const;
    bool isBallNose() const;
    bool isConical() const;
    bool hasTipDiameter() const;
    bool hasShapedTip() const;
    bool isSpecial() const;
    bool isChainsaw() const;
    bool isRoundedDisc() const;
    bool isHotWire() const;
    bool isLaser() const;
    bool isSawOrDisc() const;
    bool isHotWireOrHorizontal() const;
    bool isHorizontalWithSwapYZ() const;
    bool isSpecialNonLaser() const;
    bool hasRectangularSpecialProfile() const;
    bool isShaftWiderThanFlute() const;
    bool isFluteWiderThanShaft() const;
    bool isBallNoseWithTip() const;
    bool isConicalWithTip() const;
    bool isConicalWithoutTip() const;
    bool isConicalWithFlatTip() const;
    bool isCuttingLengthShorterThanTip() const;
    // Shorter, equal, or longer by at most 1e-4.
    bool isCuttingLengthWithinTip() const;
    bool isTipLimitingLayerDepth() const;
    bool isCuttingLengthBeyondFlute() const;

    // Exact comparison of the sizes that decide what an operation cuts.
    bool differsInCuttingSize(const Cutter& other) const;

private:
    static const StoredKeys<Cutter>& storedKeys();
    bool isSpecialKind(SpecialCutterKind kind) const;
    // The specific call to every observer, then onCutterChanged to every observer.
    void notify(void (Observer_Cutter::*specific)());
    void copyFields(const Cutter& other);

    CutterType m_type = CutterType::Flat;
    std::vector<LocalizedName> m_localizedNames;
    int m_numberInMachine = 1;
    int m_maximumSpindlespeed = 30000;
    double m_freeLength = 50.0;
    double m_shaftDiameter = 6.0;
    double m_slopeAngle = 45.0;
    double m_fluteLength = 50.0;
    double m_fluteDiameter = 6.0;
    double m_cuttingLength = 10.0;
    double m_tipDiameter = 0.0;
    double m_cuttingAngle = 45.0;
    bool m_isMultipleDiameter = false;
    bool m_useAutoSpeeds = false;
    double m_autoFeedrate = 0.0;
    int m_autoSpindlespeed = 0;
    SpecialCutterKind m_specialCutterType = SpecialCutterKind::Chainsaw;
    bool m_specialCutterSwapYZ = false;
    double m_specialCutterWidth = 0.0;
    double m_laserNozzleTotalDiameter = 16.0;
    double m_laserNozzleSlopeHeight = 6.0;
    double m_laserNozzleTipDiameter = 4.0;
    std::unordered_set<Observer_Cutter*> m_observers;
};

} // namespace kelvora
