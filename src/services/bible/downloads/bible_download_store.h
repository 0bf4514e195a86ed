#pragma once

#include <QHash>
#include <QPointer>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleTextFiles;

// Which downloadable translations have their text on the device, which are
// downloading and how far, and the last download error of each. Nothing is
// persisted: the downloaded set is read from the device by `initialize`.
class BibleDownloadStore final : public QObject {
    Q_OBJECT
public:
    // The program's downloads folder unless a test gives other files.
    explicit BibleDownloadStore(QObject *parent = nullptr);
    explicit BibleDownloadStore(BibleTextFiles &files, QObject *parent = nullptr);

    // Checks every downloadable translation on its own: a failing check is
    // logged and skipped. Notifies once at the end.
    QCoro::Task<> initialize();

    [[nodiscard]] bool isDownloaded(const QString &id) const { return _downloaded.contains(id); }
    [[nodiscard]] std::optional<double> progressFor(const QString &id) const;
    [[nodiscard]] std::optional<QString> errorFor(const QString &id) const;
    [[nodiscard]] int downloadedCount() const { return int(_downloaded.size()); }

    // Never fails: a failure becomes the id's error. Does nothing while the
    // id downloads.
    QCoro::Task<> download(QString id);
    // Throws when the copy could not be removed; the id then stays downloaded.
    QCoro::Task<> removeDownload(QString id);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> runDownload(QPointer<BibleDownloadStore> self, BibleTextFiles *files, QString id);

    BibleTextFiles &_files;
    QSet<QString> _downloaded;
    QHash<QString, double> _progress;
    QHash<QString, QString> _errors;
};

} // namespace lectorio
