#pragma once

// The sweeping node map of one level, with lead lines that run the trail on
// into the levels above and below.

#include "features/paths/presentation/widgets/trivia_chapter_path.h"

#include <QPainterPath>

namespace lectorio {

class TriviaLevelPath final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNodeSize = 50;
    TriviaLevelPath(QList<int> chapters, QString bookId, QColor tint, const TriviaProgressStore &store,
                    std::optional<int> current, TriviaPlayAt onPlay, bool mirrored, double leadIn, double leadOut,
                    QWidget *parent = nullptr);
    // 30 when the current chapter is one of the level's (room for the bubble), else 0.
    [[nodiscard]] static int insetFor(const QList<int> &chapters, std::optional<int> current);
    [[nodiscard]] int topInset() const { return insetFor(_chapters, _current); }
    [[nodiscard]] QList<TriviaChapterNode *> nodes() const { return _nodes; }
    [[nodiscard]] const QList<QPointF> &centres() const { return _centres; }
    // Room kept above and below the path's own area, where its lead lines run on.
    void setPadding(int top, int bottom, int side = 0);
    // How often the trail was laid out along its curves: once per layout, never per paint.
    [[nodiscard]] int trailLayouts() const { return _trailLayouts; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _layTrail();
    void _placeDots(const QPainterPath &path, double from, double to, double step);
    QList<int> _chapters;
    std::optional<int> _current;
    bool _mirrored;
    double _leadIn;
    double _leadOut;
    int _padTop = 0;
    int _padBottom = 0;
    int _padSide = 0;
    QList<bool> _done;
    QList<TriviaChapterNode *> _nodes;
    QList<QPointF> _centres;
    // The trail as laid out for the current size: finished stretches as curves, the rest as dots.
    QList<QPainterPath> _doneCurves;
    QList<QPointF> _dotCentres;
    int _trailLayouts = 0;
};

} // namespace lectorio
