#pragma once

// Saves one hymn for offline play, shows the download's progress, offers an
// update when the catalogue has a newer version, and removes a download
// after asking. Offline and not saved, it takes no room.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class ConnectivityStore;
class LoadingRing;
class PaintedIconButton;

class HymnDownloadButton final : public QWidget {
    Q_OBJECT
public:
    HymnDownloadButton(QString hymnId, QStringList traditions, std::optional<int> catalogVersion, double iconSize,
                       ConnectivityStore &connectivity, QWidget *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return _progress.has_value(); }
    [[nodiscard]] std::optional<double> progress() const { return _progress; }
    // The icon and tooltip shown now (empty while busy or hidden).
    [[nodiscard]] QString iconName() const;
    [[nodiscard]] QString tip() const;
    void press();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Idle { update, downloaded, offer, hidden };
    [[nodiscard]] Idle idleState() const;
    void refresh();
    void setProgress(std::optional<double> progress);
    static QCoro::Task<> _download(QPointer<HymnDownloadButton> self);
    static QCoro::Task<> _remove(QPointer<HymnDownloadButton> self);

    QString _hymnId;
    QStringList _traditions;
    std::optional<int> _catalogVersion;
    double _iconSize;
    QPointer<ConnectivityStore> _connectivity;
    PaintedIconButton *_button;
    LoadingRing *_spinner;
    std::optional<double> _progress;
};

} // namespace lectorio
