/*
 * Keeps in memory what the asset-pack service reports, so that getters answer at once, and runs
 * one download at a time. The installed and shipped sets change only in a refresh, which is why
 * downloads and removals end with one. Coroutines that touch members after a wait hold a QPointer
 * to the store and check it first, since the store may be destroyed meanwhile; a copy of the
 * service pointer keeps the service alive for them.
 */
#include "shared/state/asset_pack_store.h"

#include "services/asset_packs/installed_asset_pack_service.h"

#include "utils/async.h"

#include <QDebug>
#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <exception>
#include <utility>

namespace lectorio {
namespace {

// An absent key gives nullopt and not a default value, so a pack measured at 0 bytes differs from
// one that was not measured.
template <typename Value> std::optional<Value> valueOf(const QHash<QString, Value> &hash, const QString &key)
{
    const auto found = hash.constFind(key);
    return found == hash.cend() ? std::nullopt : std::optional<Value>(*found);
}

} // namespace

AssetPackStore::AssetPackStore(QObject *parent) : AssetPackStore(installedAssetPackService(), parent) {}

AssetPackStore::AssetPackStore(std::shared_ptr<AssetPackService> service, QObject *parent)
    : QObject(parent), _service(std::move(service))
{
}

std::optional<UnavailableReason> AssetPackStore::failureReasonOf(const QString &packId) const
{
    // Asked only with a server to download from (canDownload).
    const std::optional<std::exception_ptr> failure = valueOf(_failures, packId);
    return failure ? requestFailureReason(*failure) : std::nullopt;
}

std::optional<DownloadShortfall> AssetPackStore::shortfallOf(const QString &packId) const
{
    const std::optional<std::exception_ptr> failure = valueOf(_failures, packId);
    if (!failure)
        return std::nullopt;
    // Rethrowing is the way to learn the type of a stored exception. A shortfall with nothing
    // arrived counts as none, and other exceptions end in the same answer.
    try {
        std::rethrow_exception(*failure);
    } catch (const DownloadShortfall &shortfall) {
        if (shortfall.arrived() > 0)
            return shortfall;
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<qint64> AssetPackStore::installedBytesOf(const QString &packId) const
{
    return valueOf(_installedBytes, packId);
}

std::optional<AssetPackOffer> AssetPackStore::offerOf(const QString &packId) const { return valueOf(_offers, packId); }

std::optional<UnavailableReason> AssetPackStore::offerUnavailableOf(const QString &packId) const
{
    return valueOf(_offersUnavailable, packId);
}

QCoro::Task<> AssetPackStore::loadOffers(QList<AssetPack> packs)
{
    const QPointer<AssetPackStore> self(this);
    co_await ensureLoaded();
    // Tested after the wait, because another round may have begun meanwhile. No await lies between
    // this test and setting the flag, so two calls cannot both pass.
    if (!self || _loadingOffers || !canDownload())
        co_return;
    _loadingOffers = true;
    const auto service = _service;
    for (const AssetPack &pack : packs) {
        // An installed pack is asked too: what it holds is the server's word after a restart as well.
        if (isBundled(pack.id))
            continue;
        std::optional<AssetPackOffer> offer;
        std::optional<UnavailableReason> reason;
        try {
            QCoro::Task<AssetPackOffer> asking = service->offer(pack);
            offer = co_await std::move(asking);
        } catch (...) {
            reason = requestFailureReason(std::current_exception());
        }
        if (!self)
            co_return;
        // Both old answers go first, so a pack has an offer or a reason, never both; an error
        // without a known reason leaves neither.
        _offers.remove(pack.id);
        _offersUnavailable.remove(pack.id);
        if (offer)
            _offers.insert(pack.id, *offer);
        else if (reason)
            _offersUnavailable.insert(pack.id, *reason);
        // Sent after each pack, so that early answers can be shown while later ones are still
        // being asked for.
        Q_EMIT changed();
    }
    _loadingOffers = false;
}

bool AssetPackStore::complete() const { return missing().isEmpty(); }

QList<AssetPack> AssetPackStore::missing() const
{
    QList<AssetPack> out;
    // Optional packs are skipped, so complete() can be true while some of them are not installed.
    for (const AssetPack &pack : _service->packs())
        if (!pack.optional && !isOfflineReady(pack.id))
            out.push_back(pack);
    return out;
}

QCoro::Task<> AssetPackStore::refresh()
{
    if (_refreshing)
        co_return;
    _refreshing = true;
    const QPointer<AssetPackStore> self(this);
    std::exception_ptr error;
    // The error is held back until the flag is reset and refreshEnded has gone out. Otherwise a
    // failed read would leave _refreshing set, and every later refresh would return at once.
    try {
        co_await _refresh();
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    _refreshing = false;
    // A first read that failed is all the store will know: what follows it shows that.
    if (!std::exchange(_answered, true))
        Q_EMIT changed();
    Q_EMIT refreshEnded();
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<> AssetPackStore::_refresh()
{
    const QPointer<AssetPackStore> self(this);
    const auto service = _service;
    // The sets are updated pack by pack, so an exception midway leaves the packs already read with
    // new values and the rest with their earlier ones.
    for (const AssetPack &pack : service->packs()) {
        const bool installed = co_await service->isInstalled(pack.id);
        if (!self)
            co_return;
        // Known as installed at once: what it measures follows.
        if (installed)
            _installedIds.insert(pack.id);
        else
            _installedIds.remove(pack.id);
        std::optional<qint64> bytes;
        if (installed) {
            QCoro::Task<std::optional<qint64>> measuring = service->installedBytes(pack.id);
            bytes = co_await std::move(measuring);
            if (!self)
                co_return;
        }
        // A pack that is gone, or whose size the service cannot tell, loses its earlier figure.
        if (bytes)
            _installedBytes.insert(pack.id, *bytes);
        else
            _installedBytes.remove(pack.id);
        const bool bundled = co_await service->isBundled(pack.id);
        if (!self)
            co_return;
        if (bundled)
            _shippedIds.insert(pack.id);
        else
            _shippedIds.remove(pack.id);
    }
    // Reached only when every pack was read. After a failed first refresh _loaded stays false and
    // ensureLoaded() tries again, while refresh() sets _answered either way. Setting _answered
    // here as well keeps refresh() from sending changed a second time.
    _loaded = true;
    _answered = true;
    Q_EMIT changed();
}

QCoro::Task<> AssetPackStore::ensureLoaded()
{
    // Does not wait for a refresh that is already running, so the store may still be unloaded when
    // the caller resumes; ensureAnswered() does wait.
    if (!_loaded && !_refreshing)
        co_await refresh();
}

QCoro::Task<> AssetPackStore::ensureAnswered()
{
    if (_answered)
        co_return;
    // Calling refresh() would return at once here, so the end of the running one is awaited
    // through its signal, which is sent after a failure too.
    if (_refreshing) {
        co_await qCoro(this, &AssetPackStore::refreshEnded);
        co_return;
    }
    try {
        co_await refresh();
    } catch (...) {
        qWarning().noquote() << "[AssetPackStore] reading the packs failed:" << describeException(std::current_exception());
    }
}

QCoro::Task<bool> AssetPackStore::downloadOne(AssetPack pack)
{
    // Comes before the busy test, so an installed pack is answered with true even while another
    // download runs.
    if (_installedIds.contains(pack.id))
        co_return true;
    if (_downloading || !canDownload())
        co_return false;
    // Set before the first await, so that a second call made during the download sees it and backs
    // out.
    _downloading = true;
    _currentPack = pack;
    _progress = 0;
    _failedIds.remove(pack.id);
    _failures.remove(pack.id);
    Q_EMIT changed();

    const QPointer<AssetPackStore> self(this);
    const auto service = _service;
    // Built before the await: a lambda temporary inside a co_await
    // expression is not kept alive correctly by this compiler.
    const AssetPackService::Progress onProgress = [self](double fraction) {
        if (!self)
            return;
        self->_progress = fraction;
        Q_EMIT self->changed();
    };
    bool answer = false;
    std::exception_ptr failure;
    try {
        auto download = service->download(pack, onProgress);
        answer = co_await std::move(download);
    } catch (...) {
        qWarning().noquote() << "[AssetPackStore] download of" << pack.id
                             << "failed:" << describeException(std::current_exception());
        failure = std::current_exception();
    }
    if (!self)
        co_return answer;
    // Only an exception marks the pack as failed; a plain false from the service leaves no failure
    // record for it.
    if (failure) {
        _failedIds.insert(pack.id);
        _failures.insert(pack.id, failure);
    }
    // Cleared before the refresh, so that the changed signal sent at its end already finds the
    // store idle.
    _downloading = false;
    _currentPack.reset();
    co_await refresh();
    co_return answer;
}

QCoro::Task<> AssetPackStore::downloadMissing()
{
    if (_downloading || !canDownload())
        co_return;
    const QPointer<AssetPackStore> self(this);
    const auto service = _service;
    co_await refresh();
    // Another download may have started while the refresh ran.
    if (!self || _downloading || complete())
        co_return;
    _downloading = true;
    _failedIds.clear();
    _failures.clear();
    _progress = 0;
    Q_EMIT changed();

    const AssetPackService::OverallProgress onProgress = [self](double fraction, const AssetPack &pack) {
        if (!self)
            return;
        self->_progress = fraction;
        self->_currentPack = pack;
        Q_EMIT self->changed();
    };
    std::optional<QList<AssetPack>> failedPacks;
    try {
        auto download = service->downloadMissing(onProgress);
        failedPacks = co_await std::move(download);
    } catch (...) {
        qWarning().noquote() << "[AssetPackStore] download of the missing packs failed:"
                             << describeException(std::current_exception());
    }
    if (!self)
        co_return;
    // A list, even an empty one, means the downloader ran to its end; no value means it threw.
    // Packs marked here get no entry in _failures, so failureReasonOf() has no reason to give for
    // them.
    if (failedPacks) {
        for (const AssetPack &pack : std::as_const(*failedPacks))
            _failedIds.insert(pack.id);
    }
    _downloading = false;
    _currentPack.reset();
    _progress = 1;
    co_await refresh();
    // missing() reads the installed set, so the refresh has to come first. If packs a, b and c
    // were missing and a arrived before the downloader threw, a now counts as installed and only b
    // and c are marked as failed.
    if (!self || failedPacks)
        co_return;
    // The downloader gave up as a whole: whatever is still missing failed.
    for (const AssetPack &pack : missing())
        _failedIds.insert(pack.id);
    Q_EMIT changed();
}

QCoro::Task<> AssetPackStore::remove(AssetPack pack)
{
    const QPointer<AssetPackStore> self(this);
    const auto service = _service;
    // If the service throws here, the refresh is skipped and the error reaches whoever awaits this
    // task.
    co_await service->remove(pack.id);
    if (self)
        co_await refresh();
}

} // namespace lectorio
