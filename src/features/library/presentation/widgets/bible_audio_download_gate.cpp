/*
 * Questions to settle before audio is downloaded, each a coroutine that answers yes or no. Both
 * hold the context weakly and test it again after waiting, because the screen can close while a
 * dialog or the network check is pending. They start no download themselves; the caller acts on
 * the answer.
 */
#include "features/library/presentation/widgets/bible_audio_download_gate.h"

#include "services/connectivity/connectivity_service.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <cmath>

namespace lectorio {

namespace {

// Decimal units, as the catalogue states sizes.
QString decimalAudioSize(std::optional<qint64> bytes)
{
    // An unknown size or one below 1 gives an empty string, which makes downloadAllAudioBody leave
    // the size out.
    if (!bytes || *bytes < 1)
        return {};
    // 950,000,000 bytes read "950 MB" and 1,500,000,000 read "1.5 GB".
    if (*bytes < 1'000'000'000)
        return QString::number(std::llround(double(*bytes) / 1e6)) + QStringLiteral(" MB");
    return QString::number(double(*bytes) / 1e9, 'f', 1) + QStringLiteral(" GB");
}

} // namespace

QString downloadAllAudioTitle(const BibleAudioCatalogEntry &entry)
{
    return QStringLiteral("Download all of ") + entry.name + QStringLiteral("?");
}

QString downloadAllAudioBody(std::optional<qint64> bytes, int books)
{
    const QString size = decimalAudioSize(bytes);
    const QString first = size.isEmpty()
                              ? QStringLiteral("This downloads %1 books of audio.").arg(books)
                              : QStringLiteral("This downloads %1 books — about %2 of audio.").arg(books).arg(size);
    return first + QStringLiteral(" You can stop at any time, and books already downloaded are skipped.");
}

QCoro::Task<bool> confirmDownloadAllAudio(QPointer<QWidget> context, BibleAudioCatalogEntry entry, int books)
{
    if (!context)
        co_return false;
    // The order matters: the answer is compared with 1, the index of "Download". A dialog that
    // gives no answer counts as no.
    const QList<AlertAction> actions{{QStringLiteral("Cancel")},
                                     {QStringLiteral("Download"), AlertAction::Tone::primary}};
    const std::optional<int> answer = co_await showAlertDialog(
        context, downloadAllAudioTitle(entry), downloadAllAudioBody(entry.fileSizeBytes, books), actions);
    co_return answer == 1 && context;
}

QCoro::Task<bool> confirmBibleAudioDownload(QPointer<QWidget> context)
{
    NetworkType type = NetworkType::other;
    try {
        type = co_await ConnectivityService::instance().currentType();
    } catch (...) {
        // A failed check is treated like an ordinary connection, so it does not block the
        // download.
        type = NetworkType::other;
    }
    if (!context)
        co_return false;
    switch (type) {
    case NetworkType::offline:
        // Detached, so the caller gets its no without waiting for the snack bar to go.
        startDetached(showSnackBar(context, QString::fromUtf8(kBibleAudioOfflineMessage)));
        co_return false;
    case NetworkType::cellular: {
        const QString title = QStringLiteral("Download over mobile data?");
        const QString body =
            QStringLiteral("Bible audio files are large. Connect to Wi-Fi if you can to avoid using your mobile data.");
        // As above, index 1 has to remain the action that goes ahead.
        const QList<AlertAction> actions{{QStringLiteral("Cancel")},
                                         {QStringLiteral("Download anyway"), AlertAction::Tone::emphasised}};
        const std::optional<int> answer = co_await showAlertDialog(context, title, body, actions);
        co_return answer == 1 && context;
    }
    case NetworkType::wifi:
    case NetworkType::other:
        break;
    }
    co_return true;
}

} // namespace lectorio
