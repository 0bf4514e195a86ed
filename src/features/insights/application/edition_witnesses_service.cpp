/*
 * Builds one table of how the editions of a chapter read and shares it between callers who ask for
 * the same thing. compare() keys a shared task in _comparisons and awaits it; _compare() picks the
 * editions, fetches each one's texts into an EditionTexts, then turns those into rows against the
 * base edition. The helpers keep a verse an edition lacks apart from one that could not be read,
 * since the first is reported as absent and the second as unavailable. A failed fetch marks the
 * comparison incomplete, and compare() then drops it so that a later call starts afresh.
 */
#include "features/insights/application/edition_witnesses_service.h"

#include "constants/bible_translations.h"
#include "constants/canon_divisions.h"
#include "features/insights/application/dss_coverage.h"
#include "features/insights/application/reading_classification.h"
#include "features/insights/application/rotherham_notes.h"
#include "features/insights/application/synthetic_witness_rows.h"
#include "features/insights/application/versification_maps.h"
#include "services/asset_packs/optional_asset.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bsb_text_basis.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/bible/versification.h"
#include "services/connectivity/connectivity_service.h"

#include <QSet>

#include <algorithm>

#include <optional>

namespace lectorio {

struct EditionWitnessesService::Comparison {
    EditionWitnesses witnesses;
    // Every edition was reachable and every chapter it needed loaded.
    bool complete = true;
};

namespace {

const QString kSwete = QStringLiteral("swete");
const QString kSblgnt = QStringLiteral("sblgnt");

// What fetching one edition over the compared verses gave.
struct EditionTexts {
    QMap<int, QString> texts;
    // Verses whose chapter failed to load (or, in the Septuagint, whose
    // alignment is not to be trusted).
    QSet<int> unreadable;
    // Not reachable, or a chapter failed to load.
    bool failed = false;
};

using EditionVerseMap = QMap<int, QString>;

bool isOldTestamentBook(const QString &bookId) { return canonDivisionGroup(divisionForBookId(bookId)) != 1; }

// Translations into Aramaic or Greek cannot be matched word for word with a Hebrew base, so
// witnessReadingOf stops at `present` for them.
bool isAncientVersion(const QString &editionId)
{
    return editionId == QLatin1String("onkelos") || editionId == QLatin1String("targum-jonathan") || editionId == kSwete;
}

// The order here is the order of the rows, since _compare appends them as it walks this list. The
// Septuagint joins only when its verse map loaded: without the map _greekTexts would take each
// verse at its own number, which is wrong wherever the Greek counts otherwise.
QStringList comparedEditionsFor(bool oldTestament, bool withSeptuagint)
{
    if (!oldTestament)
        return {QStringLiteral("sblgnt"), QStringLiteral("srgnt"), QStringLiteral("nestle1904"), QStringLiteral("wh"),
                QStringLiteral("tisch"),  QStringLiteral("byz"),   QStringLiteral("tr")};
    QStringList ids{QStringLiteral("wlc"), QStringLiteral("miqra"), QStringLiteral("aleppo")};
    if (withSeptuagint)
        ids.append(kSwete);
    ids << QStringLiteral("onkelos") << QStringLiteral("targum-jonathan");
    return ids;
}

// The Old Testament witnesses a comparison goes without, and why.
QCoro::Task<QStringList> missingOldTestamentWitnesses(const LxxVersification &septuagint, const DssCoverage &coverage)
{
    const auto why = [](bool shipped) {
        return shipped ? QStringLiteral(" could not be read") : QStringLiteral(" is not included in this installation");
    };
    // Each check awaited in a statement of its own: GCC 12 leaks a task awaited inside a larger expression.
    QStringList missing;
    if (septuagint.books.isEmpty()) {
        const bool shipped = co_await optionalAssetShipped(LxxVersification::kAsset);
        missing << QStringLiteral("the Septuagint: its verse map") + why(shipped);
    }
    if (coverage.books.isEmpty()) {
        const bool shipped = co_await optionalAssetShipped(DssCoverage::kAsset);
        missing << QStringLiteral("the Dead Sea Scrolls: the list of the verses they preserve") + why(shipped);
    }
    co_return missing;
}

// None when the chapter could not be read; a chapter the book lacks is empty.
QCoro::Task<std::optional<EditionVerseMap>> _chapterTexts(BibleJsonService &text, QString editionId, QString bookId,
                                                          int chapter)
{
    // Failure becomes an empty optional so that one bad chapter costs its own verses and not the
    // whole comparison. Callers rely on the difference: no value means unreadable, while an empty
    // map means that the chapter loaded without the verse.
    try {
        const QList<BibleVerseData> verses = co_await text.getChapterVerses(bookId, chapter, editionId);
        EditionVerseMap texts;
        for (const BibleVerseData &verse : verses)
            texts.insert(verse.number, verse.text);
        co_return texts;
    } catch (...) {
        qInfo().noquote() << "[EditionWitnesses]" << editionId << bookId << chapter
                          << "could not be read:" << describeException(std::current_exception());
        co_return std::nullopt;
    }
}

// Carries each verse from the reader's numbering to the edition's and gathers its text. A verse
// may have several counterparts: found as "A" and "B", they are joined as "A B". The ids and
// `verses` are taken by value because the coroutine needs its own copies across suspension; `text`
// is a reference and has to outlive the task.
QCoro::Task<EditionTexts> _verseTexts(BibleJsonService &text, QString editionId, QString bookId, int chapter,
                                      QList<int> verses, QString translationId)
{
    EditionTexts out;
    QMap<int, std::optional<EditionVerseMap>> fetched;
    for (const int verse : verses) {
        // The reader shows a psalm's title apart from its first verse: the edition's title verses are not it.
        const QList<VersePlace> places =
            Versification::counterparts(translationId, editionId, bookId, {chapter, verse, VersePart::body});
        QStringList texts;
        bool readable = true;
        // Each chapter is fetched once, failures included, since an empty optional is cached as
        // well. Counterparts can lie in another chapter, hence a cache by chapter and not a single
        // map.
        for (const VersePlace &place : places) {
            if (!fetched.contains(place.chapter))
                fetched.insert(place.chapter, co_await _chapterTexts(text, editionId, bookId, place.chapter));
            const std::optional<EditionVerseMap> &chapterTexts = fetched[place.chapter];
            if (!chapterTexts)
                readable = false;
            else if (const auto found = chapterTexts->constFind(place.verse); found != chapterTexts->constEnd())
                texts << *found;
        }
        // One unreadable counterpart rejects the verse even if another gave text, as half a verse
        // could pass for a differing reading. A verse whose chapters loaded without it is entered
        // nowhere, and comes out as absent if the edition gave text for some other verse.
        if (!readable) {
            out.unreadable.insert(verse);
            out.failed = true;
        } else if (!texts.isEmpty()) {
            out.texts.insert(verse, texts.join(QLatin1Char(' ')));
        }
    }
    co_return out;
}

// Places verses by the Septuagint's verse map, which has three cases: a key not in the map keeps
// its own book, chapter and number; one mapped to a target is read there; one mapped to no value
// has no Greek and gets an empty text.
QCoro::Task<EditionTexts> _greekTexts(BibleJsonService &text, QString bookId, int chapter, QList<int> verses,
                                      LxxVersification versification)
{
    EditionTexts out;
    QHash<QString, std::optional<EditionVerseMap>> fetched;
    const QSet<QString> unreliable = versification.unreliable.value(bookId);
    const QHash<QString, std::optional<LxxTarget>> targets = versification.books.value(bookId);
    for (const int verse : verses) {
        const QString key = versificationKey(chapter, verse);
        // A doubtful alignment belongs to the data and is not a failed read, so `failed` stays as
        // it is and the comparison may still be kept.
        if (unreliable.contains(key)) {
            out.unreadable.insert(verse);
            continue;
        }
        const auto mapped = targets.constFind(key);
        const std::optional<LxxTarget> target =
            mapped != targets.constEnd() ? *mapped : std::optional<LxxTarget>(LxxTarget{bookId, chapter, verse});
        if (!target) {
            out.texts.insert(verse, QString());
            continue;
        }
        const QString chapterKey = target->bookId + QLatin1Char('|') + QString::number(target->chapter);
        if (!fetched.contains(chapterKey))
            fetched.insert(chapterKey, co_await _chapterTexts(text, kSwete, target->bookId, target->chapter));
        const std::optional<EditionVerseMap> &texts = fetched[chapterKey];
        if (!texts) {
            out.unreadable.insert(verse);
            out.failed = true;
        } else {
            out.texts.insert(verse, texts->value(target->verse));
        }
    }
    co_return out;
}

// Gives an edition that cannot be reached a task like the others, so that `fetches` keeps one
// entry per edition at the same index. With no texts and `failed` set, its verses all read as
// unavailable.
QCoro::Task<EditionTexts> unreachableTexts()
{
    EditionTexts out;
    out.failed = true;
    co_return out;
}

// The order of the tests matters. Blank text is settled before the base test, so even the base
// edition reads as absent where it lacks a verse, and ancient versions leave before any wording is
// compared. With base wlc, an aleppo verse that readingsAgree rejects gives `differs`, while a
// swete verse with any wording gives `present`.
WitnessReading witnessReadingOf(const QString &editionId, const EditionTexts &edition, int verse, const QString &baseEdition,
                         const EditionVerseMap &baseTexts)
{
    if (edition.texts.isEmpty() || edition.unreadable.contains(verse))
        return WitnessReading::unavailable;
    const QString text = edition.texts.value(verse);
    if (text.trimmed().isEmpty())
        return WitnessReading::absent;
    if (isAncientVersion(editionId))
        return WitnessReading::present;
    if (editionId == baseEdition)
        return WitnessReading::agrees;
    // Without the base text there is nothing to agree with: the edition only has the verse.
    if (baseTexts.isEmpty())
        return WitnessReading::present;
    return readingsAgree(text, baseTexts.value(verse)) ? WitnessReading::agrees : WitnessReading::differs;
}

EditionWitness editionWitnessRow(const QString &editionId, const EditionTexts &edition, const QList<int> &verses,
                          const QString &baseEdition, const EditionVerseMap &baseTexts)
{
    const BibleTranslation *entry = translationById(editionId);
    EditionWitness row{editionId, entry ? entry->abbreviation : editionId.toUpper(), entry ? entry->name : editionId,
                       {}, {}, false, isAncientVersion(editionId)};
    for (const int verse : verses) {
        row.readings.insert(verse, witnessReadingOf(editionId, edition, verse, baseEdition, baseTexts));
        row.texts.insert(verse, edition.texts.value(verse));
    }
    return row;
}

// An apparatus edition whose own text could not be reached or read takes its
// row from the apparatus; one the comparison has no row for is added.
void addApparatusRows(QList<EditionWitness> &rows, const QSet<QString> &unread, const BookReadings &readings,
                      int chapter, const QList<int> &verses, const EditionVerseMap &sblgntTexts, bool sblgntIsBase)
{
    for (const ApparatusEdition &edition : apparatusEditions()) {
        const auto own = std::find_if(rows.begin(), rows.end(),
                                      [&edition](const EditionWitness &row) { return row.id == edition.id; });
        // A row read from the edition itself wins, even one read in part, because `unread` holds
        // only editions that gave no text. Replacing in place below keeps the row order; `own` is
        // searched anew on each pass since an append may invalidate iterators.
        if (own != rows.end() && !unread.contains(edition.id))
            continue;
        EditionWitness row = apparatusRow(edition, readings, chapter, verses, sblgntTexts, sblgntIsBase);
        if (own != rows.end())
            *own = std::move(row);
        else
            rows.append(std::move(row));
    }
}

} // namespace

EditionWitnessesService &EditionWitnessesService::instance()
{
    static EditionWitnessesService service;
    return service;
}

// The base a comparison sets out with. _compare may fall back to sblgnt when this edition gave no
// text, so the base really used is EditionWitnesses::baseEdition.
QString EditionWitnessesService::baseEditionFor(const QString &bookId, const QString &translationId)
{
    if (isOldTestamentBook(bookId))
        return QStringLiteral("wlc");
    static const QStringList receivedTextReaders{QStringLiteral("kjv"), QStringLiteral("geneva"), QStringLiteral("nkjv")};
    return receivedTextReaders.contains(translationId) ? QStringLiteral("tr") : QStringLiteral("sblgnt");
}

QCoro::Task<EditionWitnesses> EditionWitnessesService::compare(BibleJsonService &text, QString bookId, int chapter,
                                                               QString translationId, QList<int> verses)
{
    const QString base = baseEditionFor(bookId, translationId);
    QStringList verseTexts;
    for (const int verse : verses)
        verseTexts.append(QString::number(verse));
    // Readers that number alike share one comparison.
    const QString key = bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|')
                        + verseTexts.join(QLatin1Char(',')) + QLatin1Char('|') + base + QLatin1Char('|')
                        + QString::number(int(Versification::numberingOf(translationId)));
    // The task is stored before this coroutine first awaits, so a second caller with the same key
    // joins the comparison already running. The entry is copied into `pending` ahead of the await
    // because the hash may change meanwhile and invalidate the iterator.
    auto found = _comparisons.constFind(key);
    if (found == _comparisons.constEnd())
        found = _comparisons.insert(
            key, Pending{std::make_shared<SharedTask<Comparison>>(_compare(text, bookId, chapter, verses, translationId, base)),
                         ++_generation});
    const Pending pending = *found;
    Comparison comparison = co_await pending.task->get();
    if (!comparison.complete) {
        // Asked again next time, so that an edition reached since shows.
        const auto kept = _comparisons.constFind(key);
        // Generations guard a newer entry. Say callers A and B share generation 1 and it ends
        // incomplete: A removes it, a third call stores generation 2, and B, resuming later, sees
        // 2 against its own 1 and leaves it alone.
        if (kept != _comparisons.constEnd() && kept->generation == pending.generation)
            _comparisons.remove(key);
    }
    comparison.witnesses.complete = comparison.complete;
    co_return std::move(comparison.witnesses);
}

QCoro::Task<QStringList> EditionWitnessesService::reachableEditions(QStringList ids)
{
    if (co_await ConnectivityService::instance().currentType() != NetworkType::offline)
        co_return ids;
    QStringList reachable;
    for (const QString &id : ids)
        if (RemoteBibleService::instance().isDownloaded(id))
            reachable.append(id);
    co_return reachable;
}

QCoro::Task<EditionWitnessesService::Comparison> EditionWitnessesService::_compare(BibleJsonService &text,
                                                                                   QString bookId, int chapter,
                                                                                   QList<int> verses,
                                                                                   QString translationId,
                                                                                   QString baseEdition)
{
    const bool oldTestament = isOldTestamentBook(bookId);
    LxxVersification septuagint;
    if (oldTestament)
        septuagint = co_await LxxVersification::load();
    const BookReadings readings = co_await BookReadings::load(bookId);
    DssCoverage coverage;
    ChapterTextBasis textBasis;
    if (oldTestament) {
        coverage = co_await DssCoverage::load();
        const BsbTextBasis bsb = co_await BsbTextBasis::load();
        const BsbTextBasis rotherham = co_await RotherhamNotes::load();
        textBasis = ChapterTextBasis::of({&bsb, &rotherham}, bookId, chapter, verses);
    }

    const QStringList editions = comparedEditionsFor(oldTestament, !septuagint.books.isEmpty());
    const QStringList reachableList = co_await reachableEditions(editions);
    const QSet<QString> reachable(reachableList.cbegin(), reachableList.cend());
    // Every fetch is set up before the first is awaited, so they can overlap; the second loop
    // collects them in list order, slot i belonging to editions[i].
    QList<std::shared_ptr<SharedTask<EditionTexts>>> fetches;
    for (const QString &edition : editions) {
        if (!reachable.contains(edition))
            fetches.append(std::make_shared<SharedTask<EditionTexts>>(unreachableTexts()));
        else if (edition == kSwete)
            fetches.append(
                std::make_shared<SharedTask<EditionTexts>>(_greekTexts(text, bookId, chapter, verses, septuagint)));
        else
            fetches.append(std::make_shared<SharedTask<EditionTexts>>(
                _verseTexts(text, edition, bookId, chapter, verses, translationId)));
    }
    QHash<QString, EditionTexts> fetched;
    for (qsizetype i = 0; i < editions.size(); ++i)
        fetched.insert(editions[i], co_await fetches[i]->get());

    Comparison comparison;
    const EditionVerseMap sblgntTexts = fetched.value(kSblgnt).texts;
    // Without the base text, the apparatus's own text is the one the others are read against.
    if (!oldTestament && fetched.value(baseEdition).texts.isEmpty() && !sblgntTexts.isEmpty()
        && readings.isNewTestament())
        baseEdition = kSblgnt;
    // Read only after the fallback above, so that texts and base id match. If the base is tr,
    // offline and not downloaded, while sblgnt is, then sblgnt becomes the base and the other
    // Greek editions are compared with it.
    const EditionVerseMap baseTexts = fetched.value(baseEdition).texts;
    QSet<QString> unread;
    for (const QString &edition : editions) {
        const EditionTexts &texts = fetched[edition];
        comparison.complete = comparison.complete && !texts.failed;
        // `complete` drops on any failed edition, while `unread` takes only those without a single
        // verse: an edition with one broken chapter keeps its own row, yet still makes the
        // comparison incomplete.
        if (texts.failed && texts.texts.isEmpty())
            unread.insert(edition);
        EditionWitness row = editionWitnessRow(edition, texts, verses, baseEdition, baseTexts);
        // witnessReadingOf does not give `differs` for the Septuagint, so that verdict has to come
        // from the textual notes, through the verses listed as LXX against the Masoretic text.
        if (edition == kSwete)
            row.readings = notedAsDiffering(row.readings, textBasis.versesAgainstMt(QStringLiteral("LXX")));
        comparison.witnesses.witnesses.append(std::move(row));
    }
    if (!oldTestament && readings.isNewTestament() && !sblgntTexts.isEmpty())
        addApparatusRows(comparison.witnesses.witnesses, unread, readings, chapter, verses, sblgntTexts,
                         baseEdition == kSblgnt);
    // Rows that no edition text supplies come last. The Qere needs recorded readings; the scrolls
    // need the book in the coverage list, so a book outside it gets no row rather than one without
    // content.
    if (oldTestament) {
        if (!readings.isEmpty())
            comparison.witnesses.witnesses.append(qereRow(readings, chapter, verses));
        if (coverage.books.contains(bookId))
            comparison.witnesses.witnesses.append(
                dssRow(coverage, readings, bookId, chapter, verses, textBasis.versesAgainstMt(QStringLiteral("DSS"))));
    }
    if (oldTestament)
        comparison.witnesses.notCompared = co_await missingOldTestamentWitnesses(septuagint, coverage);
    comparison.witnesses.bookId = bookId;
    comparison.witnesses.chapter = chapter;
    comparison.witnesses.verses = verses;
    comparison.witnesses.baseEdition = baseEdition;
    comparison.witnesses.readings = readings;
    comparison.witnesses.textBasis = textBasis;
    co_return comparison;
}

} // namespace lectorio
