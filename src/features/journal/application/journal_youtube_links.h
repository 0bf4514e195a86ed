#pragma once

// Video-link entries: the link check of the paste dialog, the entry a link
// becomes, the shown form of a link, a link that starts at a second, and the
// videos the journal already holds.

#include "features/journal/domain/journal_entry.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

// An http(s) link naming the video service's domain or its short-link domain.
[[nodiscard]] bool looksLikeYoutubeLink(const QString &text);
// The link with its "t" parameter set to `seconds` + "s"; unparsable links come back as given.
[[nodiscard]] QString youtubeUrlAt(const QString &link, int seconds);
// Without "http(s)://" and "www.".
[[nodiscard]] QString youtubeDisplayUrl(const QString &link);
// A `processing` entry of kind youtube for the link as given, made at `now`.
[[nodiscard]] JournalEntry newJournalYoutubeEntry(const QString &link, const std::optional<QString> &title,
                                                  const MicroDateTime &now);
// The video ids of the journal's video entries.
[[nodiscard]] QSet<QString> ingestedVideoIds(const QList<JournalEntry> &entries);

} // namespace lectorio
