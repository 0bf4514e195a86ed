#pragma once

#include "services/devotional/progress/devotional_profile.h"
#include "services/devotional/progress/devotional_step.h"
#include "services/devotional/progress/devotional_store_support.h"
#include "services/devotional/devotional_sync_stores.h"
#include "services/session/user_keys.h"

#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The book-by-book reading: the active book, the chapters read per book and
// the chapter fixed for one day, so the day keeps showing the chapter just
// read. Writes go to the keys of the user the plan was loaded for.
class DevotionalReadingPlanStore final : public DevotionalReadingPlanSyncStore {
    Q_OBJECT
public:
    explicit DevotionalReadingPlanStore(UserKeys keys, DevotionalClock clock = devotionalSystemClock(),
                                        QObject *parent = nullptr);

    [[nodiscard]] static DevotionalReadingPlanStore &instance();

    [[nodiscard]] std::optional<QString> activeBookId() const override { return _activeBookId; }
    [[nodiscard]] QMap<QString, int> completedChapters() const { return _completed; }
    [[nodiscard]] QMap<QString, int> completed() const override { return _completed; }
    [[nodiscard]] const QString &pinnedDayKey() const { return _pinnedDayKey; }
    [[nodiscard]] const std::optional<QString> &pinnedBookId() const { return _pinnedBookId; }
    [[nodiscard]] int pinnedChapter() const { return _pinnedChapter; }
    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] QString loadedNamespace() const override { return _loaded ? _namespace : QString(); }

    // Waits for the canon, then rereads the current user's plan.
    QCoro::Task<> initialize();
    // The active book's chapter for the day's level: the day's pin or the
    // next unread one, plus level − 1, kept within the book.
    [[nodiscard]] std::optional<int> chapterForBuild(const QString &dayKey, int level) const;
    // Fixes the day's chapter; the write is not awaited and a failure is logged.
    void ensurePinnedFor(const QString &dayKey);
    QCoro::Task<> startBook(QString bookId);
    QCoro::Task<> markChapterRead(QString bookId, int chapter);
    [[nodiscard]] bool isBookFinished(const QString &bookId) const;
    // The larger count per book; a remote book only when none is active. The pin is never merged.
    QCoro::Task<bool> mergeRemote(std::optional<QString> activeBookId, QMap<QString, int> completed) override;

    [[nodiscard]] int _nextUnread(const QString &bookId) const;
    // Resets every field, then reads what it can of the stored text.
    void _decode(const std::optional<QString> &text);

private:
    QCoro::Task<> _persist();
    [[nodiscard]] QString _todayKey() const;

    UserKeys _keys;
    DevotionalClock _clock;
    QString _namespace;
    std::optional<QString> _activeBookId;
    QMap<QString, int> _completed;
    QString _pinnedDayKey;
    std::optional<QString> _pinnedBookId;
    int _pinnedChapter = 0;
    bool _loaded = false;
    quint64 _loadGeneration = 0;
};

// Whether the step's chapter was read: in the book-by-book reading a step
// names a chapter of the plan, read once the plan has reached it; other
// readings and steps without a chapter count as read.
[[nodiscard]] bool devotionalPassageRead(const DevotionalStep &step, ScriptureReadingMode mode,
                                         const DevotionalReadingPlanStore &plan);

} // namespace lectorio
