#pragma once

#include "services/downloads/unavailable_reason.h"
#include "services/library/starter_kit/library_kit_tier.h"
#include "services/library/starter_kit/library_starter_kit.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

enum class LibraryCategory { letters, hymns, confessions, commentaries };

enum class BulkInstallState { idle, downloading, done, failed };

// What went wrong in a category's last "Download all": the entries that did
// not install out of those tried, and why the last of them did not, or why
// the run could not start.
struct BulkInstallFailure {
    int failed = 0;
    int tried = 0;
    QString cause;
    // The cause in the libraries' one account, when it is one of its reasons.
    std::optional<UnavailableReason> reason;
};

// The app-wide installer of whole libraries: the welcome carousel's sample
// studies and starter kit, and the per-category "Download all".
class LibraryBulkInstallController final : public QObject {
    Q_OBJECT
public:
    using KitInstaller = std::function<QCoro::Task<KitOutcome>(LibraryKitTier tier, KitProgress onProgress)>;
    // Completes true when the sample pack is in place, false when there was
    // none to fetch; throws when it failed.
    using SampleJob = std::function<QCoro::Task<bool>()>;

    // By default the kit is LibraryStarterKit::install.
    explicit LibraryBulkInstallController(KitInstaller installer = {}, QObject *parent = nullptr);

    [[nodiscard]] BulkInstallState stateOf(LibraryCategory category) const;
    [[nodiscard]] double progressOf(LibraryCategory category) const;
    [[nodiscard]] int completedOf(LibraryCategory category) const;
    [[nodiscard]] int totalOf(LibraryCategory category) const;
    // The failures of the category's last run; none when it installed all it tried.
    [[nodiscard]] std::optional<BulkInstallFailure> failureOf(LibraryCategory category) const;

    [[nodiscard]] BulkInstallState samplesState() const { return _samplesState; }
    [[nodiscard]] BulkInstallState starterKitState() const { return _starterKitState; }
    [[nodiscard]] std::optional<double> starterKitProgress() const { return _starterKitProgress; }
    // Of the last kit run: its tasks and those that failed.
    [[nodiscard]] int starterKitTasks() const { return _starterKitTasks; }
    [[nodiscard]] int starterKitFailures() const { return _starterKitFailures; }
    // Both jobs have ended and neither put anything in place: the samples
    // failed or had none to fetch, and the kit failed or every task of it did
    // (or it had none).
    [[nodiscard]] bool installedNothing() const;
    // Why the last kit run's or sample studies' failure happened, the kit's first, when known.
    [[nodiscard]] std::optional<UnavailableReason> setupFailureReason() const;

    // Installs every catalogue entry of the category missing here (or, but for
    // commentaries, at an older version), one at a time; an entry that fails
    // is skipped. Ends failed when the catalogue cannot be fetched or every
    // entry failed. Does nothing while the category downloads.
    QCoro::Task<> run(LibraryCategory category);

    // Unless the kit is downloading or done, starts it without waiting.
    void startStarterKit(const LibraryKitTier &tier);
    // Unless the samples are downloading or done, starts the job without waiting.
    void startSamples(SampleJob job);
    // Back to the start: every category and both jobs idle; notifies. Walks
    // under way stop before their next install and report nothing more.
    void reset();

Q_SIGNALS:
    void changed();

private:
    struct WalkOutcome {
        int kept = 0;
        int failed = 0;
        QString lastCause;
        std::optional<UnavailableReason> lastReason;
    };
    // A walk stops when this no longer holds (a reset came in between).
    using StillCurrent = std::function<bool()>;
    template <typename Entry>
    static QCoro::Task<WalkOutcome> _walk(QPointer<LibraryBulkInstallController> self, LibraryCategory category,
                                          StillCurrent current, QList<Entry> entries,
                                          std::function<QCoro::Task<>(Entry)> install);
    static QCoro::Task<WalkOutcome> _runLetters(QPointer<LibraryBulkInstallController> self, StillCurrent current);
    static QCoro::Task<WalkOutcome> _runHymns(QPointer<LibraryBulkInstallController> self, StillCurrent current);
    static QCoro::Task<WalkOutcome> _runConfessions(QPointer<LibraryBulkInstallController> self, StillCurrent current);
    static QCoro::Task<WalkOutcome> _runCommentaries(QPointer<LibraryBulkInstallController> self, StillCurrent current);
    static QCoro::Task<> _run(QPointer<LibraryBulkInstallController> self, LibraryCategory category);
    void _setTotal(LibraryCategory category, int total);

    static QCoro::Task<> _runStarterKit(QPointer<LibraryBulkInstallController> self, KitInstaller installer,
                                        LibraryKitTier tier);
    static QCoro::Task<> _runSamples(QPointer<LibraryBulkInstallController> self, SampleJob job);

    KitInstaller _installer;
    QHash<LibraryCategory, BulkInstallState> _states;
    QHash<LibraryCategory, double> _progress;
    QHash<LibraryCategory, int> _completed;
    QHash<LibraryCategory, int> _totals;
    QHash<LibraryCategory, BulkInstallFailure> _failures;
    BulkInstallState _samplesState = BulkInstallState::idle;
    bool _samplesArrived = false;
    BulkInstallState _starterKitState = BulkInstallState::idle;
    std::optional<double> _starterKitProgress;
    int _starterKitTasks = 0;
    int _starterKitFailures = 0;
    std::optional<UnavailableReason> _starterKitReason;
    std::optional<UnavailableReason> _samplesReason;
    // Reports of a kit run that a reset overtook are dropped.
    quint64 _kitRun = 0;
    quint64 _sampleRun = 0;
    quint64 _walkGeneration = 0;
};

} // namespace lectorio
