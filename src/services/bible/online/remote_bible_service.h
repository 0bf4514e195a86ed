#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Files of downloadable translations: read from the device once downloaded,
// else from the public storage bucket "bibles"; and the download itself.
class RemoteBibleService final {
public:
    static RemoteBibleService &instance();

    QCoro::Task<QString> fetchIndexJson(QString translationId);
    QCoro::Task<QString> fetchBookJson(QString translationId, QString bookId);
    QCoro::Task<QString> fetchParagraphsJson(QString translationId);
    QCoro::Task<QString> fetchTaggedJson(QString translationId, QString bookId);

    // Copies the translation's index, books and tagged files to the device,
    // "index.json" last. Throws the first failure; books already written stay.
    QCoro::Task<> download(QString translationId, std::function<void(double)> onProgress);
    [[nodiscard]] bool isDownloaded(const QString &translationId) const;
    void removeDownload(const QString &translationId);
    // At start: every translation folder without its index (a download the
    // program did not live to finish) goes with the books it holds.
    static void removeUnfinishedDownloads();
    [[nodiscard]] static QString taggedDir(const QString &translationId);

    // The public storage address of a file of the translation.
    [[nodiscard]] static QString remoteUri(const QString &translationId, const QString &relativePath);
    // The translation's folder on the device (it need not exist).
    [[nodiscard]] static QString localDir(const QString &translationId);

private:
    QCoro::Task<QString> fetch(QString translationId, QString relativePath);
};

} // namespace lectorio
