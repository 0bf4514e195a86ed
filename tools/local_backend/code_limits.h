#pragma once

// How often mailed codes may be asked for and guessed: per code, per address
// and per client, in fixed windows of the server's clock.

#include <QHash>
#include <QString>

namespace lectorio::local {

struct CodeLimits {
    // Wrong tries one code allows before it is spent: with the asks per
    // address, the bound on guessing an address's codes.
    int triesPerCode = 5;
    int windowSeconds = 600;
    // Every code mailed counts as one ask.
    int asksPerAddress = 5;
    // In a code's hour one client asks for at most 6 windows of these (600),
    // fewer than the codes kept: no client's flood pushes out a live code.
    int asksPerClient = 100;
    // Beyond these a client's or an address's wrong codes are refused with
    // 429; a right code is always taken.
    int wrongGuessesPerAddress = 20;
    int wrongGuessesPerClient = 100;
    // Sign-ups of one address waiting for their codes; beyond it the oldest goes.
    int signUpsPerAddress = 5;
    // Codes kept at once, for all addresses; beyond it the dead go first, then the oldest.
    int maxLiveCodes = 1000;
    // Addresses and clients counted at once; beyond it the least counted is forgotten.
    int maxCountedKeys = 10000;
};

// The client a peer's requests count against: every loopback address is one,
// since any local process may send from 127.0.0.2 and on.
[[nodiscard]] QString limitedClient(const QString &peerAddress);

// Counts events per key in fixed windows; keeps at most `maxKeys` keys. A key
// with no room forgets the least counted key, so a flood of new keys never
// makes another key count as over its limit, nor frees one that is.
class WindowCounter {
public:
    WindowCounter(int limit, int windowSeconds, int maxKeys) : _limit(limit), _window(windowSeconds), _maxKeys(maxKeys) {}

    // Whether `events` more would pass the key's limit.
    [[nodiscard]] bool reached(const QString &key, qint64 now, int events = 1) const;
    void count(const QString &key, qint64 now, int events = 1);

private:
    struct Window {
        qint64 start = 0;
        int count = 0;
    };
    void makeRoom(qint64 now);

    int _limit;
    int _window;
    int _maxKeys;
    QHash<QString, Window> _windows;
};

} // namespace lectorio::local
