#pragma once

// "/devotional/synthesis": the interpretive synthesis game of one verse full
// screen; solving it banks the level's synthesis step (with the step
// flourish when that banks the day).

#include "features/synthesis/application/devotional_synthesis_route.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class DevotionalStreakStore;
class DevotionalSynthesisLoad;
class DevotionalSynthesisGame;
class Router;


class DevotionalSynthesisScreen final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kUnresolved = QStringLiteral("Today's passage could not be resolved.");
    static inline const QString kSolved = QStringLiteral("Synthesis complete — connections matched!");

    struct Deps {
        DevotionalStreakStore &streak;
        // The devotional translation id.
        std::function<QString()> translationId;
    };

    DevotionalSynthesisScreen(Router &router, Deps deps, DevotionalSynthesisRoute route, QWidget *parent = nullptr);

    [[nodiscard]] DevotionalSynthesisGame *game() const;
    [[nodiscard]] QWidget *body() const { return _body; }

private:
    void _load();
    static QCoro::Task<> _await(QPointer<DevotionalSynthesisScreen> self, DevotionalSynthesisLoad load);
    void _show(QWidget *body);
    void _showError(const QString &message);
    static QCoro::Task<> _onSolved(QPointer<DevotionalSynthesisScreen> self);

    Deps _deps;
    DevotionalSynthesisRoute _route;
    QVBoxLayout *_column;
    QWidget *_body = nullptr;
};

} // namespace lectorio
