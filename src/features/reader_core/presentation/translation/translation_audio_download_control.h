#pragma once

// The audio control of a translation row: a "Download audio" button, the
// book-by-book ring of a running download (a tap stops it), or the manage
// button of installed audio; and the flow and dialogs that start a download.

#include "features/reader_core/presentation/translation/download_control_face.h"
#include "models/catalog/bible_audio_catalog_entry.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleAudioDownloadStore;

enum class TranslationAudioAction { none, download, remove };

class TranslationAudioDownloadControl final : public DownloadControlFace {
    Q_OBJECT
public:
    TranslationAudioDownloadControl(BibleAudioDownloadStore &store, QString label, QString translation,
                                    std::optional<BibleAudioCatalogEntry> entry, QWidget *parent = nullptr);

    // The catalogue row, once the catalogue is known.
    void setEntry(std::optional<BibleAudioCatalogEntry> entry);

private:
    void refresh();
    void press();
    static QCoro::Task<> manage(QPointer<TranslationAudioDownloadControl> self);

    QPointer<BibleAudioDownloadStore> _store;
    QString _label;
    QString _translation;
    std::optional<BibleAudioCatalogEntry> _entry;
};

// Asks (unless skipConfirm), passes the connection gate, downloads and says
// how it ended in a snack bar. Does nothing while the translation downloads.
QCoro::Task<> startTranslationAudioDownload(QPointer<QWidget> context, QPointer<BibleAudioDownloadStore> store,
                                            BibleAudioCatalogEntry entry, QString label, bool skipConfirm = false);

QCoro::Task<bool> confirmTranslationAudioDownload(QPointer<QWidget> context, std::optional<qint64> bytes,
                                                  int installed, QString label);

QCoro::Task<TranslationAudioAction> showTranslationAudioActions(QPointer<QWidget> context, bool canDownloadMore,
                                                                int installed, QString label,
                                                                std::optional<int> knownBooks);

// What the closing snack bar says.
[[nodiscard]] QString translationAudioOutcomeMessage(const QString &label, const std::optional<QString> &error,
                                                     bool stopped, int installed, std::optional<int> knownBooks);

} // namespace lectorio
