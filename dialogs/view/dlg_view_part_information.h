#pragma once
// The floating window with the extents of the current project's active part: material block,
// vector data, 3D geometry and bitmap, each as minimum, maximum and size. It never changes the
// model; the main controller keeps one for the program's lifetime and refreshes it.

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace kelvora {

class KvProject;

// A distance in mm in the user's unit with the user's decimals.
QString formatDistanceText(double mm);
// Degrees with 2 decimals and the degree sign, no space between.
QString formatAngleText(double degrees);

class DlgViewPartInformation : public QDialog {
    Q_OBJECT
public:
    // The pages, in the main tab widget's order when all data is present.
    enum Page { MaterialPage = 0, VectorPage = 1, GeometryPage = 2, BitmapPage = 3 };
    static constexpr int kPageCount = 4;

    explicit DlgViewPartInformation(QWidget* parent);

    // Not owned; the window refreshes at once when it is not null.
    void setProject(KvProject* project);
    void updateInformation();
    // Kind 1 vector, 2 geometry, 3 bitmap (each only when present); anything else material.
    // Returns the index made current.
    int selectTab(int kind);
    int currentTab() const;
    void collapseAndShow();

    bool isExpanded() const { return m_expanded; }
    // A cell of a page's grid: row 0 is the header, column 0 the row labels.
    const QLabel* cell(Page page, int row, int column) const { return m_pages[page].cells[row][column]; }
    const QTabWidget* mainTabs() const { return m_tabs; }
    const QTabWidget* extraTabs(Page page) const { return m_pages[page].extra; }
    const QToolButton* expandButton() const { return m_expandButton; }
    QCheckBox* translateCheckBox() const { return m_translate; }

    void setVisible(bool visible) override;

signals:
    void hidden();

public slots:
    void onButtonClose();
    void onButtonHelp();
    void onButtonExpand();
    void onCheckTranslateCoords();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct PageWidgets {
        QWidget* widget = nullptr;
        std::array<std::array<QLabel*, 4>, 4> cells{};
        QTabWidget* extra = nullptr; // its own tab widget in expanded mode (not for Material)
        bool present = false;
    };

    void retranslate();
    QString pageTitle(int page) const;
    void setRow(Page page, int row, const QString& label, const QString& min, const QString& max, const QString& size);
    void updateMaterialPage(double dx, double dy, double dz, bool anyData);
    void updateDataPage(Page page, bool present, bool translate, double dx, double dy, double dz, bool rotary);
    void updateTabs();
    void addPresentPagesToMainTabs();
    void expand();
    void collapse();

    KvProject* m_project = nullptr;
    std::array<PageWidgets, kPageCount> m_pages;
    QTabWidget* m_tabs = nullptr;
    QCheckBox* m_translate = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QToolButton* m_expandButton = nullptr;
    QVBoxLayout* m_layout = nullptr;
    bool m_expanded = false;
    int m_rememberedTab = -1;
    bool m_firstShow = true;
};

} // namespace kelvora
