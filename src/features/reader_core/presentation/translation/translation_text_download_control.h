#pragma once

// The text control of a downloadable translation's row: a progress ring
// while it downloads, an offline pin once downloaded (a tap removes the
// copy), else a download button; and the prompt that offers the narrated
// audio along with the text.

#include "constants/bible_translations.h"
#include "features/reader_core/presentation/translation/download_control_face.h"
#include "models/catalog/bible_audio_catalog_entry.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleAudioDownloadStore;
class BibleDownloadStore;

inline constexpr auto kOfflineCopyRemovalFailedMessage = "Couldn't remove the offline copy.";

enum class TranslationDownloadChoice { textOnly, textAndAudio, cancel };

class TranslationTextDownloadControl final : public DownloadControlFace {
    Q_OBJECT
public:
    // Without an audio store the text always downloads alone.
    TranslationTextDownloadControl(BibleDownloadStore &texts, BibleAudioDownloadStore *audio,
                                   BibleTranslation translation, std::optional<BibleAudioCatalogEntry> audioEntry,
                                   QWidget *parent = nullptr);

    void setAudioEntry(std::optional<BibleAudioCatalogEntry> entry) { _audioEntry = std::move(entry); }

private:
    void refresh();
    void press();
    static QCoro::Task<> removeCopy(QPointer<TranslationTextDownloadControl> self);
    static QCoro::Task<> askThenDownload(QPointer<TranslationTextDownloadControl> self);

    QPointer<BibleDownloadStore> _texts;
    QPointer<BibleAudioDownloadStore> _audio;
    BibleTranslation _translation;
    std::optional<BibleAudioCatalogEntry> _audioEntry;
    bool _removalFailed = false;
};

QCoro::Task<TranslationDownloadChoice> showTranslationDownloadPrompt(QPointer<QWidget> context,
                                                                     std::optional<qint64> audioBytes, QString label);

} // namespace lectorio
