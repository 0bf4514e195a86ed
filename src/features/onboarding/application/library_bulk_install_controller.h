#pragma once

#include "features/onboarding/application/library_kit_tier.h"
#include "features/onboarding/application/library_starter_kit.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

enum class LibraryCategory { letters, hymns, confessions, commentaries };

enum class BulkInstallState { idle, downloading, done, failed };

// The app-wide installer of whole libraries: the welcome carousel's sample
// studies and starter kit, and the per-category "Download all".
class LibraryBulkInstallController final : public QObject {
    Q_OBJECT
public:
    using KitInstaller = std::function<QCoro::Task<KitOutcome>(LibraryKitTier tier, KitProgress onProgress)>;
    // Completes when the sample pack is in place; throws when it is not.
    using SampleJob = std::function<QCoro::Task<>()>;

    // By default the kit is LibraryStarterKit::install.
    explicit LibraryBulkInstallController(KitInstaller installer = {}, QObject *parent = nullptr);

    [[nodiscard]] BulkInstallState stateOf(LibraryCategory category) const;
    [[nodiscard]] double progressOf(LibraryCategory category) const;
    [[nodiscard]] int completedOf(LibraryCategory category) const;
    [[nodiscard]] int totalOf(LibraryCategory category) const;

    [[nodiscard]] BulkInstallState samplesState() const { return _samplesState; }
    [[nodiscard]] BulkInstallState starterKitState() const { return _starterKitState; }
    [[nodiscard]] std::optional<double> starterKitProgress() const { return _starterKitProgress; }
    // Of the last kit run: its tasks and those that failed.
    [[nodiscard]] int starterKitTasks() const { return _starterKitTasks; }
    [[nodiscard]] int starterKitFailures() const { return _starterKitFailures; }

    // Unless the kit is downloading or done, starts it without waiting.
    void startStarterKit(const LibraryKitTier &tier);
    // Unless the samples are downloading or done, starts the job without waiting.
    void startSamples(SampleJob job);
    // Back to the start: every category and both jobs idle; notifies.
    void reset();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> _runStarterKit(QPointer<LibraryBulkInstallController> self, KitInstaller installer,
                                        LibraryKitTier tier);
    static QCoro::Task<> _runSamples(QPointer<LibraryBulkInstallController> self, SampleJob job);

    KitInstaller _installer;
    QHash<LibraryCategory, BulkInstallState> _states;
    QHash<LibraryCategory, double> _progress;
    QHash<LibraryCategory, int> _completed;
    QHash<LibraryCategory, int> _totals;
    BulkInstallState _samplesState = BulkInstallState::idle;
    BulkInstallState _starterKitState = BulkInstallState::idle;
    std::optional<double> _starterKitProgress;
    int _starterKitTasks = 0;
    int _starterKitFailures = 0;
    // Reports of a kit run that a reset overtook are dropped.
    quint64 _kitRun = 0;
    quint64 _sampleRun = 0;
};

} // namespace lectorio
