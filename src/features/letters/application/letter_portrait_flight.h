#pragma once

// The hand-over of a letter author's portrait from the row that opened the
// letter to the reader's masthead: at most one pending flight, held in
// memory until a landing spot for the same letter takes it.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace lectorio {

struct LetterPortraitFlight {
    QString letterId;
    QRectF fromRect; // global coordinates
    QString portrait;
    double fromRadius = 12;
};

class LetterPortraitFlightController final {
public:
    [[nodiscard]] static LetterPortraitFlightController &instance();

    // Replaces any earlier pending flight.
    void record(LetterPortraitFlight flight) { _pending = std::move(flight); }
    // The pending flight when it is this letter's, cleared; otherwise none, and the pending one stays.
    [[nodiscard]] std::optional<LetterPortraitFlight> take(const QString &letterId);
    [[nodiscard]] const std::optional<LetterPortraitFlight> &pending() const { return _pending; }
    void resetForTesting() { _pending.reset(); }

private:
    std::optional<LetterPortraitFlight> _pending;
};

// How an author's portrait is cropped: the point kept in view (fractions of
// the picture) and the zoom; authors whose portraits need no close crop get
// the centre at zoom 1.
struct LetterPortraitFocus {
    QPointF alignment{0.5, 0.5};
    double scale = 1.0;
};

[[nodiscard]] LetterPortraitFocus letterPortraitFocus(const QString &authorName);

// Where the moving portrait is at curved progress t (0 at the row, 1 on the
// target): the rectangle moves linearly and the corners round from the
// source's radius to half the target's shorter side.
struct LetterPortraitFlightFrame {
    QRectF rect;
    double radius = 0;
};

[[nodiscard]] LetterPortraitFlightFrame letterPortraitFlightFrame(const LetterPortraitFlight &flight, const QRectF &to,
                                                                  double t);

} // namespace lectorio
