/*
 * Keeps the in-memory picture of translation texts: on the device, downloading, or failed. The
 * file work is left to a BibleTextFiles, which must outlive the store. A download moves an id from
 * the progress map to either the downloaded set or the error map, and every such step is followed
 * by the changed signal. The work after the await sits in a static coroutine that reaches the
 * store only through a QPointer, so closing the store during a download is allowed.
 */
#include "services/bible/downloads/bible_download_store.h"

#include "constants/bible_translations.h"
#include "services/bible/downloads/bible_text_files.h"
#include "services/bible/translation_availability.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/unavailable_reason.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace lectorio {

namespace {

void logTextDownloadProblem(const QString &what, const QString &id, const std::exception &error)
{
    qWarning().noquote() << QStringLiteral("BibleDownloadStore: ") + what + QLatin1Char(' ') + id + QStringLiteral(": ")
                                + QString::fromUtf8(error.what());
}

} // namespace

BibleDownloadStore::BibleDownloadStore(QObject *parent) : BibleDownloadStore(remoteBibleTextFiles(), parent) {}

BibleDownloadStore::BibleDownloadStore(BibleTextFiles &files, QObject *parent) : QObject(parent), _files(files) {}

QCoro::Task<> BibleDownloadStore::initialize()
{
    // Only adds ids, so it fills the set at start-up but does not drop a copy that has vanished
    // since. Nothing in the body awaits: all checks run in one go on the calling thread.
    for (const BibleTranslation &translation : downloadableBibleTranslations()) {
        try {
            if (_files.isDownloaded(translation.id))
                _downloaded.insert(translation.id);
        } catch (const std::exception &error) {
            logTextDownloadProblem(QStringLiteral("cannot check"), translation.id, error);
        }
    }
    Q_EMIT changed();
    co_return;
}

std::optional<double> BibleDownloadStore::progressFor(const QString &id) const
{
    const auto it = _progress.constFind(id);
    return it == _progress.constEnd() ? std::nullopt : std::optional<double>(*it);
}

std::optional<QString> BibleDownloadStore::errorFor(const QString &id) const
{
    const auto it = _errors.constFind(id);
    return it == _errors.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<> BibleDownloadStore::download(QString id)
{
    // The progress entry is the lock. It is inserted below before any await, so a repeated call
    // for the same id returns at once.
    if (_progress.contains(id))
        co_return;
    _errors.remove(id);
    _progress.insert(id, 0.0);
    Q_EMIT changed();
    // Nothing may follow this await that uses members, because the store can be gone when it
    // resumes.
    co_await runDownload(this, &_files, std::move(id));
}

QCoro::Task<> BibleDownloadStore::runDownload(QPointer<BibleDownloadStore> self, BibleTextFiles *files, QString id)
{
    bool succeeded = false;
    QString failure;
    // Made before the await: GCC mishandles temporaries inside a co_await expression.
    std::function<void(double)> onProgress = [self, id](double fraction) {
        // The second test drops reports that arrive after the end; inserting then would bring the
        // entry back and block later downloads of the id.
        if (!self || !self->_progress.contains(id))
            return;
        self->_progress.insert(id, fraction);
        Q_EMIT self->changed();
    };
    try {
        co_await files->download(id, std::move(onProgress));
        succeeded = true;
    } catch (const std::exception &error) {
        logTextDownloadProblem(QStringLiteral("download failed for"), id, error);
        // The exception is handed on as a pointer, which std::current_exception supplies only
        // while the handler is active, so this cannot move below the catch blocks.
        failure = failureSentence(std::current_exception(), QStringLiteral("this translation"));
        // Only the answer that this server lacks the text is noted for the translation; other
        // failures, such as a lost connection, say nothing about what is hosted.
        if (unavailableReasonOf(std::current_exception()) == UnavailableReason::notOnThisServer)
            HostedTranslations::instance().noteAnswer(id, false);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("BibleDownloadStore: download failed for ") + id;
        failure = failureSentence(std::current_exception(), QStringLiteral("this translation"));
    }
    if (!self)
        co_return;
    if (succeeded)
        self->_downloaded.insert(id);
    else
        self->_errors.insert(id, failure);
    // Removed after the result is stored and before the signal, so a listener never finds the id
    // both finished and running.
    self->_progress.remove(id);
    Q_EMIT self->changed();
}

QCoro::Task<> BibleDownloadStore::removeDownload(QString id)
{
    // The files go first: if this throws, the set is untouched and no signal is sent.
    _files.removeDownload(id);
    _downloaded.remove(id);
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
