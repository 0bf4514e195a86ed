#pragma once

// A slowly drifting wall of six rows of small cards (features, voices,
// creeds, hymns, original-language words) in a warm monochrome, faded in and
// out at its edges and never brighter than its opacity.

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

class LibraryWall final : public QWidget {
    Q_OBJECT
public:
    explicit LibraryWall(double opacity = 0.14, QWidget *parent = nullptr);

    [[nodiscard]] static double _height();
    [[nodiscard]] double opacity() const { return _opacity; }
    void setOpacity(double opacity);
    [[nodiscard]] bool isDrifting() const;
    // The rows' scroll offsets in pixels.
    [[nodiscard]] const QList<double> &offsets() const { return _offsets; }
    // Moves every row as a frame dt seconds later would.
    void advance(double seconds);
    // One frame into the painter at the wall's size (for the benchmark).
    void paintFrame(QPainter &painter);

    [[nodiscard]] QSize sizeHint() const override { return {390, int(_height())}; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] const QImage &card(int row, int index);
    void syncDrift();

    double _opacity;
    QList<double> _offsets;
    AnimationController *_ticker;
    std::function<void()> _syncTicker;
    QElapsedTimer _clock;
    qint64 _previousUs = -1;
    QHash<quint64, QImage> _cards;
    double _cardsDpr = 0;
    QImage _frame;
};

} // namespace lectorio
