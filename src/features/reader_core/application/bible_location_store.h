#pragma once

#include "services/session/user_keys.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

// Where the reader is: the chapter it shows and the scroll offset of every
// chapter read in this run. Only the last offset written is kept on the
// device, per user, under "bible_scroll_offset" as {"bookId", "chapter",
// "offset"}; reading and writing it never fails to callers.
class BibleLocationStore final : public QObject {
    Q_OBJECT
public:
    // A monotonic clock; the 3 s spacing of settled writes is measured on it.
    using Clock = std::function<std::chrono::microseconds()>;

    // The session's keys and the steady clock.
    explicit BibleLocationStore(QObject *parent = nullptr);
    BibleLocationStore(UserKeys keys, Clock clock, QObject *parent = nullptr);

    // Forgets everything, then takes the location from the reading progress
    // and restores the stored offset. Runs again for every change of user.
    QCoro::Task<> initialize();
    // How many times it was initialized: a reader that read an earlier one follows the new
    // user's place rather than the chapter it shows.
    [[nodiscard]] int loads() const { return _loads; }

    [[nodiscard]] const std::optional<QString> &bookId() const { return _bookId; }
    [[nodiscard]] std::optional<int> chapter() const { return _chapter; }
    // Memory only.
    void setLocation(const QString &bookId, int chapter);
    // Saves the reading progress of the user whose place was last loaded, so
    // that a chapter shown for one user is never stored as the next one's;
    // a write failure throws PreferenceError.
    void saveProgress(const QString &bookId, int chapter, const QString &translationId, std::optional<int> verse) const;

    // Remembers the offset and makes it the one the next flush writes.
    void saveOffset(const QString &bookId, int chapter, double offset);
    // 0 when none is remembered.
    [[nodiscard]] double offsetFor(const QString &bookId, int chapter) const;
    [[nodiscard]] bool hasPendingOffset() const { return _pending.has_value(); }

    // Writes the pending offset under the key of the user whose place was last
    // loaded; a failed write puts the offset back unless a newer
    // one (or another user) came meanwhile.
    QCoro::Task<> flush();
    // As flush, unless the last write began less than 3 s ago: the offset then stays pending.
    QCoro::Task<> flushSettled();

Q_SIGNALS:
    // After every initialize.
    void loaded();

private:
    struct PendingOffset {
        QString bookId;
        int chapter = 0;
        double offset = 0.0;
        // The revision that made it pending.
        quint64 revision = 0;
    };

    [[nodiscard]] static QString _key(const QString &bookId, int chapter);
    void _restoreOffset();
    [[nodiscard]] std::optional<QString> _readPref() const;

    UserKeys _keys;
    Clock _clock;
    // The keys of the namespace the last initialize loaded.
    UserKeys _loadedKeys;
    std::optional<QString> _bookId;
    std::optional<int> _chapter;
    std::optional<PendingOffset> _pending;
    std::optional<std::chrono::microseconds> _lastFlush;
    QHash<QString, double> _offsets;
    // Raised by every saveOffset and initialize, so a failed write knows
    // whether its offset is still the latest.
    quint64 _revision = 0;
    int _loads = 0;
};

} // namespace lectorio
