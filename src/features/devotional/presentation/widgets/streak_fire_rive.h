#pragma once

// The streak as an animated flame from a data-bound animation file, which
// draws the number itself; until the file has loaded, and for good when it
// cannot, the caller's fallback shows.

#include "platform/animation_file_runtime.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace lectorio {

class StreakFireRive final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kAssetPath = "assets/rive/dynamic-streak-fire.riv";

    // Takes the fallback as its child.
    StreakFireRive(int streak, QWidget *fallback, double size, QWidget *parent = nullptr);
    ~StreakFireRive() override;

    // Sets the file's number at once when it is shown; no reload.
    void setStreak(int streak);
    [[nodiscard]] int streak() const { return _streak; }
    [[nodiscard]] bool isReady() const { return _ready; }
    [[nodiscard]] QWidget *fallback() const { return _fallback; }

    // The names tried for the streak's number, in order.
    [[nodiscard]] static const QStringList &numberPropertyNames();
    // The first listed name that is a number property, else the first of the
    // instance's properties, in its order, that is one; 0 when none is.
    [[nodiscard]] static AnimationHandle resolveNumber(AnimationFileRuntime &runtime, AnimationHandle controller);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Handles {
        AnimationHandle file = 0;
        AnimationHandle controller = 0;
        AnimationHandle number = 0;
    };

    static QCoro::Task<> load(QPointer<StreakFireRive> view, AnimationFileRuntime *runtime, int streak);
    static void release(AnimationFileRuntime &runtime, const Handles &handles);
    void becomeReady(const Handles &handles);

    AnimationFileRuntime *_runtime;
    int _streak;
    double _size;
    QWidget *_fallback;
    Handles _handles;
    bool _ready = false;
};

} // namespace lectorio
