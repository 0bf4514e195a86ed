#pragma once

// A filled circle in one colour, as legends and card headers show beside a label.

#include <QColor>
#include <QWidget>

namespace lectorio {

class ColourDot final : public QWidget {
    Q_OBJECT
public:
    ColourDot(QColor colour, int diameter, QWidget *parent = nullptr);

    [[nodiscard]] const QColor &colour() const { return _colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _colour;
};

} // namespace lectorio
