#pragma once

// The text area of a commentator card. Collapsed, it scrolls, and pulling
// the text 48 px past its end expands the sheet once per gesture (wheel and
// drag deltas summed while the scroll stands at its end). Expanded, its text
// is selectable, and a plain tap collapses the sheet: at once for touch,
// after 300 ms for a mouse (so a double click that selects a word cancels
// it), never after a 500 ms press, an 18 px move, with text selected, or
// when an inner control claimed the press.

#include "shared/widgets/controls/press_surface.h"
#include "utils/one_shot_timer.h"

#include <QPointF>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class CommentaryTextView;

class CommentaryCardBody final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kExpandPull = 48;
    static constexpr double kTapSlop = 18;
    static constexpr std::chrono::milliseconds kLongPress{500};
    static constexpr std::chrono::milliseconds kMouseCollapseDelay{300};

    CommentaryCardBody(std::function<void()> onToggleExpanded, OneShotTimers timers = eventLoopTimers(),
                       QWidget *parent = nullptr);

    [[nodiscard]] CommentaryTextView *text() const { return _text; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    // Under the text, 14 px below it.
    void setFooter(QWidget *footer);
    [[nodiscard]] QWidget *footer() const { return _footer; }

    // Collapsing clears a pending collapse, the selection and the claim.
    void setExpanded(bool expanded);
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    // The claim of the surface around the card, run after this body's own.
    void setEnclosingClaim(CommentaryCardTapClaim claim) { _enclosingClaim = std::move(claim); }
    // What inner controls call on their press.
    [[nodiscard]] CommentaryCardTapClaim claim();

    [[nodiscard]] double overscroll() const { return _overscroll; }
    [[nodiscard]] bool collapsePending() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Press {
        QPointF position;
        qint64 time = 0;
        bool touch = false;
        bool selection = false;
    };

    void watch(QObject *object);
    void pointerDown(const Press &press);
    void pointerMove(QPointF position);
    void pointerUp(qint64 time, bool touch);
    void collapse();
    void pull(double pixels);
    void endPull();
    void runClaim();

    std::function<void()> _onToggleExpanded;
    std::unique_ptr<OneShotTimer> _collapseTimer;
    CommentaryCardTapClaim _enclosingClaim;
    QScrollArea *_scroll;
    QVBoxLayout *_column;
    CommentaryTextView *_text;
    QWidget *_footer = nullptr;
    bool _expanded = false;
    // One gesture over the expanded text.
    std::optional<Press> _down;
    bool _claimed = false;
    // One drag or wheel run over the collapsed text.
    double _overscroll = 0;
    bool _fired = false;
    std::optional<double> _dragY;
    // A pointer event reaches every watched widget on its way up: handle it once.
    ulong _lastEventTime = 0;
    int _lastEventType = 0;
};

} // namespace lectorio
