#pragma once

// What the connections mode lists for a study's first verse: the installed
// letters, hymns, commentaries and confessions that cite it, as groups of
// rows that either open a route or unfold to the cited text.

#include "services/study/bible_study_store.h"
#include "models/commentary/commentary.h"
#include "models/letters/letter.h"
#include "models/letters/letter_library.h"
#include "models/letters/letter_scripture_ref.h"
#include "services/confessions/confession_library_service.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace lectorio {

// The one verse looked up: the passage's first.
struct ConnectionsVerse final {
    QString book;   // as written in the passage's reference
    QString bookId; // the passage id before its first "_"
    int chapter = 0;
    int verse = 0;
};

[[nodiscard]] ConnectionsVerse connectionsVerseOf(const BiblePassage &passage);

struct ConnRow final {
    QString title;
    QString subtitle;
    std::optional<QString> detail;
    std::optional<QString> route; // what a tap pushes

    // A row with a route opens it; otherwise it unfolds when it has text.
    [[nodiscard]] bool expandable() const { return !route && detail && !detail->trimmed().isEmpty(); }
};

struct ConnGroup final {
    QString title;
    QString icon;
    QList<ConnRow> rows;
};

using LetterCitation = std::pair<Letter, LetterScriptureRef>;

// Every reference of the library that covers the verse, with its letter.
[[nodiscard]] QList<LetterCitation> lettersCitingVerse(const LetterLibrary &library, const QString &bookId, int chapter,
                                                       int verse);
// The sections' titles and texts, blank ones dropped, blank-line separated.
[[nodiscard]] QString confessionDetail(const QList<ConfessionSection> &sections);

// Letters, hymns, fathers and commentators, creeds; only groups with rows.
[[nodiscard]] QList<ConnGroup> connectionGroups(const QList<LetterCitation> &letters, const QList<HymnLookupResult> &hymns,
                                                const QList<CommentaryEntry> &commentaries,
                                                const QList<ConfessionVerseHit> &confessions);

inline const QString kConnectionsNone =
    QStringLiteral("No letters, hymns, commentaries, or confessions in your installed library cite this verse yet.");

} // namespace lectorio
