#pragma once
// The base of the wizard's page controllers: the page holds the widgets, the controller links
// them to the project (load, store, calculate, show). The shared operations (calculation,
// showing operation drawings, milling time, the workpiece zero-point codes of the material
// pages) live here.

#include <QObject>

class QWidget;

namespace kelvora {

class KvProject;
class OperationBase;
class Part;
class Wizard;

class PageControllerBase : public QObject {
    Q_OBJECT

public:
    PageControllerBase(Wizard* wizard, KvProject* project, QWidget* page);

    virtual void loadValues() = 0;
    virtual void storeValues() = 0;
    // Estimated milling time of the active part, seconds.
    virtual double millingTime();

    Wizard* wizard() const { return m_wizard; }
    KvProject* project() const { return m_project; }

    bool calculate(OperationBase* operation, bool both = false, OperationBase* second = nullptr);
    // Checks the project, calculates the operation (and the second one with both) and shows
    // its toolpath; false when the check failed.
    static bool calculateOperations(Wizard* wizard, Part* part, OperationBase* operation, bool both,
                                    OperationBase* second);
    // In view 0 every operation drawing visible, every toolpath drawing toolpathsVisible.
    static void showAllOperations(Part* part, bool toolpathsVisible);
    static void showOperations(Part* part, OperationBase* operation, bool toolpathVisible, bool both,
                               OperationBase* second);
    static void showCalculatedToolpaths(Part* part);
    void showAllOperationDrawings();
    // Seconds: the estimate of a calculated operation (0 otherwise), and the sum over a part.
    static double operationMillingTime(OperationBase* operation);
    static double partMillingTime(Part* part);

    // Workpiece zero-point codes of the material pages: column (X method 1, 3, 6) + 3 × row
    // (Y method 1, 3, 5, or Z method 0, 1).
    static int zeroPointXYCode(const Part* part);
    static int zeroPointXZCode(const Part* part);
    static void setZeroPoint(Part* part, int code, int zMethod);

protected:
    Wizard* m_wizard;
    KvProject* m_project;
    QWidget* m_page;
    bool m_firstLoad = true;
};

} // namespace kelvora
