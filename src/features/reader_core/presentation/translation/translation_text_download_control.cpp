/*
 * Keeps one download button in step with the state of a translation's offline text and acts on a
 * press according to that state. The stores own the state; `refresh` reads it on each change
 * signal and `press` reads it anew instead of relying on the icon shown. A press removes the copy,
 * starts the text download, or first asks whether narrated audio should come along. The two
 * coroutines take a guarded pointer to the control, since it can be destroyed while a removal or a
 * dialog is pending.
 */
#include "features/reader_core/presentation/translation/translation_text_download_control.h"

#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/bible/downloads/bible_download_store.h"
#include "features/reader_core/presentation/translation/translation_audio_download_control.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "utils/async.h"
#include "utils/download_size.h"

#include <QDebug>

namespace lectorio {

TranslationTextDownloadControl::TranslationTextDownloadControl(BibleDownloadStore &texts, BibleAudioDownloadStore *audio,
                                                               BibleTranslation translation,
                                                               std::optional<BibleAudioCatalogEntry> audioEntry,
                                                               QWidget *parent)
    : DownloadControlFace([this] { press(); }, parent), _texts(&texts), _audio(audio),
      _translation(std::move(translation)), _audioEntry(std::move(audioEntry))
{
    // Reads the member, because the constructor parameter has already been moved from.
    setObjectName(QStringLiteral("TranslationTextDownload:") + _translation.id);
    connect(&texts, &BibleDownloadStore::changed, this, &TranslationTextDownloadControl::refresh);
    refresh();
}

void TranslationTextDownloadControl::refresh()
{
    if (!_texts)
        return;
    const QString &id = _translation.id;
    // The order of these tests is the priority: a running download hides everything else, an
    // installed copy hides an old error, and an error shows only when there is no copy.
    if (const std::optional<double> progress = _texts->progressFor(id)) {
        showRing(*progress, false);
        setTip(QStringLiteral("Downloading"));
        return;
    }
    if (_texts->isDownloaded(id)) {
        showIcon(QStringLiteral("offline_pin"), &AppColors::accent);
        // After a failed removal the copy still counts as downloaded, so the failure appears in
        // the tip of the same icon and a tap tries again.
        setTip(_removalFailed ? QString::fromUtf8(kOfflineCopyRemovalFailedMessage)
                              : QStringLiteral("Downloaded — tap to remove offline copy"));
        return;
    }
    if (const std::optional<QString> error = _texts->errorFor(id)) {
        showIcon(QStringLiteral("error_outline"), &appErrorColour);
        setTip(*error + QStringLiteral(" Tap to retry."));
        return;
    }
    showIcon(QStringLiteral("download"), &AppColors::textMuted);
    setTip(QStringLiteral("Download for offline"));
}

void TranslationTextDownloadControl::press()
{
    if (!_texts)
        return;
    const QString &id = _translation.id;
    // A press during a download is ignored; it neither cancels nor starts a second one.
    if (_texts->progressFor(id))
        return;
    if (_texts->isDownloaded(id)) {
        startDetached(removeCopy(this));
        return;
    }
    // Audio counts as already there while it is downloading or once a single book is installed.
    // The question would then offer nothing new, so the text downloads alone.
    const bool audioAlready = _audio && (_audio->progressFor(id) || _audio->installedBookCount(id) > 0);
    if (!_audioEntry || !_audio || audioAlready) {
        startDetached(_texts->download(id));
        return;
    }
    startDetached(askThenDownload(this));
}

QCoro::Task<> TranslationTextDownloadControl::removeCopy(QPointer<TranslationTextDownloadControl> self)
{
    // The control is used untested up to the first `co_await`: `press` passes a live one, and a
    // QCoro task runs at once until it first suspends. The store pointer and id are copied because
    // the control may be gone during the removal.
    self->_removalFailed = false;
    QPointer<BibleDownloadStore> texts = self->_texts;
    const QString id = self->_translation.id;
    bool failed = false;
    try {
        co_await texts->removeDownload(id);
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("Offline copy of ") + id + QStringLiteral(" not removed: ")
                                    + QString::fromUtf8(error.what());
        failed = true;
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    // The store knows nothing of this flag, so its own signal cannot be relied on to update the
    // tip; the refresh is made here.
    self->_removalFailed = failed;
    self->refresh();
}

QCoro::Task<> TranslationTextDownloadControl::askThenDownload(QPointer<TranslationTextDownloadControl> self)
{
    // Copied before the dialog, as `setAudioEntry` may replace the entry or the control may be
    // destroyed while it is open. `press` has made sure that an entry exists.
    const BibleAudioCatalogEntry entry = *self->_audioEntry;
    const QString label = self->_translation.abbreviation;
    const TranslationDownloadChoice choice = co_await showTranslationDownloadPrompt(self.get(), entry.fileSizeBytes, label);
    if (!self || !self->_texts || choice == TranslationDownloadChoice::cancel)
        co_return;
    // The text download is started without waiting, so the audio does not queue behind it.
    startDetached(self->_texts->download(self->_translation.id));
    if (choice == TranslationDownloadChoice::textAndAudio)
        co_await startTranslationAudioDownload(self.get(), self->_audio, entry, label, true);
}

QCoro::Task<TranslationDownloadChoice> showTranslationDownloadPrompt(QPointer<QWidget> context,
                                                                     std::optional<qint64> audioBytes, QString label)
{
    // An unknown size leaves an empty string, and the sentence in the body still reads correctly
    // without the brackets.
    const QString size = audioBytes ? QStringLiteral(" (") + formatDownloadSize(*audioBytes) + QLatin1Char(')') : QString();
    const QString title = QStringLiteral("Download ") + label;
    const QString body = QStringLiteral("The text downloads for offline reading. This translation also has narrated audio") + size
                         + QStringLiteral(" — much larger, so it is downloaded separately. Add it now?");
    const QList<AlertAction> actions{
        {QStringLiteral("Cancel")}, {QStringLiteral("Text only")}, {QStringLiteral("Text + audio"), AlertAction::Tone::emphasised}};
    // The answer is the index into `actions`, so the order of that list and the tests below must
    // change together. Index 0 and an empty answer match neither test and both mean cancel.
    const std::optional<int> answer = co_await showAlertDialog(context, title, body, actions);
    if (answer == 1)
        co_return TranslationDownloadChoice::textOnly;
    if (answer == 2)
        co_return TranslationDownloadChoice::textAndAudio;
    co_return TranslationDownloadChoice::cancel;
}

} // namespace lectorio
