#include "features/reader_core/presentation/translation/translation_audio_download_control.h"

#include "services/bible/downloads/bible_audio_download_store.h"
#include "features/library/presentation/widgets/bible_audio_download_gate.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "utils/async.h"
#include "utils/download_size.h"

#include <memory>

namespace lectorio {

namespace {

bool audioComplete(int installed, std::optional<int> known) { return known && installed >= *known; }

} // namespace

TranslationAudioDownloadControl::TranslationAudioDownloadControl(BibleAudioDownloadStore &store, QString label,
                                                                 QString translation,
                                                                 std::optional<BibleAudioCatalogEntry> entry,
                                                                 QWidget *parent)
    : DownloadControlFace([this] { press(); }, parent), _store(&store), _label(std::move(label)),
      _translation(std::move(translation)), _entry(std::move(entry))
{
    setObjectName(QStringLiteral("TranslationAudioDownload:") + _translation);
    connect(&store, &BibleAudioDownloadStore::changed, this, &TranslationAudioDownloadControl::refresh);
    refresh();
}

void TranslationAudioDownloadControl::setEntry(std::optional<BibleAudioCatalogEntry> entry)
{
    _entry = std::move(entry);
    refresh();
}

void TranslationAudioDownloadControl::refresh()
{
    if (!_store)
        return;
    if (const std::optional<BibleAudioDownloadProgress> progress = _store->progressFor(_translation)) {
        showRing(progress->fraction, true);
        setTip(_store->isStopping(_translation)
                   ? QStringLiteral("Stopping after ") + progress->bookName + QStringLiteral("…")
                   : QStringLiteral("Downloading audio — %1 (%2/%3). Tap to stop.")
                         .arg(progress->bookName)
                         .arg(progress->booksDone)
                         .arg(progress->bookTotal));
        return;
    }
    const int installed = _store->installedBookCount(_translation);
    if (installed == 0) {
        if (!_entry) {
            showNothing();
            return;
        }
        if (const std::optional<QString> error = _store->errorFor(_translation)) {
            showIcon(QStringLiteral("error_outline"), &appErrorColour);
            setTip(*error + QStringLiteral(" Tap to retry."));
        } else {
            showIcon(QStringLiteral("headphones_outlined"), &AppColors::textMuted);
            setTip(QStringLiteral("Download audio"));
        }
        return;
    }
    const bool complete = audioComplete(installed, _store->knownBookCount(_translation));
    showIcon(complete ? QStringLiteral("headphones") : QStringLiteral("headphones_outlined"), &AppColors::accent);
    setTip(complete ? QStringLiteral("Audio downloaded — tap to manage")
                    : QStringLiteral("Audio: %1 books downloaded — tap to manage").arg(installed));
}

void TranslationAudioDownloadControl::press()
{
    if (!_store)
        return;
    if (_store->progressFor(_translation)) {
        _store->cancel(_translation);
        return;
    }
    if (_store->installedBookCount(_translation) == 0) {
        if (!_entry)
            return;
        _store->clearError(_translation);
        startDetached(startTranslationAudioDownload(this, _store, *_entry, _label));
        return;
    }
    startDetached(manage(this));
}

QCoro::Task<> TranslationAudioDownloadControl::manage(QPointer<TranslationAudioDownloadControl> self)
{
    const int installed = self->_store->installedBookCount(self->_translation);
    const std::optional<int> known = self->_store->knownBookCount(self->_translation);
    const bool canDownloadMore = self->_entry && !audioComplete(installed, known);
    const TranslationAudioAction action =
        co_await showTranslationAudioActions(self.get(), canDownloadMore, installed, self->_label, known);
    if (!self || !self->_store)
        co_return;
    if (action == TranslationAudioAction::remove)
        co_await self->_store->removeTranslation(self->_translation);
    else if (action == TranslationAudioAction::download && self->_entry)
        co_await startTranslationAudioDownload(self.get(), self->_store, *self->_entry, self->_label);
}

QString translationAudioOutcomeMessage(const QString &label, const std::optional<QString> &error, bool stopped,
                                       int installed, std::optional<int> knownBooks)
{
    if (error)
        return *error;
    if (stopped) {
        const QString saved = knownBooks ? QStringLiteral("%1 of %2 books saved.").arg(installed).arg(*knownBooks)
                                         : QStringLiteral("%1 books saved.").arg(installed);
        return label + QStringLiteral(" audio download stopped — ") + saved;
    }
    return label + QStringLiteral(" audio is ready to listen offline.");
}

QCoro::Task<> startTranslationAudioDownload(QPointer<QWidget> context, QPointer<BibleAudioDownloadStore> store,
                                            BibleAudioCatalogEntry entry, QString label, bool skipConfirm)
{
    const QString translation = entry.translation;
    if (!store || store->progressFor(translation))
        co_return;
    const int installed = store->installedBookCount(translation);
    if (!skipConfirm) {
        const bool confirmed = co_await confirmTranslationAudioDownload(context, entry.fileSizeBytes, installed, label);
        if (!confirmed || !context)
            co_return;
    }
    const bool allowed = co_await confirmBibleAudioDownload(context);
    if (!allowed || !context || !store)
        co_return;
    const QPointer<QWidget> snackHost = context->window();
    // The store forgets a stop request when the download ends, so it is noted while it runs.
    auto stopped = std::make_shared<bool>(false);
    QObject watcher;
    QObject::connect(store.get(), &BibleAudioDownloadStore::changed, &watcher, [store, translation, stopped] {
        if (store && store->isStopping(translation))
            *stopped = true;
    });
    co_await store->downloadTranslation(entry);
    if (!store || !snackHost)
        co_return;
    const QString message =
        translationAudioOutcomeMessage(label, store->errorFor(translation), *stopped,
                                       store->installedBookCount(translation), store->knownBookCount(translation));
    startDetached(showSnackBar(snackHost, message));
}

QCoro::Task<bool> confirmTranslationAudioDownload(QPointer<QWidget> context, std::optional<qint64> bytes,
                                                  int installed, QString label)
{
    // The texts are made before the await: GCC cannot keep string literals inside a co_await expression.
    QString title;
    QString body;
    QList<AlertAction> actions{{QStringLiteral("Cancel")}};
    if (installed > 0) {
        title = QStringLiteral("Finish ") + label + QStringLiteral(" audio?");
        body = QStringLiteral("%1 books are already downloaded. The rest will be fetched now — Wi-Fi recommended.").arg(installed);
        actions.append({QStringLiteral("Download rest"), AlertAction::Tone::emphasised});
    } else {
        title = QStringLiteral("Download ") + label + QStringLiteral(" audio?");
        body = (bytes ? formatDownloadSize(*bytes) + QStringLiteral(" for the whole Bible")
                      : QStringLiteral("Audio for the whole Bible"))
               + QStringLiteral(". Wi-Fi is recommended. You can also download one book at a time from Library → Bible Audio.");
        actions.append({QStringLiteral("Download"), AlertAction::Tone::emphasised});
    }
    const std::optional<int> answer = co_await showAlertDialog(context, title, body, actions);
    co_return answer == 1;
}

QCoro::Task<TranslationAudioAction> showTranslationAudioActions(QPointer<QWidget> context, bool canDownloadMore,
                                                                int installed, QString label,
                                                                std::optional<int> knownBooks)
{
    const bool complete = !canDownloadMore || audioComplete(installed, knownBooks);
    const QString body = knownBooks
                             ? QStringLiteral("%1 of %2 books downloaded for offline listening.").arg(installed).arg(*knownBooks)
                             : QStringLiteral("%1 books downloaded for offline listening.").arg(installed);
    QList<AlertAction> actions{{QStringLiteral("Close")}, {QStringLiteral("Remove audio"), AlertAction::Tone::destructive}};
    if (!complete)
        actions.append({QStringLiteral("Download rest"), AlertAction::Tone::emphasised});
    const QString title = label + QStringLiteral(" audio");
    const std::optional<int> answer = co_await showAlertDialog(context, title, body, actions);
    if (answer == 1)
        co_return TranslationAudioAction::remove;
    if (answer == 2)
        co_return TranslationAudioAction::download;
    co_return TranslationAudioAction::none;
}

} // namespace lectorio
