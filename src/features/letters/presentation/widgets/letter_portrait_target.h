#pragma once

// Opening a letter with its author's portrait flying from the row that was
// tapped to the reader's masthead, and the masthead's landing spot.

#include "models/letters/letter.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;
class LetterMark;
class Router;

// Records the flight when the row shows a laid-out portrait, then always pushes "/letters/<id>".
void pushLetterWithFlight(Router &router, const QString &letterId, const LetterMark *source);

// The author's portrait where the reader shows it: a flight recorded for this
// letter lands on it over 340 ms (the portrait moving and growing while its
// corners soften into a circle) before the avatar itself shows.
class LetterPortraitTarget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFlightMs = 340;

    LetterPortraitTarget(const Letter &letter, const QString &portrait, int size = 96, QWidget *parent = nullptr);
    ~LetterPortraitTarget() override;

    [[nodiscard]] LetterMark *avatar() const { return _avatar; }
    [[nodiscard]] bool avatarHidden() const { return _hidden; }
    // The moving portrait while a flight runs.
    [[nodiscard]] QWidget *flight() const { return _flight; }
    // The flight's corner radius and rectangle (global) at its current point.
    [[nodiscard]] double flightRadius() const;
    [[nodiscard]] QRectF flightRect() const;

private:
    void _start();
    void _reveal();

    LetterMark *_avatar;
    bool _hidden = false;
    QRectF _from;
    double _fromRadius = 12;
    QRectF _to;
    AnimationController *_controller = nullptr;
    QPointer<QWidget> _flight;
};

} // namespace lectorio
