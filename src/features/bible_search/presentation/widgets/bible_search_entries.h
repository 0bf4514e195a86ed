#pragma once

// The result list as data: one entry per row, in order, with every text the
// row shows and what each of its buttons asks of the controller. Formed anew
// from a snapshot on every change.

#include "features/bible_search/presentation/widgets/bible_search_snapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace lectorio {

// What a button of the list asks for.
struct BibleSearchCommand final {
    enum class Kind { setTranslation, retry, searchWholeBible, tryText, loadMore };
    Kind kind = Kind::retry;
    QString argument;
    friend bool operator==(const BibleSearchCommand &, const BibleSearchCommand &) = default;
};

struct BibleSearchButton final {
    enum class Style { outlined, text, filled, suggestion };
    Style style = Style::outlined;
    QString label;
    BibleSearchCommand command;
    friend bool operator==(const BibleSearchButton &, const BibleSearchButton &) = default;
};

struct BibleSearchTarget final {
    QString bookId;
    int chapter = 1;
    int verse = 1;
    friend bool operator==(const BibleSearchTarget &, const BibleSearchTarget &) = default;
};

struct SearchGapEntry {
    int height = 0;
};
struct SearchReferenceEntry {
    QString title;
    QString subtitle;
    BibleSearchTarget target;
};
struct SearchIdleEntry {
    QString help;
    QStringList suggestions;
    QString footnote;
};
struct SearchSearchingEntry {
    QString text;
};
// Lets the reference card stand alone.
struct SearchBlankEntry {};
struct SearchMessageEntry {
    QString icon;
    QString title;
    std::optional<QString> body;
    QList<BibleSearchButton> actions;
};
struct SearchMetaEntry {
    // In bold.
    QString count;
    QString rest;
    [[nodiscard]] QString text() const { return count + rest; }
};
struct SearchStripEntry {
    QList<BibleSearchController::BookCount> books;
    std::optional<QString> selectedBook;
};
struct SearchHeaderEntry {
    QString title;
    std::optional<int> count;
};
struct SearchRowEntry {
    BibleSearchHit hit;
    QStringList terms;
    bool stem = false;
    std::optional<QString> note;
};
struct SearchFooterEntry {
    enum class Kind { loading, retry, room, end };
    Kind kind = Kind::end;
    QString text;
};
struct SearchNoteEntry {
    QString text;
};

using BibleSearchEntry = std::variant<SearchGapEntry, SearchReferenceEntry, SearchIdleEntry, SearchSearchingEntry,
                                      SearchBlankEntry, SearchMessageEntry, SearchMetaEntry, SearchStripEntry,
                                      SearchHeaderEntry, SearchRowEntry, SearchFooterEntry, SearchNoteEntry>;

[[nodiscard]] QList<BibleSearchEntry> bibleSearchEntries(const BibleSearchSnapshot &state);

// The pieces, for the rows that show them alone.
[[nodiscard]] SearchMetaEntry bibleSearchMeta(const BibleSearchSnapshot &state);
[[nodiscard]] SearchFooterEntry bibleSearchFooter(const BibleSearchSnapshot &state);
[[nodiscard]] SearchMessageEntry bibleSearchNoResults(const BibleSearchSnapshot &state);
[[nodiscard]] std::optional<BibleSearchEntry> bibleSearchStatusEntry(const BibleSearchSnapshot &state);
[[nodiscard]] SearchIdleEntry bibleSearchIdle(const QString &translationId, bool online);
// "Search KJV", "Search BSB", "Search WEB", for those the catalogue knows.
[[nodiscard]] QList<BibleSearchButton> bibleSearchInstead();

// Equal keys: the same search, filters and translation; the list stays where it is.
[[nodiscard]] QString bibleSearchResetKey(const BibleSearchSnapshot &state);

} // namespace lectorio
