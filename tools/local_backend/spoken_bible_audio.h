#pragma once

#include <QString>
#include <QStringList>

namespace lectorio::local {

class LocalBackend;

// The KJV and WEB of the built assets (<assets>/bible/translations/<id>/) as
// recordings of "bible_audio_catalog": every chapter's "<id>/<book>/<n>.mp3"
// and "<n>.timing.json" in the bucket "bible-audio", spoken verse by verse
// with espeak-ng when first asked for and kept under the cache folder. Gives
// the translation ids offered.
QStringList offerSpokenBibleAudio(LocalBackend &backend, const QString &assetsFolder, const QString &cacheFolder);

} // namespace lectorio::local
