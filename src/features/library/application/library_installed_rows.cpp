/*
 * Turns what is installed or bundled on the device into display rows for the Library, one builder
 * for each kind of item. Each builder reads the download store or manifest entries and fills the
 * same row type with a key, texts, an icon and the location to open. The key pairs the kind with
 * the id, so equal ids of different kinds stay apart. Shared helpers supply translation names and
 * join status parts. Nothing here installs, removes or changes an item.
 */
#include "features/library/application/library_installed_rows.h"

#include "constants/bible_translations.h"
#include "constants/built_in_confessions.h"
#include "services/bible/downloads/bible_download_store.h"
#include "models/letters/letter_author_slug.h"
#include "services/commentators/commentator_lookup.h"
#include "utils/download_size.h"
#include "utils/uri_encoding.h"

#include <QHash>

namespace lectorio {

namespace {

// Gives a pointer into the application's translation list, which the caller does not own, or null
// for an unknown id. Callers must handle null, since downloaded audio can name a translation the
// list lacks.
const BibleTranslation *readableTranslation(const QString &id)
{
    for (const BibleTranslation &translation : bibleTranslations())
        if (translation.id == id)
            return &translation;
    return nullptr;
}

// The edition check comes first, so a translation that is edition-only and also has its own
// versification is described as comparison text.
QString downloadedTranslationStatus(const BibleTranslation &translation)
{
    if (isEditionOnlyTranslation(translation.id))
        return QStringLiteral("Downloaded · edition text, for comparison only");
    if (!translation.standardVersification)
        return QStringLiteral("Downloaded · own versification");
    return QStringLiteral("Downloaded to this device");
}

// Leaves out the separator when the second part is absent or empty: "Baptist" with "1908" gives
// "Baptist · 1908", and without a year just "Baptist".
QString joinedStatus(const QString &first, const std::optional<QString> &second)
{
    if (!second || second->isEmpty())
        return first;
    return first + QStringLiteral(" · ") + *second;
}

// A document's kind as a card shows it: "catechism" reads "Catechism".
QString shownKind(const QString &kind) { return kind.isEmpty() ? kind : kind.front().toUpper() + kind.mid(1); }

} // namespace

// An unknown id is shown in capitals, so "xyz" reads "XYZ" and the row still has a title.
QString installedTranslationLabel(const QString &id)
{
    const BibleTranslation *translation = readableTranslation(id);
    return translation ? translation->abbreviation : id.toUpper();
}

QString installedTranslationName(const QString &id)
{
    const BibleTranslation *translation = readableTranslation(id);
    return translation ? translation->name : QStringLiteral("Translation");
}

// Walks the downloadable translations and asks the store about each, so rows follow that list's
// order rather than the order of download. A stored translation outside the list gets no row.
QList<LibraryInstalledRowData> installedTranslationRows(const BibleDownloadStore &store)
{
    QList<LibraryInstalledRowData> rows;
    for (const BibleTranslation &translation : downloadableBibleTranslations()) {
        if (!store.isDownloaded(translation.id))
            continue;
        rows.push_back({.key = {LibraryItemKind::translation, translation.id},
                        .icon = QStringLiteral("menu_book"),
                        .title = translation.abbreviation,
                        .subtitle = translation.name,
                        .status = downloadedTranslationStatus(translation),
                        .openLocation = QStringLiteral("/bible-translations/catalog")});
    }
    return rows;
}

// Folds the entries into one row per translation. Two entries for "a" and one for "b" give a row
// counting 2 books and a row counting 1 book, with the sizes added up separately.
QList<LibraryInstalledRowData> installedBibleAudioRows(const QList<BibleAudioManifestEntry> &entries)
{
    // A QHash has no dependable order, so this list records the translations as first met and
    // fixes the order of the rows.
    QStringList order;
    QHash<QString, int> books;
    QHash<QString, qint64> bytes;
    for (const BibleAudioManifestEntry &entry : entries) {
        // Must come before the increment below, which inserts the key; after it, no translation
        // would look new and no row would be made.
        if (!books.contains(entry.translation))
            order.push_back(entry.translation);
        ++books[entry.translation];
        // An entry without a recorded size adds zero. If the total stays at zero, the status names
        // no size instead of showing an empty one.
        bytes[entry.translation] += entry.fileSizeBytes.value_or(0);
    }
    QList<LibraryInstalledRowData> rows;
    for (const QString &translation : order) {
        const int count = books.value(translation);
        const qint64 total = bytes.value(translation);
        rows.push_back({.key = {LibraryItemKind::bibleAudio, translation},
                        .icon = QStringLiteral("headphones"),
                        .title = installedTranslationLabel(translation),
                        .subtitle = QString::number(count) + (count == 1 ? QStringLiteral(" book") : QStringLiteral(" books"))
                                    + QStringLiteral(" · ") + installedTranslationName(translation),
                        .status = total < 1 ? QStringLiteral("Downloaded to this device")
                                            : QStringLiteral("Downloaded · ") + formatDownloadSize(total),
                        .openLocation = QStringLiteral("/bible-audio/catalog")});
    }
    return rows;
}

// Bundled commentaries get a different status and cannot be removed.
QList<LibraryInstalledRowData> installedCommentaryRows(const QList<CommentaryManifestEntry> &entries)
{
    QList<LibraryInstalledRowData> rows;
    for (const CommentaryManifestEntry &entry : entries) {
        // An author page exists to open only if the lookup knows the id. Otherwise the row hides
        // its open button and its location falls back to the commentary catalogue.
        const bool known = CommentatorLookup::byId(entry.id).has_value();
        rows.push_back({.key = {LibraryItemKind::commentary, entry.id},
                        .icon = QStringLiteral("menu_book"),
                        .title = entry.author,
                        .subtitle = entry.category,
                        .status = entry.isBundled ? QStringLiteral("Bundled resource") : QStringLiteral("Downloaded to this device"),
                        .imagePath = entry.portraitPath,
                        .showOpenButton = known,
                        .removable = !entry.isBundled,
                        .openLocation = known ? QStringLiteral("/theologian/") + encodeUriComponent(entry.id) : QStringLiteral("/commentaries/catalog")});
    }
    return rows;
}

// An entry without a title shows its abbreviation. The id is percent-encoded because it becomes
// one segment of the location, where a character such as a slash would split it.
QList<LibraryInstalledRowData> installedConfessionRows(const QList<ConfessionManifestEntry> &entries)
{
    QList<LibraryInstalledRowData> rows;
    // Named by its full title, as the removal question then names it too.
    for (const ConfessionManifestEntry &entry : entries)
        rows.push_back({.key = {LibraryItemKind::confession, entry.id},
                        .icon = QStringLiteral("article"),
                        .title = entry.title.isEmpty() ? entry.abbreviation : entry.title,
                        .subtitle = joinedStatus(shownKind(entry.kind), entry.tradition),
                        .status = QStringLiteral("Downloaded to this device"),
                        .showOpenButton = true,
                        .openLocation = QStringLiteral("/confessions/") + encodeUriComponent(entry.id)});
    return rows;
}

// Takes the installed entries in order to leave out the bundled documents they replace; the
// installed copy gets its row from installedConfessionRows.
QList<LibraryInstalledRowData> bundledConfessionRows(const QList<ConfessionManifestEntry> &installed)
{
    QSet<QString> replaced;
    for (const ConfessionManifestEntry &entry : installed)
        replaced.insert(entry.id);
    QList<LibraryInstalledRowData> rows;
    for (const BuiltInConfession &document : builtInConfessions()) {
        // Also skips documents that have no text to open and those on the hidden list.
        if (!document.hasText || replaced.contains(document.id) || hiddenConfessionIds().contains(document.id))
            continue;
        rows.push_back({.key = {LibraryItemKind::confession, document.id},
                        .icon = QStringLiteral("article"),
                        .title = document.title,
                        .subtitle = shownKind(document.kind),
                        .status = QStringLiteral("Bundled resource"),
                        .showOpenButton = true,
                        .removable = false,
                        .openLocation = QStringLiteral("/confessions/") + encodeUriComponent(document.id)});
    }
    return rows;
}

// Both builders must receive the same installed list. That keeps a confession that is bundled and
// also installed from showing twice, as its bundled row is dropped. Bundled rows come first.
QList<LibraryInstalledRowData> confessionsOnDeviceRows(const QList<ConfessionManifestEntry> &installed)
{
    return bundledConfessionRows(installed) + installedConfessionRows(installed);
}

// The location is built from the author's name, not the collection's id, so two collections by one
// author open the same page.
QList<LibraryInstalledRowData> installedLetterRows(const QList<LetterCollectionManifestEntry> &entries)
{
    QList<LibraryInstalledRowData> rows;
    for (const LetterCollectionManifestEntry &entry : entries)
        rows.push_back({.key = {LibraryItemKind::letterCollection, entry.id},
                        .icon = QStringLiteral("mail"),
                        .title = entry.author,
                        .subtitle = QString::number(entry.letterCount) + QStringLiteral(" letters"),
                        .status = joinedStatus(entry.tradition, entry.period),
                        .imagePath = entry.portraitPath,
                        .showOpenButton = true,
                        .openLocation = QStringLiteral("/letters/author/") + letterAuthorSlug(entry.author)});
    return rows;
}

// Every hymnal opens the common hymns screen, so the location does not tell which row was chosen;
// the key does.
QList<LibraryInstalledRowData> installedHymnalRows(const QList<HymnalManifestEntry> &entries)
{
    QList<LibraryInstalledRowData> rows;
    for (const HymnalManifestEntry &entry : entries) {
        // The year is turned into optional text so that joinedStatus can leave it out, with its
        // separator, when it is unknown.
        const std::optional<QString> year =
            entry.yearPublished ? std::optional<QString>(QString::number(*entry.yearPublished)) : std::nullopt;
        rows.push_back({.key = {LibraryItemKind::hymnal, entry.id},
                        .icon = QStringLiteral("queue_music"),
                        .title = entry.name,
                        .subtitle = QString::number(entry.hymnCount) + QStringLiteral(" hymns"),
                        .status = joinedStatus(entry.tradition, year),
                        .imagePath = entry.coverPath,
                        .showOpenButton = true,
                        .openLocation = QStringLiteral("/hymns"),
                        .replaces = true});
    }
    return rows;
}

} // namespace lectorio
