#pragma once

// Opening a letter with its author's portrait flying from the row that was
// tapped to the reader's masthead, and the masthead's landing spot.

#include "features/letters/application/letter_portrait_flight.h"
#include "models/letters/letter.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;
class LetterMark;
class Router;

// Records the flight when the row shows a laid-out, loaded portrait, then always pushes "/letters/<id>".
void pushLetterWithFlight(Router &router, const QString &letterId, const LetterMark *source);

// The author's portrait where the reader shows it: a flight recorded for this
// letter is taken when the target is first shown and lands on it over 340 ms (the portrait moving and growing while its
// corners soften into a circle) before the avatar itself shows.
class LetterPortraitTarget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFlightMs = 340;

    LetterPortraitTarget(const Letter &letter, const QString &portrait, int size = 96, QWidget *parent = nullptr);
    ~LetterPortraitTarget() override;

    [[nodiscard]] LetterMark *avatar() const { return _avatar; }
    // The animation shown while the author has no portrait.
    void setPlaceholder(const QString &assetPath);
    [[nodiscard]] bool avatarHidden() const { return _hidden; }
    // The moving portrait while a flight runs.
    [[nodiscard]] QWidget *flight() const { return _flight; }
    // The flight's rectangle (global) and corner radius at its current point.
    [[nodiscard]] LetterPortraitFlightFrame flightFrame() const;
    // The row's picture while the flight runs, else the avatar's own.
    [[nodiscard]] const QImage &flightImage() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _start();
    void _reveal();

    LetterMark *_avatar;
    bool _hidden = false;
    bool _startPending = false;
    QString _letterId;
    LetterPortraitFlight _flightRecord;
    QImage _picture;
    QRectF _to;
    AnimationController *_controller = nullptr;
    QPointer<QWidget> _flight;
};

} // namespace lectorio
