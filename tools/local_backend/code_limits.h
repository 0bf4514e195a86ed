#pragma once

// How often mailed codes may be asked for and guessed: per code, per address
// and per client, in fixed windows of the server's clock.

#include <QHash>
#include <QString>

namespace lectorio::local {

struct CodeLimits {
    // Wrong tries one code allows before it is spent.
    int triesPerCode = 5;
    int windowSeconds = 600;
    int asksPerAddress = 5;
    int asksPerClient = 100;
    int wrongGuessesPerAddress = 20;
    int wrongGuessesPerClient = 100;
    // Live codes kept at once, for all addresses; beyond it the oldest goes.
    int maxLiveCodes = 1000;
    // Addresses and clients counted at once; one with no room counts as over its limit.
    int maxCountedKeys = 10000;
};

// Counts events per key in fixed windows; keeps at most `maxKeys` keys, and
// counts a key it has no room for as over its limit.
class WindowCounter {
public:
    WindowCounter(int limit, int windowSeconds, int maxKeys) : _limit(limit), _window(windowSeconds), _maxKeys(maxKeys) {}

    [[nodiscard]] bool reached(const QString &key, qint64 now);
    // Counts one event; false when the key had reached its limit already.
    bool count(const QString &key, qint64 now);

private:
    struct Window {
        qint64 start = 0;
        int count = 0;
    };
    void dropEnded(qint64 now);

    int _limit;
    int _window;
    int _maxKeys;
    QHash<QString, Window> _windows;
};

} // namespace lectorio::local
