// The updater's two heavy steps over a 64 MiB installer: verifying a staged
// file (size and streamed SHA-256, the file in the OS cache), and staging it
// over https from 127.0.0.1 as a signed build of the local backend's (download,
// verify and move into place).

#include "bench_figures.h"
#include "bench_tasks.h"
#include "desktop_build_signer.h"
#include "local_backend.h"
#include "platform/command_runner.h"
#include "services/desktop_update/desktop_update_installers.h"
#include "services/desktop_update/desktop_update_service.h"
#include "services/desktop_update/desktop_update_trust.h"
#include "support/loopback_http_server.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace lectorio;

namespace {

constexpr qsizetype kInstallerBytes = 64LL * 1024 * 1024;

const QByteArray &installer()
{
    static const QByteArray bytes = [] {
        QByteArray data(kInstallerBytes, Qt::Uninitialized);
        for (qsizetype i = 0; i < data.size(); ++i)
            data[i] = char((i * 2654435761u) >> 24);
        return data;
    }();
    return bytes;
}

DesktopUpdateManifest installerManifest(const QString &url)
{
    DesktopUpdateManifest manifest;
    manifest.build = 103;
    manifest.url = url;
    manifest.sizeBytes = kInstallerBytes;
    manifest.sha256 = QString::fromLatin1(QCryptographicHash::hash(installer(), QCryptographicHash::Sha256).toHex());
    return manifest;
}

void BM_VerifyInstaller(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lectorio-update-103.exe");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(installer()) != kInstallerBytes) {
        state.SkipWithError("cannot write the installer");
        return;
    }
    file.close();
    const DesktopUpdateManifest manifest = installerManifest({});
    // Read once so that the timed runs find it in the cache.
    DesktopUpdateService::verifyDownload(path, manifest);
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        DesktopUpdateService::verifyDownload(path, manifest);
        runs.push_back(clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("verify 64 MiB installer", bench::median(runs), "ms");
}
BENCHMARK(BM_VerifyInstaller)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_StageFromLocalBackend(benchmark::State &state)
{
    QTemporaryDir temp;
    DesktopUpdateInstallers::setPlatformForTesting(
        DesktopUpdatePlatform{std::make_shared<ProcessCommandRunner>(), true, temp.path(), 1});
    local::LocalBackend server;
    local::registerDefaultSchema(server);
    server.putObject("desktop-builds", "lectorio-103.exe", installer(), "application/octet-stream");
    if (!server.start(0)) {
        state.SkipWithError("no local backend");
        return;
    }
    // Installers come only over https from the update host (the backend's),
    // signed with a key the build trusts: the local backend's test key.
    qputenv("SUPABASE_URL", server.url().toString().toUtf8());
    setDesktopUpdatePublicKeyForTesting(server.desktopBuildPublicKey());
    test::LoopbackHttpServer installers(test::LoopbackHttpServer::Transport::tls, [](const test::HttpRequest &) {
        test::HttpAnswer answer;
        answer.body = installer();
        return answer;
    });
    DesktopUpdateManifest manifest = installerManifest(installers.url(QStringLiteral("/lectorio-103.exe")));
    manifest.signature =
        local::DesktopBuildSigner(QByteArray::fromHex(server.options().desktopBuildSigningSeed)).sign(103, manifest.sha256.value_or(QString()));
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const auto staged = bench::runBenchTask(DesktopUpdateService::instance().stage(manifest, {}));
        runs.push_back(clock.nsecsElapsed() / 1e6);
        if (!staged) {
            state.SkipWithError("staging failed");
            break;
        }
    }
    DesktopUpdateInstallers::setPlatformForTesting(std::nullopt);
    setDesktopUpdatePublicKeyForTesting(std::nullopt);
    bench::reportFigure("stage 64 MiB from local backend", bench::median(runs), "ms");
}
BENCHMARK(BM_StageFromLocalBackend)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(3));

} // namespace
