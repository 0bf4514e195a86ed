#pragma once

// An asset-pack store over an in-memory service: packs built in or
// installed by hand, a download held at a fraction until released, and a
// removal that can fail.

#include "services/downloads/binary_download_client.h"
#include "shared/state/asset_pack_store.h"
#include "support/run_task.h"
#include "utils/async.h"

#include <QSet>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

namespace lectorio::test {

class LibraryPackService final : public AssetPackService {
public:
    QSet<QString> installed;
    QSet<QString> bundled;
    QSet<QString> failing;
    // Packs whose download a proxy on the way refuses.
    QSet<QString> refusedByProxy;
    QString removalError;
    double reported = 0;
    lectorio::detail::Signal release;

    // False stands for a copy with no account server set up.
    bool downloadable = true;

    QList<AssetPack> packs() const override { return assetPackCatalogue(); }
    bool canDownload() const override { return downloadable; }
    QCoro::Task<bool> isInstalled(QString id) override { co_return installed.contains(id); }
    QCoro::Task<bool> isBundled(QString id) override { co_return bundled.contains(id); }
    QCoro::Task<> remove(QString id) override
    {
        if (!removalError.isEmpty())
            throw std::runtime_error(removalError.toStdString());
        installed.remove(id);
        co_return;
    }
    QCoro::Task<bool> download(AssetPack pack, Progress progress) override
    {
        progress(reported);
        co_await qCoro(&release, &lectorio::detail::Signal::fired);
        if (failing.contains(pack.id))
            throw std::runtime_error("asset pack fetch failed (503)");
        if (refusedByProxy.contains(pack.id))
            throw ProxyFailure(QStringLiteral("Proxy connection refused"));
        installed.insert(pack.id);
        co_return true;
    }
    // A server that hosts the full packs and says so.
    QCoro::Task<AssetPackOffer> offer(AssetPack pack) override { co_return AssetPackOffer{.bytes = pack.sizeBytes}; }
    QCoro::Task<QList<AssetPack>> downloadMissing(OverallProgress progress) override
    {
        QList<AssetPack> missing;
        for (const AssetPack &pack : assetPackCatalogue()) {
            if (pack.optional || installed.contains(pack.id) || bundled.contains(pack.id))
                continue;
            progress(reported, pack);
            co_await qCoro(&release, &lectorio::detail::Signal::fired);
            installed.insert(pack.id);
        }
        co_return missing;
    }
};

struct LibraryPackRig {
    std::shared_ptr<LibraryPackService> service = std::make_shared<LibraryPackService>();
    AssetPackStore store{service};

    void load() { runToEnd(store.refresh()); }
    QCoro::Task<bool> startDownload(const QString &id, double fraction)
    {
        service->reported = fraction;
        return store.downloadOne(*packById(id));
    }
    void finish(QCoro::Task<bool> running)
    {
        service->release.fire();
        (void)runToEnd(std::move(running));
    }
};

} // namespace lectorio::test
