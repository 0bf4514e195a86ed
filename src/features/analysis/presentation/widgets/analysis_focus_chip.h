#pragma once

// A pill that chooses what a result shows: tinted more and outlined stronger
// when selected, with a dot before its label when asked.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <limits>

namespace lectorio {

// The chip's measures: label size, inner spacing across and down, and the widest label before it is elided.
struct AnalysisFocusChipLook {
    double fontSize = 11.5;
    double across = 10;
    double down = 5;
    double labelLimit = std::numeric_limits<double>::infinity();
};

class AnalysisFocusChip : public QWidget {
    Q_OBJECT
public:
    AnalysisFocusChip(QString label, QColor colour, bool selected, bool dot, std::function<void()> onTap,
                      AnalysisFocusChipLook look, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QFont labelFont() const;

    QString _label;
    QColor _colour;
    bool _selected;
    bool _dot;
    std::function<void()> _onTap;
    AnalysisFocusChipLook _look;
};

} // namespace lectorio
