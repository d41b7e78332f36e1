#pragma once
// The side outline of a cutter being edited, painted to scale from its height profile: the
// shaft grey, the cutting part red, a red cross while the dimensions are invalid. Special
// cutters are not drawn.

#include <QColor>
#include <QWidget>

namespace kelvora {

class Cutter;

class CutterView : public QWidget {
    Q_OBJECT

public:
    explicit CutterView(QWidget* parent = nullptr);

    // Not owned; it must live until the next call. Repaints.
    void setCutter(const Cutter* cutter, bool valid);
    const Cutter* cutter() const { return m_cutter; }
    bool isValid() const { return m_valid; }

    // The picture in device pixels as the view paints it (transparent where nothing is drawn).
    QPixmap renderPixmap(double scale) const;

    static QColor shaftColour() { return {166, 166, 166}; }
    static QColor cuttingColour() { return {198, 52, 52}; }
    static QColor topLineColour() { return {0, 0, 0}; }
    static QColor crossColour() { return {255, 0, 0}; }
    static QColor reducedShankColour() { return {239, 228, 176}; }
    static QColor tipAboveCutColour() { return {153, 217, 234}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Cutter* m_cutter = nullptr;
    bool m_valid = true;
};

} // namespace kelvora
