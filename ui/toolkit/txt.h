#pragma once
// The catalogue of user texts that more than one part of the program shows. Every getter
// translates its source text at each call in the context "Txt" (this class's meta-object),
// so a language change shows at the next call. The ids and source texts that code below the
// user interface passes on (progress texts, load results) live in kelvora::Txt, which this
// class extends; they are translated here. A getter that picks a text by a code returns an
// empty text for a code its table does not list.

#include "foundation/core/txt.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kelvora {
class Box3D;
class Cutter;
class File_Geometry;
class KvProject;
class MillingMachine;
class OperationBase;
class Part;
class PostProcessor;
class ProductVersion;
class ProjectItem;
} // namespace kelvora

// Measured figures that some operation messages quote, gathered from the operation by
// Txt::operationFigures. Distances in mm.
struct OperationFigures {
    double fluteDiameter = 0.0;
    double fluteRadius = 0.0;
    double areaCylinderRadius = 0.0; // radius of a cylinder-shaped operation area
    double blockTopZ = 0.0;          // the part's material block top (R maximum on a cylinder)
    double selectedCurvesSizeY = 0.0;
    double depthBelowBlock = 0.0;    // how far the machining depth goes below the block
    double curvesOutsideBlock = 0.0; // how far the selected curves reach outside the block
    bool projectsOnGeometry = false;
    bool cylindricalArea = false;
};

// A year-month-day record as the date getters take it.
struct YearMonthDay {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
};

class Txt : public QObject, public kelvora::Txt {
    Q_OBJECT

public:
    Txt() = delete;

    using UnitChoices = std::vector<std::pair<int, std::string>>;

    // Joins made once.
    static const QString newLine;
    static const QString twoNewLines;
    static const QString lineBreak;
    static const QString twoLineBreaks;

    // ---- words and names ----
    static std::string getOkText();
    static std::string getErrorText();
    static std::string getNotApplicableText();
    static std::string getUntitledName();
    static std::string getDefaultPartName();
    static std::string getDefaultGeometryOperationName();
    static std::string getDefaultBitmapOperationName();
    static std::string getDefaultVectorOperationName();
    // A blank and "Cleanup": appended to a V-carving's name to name its cleanup operation.
    static std::string appendCleanupName();
    static std::string getNamelessPostProcessorName();
    static std::string getNamelessMachineName();
    static std::string getNamelessCutterName();
    static std::string getProjectItemProjectName();
    static std::string getProjectItemPartName();
    static QString getCutterShapeName(int shape);
    static QString getSpecialCutterKindName(int kind);
    static QString getCutterTypeName(const kelvora::Cutter& cutter);
    static QString getProfilingName();
    static QString getPocketingName();
    static QString getVCarvingName();
    static QString getCleanupName();
    static QString getDrillingName();
    static QString getBaseName();
    static QString getPlugName();
    static QString getLaserBitmapModeName(int mode);
    static QString getLaserNozzleCollisionDetectionName();
    static QString getSValueName();
    static QString getSValueExplanation();
    static QString getRetractionLevelLabel(bool relativeToGeometry);
    static QString getDegreeSign();

    // ---- units and number formats ----
    static QString getDistanceUnitTextFor(bool inch);
    static QString getDistanceUnitText();
    static std::string getDistanceUnitName();
    static QString getDistanceUnitNameByCode(int code);
    static QString getLengthUnitName(int code);
    static QString getTimeUnitName(int code);
    static QString getAngleUnitName(int code);
    static QString getAngleUnitAbbreviation(int code);
    static QString getFeedrateUnitName(int lengthCode, int timeCode);
    static QString getPostProcessorFeedrateUnitName(const kelvora::PostProcessor& postProcessor);
    static QString getRpmName();
    // A printf pattern with the user's decimals: below 0 the default (2 mm, 4 inch), else
    // decimals in mm and decimals + 2 in inch.
    static std::string getDistanceFormat(int decimals);
    static std::string formatDistance(double mm, int decimals);
    static std::string formatDistanceWithUnit(double mm);
    static std::string getAngleFormat();
    static std::string formatAngleValue(double degrees);
    static std::string formatAngle(double degrees);
    // The feed rate (mm/s, the model's unit) in the postprocessor's display unit and decimals;
    // a roundDirection other than 0 rounds up (> 0) or down (< 0) to those decimals.
    static QString formatFeedrate(const kelvora::MillingMachine& machine, double mmPerSecond,
                                  signed char roundDirection);
    static QString formatFeedrateWithUnit(const kelvora::MillingMachine& machine, double mmPerSecond);
    static QString formatUnsigned(unsigned value);
    static QString formatSpindleSpeed(unsigned rpm);
    // Drops trailing zeros after a decimal point, keeping one digit after it; false when
    // nothing changed or the text holds a comma.
    static bool trimTrailingZeros(QString& text);
    static QString formatDate(unsigned year, unsigned month, unsigned day);
    static QString formatDateOf(const YearMonthDay& date);
    static QString formatDuration(std::int64_t seconds);
    static void initUnitChoices();
    static const UnitChoices& lengthUnitChoices();
    static const UnitChoices& angleUnitChoices();
    static const UnitChoices& timeUnitChoices();

    // ---- calculation messages and progress texts ----
    static QString getWarningCaption();
    static QString getErrorCaption();
    static QString getMemoryWarningCaption(int kind);
    static QString getMemoryWarningQuestion(int kind);
    // A printf template: the item name, the estimate, then the memory figures, all in MB.
    static QString getMemoryWarningDetails(int kind, bool forOperation);
    // By calculation result; code 3's template takes the operation's and the part's name.
    static QString getCalculationErrorText(int result);
    static QString getCalculationWarningText(int code, const kelvora::ProjectItem* item);
    static QString getCalculationWarningsText(const kelvora::ProjectItem* item);
    static std::string getProgressCaption(int task);
    static std::string getProgressStatusText(int step);

    // ---- project, part and driver messages ----
    static QString getLibraryWarningCaption();
    static QString getLibraryErrorCaption();
    static QString getPostProcessorPropertyErrorCaption();
    static QString getMachinePropertyErrorCaption();
    static QString getCutterPropertyErrorCaption();
    static QString getProjectParameterErrorCaption();
    static QString getPartParameterErrorCaption();
    static QString getPartParameterWarningCaption();
    static QString getProjectErrorCaption(bool plain, const kelvora::KvProject& project);
    static QString getPartErrorCaption(bool inPart, const kelvora::Part& part, int withCaption);
    static QString getPartWarningCaption(const kelvora::Part& part);
    static QString getProjectError(const kelvora::KvProject& project, int status);
    static QString getPostProcessorNotSetError(const kelvora::MillingMachine& machine);
    static QString getAreaError(int code, const QString& kind);
    static QString getInvalidDimensionsError(const QString& kind);
    static QString getPartError(int code);
    // view -1: all the part's operations, else those visible in that view.
    static QString getPartWarning(const kelvora::Part& part, int code, int view);
    // What goes below the block in warning 15: a ball's tip, or a flat-tipped ball nose's corner.
    enum class RoundedEnd { Ball, FlatTip };
    // depthBelowBlock: how far the deepest rounded end goes below the block (warning 15).
    static QString getPartWarningText(int code, double depthBelowBlock, RoundedEnd end = RoundedEnd::Ball);
    // The question that ends a warning before writing, and what an unattended run does instead.
    static QString getStillWriteQuestion();
    static QString getBatchStillWritesNote();
    static QString getRemovePartQuestion(const std::string& partName);
    static QString getRemoveOperationQuestion(const std::string& partName, const std::string& operationName);
    static QString getMoveOperationQuestion(const std::string& partName, const std::string& operationName);
    static QString getPartNameNotUniqueError();
    static QString getPartNamesNotUniqueError();
    static QString getOperationNameNotUniqueError();
    static QString getOperationNamesNotUniqueError();
    static QString getSupportTabsChangedNote();
    static QString getSpeedsResetNote();
    static QString getMultipleCadTypesTransformNote(bool first, bool second);
    static QString getProjectionTurnedOffNote();
    static QString getBitmapDimensionsReferenceNote(bool usesFileDpi);
    static QString getOperationInSimulationRemoveNote();
    static QString getSimulationChangeNote();
    static QString getSimulationSettingsChangeNote();
    static QString getThisSimulationChangeNote();
    static QString getOperationInSimulationNote();
    static QString getDriverUpdateQuestion(const kelvora::ProductVersion& oldVersion,
                                           const std::vector<std::string>& driverNames);

    // ---- cutter and operation parameter messages ----
    static QString getOperationParameterWarningCaption();
    static QString getOperationParameterErrorCaption();
    static QString getOperationWarningCaption(const kelvora::OperationBase& operation);
    static QString getOperationErrorCaption(bool named, const kelvora::OperationBase& operation);
    static QString getOperationError(const kelvora::OperationBase& operation, int code);
    static QString getGeometryOperationError(const kelvora::OperationBase& operation, int code);
    static QString getVectorOperationError(const kelvora::OperationBase& operation, int code);
    static QString getOperationErrorText(const kelvora::OperationBase& operation, int code);
    static QString getGeometryOperationWarning(const kelvora::OperationBase& operation, int code);
    static QString getVectorOperationWarning(const kelvora::OperationBase& operation, int code);
    static QString getOperationWarningText(const kelvora::OperationBase& operation, int code);
    // The texts of the geometry (and, with bitmap, bitmap) and vector codes over measured
    // figures; the getters above gather the figures from the operation.
    static QString geometryOperationErrorText(int code, bool bitmap, const OperationFigures& figures);
    static QString vectorOperationErrorText(int code, const OperationFigures& figures);
    static QString vectorOperationWarningText(int code, const OperationFigures& figures);
    static QString geometryOperationWarningText(int code, const OperationFigures& figures);
    static OperationFigures operationFigures(const kelvora::OperationBase& operation);
    static QString getRangeText(const QString& low, const QString& high);
    static QString getMachineFeedrateRangeError(const kelvora::MillingMachine& machine);
    static QString getMachineSpindleSpeedRangeError(const kelvora::MillingMachine& machine,
                                                    const kelvora::Cutter& cutter);
    static QString getCutterSpindleSpeedRangeError(const kelvora::MillingMachine& machine,
                                                   const kelvora::Cutter& cutter);
    static QString getRoughingCutterMayNotSuitWarning();
    static QString getCuttingLengthNoseWarning();
    static QString getRoughingCutterNotSuitableError(bool exceptVCarving);
    static QString getDrillingCutterNotSuitableError();
    static QString getMultipleDiameterCutterWarning();
    static QString getSpecialCutterWarning();
    static QString getRoughingNotPossibleError();
    static QString getShaftCollisionDetectionOffWarning();
    static QString getToolpathsDontFitText(const kelvora::MillingMachine& machine, const kelvora::Box3D& toolpathBox);
    static QString getRotaryDepthNotPossibleText();

    // ---- file, script and wizard messages, links and hints ----
    static QString getFileMissingText(const QString& path);
    // A message about one file, headed by the file's path (native separators), so that the user
    // knows which file it speaks of; the text alone without a path.
    static QString getNamedFileText(const QString& path, const QString& text);
    static QString getFolderMissingText(const QString& path);
    static QString getBitmapFileError(int code);
    // With a reader, the byte and line at which it stopped reading follow on lines of their own.
    static QString getGeometryFileError(int code, const kelvora::File_Geometry* reader = nullptr);
    static QString getGeometryFileErrorAt(int code, std::int64_t stopByte, const std::string& stopLine);
    static QString getVectorFileError(int code);
    // With the element that stopped the read and its line, a sentence naming them follows.
    static QString getVectorFileErrorAt(int code, const std::string& stopElement, int stopLine);
    static QString getLoadFileErrorWithCode(const QString& prefix, unsigned number);
    static QString getFileRenameError(int code, const std::filesystem::path& path);
    static QString getFileWriteErrorCauses();
    static void appendOsErrorMessage(QString& message, const std::string& osMessage);
    static std::string getPrintCaption();
    static QString getHtmlColoredText(const QString& text, const QString& colour);
    static QString getHtmlLink(const QString& text, const QString& url, const QString& colour);
    static QString getOldScriptInterfaceError();
    static QString getOldCustomWizardInterfaceError();
    static QString getWizardWarningCaption();
    static QString getWizardErrorCaption();
    static QString getRestartNeededNote();
    static QString getSelectToolHint();
    static QString getReadHelpHint();

    // ---- command line ----
    static QString getCommandLineUsage();

private:
    // Translation of a source text kept below the user interface (kelvora::Txt).
    static QString translated(const char* source);
};
