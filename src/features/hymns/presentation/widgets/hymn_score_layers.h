#pragma once

// The two upper layers of a score view: the engraved drawing, rendered once
// per scale and recoloured in the ink colour, and the cursor overlay, which
// alone repaints as the score fraction moves.

#include "services/hymns/playback/hymn_score_map.h"
#include "features/hymns/presentation/widgets/hymn_score_cursor_painter.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace lectorio {

class HymnScoreFraction;

class HymnScoreSheetLayer final : public QWidget {
    Q_OBJECT
public:
    HymnScoreSheetLayer(const QString &svg, QColor ink, QWidget *parent = nullptr);
    ~HymnScoreSheetLayer() override;

    // The drawing at a pixel size with every painted pixel in the ink colour.
    [[nodiscard]] static QImage renderTinted(QSvgRenderer &renderer, QSize pixels, const QColor &ink);
    [[nodiscard]] QSizeF drawingSize() const;
    [[nodiscard]] int renders() const { return _renders; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<QSvgRenderer> _renderer;
    QColor _ink;
    QImage _image;
    int _renders = 0;
};

struct HymnScoreCursorLook {
    int verse = 0;
    QColor accent;
    bool lyricsShown = true;
    QColor background;
};

class HymnScoreCursorLayer final : public QWidget {
    Q_OBJECT
public:
    HymnScoreCursorLayer(std::shared_ptr<const HymnScoreMap> map, HymnScoreFraction *fraction,
                         HymnScoreCursorLook look, QWidget *parent = nullptr);

    void setFraction(HymnScoreFraction *fraction);
    void setScale(double scale);
    void setLook(const HymnScoreCursorLook &look);
    [[nodiscard]] HymnScoreCursorPainter currentPainter() const;
    [[nodiscard]] int paints() const { return _paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFraction();
    [[nodiscard]] QRect barBounds(const std::optional<CursorBar> &bar) const;

    std::shared_ptr<const HymnScoreMap> _map;
    QPointer<HymnScoreFraction> _fraction;
    HymnScoreCursorLook _look;
    double _scale = 1;
    std::optional<HymnScoreCursorPainter> _painted;
    int _paints = 0;
};

} // namespace lectorio
