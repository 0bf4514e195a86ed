#pragma once

// The answer budget all connections share (see HttpLimits): what each client
// holds, the large answers that wait for room in the order they came, and the
// room made for them by letting go of readers too slow for what they hold.

#include "http_limits.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace lectorio::local {

class AnswerRoom final : public QObject {
public:
    // A connection holding an answer.
    class Holder {
    public:
        // How long until its reader falls below the minimum read rate: 0 once
        // it has, nothing when it never will.
        [[nodiscard]] virtual std::optional<qint64> msUntilBehind() const = 0;
        // Gives its answer back and ends the connection.
        virtual void letGo() = 0;

    protected:
        ~Holder() = default;
    };
    // A connection whose large answer waits; admitted, it builds the answer
    // again (it is not kept meanwhile) and asks with its turn.
    class Waiter {
    public:
        virtual void admit() = 0;

    protected:
        ~Waiter() = default;
    };

    enum class Fit { now, wait, refuse };

    explicit AnswerRoom(const HttpLimits &limits);

    // Whether an answer of `size` bytes for `client` (empty: the connection
    // alone) may be held now, is to wait for room, or is refused: small
    // answers never wait, and a client past its share is refused. A large
    // answer waits while others wait before it, unless it has its turn.
    [[nodiscard]] Fit fit(qint64 size, const QString &client, bool hasTurn) const;
    void hold(Holder *holder, qint64 size, const QString &client);
    void giveBack(Holder *holder);
    void wait(Waiter *waiter, qint64 size);
    void stopWaiting(Waiter *waiter);

    [[nodiscard]] qint64 bytesHeld() const { return _bytes; }
    [[nodiscard]] int waiting() const { return int(_waiting.size()); }

private:
    struct Held {
        qint64 size = 0;
        QString client;
    };
    struct Waiting {
        Waiter *waiter = nullptr;
        qint64 size = 0;
    };

    [[nodiscard]] bool isLarge(qint64 size) const { return size > _limits.outputWindowBytes; }
    [[nodiscard]] qint64 largeRoom() const { return _limits.answerBudgetBytes - _limits.smallAnswerReserveBytes; }
    // Admits the waiting in order while the first fits, letting go of slow
    // readers to make it fit.
    void settle();
    [[nodiscard]] bool letGoOfASlowReader();
    // Settles again when the first holder falls behind.
    void checkWhenOneFallsBehind();

    HttpLimits _limits;
    qint64 _bytes = 0;
    QHash<QString, qint64> _bytesByClient;
    QHash<Holder *, Held> _held;
    // Holders of large answers, longest held first.
    QList<Holder *> _largeHolders;
    QList<Waiting> _waiting;
    QTimer _settleSoon;
    QTimer _paceCheck;
};

} // namespace lectorio::local
