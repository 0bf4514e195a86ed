#pragma once

// What an AI topic scan covers: Bible books, and whether letters and hymns
// are included, with their traditions. The sets keep the order in which their
// members were chosen.

#include "constants/canon_divisions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

using TopicScanDivisionBooks = QList<QPair<BibleCanonDivision, QStringList>>;

struct TopicScanScope {
    // Empty: the Bible is not scanned.
    QStringList bibleBookIds;
    bool lettersEnabled = false;
    // Empty: every tradition.
    QStringList letterTraditions;
    bool hymnsEnabled = false;
    QStringList hymnTraditions;

    struct Changes {
        std::optional<QStringList> bibleBookIds;
        std::optional<bool> lettersEnabled;
        std::optional<QStringList> letterTraditions;
        std::optional<bool> hymnsEnabled;
        std::optional<QStringList> hymnTraditions;
    };

    // The sheet's start: every book, letters and hymns, no tradition chosen.
    [[nodiscard]] static TopicScanScope full();
    // Each given field replaces its own; none keeps it.
    [[nodiscard]] TopicScanScope copyWith(const Changes &changes) const;

    [[nodiscard]] bool bibleEnabled() const { return !bibleBookIds.isEmpty(); }
    [[nodiscard]] bool isEmpty() const { return !bibleEnabled() && !lettersEnabled && !hymnsEnabled; }
    // The chosen books by division: divisions in the order of their first
    // chosen book, books in canon order; ids outside the table are ignored.
    [[nodiscard]] TopicScanDivisionBooks booksByDivision() const;
    [[nodiscard]] int bibleRequestCount() const { return int(booksByDivision().size()); }
    // "Whole Bible · Letters · Hymns", "Letters (Anglican, Lutheran)", ...
    [[nodiscard]] QString label() const;

    [[nodiscard]] static QStringList allBookIds();
    [[nodiscard]] static QStringList testamentBookIds(bool oldTestament);

    friend bool operator==(const TopicScanScope &, const TopicScanScope &) = default;
};

} // namespace lectorio
