#pragma once

#include "models/catalog/bible_audio_catalog_entry.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

inline constexpr auto kBibleAudioOfflineMessage = "You're offline — connect to the internet to download Bible audio.";

// Before any Bible-audio download: false when offline (after a snack bar),
// the user's answer on mobile data, true otherwise. Never throws; a context
// gone meanwhile means no.
QCoro::Task<bool> confirmBibleAudioDownload(QPointer<QWidget> context);

// Before a whole recording: how many books and how much (the catalogue's size
// of the whole recording); true when the user chose "Download".
QCoro::Task<bool> confirmDownloadAllAudio(QPointer<QWidget> context, BibleAudioCatalogEntry entry, int books);

[[nodiscard]] QString downloadAllAudioTitle(const BibleAudioCatalogEntry &entry);
[[nodiscard]] QString downloadAllAudioBody(std::optional<qint64> bytes, int books);

} // namespace lectorio
