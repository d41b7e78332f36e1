#pragma once
// Small widgets: a translucent rounded panel, a decimal spin box with fine steps while Shift
// is held, a colour swatch that opens a colour dialog, and a list of file names.

#include "ui/toolkit/list_widget.h"

#include <QColor>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QWidget>

#include <functional>

class QColorDialog;
class QStringListModel;

class CustomWidget : public QWidget {
    Q_OBJECT

public:
    explicit CustomWidget(QWidget* parent = nullptr);
    // Used by the next paint.
    void setColor(const QColor& color) { m_color = color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color{255, 255, 255, 166};
};

// Steps of 0.1 with Shift and 0.01 with Shift and Control (Qt passes 10 steps with Control).
class DoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    using QDoubleSpinBox::QDoubleSpinBox;
    void stepBy(int steps) override;
};

// A colour swatch; a click opens a colour dialog on its colour.
class ColorBox : public QFrame {
    Q_OBJECT

public:
    explicit ColorBox(QWidget* parent = nullptr);
    // The swatch shows the colour opaque; valueChanged only when the colour changed.
    void setColor(const QColor& color);
    const QColor& color() const { return m_color; }

    // Runs the colour dialog modally; tests replace it. Returns the previous runner.
    using DialogRunner = std::function<int(QColorDialog& dialog)>;
    static DialogRunner setDialogRunner(DialogRunner runner);

signals:
    void valueChanged(const QColor& color);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_color;
};

// File names with a context menu on the current file and a double-click signal.
class FileListView : public ListView {
    Q_OBJECT

public:
    explicit FileListView(QWidget* parent = nullptr);

    void setFiles(const QStringList& files);
    void addFile(const QString& file);
    void removeRow(int row);
    // -1 when there is no current row.
    int currentRow() const;
    QString currentFile() const;
    // The first row with exactly this text; a name not listed leaves no current row.
    void setCurrentFile(const QString& file);

signals:
    void fileDoubleClicked();

public slots:
    void onContextMenu(const QPoint& point);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QStringListModel* m_model; // owned through the view
};
