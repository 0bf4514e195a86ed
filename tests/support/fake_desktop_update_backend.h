/*
 * Answers the updater from public fields that a test sets, and records the calls to its coroutines
 * before they can suspend. A mode query, a check and a staging can each be held: with its hold
 * flag set, the task waits until the test emits `fired` on the matching release signal. `mode`,
 * `nextCheck` and `stageFailure` are read after that wait, so a test may still change them while
 * the call is held.
 */
#pragma once

// An updater backend whose answers a test sets, recording what it was asked.

#include "services/desktop_update/desktop_update_backend.h"
#include "utils/async.h"

#include <QList>

#include <memory>
#include <optional>

namespace lectorio::test {

class FakeDesktopUpdateBackend final : public DesktopUpdateBackend {
    Q_OBJECT
public:
    [[nodiscard]] bool isConfigured() const override { return configured; }

    QCoro::Task<DesktopUpdateApply> resolveApplyMode() override
    {
        ++modeQueries;
        // The signal is not remembered: it must fire after the call has reached this wait.
        // Clearing the flag does not release a call already held.
        if (holdMode)
            co_await qCoro(&modeRelease, &lectorio::detail::Signal::fired);
        co_return mode;
    }

    QCoro::Task<DesktopUpdateCheck> checkForUpdate() override
    {
        ++checks;
        if (holdCheck)
            co_await qCoro(&checkRelease, &lectorio::detail::Signal::fired);
        // A copy: g++ 12 moves from a member named in co_return.
        co_return DesktopUpdateCheck(nextCheck);
    }

    QCoro::Task<StagedDesktopUpdate> stage(DesktopUpdateManifest manifest, DesktopUpdateProgress progress) override
    {
        stagedBuilds.append(manifest.build);
        // Progress is reported before the hold and the failure, so a staging can stall or fail
        // with its steps already shown.
        for (const auto &[received, total] : progressSteps)
            progress(received, total);
        if (holdStage)
            co_await qCoro(&stageRelease, &lectorio::detail::Signal::fired);
        if (stageFailure)
            throw DesktopUpdateException(*stageFailure);
        // Only a path is made up and no file is written: build 7 gives "/staged/7.exe".
        co_return StagedDesktopUpdate{manifest, QStringLiteral("/staged/%1.exe").arg(manifest.build)};
    }

    QCoro::Task<std::optional<QString>> apply(StagedDesktopUpdate staged, bool relaunch) override
    {
        applied.append({staged.manifest.build, relaunch});
        co_return std::optional<QString>(applyError);
    }

    QCoro::Task<> cleanupStaging() override
    {
        ++cleanups;
        co_return;
    }

    void setOnline(bool online) { Q_EMIT onlineChanged(online); }

    static DesktopUpdateCheck found(qint64 build, QString version = QStringLiteral("1.2"))
    {
        DesktopUpdateManifest manifest;
        manifest.build = build;
        manifest.version = std::move(version);
        manifest.url = QStringLiteral("https://example.invalid/%1.exe").arg(build);
        return {true, manifest};
    }
    static DesktopUpdateCheck nothingNew() { return {true, std::nullopt}; }
    static DesktopUpdateCheck failedCheck() { return {}; }

    bool configured = true;
    DesktopUpdateApply mode = DesktopUpdateApply::silent;
    DesktopUpdateCheck nextCheck = nothingNew();
    std::optional<QString> stageFailure;
    std::optional<QString> applyError;
    QList<std::pair<qint64, std::optional<qint64>>> progressSteps;
    bool holdMode = false;
    bool holdCheck = false;
    bool holdStage = false;
    lectorio::detail::Signal modeRelease;
    lectorio::detail::Signal checkRelease;
    lectorio::detail::Signal stageRelease;

    int modeQueries = 0;
    int checks = 0;
    int cleanups = 0;
    QList<qint64> stagedBuilds;
    QList<std::pair<qint64, bool>> applied;
};

} // namespace lectorio::test
