/*
 * Groups commentary entries into voices, one for each author and category, and derives what is
 * displayed about a voice: its translation variants, works, source label and verses. Markers at
 * the start of an entry's work text tell modern translations from originals, and
 * commentaryWorkBase strips them to reach the work itself. Verse ranges are gathered from the
 * entries, converted by _asRead to the numbering of the translation being read, and only then
 * turned into text. The verse methods read the first entry, so a voice must hold at least one;
 * groupCommentaryVoices creates a voice only with an entry in hand.
 */
#include "services/commentators/commentary_voice.h"

#include "services/bible/versification.h"
#include "models/commentary/commentary_category_label.h"
#include "utils/edge_space.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace lectorio {
namespace {

const QString kModernMarker = QStringLiteral("Modern (AI translation)");
const QString kOriginalMarker = QStringLiteral("Original");

// An absent work matches no marker; leading space is ignored, but letter case counts.
bool startsWithMarker(const std::optional<QString> &work, const QString &marker)
{
    return work && withoutLeadingSpace(*work).startsWith(marker);
}

// The member pointer lets one search serve period, source and sourceUrl. A value of nothing but
// spaces counts as absent, and the result is trimmed.
std::optional<QString> firstPresent(const QList<CommentaryEntry> &entries, std::optional<QString> CommentaryEntry::*field)
{
    for (const CommentaryEntry &entry : entries) {
        const std::optional<QString> &value = entry.*field;
        if (value && !value->trimmed().isEmpty())
            return value->trimmed();
    }
    return std::nullopt;
}

} // namespace

bool isModernTranslationWork(const std::optional<QString> &work) { return startsWithMarker(work, kModernMarker); }

bool isOriginalLanguageWork(const std::optional<QString> &work) { return startsWithMarker(work, kOriginalMarker); }

QString commentaryWorkBase(const QString &work)
{
    // Trimmed first, since the cut by the marker's length below counts from the first character.
    const QString trimmed = work.trimmed();
    if (isModernTranslationWork(trimmed)) {
        static const QRegularExpression leadingSeparators(QStringLiteral("^[\\s\\-\u2013\u2014:,]+"));
        // "Modern (AI translation): Homilies" loses the marker, then the colon and space, and
        // leaves "Homilies".
        return trimmed.mid(kModernMarker.size()).remove(leadingSeparators).trimmed();
    }
    if (isOriginalLanguageWork(trimmed)) {
        const qsizetype open = trimmed.indexOf(QLatin1Char('('));
        // An original names its work in brackets: "Original (Homilies)" gives "Homilies". Without
        // a closing bracket at the very end the base is empty, and baseWorks() leaves it out.
        if (open <= 0 || !trimmed.endsWith(QLatin1Char(')')))
            return {};
        return trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed();
    }
    return trimmed;
}

// Needs at least one entry of each kind, as otherwise there is nothing to switch between.
bool CommentaryVoice::hasTranslationVariants() const
{
    const auto modern = [](const CommentaryEntry &entry) { return isModernTranslationWork(entry.work); };
    const auto original = [](const CommentaryEntry &entry) { return isOriginalLanguageWork(entry.work); };
    return std::any_of(entries.begin(), entries.end(), modern) && std::any_of(entries.begin(), entries.end(), original);
}

QList<CommentaryEntry> CommentaryVoice::entriesFor(CommentaryTranslationVariant variant) const
{
    QList<CommentaryEntry> shown;
    for (const CommentaryEntry &entry : entries) {
        const bool modern = isModernTranslationWork(entry.work);
        const bool original = isOriginalLanguageWork(entry.work);
        const bool wanted = variant == CommentaryTranslationVariant::modern ? modern : original;
        // Entries with neither marker belong to both variants, so switching does not hide them.
        if (wanted || (!modern && !original))
            shown.append(entry);
    }
    return shown;
}

QStringList CommentaryVoice::works() const
{
    QStringList distinct;
    for (const CommentaryEntry &entry : entries) {
        const QString work = entry.work.value_or(QString()).trimmed();
        // The list keeps the order of first appearance, which a set would lose.
        if (!work.isEmpty() && !distinct.contains(work))
            distinct.append(work);
    }
    return distinct;
}

QStringList CommentaryVoice::baseWorks() const
{
    QStringList distinct;
    for (const QString &work : works()) {
        // Folds the variants of one work together: "Modern (AI translation): Homilies" and
        // "Original (Homilies)" count once.
        const QString base = commentaryWorkBase(work);
        if (!base.isEmpty() && !distinct.contains(base))
            distinct.append(base);
    }
    return distinct;
}

// No base work gives no label, a single one gives its name, and three give "3 sources".
std::optional<QString> CommentaryVoice::sourceLabel() const
{
    const QStringList bases = baseWorks();
    if (bases.isEmpty())
        return std::nullopt;
    if (bases.size() == 1)
        return bases.first();
    return QString::number(bases.size()) + QStringLiteral(" sources");
}

// One entry that is not read online makes this false; a voice without entries would give true.
bool CommentaryVoice::readOnline() const
{
    return std::all_of(entries.begin(), entries.end(), [](const CommentaryEntry &entry) { return entry.readOnline; });
}

bool CommentaryVoice::spansVerses() const
{
    return std::any_of(entries.begin(), entries.end(),
                       [first = entries.first().verse](const CommentaryEntry &entry) { return entry.verse != first; });
}

namespace {

// The first verse of the voice's entries and the last verse they cover, runs included.
std::pair<CommentaryRunEnd, CommentaryRunEnd> coveredVerses(const QList<CommentaryEntry> &entries)
{
    CommentaryRunEnd low{entries.first().chapter, entries.first().verse};
    CommentaryRunEnd high = low;
    for (const CommentaryEntry &entry : entries) {
        const CommentaryRunEnd start{entry.chapter, entry.verse};
        // Both ends are tracked separately, so the entries may come in any order and a long run
        // may outreach later ones: 3:2 running to 3:6, followed by 3:4, covers 3:2 to 3:6.
        low = std::min(low, start);
        high = std::max(high, entry.runEnd.value_or(start));
    }
    return {low, high};
}

} // namespace

namespace {

// "3", "3–5" or "25–3:5".
QString spanText(const CommentaryRunEnd &low, const CommentaryRunEnd &high)
{
    if (low == high)
        return QString::number(low.verse);
    // The second chapter is written only when it differs. The first is left out, because
    // reference() puts it in front of the span.
    const QString last = high.chapter == low.chapter
                             ? QString::number(high.verse)
                             : QString::number(high.chapter) + QLatin1Char(':') + QString::number(high.verse);
    return QString::number(low.verse) + QChar(0x2013) + last;
}

} // namespace

std::pair<CommentaryRunEnd, CommentaryRunEnd> CommentaryVoice::_asRead(const CommentaryRunEnd &low,
                                                                       const CommentaryRunEnd &high) const
{
    // With no translation set, or one that keeps the common numbering, the verses stay as they
    // are.
    if (readingTranslationId.isEmpty() || !Versification::numbersOtherwise(readingTranslationId))
        return {low, high};
    // Each end is converted on its own as a span of one verse, which may become several. The first
    // verse of the low end and the last of the high end are taken, so if common verse 3 stays 3
    // and verse 4 is held as 4 to 5, the span 3 to 4 reads 3 to 5.
    const HeldVerses first = Versification::spanOfCommon(readingTranslationId, bookId, low.chapter, low.verse, low.verse);
    const HeldVerses last = Versification::spanOfCommon(readingTranslationId, bookId, high.chapter, high.verse, high.verse);
    return {{first.chapter, first.firstVerse}, {last.chapter, last.lastVerse}};
}

QString CommentaryVoice::verseSpan() const
{
    const auto [low, high] = coveredVerses(entries);
    const auto [first, last] = _asRead(low, high);
    return spanText(first, last);
}

// Converts one entry's own run, where verseSpan() covers the whole voice; an entry without a run
// ends where it starts.
QString CommentaryVoice::entryVerses(const CommentaryEntry &entry) const
{
    const CommentaryRunEnd start{entry.chapter, entry.verse};
    const auto [first, last] = _asRead(start, entry.runEnd.value_or(start));
    return spanText(first, last);
}

QString CommentaryVoice::reference() const
{
    const auto [low, high] = coveredVerses(entries);
    // The chapter comes from the converted range, since verseSpan() gives converted verses and the
    // two must share one numbering.
    const int chapter = _asRead(low, high).first.chapter;
    return entries.first().bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + verseSpan();
}

// Voices come out in the order their first entries appear, and entries keep their given order
// inside a voice. The two lists run in parallel: the position of a key is the position of its
// group.
QList<CommentaryVoice> groupCommentaryVoices(const QList<CommentaryEntry> &entries, const QString &readingTranslationId,
                                              const QString &bookId)
{
    QList<QString> keys;
    QList<QList<CommentaryEntry>> groups;
    for (const CommentaryEntry &entry : entries) {
        // The category's value, not its position in the enumeration.
        const QString key = entry.author + QLatin1Char('|') + commentaryCategoryLabel(entry.category);
        const qsizetype at = keys.indexOf(key);
        if (at >= 0) {
            groups[at].append(entry);
            continue;
        }
        keys.append(key);
        groups.append({entry});
    }
    QList<CommentaryVoice> voices;
    voices.reserve(groups.size());
    for (const QList<CommentaryEntry> &group : groups) {
        const CommentaryEntry &first = group.first();
        // Author, category and portrait come from the first entry alone, while period, source and
        // address each come from the first entry that has one, possibly a different entry for
        // each.
        voices.append({.author = first.author,
                       .category = first.category,
                       .portraitPath = first.portraitPath,
                       .period = firstPresent(group, &CommentaryEntry::period),
                       .source = firstPresent(group, &CommentaryEntry::source),
                       .sourceUrl = firstPresent(group, &CommentaryEntry::sourceUrl),
                       .entries = group,
                       .readingTranslationId = readingTranslationId,
                       .bookId = bookId.toLower()});
    }
    return voices;
}

} // namespace lectorio
