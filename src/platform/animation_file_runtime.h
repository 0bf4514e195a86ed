#pragma once

// The player of vector animation files (data-bound state machines): load a
// file, bind its default view model, find and set its number properties,
// draw it, and release what it handed out. This machine has no such player:
// the built-in runtime finds the asset or reports it missing, and reports
// every other operation as unavailable, so callers keep their fallback.
// Tests install a runtime of their own.

#include "utils/async.h"

#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <optional>

class QPainter;

namespace lectorio {

// A file, a controller or a number property; 0 is none.
using AnimationHandle = quint64;

struct AnimationFileLoad {
    AnimationHandle file = 0;
    // The asset does not exist; nothing was loaded.
    bool assetMissing = false;
};

// Operations other than the start throw std::runtime_error when the runtime
// cannot do them.
class AnimationFileRuntime {
public:
    virtual ~AnimationFileRuntime() = default;

    // The process's runtime; a test's runtime while one is installed.
    [[nodiscard]] static AnimationFileRuntime &instance();
    // nullptr puts the built-in runtime back.
    static void setInstance(AnimationFileRuntime *runtime);

    // Starts the runtime on the first call; every call awaits that one start.
    QCoro::Task<> ensureStarted();
    // True the first time a missing asset is noted on this runtime, so that
    // its absence is told once a run, not once a view.
    [[nodiscard]] bool noteMissingAsset(const QString &assetPath);

    // An app asset ("assets/…").
    virtual QCoro::Task<AnimationFileLoad> loadAsset(QString assetPath) = 0;
    // A controller of the file's default artboard and state machine, with
    // its default view-model instance bound.
    virtual AnimationHandle createBoundController(AnimationHandle file) = 0;
    // The bound instance's number property of that name; 0 when there is none.
    virtual AnimationHandle numberProperty(AnimationHandle controller, const QString &name) = 0;
    // The bound instance's property names in the instance's order.
    [[nodiscard]] virtual QStringList propertyNames(AnimationHandle controller) const = 0;
    virtual void setNumber(AnimationHandle number, double value) = 0;
    // Fit contained and centred in the box.
    virtual void draw(AnimationHandle controller, QPainter &painter, const QRectF &box) = 0;
    virtual void dispose(AnimationHandle handle) = 0;

protected:
    virtual QCoro::Task<> start() = 0;

private:
    std::optional<SharedTask<void>> _started;
    QSet<QString> _missingNoted;
};

// The runtime of this build: it knows whether an asset exists and can play none.
class UnavailableAnimationFileRuntime final : public AnimationFileRuntime {
public:
    QCoro::Task<AnimationFileLoad> loadAsset(QString assetPath) override;
    AnimationHandle createBoundController(AnimationHandle file) override;
    AnimationHandle numberProperty(AnimationHandle controller, const QString &name) override;
    [[nodiscard]] QStringList propertyNames(AnimationHandle controller) const override;
    void setNumber(AnimationHandle number, double value) override;
    void draw(AnimationHandle controller, QPainter &painter, const QRectF &box) override;
    void dispose(AnimationHandle handle) override;

protected:
    QCoro::Task<> start() override;
};

} // namespace lectorio
