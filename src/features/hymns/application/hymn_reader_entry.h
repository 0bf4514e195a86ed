#pragma once

// Where a hymn without playable audio can still be read: its sheet reader.

#include "features/hymns/application/hymn_scores.h"
#include "services/hymns/playback/recording_refusal.h"

#include <QString>

#include <optional>

namespace lectorio {

// "/hymns/read/<id as a URI component>", with "title=<form-encoded title>" when a title is given and
// "audio=<why>" when the reader stands in for audio that did not play.
[[nodiscard]] QString hymnReaderRoute(const QString &hymnId, const std::optional<QString> &title = std::nullopt,
                                      std::optional<RecordingBlock> audioMissing = std::nullopt);
// The reason a reader route carries, read back; none for a word it does not know.
[[nodiscard]] std::optional<RecordingBlock> hymnReaderAudioMissing(const std::optional<QString> &word);
// An SVG, or lyrics that are not blank; a map alone does not count.
[[nodiscard]] bool hymnHasSomethingToRead(const HymnScore &score);

} // namespace lectorio
