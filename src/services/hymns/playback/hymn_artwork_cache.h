#pragma once

// Turns a track's artwork reference (a web address, a built-in asset or a
// local file) into a local file the system's now-playing display can show,
// and keeps the program's icon as the fallback picture.

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// 32-bit FNV-1a of the text's UTF-8 bytes: the same on every run.
[[nodiscard]] quint32 artworkTextHash(const QString &text);

class HymnArtworkCache final : public QObject {
    Q_OBJECT
public:
    static constexpr int kArtworkWidth = 512;

    // Files go to `folder`, the system's temporary folder by default.
    explicit HymnArtworkCache(QString folder = {}, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<QUrl> &fallback() const { return _fallback; }

    // A resolved reference is memoised; one that fails gives the fallback and is tried again next time.
    QCoro::Task<std::optional<QUrl>> resolve(std::optional<QString> reference);
    // Prepares the program's icon once.
    QCoro::Task<> loadFallback();

private:
    QCoro::Task<std::optional<QUrl>> _assetArtwork(QString assetReference);
    QCoro::Task<std::optional<QUrl>> _download(QString url);
    static QCoro::Task<QByteArray> _downscale(QByteArray bytes);

    QString _folder;
    std::optional<QUrl> _fallback;
    QHash<QString, QUrl> _memo;
};

} // namespace lectorio
