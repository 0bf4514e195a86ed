#pragma once

// "Free · works offline": a small pill with a crossed-out cloud.

#include <QWidget>

namespace lectorio {

class FreeOfflineBadge final : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kLabel = "Free \u00B7 works offline";

    explicit FreeOfflineBadge(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
