/*
 * Supplies the parts around an interpretive weight: its percentages and rows, the search for one
 * stored in a note, the input and activity entry of an analysis, and the evidence and sources
 * beside it. For the sources, interpretiveRemoteSources awaits cross references, confessions and
 * letters, and interpretiveSourceGroups turns the filled lists into groups. Commentaries and hymns
 * are not loaded here, so the caller must add them to the lists before grouping.
 */
#include "features/study_detail/application/interpretive_weight_parts.h"

#include "features/analysis/application/stored_analysis.h"
#include "services/study/cross_reference_resolver.h"
#include "services/bible/cross_reference_service.h"
#include "services/letters/letter_data_service.h"
#include "utils/reference_format.h"
#include "utils/state_error.h"

#include <QHash>
#include <QRegularExpression>

namespace lectorio {
namespace {

struct InterpretiveSenseSwatch {
    const char *key;
    quint32 colour;
};

// Opaque ARGB colours. Keys are compared exactly, so they must stay in the lower-case spelling
// that the senses use.
constexpr InterpretiveSenseSwatch kInterpretiveSwatches[] = {
    {"literal", 0xFF3B82F6},     {"historical", 0xFF8D6E63}, {"poetic", 0xFF14B8A6},    {"symbolic", 0xFFA855F7},
    {"typological", 0xFFF59E0B}, {"allegorical", 0xFFEC4899}, {"apocalyptic", 0xFFEF4444}, {"prophetic", 0xFF6366F1},
    {"parabolic", 0xFF22C55E},   {"figurative", 0xFFF97316},
};

// The pointer leads into the weight passed in, so it holds only while that object lives and its
// traditions are unchanged. Null means the tradition isn't listed.
const TraditionWeights *interpretiveTraditionOf(const InterpretiveWeight &weight, const QString &tradition)
{
    for (const TraditionWeights &entry : weight.traditions)
        if (entry.tradition == tradition)
            return &entry;
    return nullptr;
}

// Raises the first character only and leaves the rest as written: "song of praise" becomes "Song
// of praise".
QString interpretiveCapitalised(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// An untitled section gives its text alone, a section blank in both is dropped, and one with only
// a title stays.
QString interpretiveSectionsDetail(const QList<ConfessionSection> &sections)
{
    QStringList parts;
    for (const ConfessionSection &section : sections) {
        const QString title = section.title.trimmed();
        const QString text = section.text.trimmed();
        const QString part = title.isEmpty() ? text : title + QLatin1Char('\n') + text;
        if (!part.trimmed().isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

// Gives one entry per sense, in the order of weight.senses. When the weight lists
// kInterpretiveTradition, its figures replace the overall ones completely, so the two scales never
// mix: with literal 60 and poetic 40 overall, and a tradition that lists only literal 80, the
// result is literal 80 and poetic 0.
QList<SensePercent> interpretiveSensePercents(const InterpretiveWeight &weight)
{
    const TraditionWeights *reformation = interpretiveTraditionOf(weight, kInterpretiveTradition);
    QList<SensePercent> percents;
    for (const SenseWeight &sense : weight.senses) {
        int percent = sense.percent;
        if (reformation) {
            percent = 0;
            for (const SensePercent &entry : reformation->percents)
                if (entry.sense == sense.key)
                    percent = entry.percent;
        }
        percents.append({sense.key, percent});
    }
    return percents;
}

// Nothing means the sense isn't listed, which callers can tell apart from a listed 0.
std::optional<int> interpretivePercentOf(const QList<SensePercent> &percents, const QString &key)
{
    for (const SensePercent &entry : percents)
        if (entry.sense == key)
            return entry.percent;
    return std::nullopt;
}

// Before there is a weight, four fixed rows at 0 percent hold the place of the real ones.
QList<SenseRow> interpretiveRows(const std::optional<InterpretiveWeight> &weight)
{
    if (weight)
        return weight->shownRows();
    return {{QStringLiteral("Literal / Historical"), 0, {}},
            {QStringLiteral("Metaphorical"), 0, {}},
            {QStringLiteral("Typological"), 0, {}},
            {QStringLiteral("Allegorical"), 0, {}}};
}

// An unknown key gives nothing, which leaves the choice of another colour to the caller.
std::optional<quint32> interpretiveSenseTableColor(const QString &key)
{
    for (const InterpretiveSenseSwatch &swatch : kInterpretiveSwatches)
        if (key == QLatin1String(swatch.key))
            return swatch.colour;
    return std::nullopt;
}

// "john_3_16" gives "john"; an id without "_" comes back whole.
QString interpretiveBookIdOf(const QString &passageId)
{
    const qsizetype cut = passageId.indexOf(QLatin1Char('_'));
    return cut < 0 ? passageId : passageId.left(cut);
}

// Returns the first analysis in the note that is interpretive, has the same reference once both
// are normalised, and has the same translation regardless of case. A match that yields no weight
// is passed over, so a later entry can still answer.
std::optional<InterpretiveWeight> storedInterpretiveFor(const std::optional<QString> &noteContent, const QString &reference,
                                                        const QString &translation)
{
    const QString wanted = normalReference(reference);
    for (const StoredAnalysis &stored : StoredAnalysis::inNote(noteContent)) {
        if (stored.kind != StoredAnalysisKind::interpretive || normalReference(stored.source.ref) != wanted ||
            stored.translation.compare(translation, Qt::CaseInsensitive) != 0)
            continue;
        if (std::optional<InterpretiveWeight> weight = stored.interpretive())
            return weight;
    }
    return std::nullopt;
}

// Only a StateError with text has its message shown, as in "You are offline. Tap to retry."; other
// errors get the fixed sentence. The error must arrive by reference, since a copy as
// std::exception would lose the type the cast looks for.
QString interpretiveGenerateErrorText(const std::exception &error)
{
    if (const auto *state = dynamic_cast<const StateError *>(&error); state && !state->message().trimmed().isEmpty())
        return state->message() + QStringLiteral(" Tap to retry.");
    return QStringLiteral("Couldn't generate the analysis \u2014 tap to retry.");
}

// The text comes from the caller and not from passage.text. When the book name can't be resolved
// to an id, the name itself is used, so bookId is not always an id.
AnalysisPassageInput interpretivePassageInput(const BiblePassage &passage, const QString &text)
{
    const BibleReference &reference = passage.reference;
    return {.ref = formatReference(passage),
            .text = text,
            .type = {},
            .bookId = resolveCrossRefBookId(reference.book).value_or(reference.book),
            .chapter = reference.chapter,
            .verse = reference.verseStart};
}

AnalysisActivityEntry interpretiveActivity(const BiblePassage &passage, const InterpretiveWeight &weight, const QDateTime &at)
{
    const BibleReference &reference = passage.reference;
    const QString bookId = resolveCrossRefBookId(reference.book).value_or(reference.book);
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("interpretive");
    // An end verse is passed on only when it lies after the start: 16 to 18 keeps 18, while 16 to
    // 16 has no end. An unset end compares as less than any verse and so also gives none.
    entry.refs.append(AnalysisActivityRef::fromLabel(bookId, reference.chapter, formatReference(passage), reference.verseStart,
                                                     reference.verseEnd > reference.verseStart ? reference.verseEnd
                                                                                               : std::nullopt));
    // Takes the first three rows in the order shown, or fewer if there are fewer; mid() doesn't
    // run past the end.
    for (const SenseRow &row : weight.shownRows().mid(0, 3))
        entry.shares.append({row.label, row.percent});
    entry.at = at;
    return entry;
}

// Splits "Poetry (a hymn of praise)." into "Poetry" and "A hymn of praise". The part before the
// bracket must have 2 to 40 characters and no "(", so a long sentence with a bracket at its end
// stays whole. The inner match runs to the last ")", which keeps nested brackets together. Text
// that doesn't fit comes back unchanged with an empty second part.
EvidenceGenreSplit splitEvidenceGenre(const QString &text)
{
    static const QRegularExpression genre(QStringLiteral("^([^(]{2,40}?)\\s*\\((.+)\\)\\.?$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = genre.match(text);
    if (!match.hasMatch())
        return {text, {}};
    return {match.captured(1).trimmed(), interpretiveCapitalised(match.captured(2).trimmed())};
}

// "Gen 1:1; John 1:1." gives "Gen 1:1" and "John 1:1". One closing full stop is removed per piece,
// and the empty check comes after that so that a lone "." disappears too.
QStringList evidenceCrossReferenceParts(const QString &text)
{
    QStringList parts;
    for (const QString &piece : text.split(QLatin1Char(';'))) {
        QString part = piece.trimmed();
        if (part.endsWith(QLatin1Char('.')))
            part.chop(1);
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts;
}

// "1-john" becomes "1 John" and "song-of-solomon" becomes "Song Of Solomon". The copy is needed
// because replace() changes the string in place.
QString interpretiveBookName(const QString &bookId)
{
    QStringList words;
    for (const QString &word : QString(bookId).replace(QLatin1Char('-'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(interpretiveCapitalised(word));
    return words.join(QLatin1Char(' '));
}

// Romans 5, verses 8 to 10, reads "Romans 5:8-10"; an end that isn't after the start is left off.
// Vote counts below 1 show no subtitle.
InterpretiveSourceRow interpretiveCrossRefRow(const CrossReference &reference)
{
    QString title = interpretiveBookName(reference.targetBook) + QLatin1Char(' ') + QString::number(reference.targetChapter) +
                    QLatin1Char(':') + QString::number(reference.targetVerseStart);
    if (reference.targetVerseEnd > reference.targetVerseStart)
        title += QLatin1Char('-') + QString::number(reference.targetVerseEnd);
    return {title, reference.votes >= 1 ? QString::number(reference.votes) + QStringLiteral(" votes") : QString(),
            std::nullopt};
}

// The order of the add() calls is the order of the groups, and add() drops any group without rows.
QList<InterpretiveSourceGroup> interpretiveSourceGroups(const InterpretiveSourceLists &lists)
{
    QList<InterpretiveSourceGroup> groups;
    const auto add = [&groups](InterpretiveSourceGroup group) {
        if (!group.rows.isEmpty())
            groups.append(std::move(group));
    };
    InterpretiveSourceGroup scripture{QStringLiteral("Scripture"), QStringLiteral("menu_book"), {}, 0};
    for (const CrossReference &reference : lists.crossReferences.mid(0, kInterpretiveCrossRefsShown))
        scripture.rows.append(interpretiveCrossRefRow(reference));
    // Counts the references beyond the limit, so that the group can tell how many are not listed;
    // at or below the limit it stays 0.
    if (lists.crossReferences.size() > kInterpretiveCrossRefsShown)
        scripture.more = int(lists.crossReferences.size()) - kInterpretiveCrossRefsShown;
    add(scripture);
    InterpretiveSourceGroup fathers{QStringLiteral("Fathers & commentators"), QStringLiteral("history_edu"), {}, 0};
    for (const CommentaryEntry &entry : lists.commentaries)
        fathers.rows.append({entry.author, entry.work.value_or(QString()), entry.text});
    add(fathers);
    InterpretiveSourceGroup creeds{QStringLiteral("Creeds"), QStringLiteral("account_balance"), {}, 0};
    for (const ConfessionVerseHit &hit : lists.confessions)
        creeds.rows.append({hit.document.meta.title, QString::number(hit.sections.size()) + QStringLiteral(" section(s)"),
                            interpretiveSectionsDetail(hit.sections)});
    add(creeds);
    InterpretiveSourceGroup letters{QStringLiteral("Letters"), QStringLiteral("mail"), {}, 0};
    for (const InterpretiveLetterRef &entry : lists.letters)
        letters.rows.append({entry.letter.shortTitle.value_or(entry.letter.title), entry.letter.author, std::nullopt});
    add(letters);
    // One row per result, so a hymn found in two hymnals is listed twice, each with its hymnal's
    // name.
    InterpretiveSourceGroup hymns{QStringLiteral("Hymns"), QStringLiteral("music_note"), {}, 0};
    for (const HymnLookupResult &result : lists.hymns)
        hymns.rows.append({result.hymn.title, result.hymnal ? result.hymnal->name : QString(), std::nullopt});
    add(hymns);
    return groups;
}

// Takes the book id by value because the coroutine still needs it after suspending, when a
// caller's string could be gone. References without a matching letter are skipped.
QCoro::Task<QList<InterpretiveLetterRef>> interpretiveLettersFor(QString bookId, int chapter, int verse)
{
    QList<InterpretiveLetterRef> found;
    try {
        QCoro::Task<LetterLibrary> loading = LetterDataService::instance().loadCatalog();
        const LetterLibrary library = co_await std::move(loading);
        QHash<QString, Letter> byId;
        for (const Letter &letter : library.letters)
            byId.insert(letter.id, letter);
        for (const LetterScriptureRef &ref : library.scriptureRefs)
            if (ref.covers(bookId, chapter, verse))
                if (const auto letter = byId.constFind(ref.letterId); letter != byId.constEnd())
                    found.append({*letter, ref});
    } catch (const std::exception &) {
        // A failed load reads as no letters, and callers don't need to catch it.
        found.clear();
    }
    co_return found;
}

// The lookups run one after another, each in its own try block, so a failure in one leaves the
// results of the others in place.
QCoro::Task<InterpretiveSourceLists> interpretiveRemoteSources(QString bookId, int chapter, int verse)
{
    InterpretiveSourceLists lists;
    // Each lookup that fails counts as nothing found, so that loading always ends.
    try {
        QCoro::Task<QList<CrossReference>> references = CrossReferenceService::instance().lookup(bookId, chapter, verse);
        lists.crossReferences = co_await std::move(references);
    } catch (const std::exception &) {
        lists.crossReferences.clear();
    }
    try {
        QCoro::Task<QList<ConfessionVerseHit>> confessions =
            ConfessionLibraryService::instance().findDocumentsForVerse(bookId, chapter, verse);
        lists.confessions = co_await std::move(confessions);
    } catch (const std::exception &) {
        lists.confessions.clear();
    }
    // Needs no try block of its own, since interpretiveLettersFor already turns standard
    // exceptions into an empty list.
    QCoro::Task<QList<InterpretiveLetterRef>> letters = interpretiveLettersFor(bookId, chapter, verse);
    lists.letters = co_await std::move(letters);
    co_return lists;
}

} // namespace lectorio
