#pragma once
// Narrows the tabs of the program's tab widgets: half the base style's horizontal tab space.

#include <QProxyStyle>

class TabBarStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over the application's style.
    TabBarStyle() = default;
    explicit TabBarStyle(QStyle* base) : QProxyStyle(base) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
