#pragma once
// The project report: a plain-text listing in columns of everything that defines a project (its
// files, chains, parts with their placement and every operation's parameters, the saved NC
// files), printed on a QPrinter through PrintLayout. One object per print or preview pass.

#include "views/print/print_layout.h"

#include <QObject>
#include <QPainter>
#include <QString>

#include <memory>
#include <string>

class QPrinter;

namespace kelvora {

class KvProject;
class NcCommandSet;
class Operation;
class OperationBase;
class Part;
class VectorOperation;
class ExtraCurves;
struct TransformSet;

class PrintData : public QObject {
    Q_OBJECT

public:
    // Neither is owned; the project is read while no calculation runs.
    PrintData(QPrinter* printer, KvProject* project);
    ~PrintData() override;

    // Header, contents and the last page's footer; nothing when the painter cannot begin.
    void print();

    // Exposed for the report's tests: one distance, angle or size as the report writes it.
    static QString formatDistance(double mm);
    static QString formatAngle(double degrees);
    static QString sizeText(qint64 bytes);

private:
    void setupLayout();
    void setColumns(bool rotary);
    void printContents();
    void printDataFiles(int& line);
    void printChains(int& line);
    void printPart(Part& part, int& line);
    void printGeometryBlock(const Part& part, bool rotary, int& line);
    void printBitmapBlock(const Part& part, int& line);
    void printVectorBlock(const Part& part, int& line);
    void printZeroPoint(const Part& part, bool rotary, int& line);
    void printOperation(OperationBase& operation, int& line);
    void print3DRows(const Operation& operation, bool rotary, int& line);
    void printVectorOperation(const VectorOperation& operation, int& line);
    void printCurveSelection(const ExtraCurves& extra, const QString& title, int& line);
    void printNcCommands(const QString& title, const NcCommandSet& set, int& line);
    void printAxisMove(const QString& label, bool used, double value, bool rapid, bool angle, int line);
    int printFileInfo(const std::string& path, int line);
    bool printTransformSet(const TransformSet& set, int& line, bool vectorData);

    // The row kinds; a value that is skipped leaves its column empty.
    void printText(const QString& text, int column, int line);
    void printEmptyLine(int line);
    void printSubtitle(const QString& text, int line);
    void printTextRow(const QString& label, int column, int line, const QString& t3, const QString& t4 = QString(),
                      const QString& t5 = QString(), const QString& t6 = QString(), const QString& t7 = QString());
    void printIntRow(const QString& label, int value, int line);
    void printPercentageRow(const QString& label, int value, int line);
    void printYesNoRow(const QString& label, int column, bool value, int line);
    void printYesNo3Row(const QString& label, bool x, bool y, bool z, int line);
    void printScaleRow(const QString& label, double x, double y, double z, int line);
    void printDistanceRow(const QString& label, int column, int line, double a, double b = kNotApplicable,
                          double c = kNotApplicable);
    void printAngleRow(const QString& label, int line, double a, double b = kNotApplicable, double c = kNotApplicable);
    // A corner of a box in mm; the radius and angle columns of a rotary part (the angle only
    // with the radius).
    struct BoxRowValues {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        bool withRadius = false;
        double radius = 0.0;
        bool withAngle = false;
        double angle = 0.0;
    };
    void printBoxRow(const QString& label, int column, int line, const BoxRowValues& values);
    void printBorderRow(const QString& label, int line, double x, bool textAtY, const QString& text, double y);

    static QString yesNo(bool value);
    static constexpr double kNotApplicable = 1.7976931348623157e308;

    KvProject* m_project;
    QPainter m_painter;
    std::unique_ptr<PrintLayout> m_layout;
    const QString m_indent = QStringLiteral("      ");
};

} // namespace kelvora
