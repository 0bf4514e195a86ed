#pragma once

// Per-user trivia progress: each chapter's best, runs and missed questions,
// and the answer counts and runs across all play. Kept on the device and
// synced as rows of "bible_trivia_progress" ("ch:" + chapter key, and
// "stats"); pulls merge other devices' rows by update time.

#include "features/paths/application/paths_remote_work.h"
#include "features/paths/application/trivia_progress.h"
#include "features/paths/application/trivia_question.h"
#include "services/sync/user_row_sync.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class PreferenceStore;

class TriviaProgressStore final : public QObject {
    Q_OBJECT
public:
    static inline const QString kProgressKey = QStringLiteral("bible_trivia_progress");
    static inline const QString kCollection = QStringLiteral("bible_trivia_progress");
    static inline const QString kStreakStep = QStringLiteral("paths:trivia");
    static inline const QString kStatsRow = QStringLiteral("stats");
    static inline const QString kChapterRowPrefix = QStringLiteral("ch:");

    using Clock = std::function<QDateTime()>;
    // Marks a devotional streak step done; true when that banked today.
    using StepBanker = std::function<QCoro::Task<bool>(QString stepId)>;

    struct Merged {
        bool changed = false;
        TriviaChapterResults chapters;
        TriviaStats stats;
    };

    // Null prefs reads the process's store at each use; an empty clock is the
    // system's; an empty banker is the devotional streak store's.
    explicit TriviaProgressStore(PreferenceStore *prefs = nullptr, Clock clock = {}, StepBanker banker = {},
                                 QObject *parent = nullptr);

    [[nodiscard]] static TriviaProgressStore &instance();

    [[nodiscard]] bool isInitialized() const { return _initialized; }
    [[nodiscard]] const TriviaChapterResults &chapters() const { return _chapters; }
    [[nodiscard]] const TriviaStats &stats() const { return _stats; }

    [[nodiscard]] TriviaChapterResult resultFor(const QString &bookId, int chapter) const;
    // Chapters with a finished round; of one book when given.
    [[nodiscard]] int completedCount(const std::optional<QString> &bookId = std::nullopt) const;
    // Every missed id, the most recently updated chapter first.
    [[nodiscard]] QStringList missedIds() const;

    // Loads the current user's state, registers the pull and starts it. May run again.
    QCoro::Task<> initialize();
    QCoro::Task<> recordAnswer(TriviaQuestion question, bool right);
    // True when this banked today's streak day.
    QCoro::Task<bool> completeChapter(QString bookId, int chapter, int rightAnswers, int questionCount);
    // Banks the streak step "paths:trivia"; true when that banked today.
    QCoro::Task<bool> bankStreak();
    QCoro::Task<> syncFromRemote();

    // Rows merged into the state; tombstones and unreadable rows are skipped.
    [[nodiscard]] static Merged mergeRows(const TriviaChapterResults &chapters, const TriviaStats &stats,
                                          const QList<SyncedRow> &rows);

    // Upserts and pushes still under way.
    [[nodiscard]] bool hasPendingRemoteWork() const { return _remote.pending(); }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _writeChapter(QString key, TriviaChapterResult result);
    void _upsert(const QString &rowId, Json data, qint64 ms);
    void _persist();
    [[nodiscard]] PreferenceStore &_prefs() const;
    [[nodiscard]] QString _key() const;
    [[nodiscard]] qint64 _now() const;

    PreferenceStore *_prefsOrNull;
    Clock _clock;
    StepBanker _banker;
    TriviaChapterResults _chapters;
    TriviaStats _stats;
    QString _namespace;
    bool _initialized = false;
    PathsRemoteWork _remote;
};

} // namespace lectorio
