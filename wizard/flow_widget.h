#pragma once
// The step bar at the top of every wizard dialog: one picture per step of the wizard type, the
// current step large and red, the steps reached blue and clickable, the steps ahead grey. A
// click asks the dialog to move; the dialog moves and sets the current step.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

class Label;

namespace kelvora {

class FlowStepWidget : public QWidget {
    Q_OBJECT

public:
    enum State { Ahead = 0, Current = 1, Reached = 2, FirstPassed = 3 };

    FlowStepWidget(QWidget* parent, int stepNumber, const QString& imagePath);

    void setState(int state);
    int state() const { return m_state; }
    int stepNumber() const { return m_stepNumber; }
    // The colour of the bar below the picture (tests read it).
    QColor barColour() const { return m_barColour; }
    bool isLarge() const;

signals:
    void clicked(int stepNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setupWidgets();
    void setupNumberLabel();
    void showSmall();
    void showLarge();
    void setBarColour(const QColor& colour);

    const QColor m_aheadColour{204, 204, 204};
    const QColor m_currentColour{192, 0, 0};
    const QColor m_reachedColour{0, 162, 232};
    int m_stepNumber;
    QString m_imagePath;
    int m_state = Ahead;
    QWidget* m_imageHolder;
    QWidget* m_colourBar;
    Label* m_numberLabel;
    Label* m_imageLabel;
    QPixmap m_image;
    QColor m_barColour;
};

class FlowWidget : public QWidget {
    Q_OBJECT

public:
    explicit FlowWidget(QWidget* parent);

    // The picture names of a type's steps; empty for a type outside 1 to 8.
    static QStringList stepNames(int type);

    void setWizardType(int type);
    int wizardType() const { return m_wizardType; }
    int stepCount() const { return m_stepCount; }
    int currentStep() const { return m_currentStep; }
    void setCurrentStep(int step) { m_currentStep = step; }
    int furthestStep() const { return m_furthestStep; }
    void setFurthestStep(int step) { m_furthestStep = step; }
    void updateSteps();
    // Step n (1-based), null outside the bar.
    FlowStepWidget* step(int n) const;

signals:
    void prevRequested(int steps, int targetIndex);
    void nextRequested(int steps, int targetIndex);

public slots:
    void onClickedStep(int step);

private:
    int m_wizardType = 0;
    int m_currentStep = 0;
    int m_stepCount = 0;
    int m_furthestStep = 0;
};

} // namespace kelvora
