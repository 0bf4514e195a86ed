/*
 * Builds the citation record of the Library, shelf by shelf. Loading starts the remote catalogues
 * together, awaits them in turn, reads the installed manifests beside them and hands everything to
 * a pure assembling step. There, small helpers map rows of different types to one citation shape,
 * and catalogue and manifest citations are merged by id. A catalogue that was not read travels as
 * an empty optional, distinct from an empty list, because the record's completeness depends on
 * that difference. The reference works are a fixed table that needs no loading.
 */
#include "features/library/application/library_citations.h"

#include "services/audio/bible_audio_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "utils/async.h"

#include <QDebug>
#include <QSet>

#include <stdexcept>

namespace lectorio {

namespace {

// Folds absent, empty and blank values into no label: "  1647 " gives "1647", while "   " gives
// none.
std::optional<QString> citationLabel(const std::optional<QString> &value)
{
    const QString trimmed = value.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Unlike an optional label, the edition always has some text: an absent or blank source gives the
// pending wording.
QString citationEdition(const std::optional<QString> &value)
{
    const QString trimmed = value.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QString::fromUtf8(kLibraryCitationPendingText) : trimmed;
}

// Serves catalogue and manifest rows alike, so each row type passed in must have id, author,
// period, source and sourceUrl members under these names. The author becomes the citation's title.
template <typename Row> LibraryCitation authoredCitation(const Row &row)
{
    return {.id = row.id,
            .title = row.author,
            .period = citationLabel(row.period),
            .source = citationEdition(row.source),
            .sourceUrl = citationLabel(row.sourceUrl)};
}

// The edition line is composed from the tradition and the hymn count instead of being read from a
// stored source. A year such as 1908 becomes the period "1908", and a hymnal without a year gets
// no period.
template <typename Row> LibraryCitation hymnalCitation(const Row &row)
{
    return {.id = row.id,
            .title = row.name,
            .period = row.yearPublished ? citationLabel(QString::number(*row.yearPublished)) : std::nullopt,
            .source = hymnalEditionLine(row.tradition, row.hymnCount),
            .sourceUrl = std::nullopt};
}

// Keeps the order of the rows and drops no duplicates; removing repeated ids is left to
// mergeLibraryCitations.
template <typename Row, typename Make> QList<LibraryCitation> citationsOf(const QList<Row> &rows, Make make)
{
    QList<LibraryCitation> citations;
    for (const Row &row : rows)
        citations.push_back(make(row));
    return citations;
}

QString hymnalNote()
{
    return QStringLiteral("Hymn texts and tunes are public domain, transcribed from ") +
           QString::fromUtf8(kHymnalIndexName) +
           QStringLiteral("'s index of each hymnal. The recordings are synthesized performances made for this app "
                          "(Suno via APIframe; Synthesizer V choir), not historical recordings.");
}

// Gives no value when the backend is not configured, the loader is unset or the load throws. A
// load that succeeds with no rows gives an empty list instead, which still counts as read when
// completeness is worked out.
template <typename T>
QCoro::Task<std::optional<QList<T>>> fetchCitationCatalog(std::function<QCoro::Task<QList<T>>()> load, bool configured)
{
    if (!configured || !load)
        co_return std::nullopt;
    try {
        co_return co_await load();
    } catch (...) {
        // The exception ends here, so one catalogue that fails leaves the others and the rest of
        // the record usable.
        qWarning().noquote() << QStringLiteral("[library] a catalogue of the citation record is unavailable: ") +
                                    describeException(std::current_exception());
    }
    co_return std::nullopt;
}

// Reduces each document to its metadata, as the record needs no confession text. An unset loader
// or a failure gives an empty list, which the caller cannot tell from a catalogue without
// confessions.
QCoro::Task<QList<ConfessionMeta>> citationConfessions(std::function<QCoro::Task<QList<ConfessionDocument>>()> load)
{
    QList<ConfessionMeta> metas;
    try {
        if (load)
            for (const ConfessionDocument &document : co_await load())
                metas.push_back(document.meta);
    } catch (...) {
        // Drops what was already copied, so that a failure part way gives no confessions rather
        // than a shortened shelf.
        metas.clear();
    }
    co_return metas;
}

// Turns a missing result into an exception, the form in which fetchCitationCatalog recognises a
// failed load. Returning an empty list here would make an unread audio catalogue look read and let
// the record count as complete.
QCoro::Task<QList<BibleAudioCatalogEntry>> bibleAudioCatalogOrThrow()
{
    std::optional<QList<BibleAudioCatalogEntry>> rows = co_await BibleAudioCatalogService::tryFetchCatalog();
    if (!rows)
        throw std::runtime_error("the Bible audio catalogue was not read");
    co_return *rows;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The values are positional: title, provenance, licence, address, use. A row without
// an address is later identified by its title, so changing either text can change a citation's id.
const QList<LibrarySource> &referenceWorkSources()
{
    static const QList<LibrarySource> rows{
        {QStringLiteral(
             "International Standard Bible Encyclopaedia (1915), 5 vols., ed. James Orr; Howard-Severance Co."),
         QStringLiteral("ISBE module, version 2.2, published by the CrossWire Bible Society"),
         QStringLiteral("Public domain"),
         QStringLiteral("https://www.crosswire.org/sword/modules/ModInfo.jsp?modName=ISBE"),
         QStringLiteral("The encyclopedia articles on the word sheet")},
        {QStringLiteral("Webster's Revised Unabridged Dictionary (1913), Project Gutenberg e-book #29765"),
         QStringLiteral("Transcribed for Project Gutenberg (2009)"), QStringLiteral("Public domain in the USA"),
         QStringLiteral("https://www.gutenberg.org/ebooks/29765"),
         QStringLiteral("The Dictionary entry on the word sheet, under an English text")},
        {QStringLiteral("Wikcionario, the Spanish-language Wiktionary"),
         QStringLiteral("Its contributors, through the Wiktextract machine-readable extract"),
         QStringLiteral("CC BY-SA 4.0 · GFDL"), QStringLiteral("https://es.wiktionary.org/"),
         QStringLiteral("The Diccionario entry on the word sheet, under the NBLA")},
        {QStringLiteral("The Seven Ecumenical Councils, Nicene and Post-Nicene Fathers, series 2, vol. 14 (1900), ed. "
                        "Henry R. Percival"),
         QStringLiteral("Transcribed by the Christian Classics Ethereal Library"), QStringLiteral("Public domain"),
         QStringLiteral("https://ccel.org/ccel/schaff/npnf214"),
         QStringLiteral("The Councils shelf — canons, definitions and synodal letters")},
        {QStringLiteral("Edwin R. Thiele, The Mysterious Numbers of the Hebrew Kings"),
         QStringLiteral("Regnal dates of the kings of Israel and Judah"), QStringLiteral("Cited"), std::nullopt,
         QStringLiteral("Chronology — the dates on the figures and eras rails")},
        {QStringLiteral("OpenBible.info cross references"),
         QStringLiteral(
             "Passage harmony derived from the verse links two books share, where the two also share years in "
             "the dating table"),
         QStringLiteral("CC BY 4.0"), QStringLiteral("https://www.openbible.info/labs/cross-references/"),
         QStringLiteral("Chronology — the links between parallel passages")},
        {QStringLiteral("Genesis 5 and 11 (Hebrew text), the ages summed from Adam"),
         QStringLiteral("Computed for this app; year 1 is creation, never converted to BC"),
         QStringLiteral("Scripture"), std::nullopt, QStringLiteral("Chronology — the patriarchs rail")},
        {QStringLiteral(
             "Wikimedia Commons; the open-access collections of the Metropolitan Museum of Art, the Rijksmuseum "
             "and the National Gallery of Art; printed plates published before 1931"),
         QStringLiteral("Each plate credits its own artist, collection and licence"),
         QStringLiteral("Public domain · CC0 · CC BY-SA"), QStringLiteral("https://commons.wikimedia.org/"),
         QStringLiteral("The Plates shelf — maps and paintings on the Bible pages")},
        {QStringLiteral(
             "Encyclopædia Britannica (1911); Dictionary of National Biography (1885–1900); Catholic Encyclopedia "
             "(1913); Philip Schaff, The Creeds of Christendom (1877); John Julian, A Dictionary of Hymnology "
             "(1907); Wikidata"),
         QStringLiteral("Each story lists the references its dates were checked against; the wording is our own"),
         QStringLiteral("Public domain · CC0"),
         QStringLiteral("https://en.wikisource.org/wiki/1911_Encyclop%C3%A6dia_Britannica"),
         QStringLiteral("Library — the stories and timelines of authors, creeds and hymns")},
    };
    return rows;
}

// The first list wins. With ids a, b in the first and b, c in the second, the result is a, b, c,
// with b taken from the first. Callers pass the catalogue first, so its details take precedence
// over those of an installed manifest, and installed items missing from the catalogue follow at
// the end. An id repeated inside one list is also kept once.
QList<LibraryCitation> mergeLibraryCitations(const QList<LibraryCitation> &first, const QList<LibraryCitation> &second)
{
    QList<LibraryCitation> merged;
    QSet<QString> seen;
    // Iterates over pointers so that neither list is copied.
    for (const QList<LibraryCitation> *list : {&first, &second})
        for (const LibraryCitation &citation : *list)
            if (!seen.contains(citation.id)) {
                seen.insert(citation.id);
                merged.push_back(citation);
            }
    return merged;
}

// A tradition of " Baptist " with 300 hymns starts "Baptist hymnal · 300 public-domain hymns —
// texts and tunes"; a blank tradition with a count of 0 starts "Hymnal — texts and tunes".
QString hymnalEditionLine(const QString &tradition, int hymnCount)
{
    const QString trimmed = tradition.trimmed();
    QString line = trimmed.isEmpty() ? QStringLiteral("Hymnal") : trimmed + QStringLiteral(" hymnal");
    // A count below one is taken as nothing to state, so the line leaves it out instead of
    // claiming 0 hymns.
    if (hymnCount >= 1)
        line += QStringLiteral(" · %1 public-domain hymns").arg(hymnCount);
    return line + QStringLiteral(" — texts and tunes transcribed from ") + QString::fromUtf8(kHymnalIndexName);
}

// Does no loading of its own, so the same arguments give the same record. The order in which the
// shelves are pushed is their order in the record.
LibraryCitations assembleLibraryCitations(const std::optional<QList<BibleAudioCatalogEntry>> &bibleAudio,
                                          const std::optional<QList<CatalogEntry>> &commentaries,
                                          const QList<ConfessionMeta> &confessions,
                                          const std::optional<QList<HymnalCatalogEntry>> &hymnals,
                                          const QList<CommentaryManifestEntry> &commentaryManifest,
                                          const QList<HymnalManifestEntry> &hymnalManifest,
                                          const QList<LetterCollectionManifestEntry> &letterManifest,
                                          const std::optional<QList<LetterCollectionCatalogEntry>> &letterCollections)
{
    LibraryCitations record;
    // Tests whether each optional holds a value, not whether its list has rows: four catalogues
    // read and all empty still make a complete record. The confessions arrive as a plain list and
    // have no say in this.
    record.complete = bibleAudio && commentaries && hymnals && letterCollections;
    const auto authored = [](const auto &row) { return authoredCitation(row); };
    const auto hymnal = [](const auto &row) { return hymnalCitation(row); };
    // A catalogue that was not read counts as empty here, so the shelf then shows the citations of
    // the installed commentaries alone.
    record.shelves.push_back(
        {.title = QStringLiteral("Commentaries"),
         .citations = mergeLibraryCitations(citationsOf(commentaries.value_or(QList<CatalogEntry>{}), authored),
                                            citationsOf(commentaryManifest, authored))});
    // Follows the same rule as the commentaries: catalogue rows first, then installed collections
    // whose ids the catalogue lacks.
    record.shelves.push_back(
        {.title = QStringLiteral("Letters, Sermons & Treatises"),
         .citations = mergeLibraryCitations(
             citationsOf(letterCollections.value_or(QList<LetterCollectionCatalogEntry>{}), authored),
             citationsOf(letterManifest, authored))});
    // Takes one list without merging, so the shelf has exactly one citation for each metadata
    // entry, in the given order.
    record.shelves.push_back({.title = QStringLiteral("Confessions, Creeds & Catechisms"),
                              .citations = citationsOf(confessions, [](const ConfessionMeta &meta) {
                                  return LibraryCitation{.id = meta.id,
                                                         .title = meta.title,
                                                         .period = citationLabel(meta.period),
                                                         .source = citationEdition(meta.source),
                                                         .sourceUrl = citationLabel(meta.sourceUrl)};
                              })});
    // The note belongs to the whole shelf, while each hymnal's own edition line is made by
    // hymnalCitation.
    record.shelves.push_back(
        {.title = QStringLiteral("Hymnals"),
         .note = hymnalNote(),
         .citations = mergeLibraryCitations(citationsOf(hymnals.value_or(QList<HymnalCatalogEntry>{}), hymnal),
                                            citationsOf(hymnalManifest, hymnal))});
    record.shelves.push_back(
        {.title = QStringLiteral("Bible Audio"),
         .citations =
             citationsOf(bibleAudio.value_or(QList<BibleAudioCatalogEntry>{}), [](const BibleAudioCatalogEntry &entry) {
                 // A recording has no period or printed edition, so the licence takes the period's
                 // place and the reader the source's. A blank reader therefore shows the pending
                 // text.
                 return LibraryCitation{.id = entry.id,
                                        .title = entry.name,
                                        .period = citationLabel(entry.license),
                                        .source = citationEdition(entry.reader),
                                        .sourceUrl = std::nullopt};
             })});
    record.shelves.push_back({.title = QStringLiteral("Reference Works"),
                              .citations = citationsOf(referenceWorkSources(), [](const LibrarySource &row) {
                                  // The address serves as the id, with the title standing in where
                                  // there is none. Here too the licence goes into the period
                                  // field, and the source joins provenance and use with " · ".
                                  return LibraryCitation{.id = row.url.value_or(row.title),
                                                         .title = row.title,
                                                         .period = row.licence,
                                                         .source = row.provenance + QStringLiteral(" · ") + row.usedFor,
                                                         .sourceUrl = citationLabel(row.url)};
                              })});
    return record;
}

// Starts from the program's loaders and swaps two before anything runs: confessions use the
// catalogue preview, and Bible audio uses the variant that reports an unread catalogue by
// throwing.
QCoro::Task<LibraryCitations> loadLibraryCitations()
{
    LibraryCatalogLoaders loaders = LibraryCatalogLoaders::program();
    loaders.confessions = [] { return ConfessionLibraryService::instance().loadCatalogPreview(); };
    loaders.bibleAudio = [] { return bibleAudioCatalogOrThrow(); };
    co_return co_await loadLibraryCitations(std::move(loaders));
}

// Takes the loaders by value, so they stay in this coroutine's frame while the loads that were
// started from them are awaited.
QCoro::Task<LibraryCitations> loadLibraryCitations(LibraryCatalogLoaders loaders)
{
    // The setting is asked once and the answer shared, so the four guarded catalogues cannot
    // disagree about it. An unset check counts as configured.
    const bool configured = !loaders.backendConfigured || loaders.backendConfigured();
    // Started together; each runs until its first wait.
    QCoro::Task<std::optional<QList<CatalogEntry>>> commentaries =
        fetchCitationCatalog(loaders.commentaries, configured);
    QCoro::Task<std::optional<QList<LetterCollectionCatalogEntry>>> letters =
        fetchCitationCatalog(loaders.letterCollections, configured);
    QCoro::Task<std::optional<QList<HymnalCatalogEntry>>> hymnals = fetchCitationCatalog(loaders.hymnals, configured);
    QCoro::Task<std::optional<QList<BibleAudioCatalogEntry>>> audio =
        fetchCitationCatalog(loaders.bibleAudio, configured);
    // Gets no configured flag, so the confession loader is called even without a backend.
    QCoro::Task<QList<ConfessionMeta>> confessions = citationConfessions(loaders.confessions);
    // All the loads are already under way, so awaiting them in turn takes about as long as the
    // slowest, not the sum. Each manifest is read after the wait for its own catalogue and shows
    // what storage held at that moment.
    const std::optional<QList<CatalogEntry>> commentaryRows = co_await std::move(commentaries);
    const QList<CommentaryManifestEntry> commentaryManifest = CommentaryStorageService::instance().manifest();
    const std::optional<QList<LetterCollectionCatalogEntry>> letterRows = co_await std::move(letters);
    const QList<LetterCollectionManifestEntry> letterManifest = LetterStorageService::instance().manifest();
    const std::optional<QList<HymnalCatalogEntry>> hymnalRows = co_await std::move(hymnals);
    const QList<HymnalManifestEntry> hymnalManifest = HymnStorageService::instance().manifest();
    const std::optional<QList<BibleAudioCatalogEntry>> audioRows = co_await std::move(audio);
    const QList<ConfessionMeta> confessionMetas = co_await std::move(confessions);
    // The arguments follow the parameter order of the assembling function, which differs from the
    // order of loading above: audio comes first and the letter catalogue last.
    co_return assembleLibraryCitations(audioRows, commentaryRows, confessionMetas, hymnalRows, commentaryManifest,
                                       hymnalManifest, letterManifest, letterRows);
}

} // namespace lectorio
