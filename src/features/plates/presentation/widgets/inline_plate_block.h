#pragma once

// The artwork unfolded under a verse: its plate cards and "Hide artwork".
// It grows from its top edge, fades in, spreads from its top centre and
// settles into place; closing runs back in three quarters of the time.
// The motion outlives the widget, so a reader rebuilding its rows mid-way
// carries on from where the block was.

#include "features/plates/presentation/widgets/plate_passage_chip.h"
#include "models/commentary/plate_entry.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class AnimationController;
class PlateCard;

// The block's animation state: the controller and the four values it drives.
class InlinePlateMotion final : public QObject {
    Q_OBJECT
public:
    InlinePlateMotion(int durationMs, QObject *parent = nullptr);

    // The motion of the block for these plates, kept while a block shows it (and one event-loop turn after).
    [[nodiscard]] static std::shared_ptr<InlinePlateMotion> forPlates(const QList<PlateEntry> &plates, int durationMs,
                                                                       bool *created);
    // Opening runs forward over the duration, closing back over 0.75 of it; at once without motion.
    void setExpanded(bool expanded);
    void setDuration(int durationMs);
    [[nodiscard]] bool expanded() const { return _expanded; }
    [[nodiscard]] double value() const;
    [[nodiscard]] bool isAnimating() const;
    [[nodiscard]] int closeDurationMs() const;
    // Of the block's own size: the height shown, the width about its top centre, the opacity, the slide.
    [[nodiscard]] double size() const;
    [[nodiscard]] double spread() const;
    [[nodiscard]] double fade() const;
    [[nodiscard]] double settle() const;

Q_SIGNALS:
    void changed();
    // Fully closed after a close.
    void closed();

private:
    void _onValue(double value);

    AnimationController *_controller;
    int _durationMs;
    bool _expanded = false;
    bool _closing = false;
};

class InlinePlateBlock final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> hide;
        std::function<void()> closed;
        // The viewer over the block's plates at an index; the full-screen viewer when empty.
        std::function<void(const QList<PlateEntry> &plates, int index)> openViewer;
        PlatePassageChip::Open openPassage;
    };

    InlinePlateBlock(QList<PlateEntry> plates, bool expanded, int durationMs, Actions actions,
                     QWidget *parent = nullptr);
    ~InlinePlateBlock() override;

    // The block's full height at a width (14 above, cards 14 apart, 6, the button, 18 below).
    [[nodiscard]] static int heightFor(const QList<PlateEntry> &plates, int width);

    [[nodiscard]] const InlinePlateMotion &motion() const { return *_motion; }
    [[nodiscard]] QList<PlateCard *> cards() const { return _cards; }
    [[nodiscard]] QWidget *hideButton() const { return _hide; }
    [[nodiscard]] QWidget *content() const { return _content; }
    // The content is live (not a moving picture of it).
    [[nodiscard]] bool settled() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _sync();
    void _layoutContent();

    QList<PlateEntry> _plates;
    Actions _actions;
    std::shared_ptr<InlinePlateMotion> _motion;
    QWidget *_content;
    QList<PlateCard *> _cards;
    QWidget *_hide;
    QPixmap _frozen;
};

} // namespace lectorio
