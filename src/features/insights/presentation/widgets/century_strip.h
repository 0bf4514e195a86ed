#pragma once

// When a verse's commentators lived: one bar per dated century, as tall as
// its share of the busiest, with the undated ones counted at the end.

#include <QList>
#include <QWidget>

#include <map>

namespace lectorio {

class CenturyStrip final : public QWidget {
    Q_OBJECT
public:
    // century -> commentators; 0 counts the undated.
    explicit CenturyStrip(std::map<int, int> centuries, double height = 16, QWidget *parent = nullptr);

    // "Read in the 4th century", "Read across 2 centuries"; empty without a dated century.
    [[nodiscard]] QString title() const { return _title; }
    // The dated centuries ascending.
    [[nodiscard]] const QList<int> &centuries() const { return _dated; }
    [[nodiscard]] double barHeight(int index) const;
    [[nodiscard]] double barOpacity(int index) const;
    // "+2", empty without undated commentators.
    [[nodiscard]] QString undatedLabel() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::map<int, int> _counts;
    QList<int> _dated;
    double _height;
    int _busiest = 0;
    int _undated = 0;
    QString _title;
};

} // namespace lectorio
