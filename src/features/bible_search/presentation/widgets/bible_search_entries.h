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
    friend bool operator==(const SearchGapEntry &, const SearchGapEntry &) = default;
};
struct SearchReferenceEntry {
    QString title;
    QString subtitle;
    BibleSearchTarget target;
    friend bool operator==(const SearchReferenceEntry &, const SearchReferenceEntry &) = default;
};
struct SearchIdleEntry {
    QString help;
    QStringList suggestions;
    QString footnote;
    friend bool operator==(const SearchIdleEntry &, const SearchIdleEntry &) = default;
};
struct SearchSearchingEntry {
    QString text;
    friend bool operator==(const SearchSearchingEntry &, const SearchSearchingEntry &) = default;
};
// Lets the reference card stand alone.
struct SearchBlankEntry {
    friend bool operator==(const SearchBlankEntry &, const SearchBlankEntry &) = default;
};
struct SearchMessageEntry {
    QString icon;
    QString title;
    std::optional<QString> body;
    QList<BibleSearchButton> actions;
    friend bool operator==(const SearchMessageEntry &, const SearchMessageEntry &) = default;
};
struct SearchMetaEntry {
    // In bold.
    QString count;
    QString rest;
    [[nodiscard]] QString text() const { return count + rest; }
    friend bool operator==(const SearchMetaEntry &, const SearchMetaEntry &) = default;
};
struct SearchStripEntry {
    QList<BibleSearchController::BookCount> books;
    std::optional<QString> selectedBook;
    friend bool operator==(const SearchStripEntry &, const SearchStripEntry &) = default;
};
struct SearchHeaderEntry {
    QString title;
    std::optional<int> count;
    friend bool operator==(const SearchHeaderEntry &, const SearchHeaderEntry &) = default;
};
struct SearchRowEntry {
    BibleSearchHit hit;
    QStringList terms;
    bool stem = false;
    std::optional<QString> note;
    friend bool operator==(const SearchRowEntry &, const SearchRowEntry &) = default;
};
struct SearchFooterEntry {
    enum class Kind { loading, retry, room, end };
    Kind kind = Kind::end;
    QString text;
    friend bool operator==(const SearchFooterEntry &, const SearchFooterEntry &) = default;
};
struct SearchNoteEntry {
    QString text;
    friend bool operator==(const SearchNoteEntry &, const SearchNoteEntry &) = default;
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
