#pragma once
// Writes one operation's Z-grid or the part's simulation as an image, a triangle mesh or XYZ
// points. OK brings the grid up to date first and then runs the export (ExportGrid); the
// application does both through IGridExportHost.

#include "drawing/render/cad_io_controller.h"
#include "ui/toolkit/dlg_base.h"

class ComboBoxWithIDs;
class LineEditCompactPath;
class ListWidget;
class QDialogButtonBox;
class QLabel;
class QPushButton;

namespace kelvora {

class IGridExportHost;
class OperationBase;
class Part;

class DlgExportGrid : public DlgBase {
    Q_OBJECT

public:
    enum FileType { BitmapFile = 0, GeometryFile = 1, XyzFile = 2 };

    // The part and the host are borrowed; a null host calculates nothing and writes at once.
    DlgExportGrid(Part* part, bool exportSimulation, IGridExportHost* host, QWidget* parent = nullptr);
    ~DlgExportGrid() override;

    int fileType() const;
    int subType() const;
    OperationBase* selectedOperation() const;

    ComboBoxWithIDs* fileTypeCombo() const { return m_fileType; }
    ComboBoxWithIDs* subTypeCombo() const { return m_subType; }
    LineEditCompactPath* fileNameEdit() const { return m_fileName; }
    ListWidget* operationList() const { return m_operations; }
    QPushButton* okButton() const;

public slots:
    void onFileTypeChange();
    void onSubTypeChange();
    void onBrowseClicked();

protected:
    virtual void initControls();
    virtual void connectSignals();
    void storeData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateOkButton();
    bool isGridUpToDate(OperationBase* operation) const;

    Part* m_part;
    bool m_exportSimulation;
    IGridExportHost* m_host;
    CadIOController m_controller;
    ComboBoxWithIDs* m_fileType = nullptr;
    ComboBoxWithIDs* m_subType = nullptr;
    LineEditCompactPath* m_fileName = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_operationLabel = nullptr;
    ListWidget* m_operations = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace kelvora
