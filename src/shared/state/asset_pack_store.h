#pragma once

#include "services/downloads/unavailable_reason.h"
#include "shared/state/asset_pack_service.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

// The screens' view of the asset packs: which are installed, shipped inside
// the application or failed, and the one running download. Nothing persists;
// every download and removal ends with a refresh.
class AssetPackStore final : public QObject {
    Q_OBJECT
public:
    // The program's store over the installed packs and the downloader.
    explicit AssetPackStore(QObject *parent = nullptr);
    explicit AssetPackStore(std::shared_ptr<AssetPackService> service, QObject *parent = nullptr);

    [[nodiscard]] const QSet<QString> &installedIds() const { return _installedIds; }
    [[nodiscard]] const QSet<QString> &shippedIds() const { return _shippedIds; }
    [[nodiscard]] const QSet<QString> &failedIds() const { return _failedIds; }
    [[nodiscard]] const std::optional<AssetPack> &currentPack() const { return _currentPack; }
    [[nodiscard]] double progress() const { return _progress; }
    [[nodiscard]] bool downloading() const { return _downloading; }
    [[nodiscard]] bool loaded() const { return _loaded; }
    [[nodiscard]] bool refreshing() const { return _refreshing; }
    // A refresh has ended: what the store holds is what the device said, or all it could read.
    [[nodiscard]] bool answered() const { return _answered; }

    [[nodiscard]] bool isInstalled(const QString &packId) const { return _installedIds.contains(packId); }
    [[nodiscard]] bool isBundled(const QString &packId) const { return _shippedIds.contains(packId); }
    [[nodiscard]] bool didFail(const QString &packId) const { return _failedIds.contains(packId); }
    // The bytes the installed pack takes here, once the store has read them.
    [[nodiscard]] std::optional<qint64> installedBytesOf(const QString &packId) const;
    // What the server said it offers of the pack, once asked (loadOffers).
    [[nodiscard]] std::optional<AssetPackOffer> offerOf(const QString &packId) const;
    // Why the server could not say what it offers of the pack.
    [[nodiscard]] std::optional<UnavailableReason> offerUnavailableOf(const QString &packId) const;
    // Loads the store, then asks the server what it offers of each pack not
    // built in; one round at a time, without a server nothing more.
    QCoro::Task<> loadOffers(QList<AssetPack> packs);
    // Why the pack's last download failed, when the libraries' one account knows.
    [[nodiscard]] std::optional<UnavailableReason> failureReasonOf(const QString &packId) const;
    // How far the pack's last download came when it stopped with some of its files in.
    [[nodiscard]] std::optional<DownloadShortfall> shortfallOf(const QString &packId) const;
    [[nodiscard]] bool isOfflineReady(const QString &packId) const { return isInstalled(packId) || isBundled(packId); }
    // False where no server is set up: nothing can be downloaded.
    [[nodiscard]] bool canDownload() const { return _service->canDownload(); }
    // Every required pack is offline-ready.
    [[nodiscard]] bool complete() const;
    // The required packs neither installed nor shipped, in catalogue order.
    [[nodiscard]] QList<AssetPack> missing() const;

    // Re-reads the installed and shipped state of every pack; a call while
    // one runs returns at once without waiting for it.
    QCoro::Task<> refresh();
    QCoro::Task<> ensureLoaded();
    // Resumes once a refresh has ended (answered), starting one when none has;
    // a read that fails leaves the store with what it could read.
    QCoro::Task<> ensureAnswered();
    // One download at a time: false at once while another runs. True when
    // the pack is installed by this call or was already.
    QCoro::Task<bool> downloadOne(AssetPack pack);
    // Fetches every required pack that is missing or stale. A failing
    // downloader leaves the store idle with the unfinished packs failed.
    QCoro::Task<> downloadMissing();
    QCoro::Task<> remove(AssetPack pack);

Q_SIGNALS:
    void changed();
    // A refresh ended, whether it could read the packs or not.
    void refreshEnded();

private:
    QCoro::Task<> _refresh();

    std::shared_ptr<AssetPackService> _service;
    QSet<QString> _installedIds;
    QSet<QString> _shippedIds;
    QSet<QString> _failedIds;
    QHash<QString, std::exception_ptr> _failures;
    QHash<QString, qint64> _installedBytes;
    QHash<QString, AssetPackOffer> _offers;
    QHash<QString, UnavailableReason> _offersUnavailable;
    bool _loadingOffers = false;
    std::optional<AssetPack> _currentPack;
    double _progress = 0;
    bool _downloading = false;
    bool _loaded = false;
    bool _refreshing = false;
    bool _answered = false;
};

} // namespace lectorio
