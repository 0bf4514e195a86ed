#pragma once

// The values of the walk's stops beside the steps: the hymn of the day, the
// quote of the day from a letter, and a commentator on the day's verse.

#include "features/devotional/application/devotional_walk_content.h"
#include "models/commentary/commentary.h"
#include "models/hymns/hymn.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_library.h"

#include <QDate>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleStudyStore;

struct DevotionalDayHymn {
    Hymn hymn;
    QStringList traditions;
    friend bool operator==(const DevotionalDayHymn &, const DevotionalDayHymn &) = default;
};

struct DevotionalQuote {
    Letter letter;
    std::optional<QString> portraitPath;
    QString text;
    friend bool operator==(const DevotionalQuote &, const DevotionalQuote &) = default;
};

struct DevotionalCommentary {
    QString citation;
    CommentaryEntry entry;
    friend bool operator==(const DevotionalCommentary &, const DevotionalCommentary &) = default;
};

// What the walk's values are read from; empty members are the program's services.
struct DevotionalWalkLoaders {
    std::function<QCoro::Task<HymnLibrary>()> installedHymns;
    std::function<QCoro::Task<HymnLibrary>()> catalogHymns;
    std::function<QCoro::Task<LetterLibrary>()> installedLetters;
    std::function<QCoro::Task<std::optional<LetterBody>>(Letter)> letterBody;
    std::function<QCoro::Task<QList<CommentaryEntry>>(QString bookName, QString bookId, int chapter, int verse)>
        onlineCommentaries;
};

// The installed library's hymn of the day, else the catalogue's.
QCoro::Task<std::optional<DevotionalDayHymn>> devotionalDayHymnFor(QDate day, DevotionalWalkLoaders loaders);

// The letter of the day of the full catalogue when given, else the installed
// one, with the pull quote of its body.
QCoro::Task<std::optional<DevotionalQuote>> devotionalQuoteFor(QDate day, std::optional<LetterLibrary> fullCatalog,
                                                               DevotionalWalkLoaders loaders);

// "<book> <chapter>:<verse>" by the canon's name (the id when unknown).
[[nodiscard]] QString devotionalCitationOf(const DevotionalAnchor &anchor);

// An installed commentary's first entry on the verse; none while the store
// has not loaded its commentaries; else the catalogue's first excerpt.
QCoro::Task<std::optional<DevotionalCommentary>> devotionalCommentaryFor(DevotionalAnchor anchor,
                                                                         QPointer<BibleStudyStore> study,
                                                                         DevotionalWalkLoaders loaders);

} // namespace lectorio
