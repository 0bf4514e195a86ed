#pragma once

// One tappable chapter of the trivia journey: the disc with its halo, burst
// and play bubble. The widget's box is larger than the disc, so the effects
// have room; `discCentre` is where the disc stands in it.

#include "features/paths/application/trivia_progress.h"
#include "features/paths/presentation/widgets/trivia_chapter_disc.h"
#include "features/paths/presentation/widgets/trivia_node_effects.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class PressBounce;

class TriviaChapterNode final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBurstMs = 520;
    using Tap = std::function<void(std::optional<QRectF>)>;
    // space: the room above the disc kept for the play bubble (0: no bubble).
    TriviaChapterNode(int chapter, TriviaNodeState state, QColor tint, TriviaChapterResult result, Tap onTap,
                      double size, double space, QWidget *parent = nullptr);

    [[nodiscard]] static QString label(int chapter, TriviaNodeState state, const TriviaChapterResult &result);
    [[nodiscard]] int chapter() const { return _chapter; }
    [[nodiscard]] TriviaNodeState state() const { return _state; }
    [[nodiscard]] QPointF discCentre() const;
    [[nodiscard]] TriviaNodeHalo *halo() const { return _halo; }
    [[nodiscard]] TriviaPlayBubble *bubble() const { return _bubble; }
    [[nodiscard]] AnimationController *burst() const { return _burst; }
    [[nodiscard]] TriviaChapterDisc *disc() const { return _disc; }
    [[nodiscard]] PressBounce *control() const { return _control; }
    // Places the widget so that the disc's centre lands on the point of the parent.
    void centreDiscOn(QPointF point);
    void _tap();

private:
    void _syncHalo();
    int _chapter;
    TriviaNodeState _state;
    QColor _tint;
    TriviaChapterResult _result;
    Tap _onTap;
    double _size;
    double _space;
    AnimationController *_burst = nullptr;
    TriviaChapterDisc *_disc = nullptr;
    PressBounce *_control = nullptr;
    QPointer<TriviaNodeHalo> _halo;
    TriviaPlayBubble *_bubble = nullptr;
};

} // namespace lectorio
