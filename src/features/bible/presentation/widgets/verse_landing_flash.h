#pragma once

// The landing flash of the verse the reader was opened at: armed by a new
// route token, played when the landing scroll starts, 2200 ms long.

#include <QColor>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QTimer;

namespace lectorio {

class AnimationController;

inline constexpr std::chrono::milliseconds kLandingFlashDuration{2200};

// The strength at a time into the flash: rises over 200 ms (ease out), holds
// 1100 ms, fades over 900 ms (ease in-out); 0 outside the flash.
[[nodiscard]] double flashOpacity(std::chrono::duration<double, std::milli> elapsed);

// The accent at alpha 0.28.
[[nodiscard]] QColor landingFlashColor();

class VerseLandingFlashController final : public QObject {
    Q_OBJECT
public:
    explicit VerseLandingFlashController(QObject *parent = nullptr);

    // A token seen before changes nothing and gives false; a new one stores
    // the token and the verse id, arms, and puts the clock back to 0.
    bool arm(const QString &token, const QString &target);
    // Runs the flash once when armed for this verse; with animations
    // disabled the verse is marked at full strength, still, for the flash's
    // length, then the mark goes at once.
    void play(const QString &target);
    [[nodiscard]] bool isFor(const QString &target) const { return _target == target; }
    [[nodiscard]] const std::optional<QString> &target() const { return _target; }
    [[nodiscard]] bool isArmed() const { return _armed; }

    // The linear clock, 0 to 1 over the duration.
    [[nodiscard]] AnimationController &clock() const { return *_clock; }
    // The strength over the clock; the flash's painters watch it.
    [[nodiscard]] const AnimationController &opacity() const { return *_opacity; }

private:
    AnimationController *_clock;
    AnimationController *_opacity;
    // Ends a mark shown without animation.
    QTimer *_stillEnd;
    std::optional<QString> _token;
    std::optional<QString> _target;
    bool _armed = false;
};

} // namespace lectorio
