#pragma once

// The icon button that shows one part (text or narration) of one confession
// document offline: a ring while it downloads, a filled mark once offline (a
// tap removes it after asking), a download outline when online, an empty
// square of the same size when offline, and a struck cloud when the part can
// be had nowhere (a tap says why).

#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "models/confessions/confession_document.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class ConnectivityStore;
class LoadingRing;
class PaintedIconButton;

class ConfessionOfflineDownloadButton final : public QWidget {
    Q_OBJECT
public:
    // 24 in the reader, 20 (compact) on browse cards.
    ConfessionOfflineDownloadButton(ConfessionDocument document, ConfessionDownloadPart part, double iconSize,
                                    bool compact, ConnectivityStore &connectivity, QWidget *parent = nullptr);

    [[nodiscard]] std::optional<double> progress() const { return _progress; }
    // The icon and tooltip shown now (empty while downloading or hidden).
    [[nodiscard]] QString iconName() const;
    [[nodiscard]] QString tip() const;
    [[nodiscard]] bool isTappable() const;
    // What a tap does in the current row.
    void press();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Row { downloading, audioOffline, textInstalled, textBuiltIn, downloadable, unavailable, hidden };
    [[nodiscard]] Row row() const;
    [[nodiscard]] std::optional<UnavailableReason> unavailable() const;
    [[nodiscard]] QString partWhat() const;
    void readCatalogueIfUnread();
    static QCoro::Task<> _readCatalogue(QPointer<ConfessionOfflineDownloadButton> self);
    void refresh();
    static QCoro::Task<> _download(QPointer<ConfessionOfflineDownloadButton> self);
    static QCoro::Task<> _remove(QPointer<ConfessionOfflineDownloadButton> self);

    ConfessionDocument _document;
    ConfessionDownloadPart _part;
    double _iconSize;
    QPointer<ConnectivityStore> _connectivity;
    PaintedIconButton *_button;
    LoadingRing *_spinner;
    std::optional<double> _progress;
};

} // namespace lectorio
