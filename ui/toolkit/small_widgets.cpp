#include "ui/toolkit/small_widgets.h"

#include "foundation/preferences/preferences.h"
#include "ui/toolkit/shell_hooks.h"

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QStringListModel>

#include <cstdlib>

CustomWidget::CustomWidget(QWidget* parent) : QWidget(parent) {}

void CustomWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 10, 10, Qt::AbsoluteSize);
}

void DoubleSpinBox::stepBy(int steps)
{
    if (steps == 0 || !(QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        QDoubleSpinBox::stepBy(steps);
        return;
    }
    const int m = std::abs(steps);
    if (m == 10)
        steps = steps > 0 ? 1 : -1;
    setSingleStep(0.1 / m);
    QDoubleSpinBox::stepBy(steps);
    setSingleStep(1.0);
}

namespace {

ColorBox::DialogRunner& colorDialogRunner()
{
    static ColorBox::DialogRunner runner;
    return runner;
}

} // namespace

ColorBox::ColorBox(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
}

void ColorBox::setColor(const QColor& color)
{
    const QColor old = m_color;
    m_color = color;
    QColor opaque = color;
    opaque.setAlpha(255);
    QPalette p = palette();
    p.setColor(QPalette::Base, opaque);
    p.setColor(QPalette::Window, opaque);
    setPalette(p);
    if (color != old)
        emit valueChanged(color);
}

ColorBox::DialogRunner ColorBox::setDialogRunner(DialogRunner runner)
{
    return std::exchange(colorDialogRunner(), std::move(runner));
}

void ColorBox::mouseReleaseEvent(QMouseEvent*)
{
    QColor start = m_color;
    start.setAlpha(255);
    QColorDialog dialog(start, this);
    if (!kelvora::Preferences::useNativeColorDialog())
        dialog.setOption(QColorDialog::DontUseNativeDialog);
    const int result = colorDialogRunner() ? colorDialogRunner()(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    setColor(QColor(chosen.red(), chosen.green(), chosen.blue(), 255));
}

FileListView::FileListView(QWidget* parent) : ListView(parent), m_model(new QStringListModel(this))
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QWidget::customContextMenuRequested, this, &FileListView::onContextMenu);
}

void FileListView::setFiles(const QStringList& files)
{
    m_model->setStringList(files);
    setModel(m_model);
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0));
}

void FileListView::addFile(const QString& file)
{
    if (model() != m_model)
        setModel(m_model);
    const int row = m_model->rowCount();
    m_model->insertRows(row, 1);
    m_model->setData(m_model->index(row), file, Qt::EditRole);
    setCurrentIndex(m_model->index(row));
}

void FileListView::removeRow(int row)
{
    m_model->removeRows(row, 1);
}

int FileListView::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

QString FileListView::currentFile() const
{
    return currentIndex().data(Qt::DisplayRole).toString();
}

void FileListView::setCurrentFile(const QString& file)
{
    if (file.isEmpty())
        return;
    const int row = m_model->stringList().indexOf(file);
    setCurrentIndex(row >= 0 ? m_model->index(row) : QModelIndex());
}

void FileListView::onContextMenu(const QPoint&)
{
    const QString file = currentFile();
    if (!file.isEmpty())
        runFileContextMenu(file, this);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    ListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit fileDoubleClicked();
}
