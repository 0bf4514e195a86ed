#pragma once

// A strip of small library tiles drifting sideways at about 24 px a second,
// one set after another so that the seam never shows. The set is painted
// once into a picture and moved by a translation; with reduced motion the
// sets stand still, aligned left.

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

struct LibraryMarqueeTile {
    QString name;
    QColor colour;
    QString icon;                        // shown while a portrait loads, or fails to
    std::optional<QString> imageUrl;     // a portrait in a circle
    std::optional<QString> picture;      // an SVG asset shown when there is no portrait
};

class LibraryMarquee final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 74;

    LibraryMarquee(QList<LibraryMarqueeTile> tiles, int direction, int tileWidth = 60, int gap = 8,
                   QWidget *parent = nullptr);

    // round(set width / 24 × 1000) ms, held to 8 … 40 s.
    [[nodiscard]] static std::chrono::milliseconds loopDurationFor(int tileCount, int tileWidth = 60, int gap = 8);
    [[nodiscard]] std::chrono::milliseconds loopDuration() const;
    [[nodiscard]] int direction() const { return _direction; }
    [[nodiscard]] double setWidth() const { return double(_tiles.size()) * (_tileWidth + _gap); }
    [[nodiscard]] const QList<LibraryMarqueeTile> &tiles() const { return _tiles; }
    [[nodiscard]] bool isMoving() const;
    // Where the first set starts now, in pixels from the left edge.
    [[nodiscard]] double shift() const;
    [[nodiscard]] AnimationController &progress() const { return *_progress; }
    // Whether tile i shows its picture (a loaded portrait) rather than its icon.
    [[nodiscard]] bool tileShowsPortrait(int index) const;
    // Everything the marquee draws is at this opacity.
    void setOpacity(double opacity);

    [[nodiscard]] QSize sizeHint() const override { return {int(setWidth()), kHeight}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, kHeight}; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend struct LibraryMarqueePortraits;
    void paintSet();
    void portraitArrived(int index, const QImage &portrait);

    QList<LibraryMarqueeTile> _tiles;
    QList<QImage> _portraits;
    int _direction;
    int _tileWidth;
    int _gap;
    double _opacity = 1.0;
    AnimationController *_progress;
    std::function<void()> _syncMotion;
    QImage _set;
    bool _portraitsRequested = false;
};

} // namespace lectorio
