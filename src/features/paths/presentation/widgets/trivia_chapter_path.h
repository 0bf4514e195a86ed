#pragma once

// The compact serpentine chapter map of a book band, and the state a map
// gives each chapter.

#include "features/paths/presentation/widgets/trivia_chapter_disc.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class TriviaChapterNode;
class TriviaProgressStore;

using TriviaPlayAt = std::function<void(int chapter, std::optional<QRectF> origin)>;

// done with a finished round, else current when it is the given chapter, else open.
[[nodiscard]] TriviaNodeState triviaNodeStateOf(const TriviaProgressStore &store, const QString &bookId, int chapter,
                                                std::optional<int> current);

struct TriviaMapNodesSpec {
    QList<int> chapters;
    QString bookId;
    QColor tint;
    std::optional<int> current;
    double size = 44;
    double space = 0;
};
// One node per chapter, each playing its chapter; appends each node's done flag.
[[nodiscard]] QList<TriviaChapterNode *> triviaMapNodes(const TriviaMapNodesSpec &spec, const TriviaProgressStore &store,
                                                        TriviaPlayAt onPlay, QWidget *parent, QList<bool> &done);

// Dots or, between two done chapters, a green line; none between centres 44 px or closer.
class TriviaChapterPath final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNodeSize = 44;
    TriviaChapterPath(QList<int> chapters, QString bookId, QColor tint, const TriviaProgressStore &store,
                      std::optional<int> current, TriviaPlayAt onPlay, QWidget *parent = nullptr);
    // (rows − 1) × 66 + 64, rows = ⌈count ÷ min(count, 4)⌉; 0 without chapters.
    [[nodiscard]] static int heightFor(int count);
    [[nodiscard]] QList<TriviaChapterNode *> nodes() const { return _nodes; }
    [[nodiscard]] const QList<QPointF> &centres() const { return _centres; }
    // The segments the trail draws, after the 25 px cut at each end.
    [[nodiscard]] static QList<QLineF> trailLines(const QList<QPointF> &centres);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<int> _chapters;
    QList<bool> _done;
    QList<TriviaChapterNode *> _nodes;
    QList<QPointF> _centres;
};

} // namespace lectorio
