/*
 * Builds word chips from Strong's numbers and words the texts shown around them. resolveThemeSets
 * loads the index and the curated copy once, then passes both through resolveChips to resolveChip,
 * which merges them with the lexicon entry. Numbers that resolve to nothing drop out, and so do
 * sets left without chips. ResolvedThemeSet then derives its language lists, summary and blurb
 * from the chips on each call, without storing them.
 */
#include "features/lexicon/application/lexeme_chip.h"

#include "features/lexeme_analysis/application/lexeme_usage_line.h"
#include "services/lexicon/lexicon_service.h"

#include <algorithm>

namespace lectorio {
namespace {

QString trimmedOrEmpty(const std::optional<QString> &text) { return text ? text->trimmed() : QString(); }

QList<LexemeChip> languageChips(const QList<LexemeChip> &chips, bool hebrew)
{
    QList<LexemeChip> picked;
    std::copy_if(chips.cbegin(), chips.cend(), std::back_inserter(picked),
                 [hebrew](const LexemeChip &chip) { return chip.isHebrew() == hebrew; });
    // The stable sort keeps the set's order among chips with equal counts.
    std::stable_sort(picked.begin(), picked.end(), [](const LexemeChip &a, const LexemeChip &b) { return a.count > b.count; });
    // Titles are counted before any is changed, ignoring case. The loop below can then relabel
    // every chip of a clashing group, the first included: two chips titled "love" each get their
    // own suffix.
    QHash<QString, int> titles;
    for (const LexemeChip &chip : std::as_const(picked))
        ++titles[chip.title().toLower()];
    for (LexemeChip &chip : picked)
        if (titles.value(chip.title().toLower()) > 1)
            chip = chip.disambiguated();
    return picked;
}

} // namespace

QString LexemeChip::title() const
{
    // An absent label counts as an empty one, so both fall through to the gloss.
    for (const QString &text : {label.value_or(QString()), gloss, translit, lemma})
        if (!text.isEmpty())
            return text;
    return strong;
}

LexemeChip LexemeChip::disambiguated() const
{
    const QString shown = title();
    QString suffix = translit.trimmed();
    // A transliteration that merely repeats the title tells nothing apart, so the number takes its
    // place: "logos" with the transliteration "Logos" and the number G3056 becomes "logos
    // (G3056)".
    if (suffix.isEmpty() || suffix.compare(shown, Qt::CaseInsensitive) == 0)
        suffix = strong;
    // The title is already the number itself, so there is nothing left to add.
    if (suffix.compare(shown, Qt::CaseInsensitive) == 0)
        return *this;
    LexemeChip copy = *this;
    copy.label = shown + QStringLiteral(" (") + suffix + QLatin1Char(')');
    return copy;
}

QList<LexemeChip> ResolvedThemeSet::greek() const { return languageChips(chips, false); }

QList<LexemeChip> ResolvedThemeSet::hebrew() const { return languageChips(chips, true); }

QString ResolvedThemeSet::summary() const
{
    // Greek is whatever is not Hebrew, so a number without a leading H is counted as Greek here
    // and in blurbText.
    const auto hebrewChips = std::count_if(chips.cbegin(), chips.cend(), [](const LexemeChip &c) { return c.isHebrew(); });
    return themeSetSummary(int(chips.size() - hebrewChips), int(hebrewChips));
}

QString ResolvedThemeSet::blurbText() const
{
    if (const QString blurb = set.blurb.trimmed(); !blurb.isEmpty())
        return blurb;
    const auto hebrewChips = int(std::count_if(chips.cbegin(), chips.cend(), [](const LexemeChip &c) { return c.isHebrew(); }));
    const int greekChips = int(chips.size()) - hebrewChips;
    QStringList parts;
    if (greekChips > 0)
        parts << lexiconCountWord(greekChips) + QStringLiteral(" Greek");
    if (hebrewChips > 0)
        parts << lexiconCountWord(hebrewChips) + QStringLiteral(" Hebrew");
    // Three Greek chips and one Hebrew give "Four different originals … — three Greek and one
    // Hebrew."
    QString sentence = lexiconCountWord(int(chips.size()), true) +
                       QStringLiteral(" different originals arrive in English as one word — ") +
                       parts.join(QStringLiteral(" and ")) + QLatin1Char('.');
    // A chip the index does not hold has a count of 0. Leaving those out keeps "the rarest" from
    // reading 0 times.
    QList<int> counts;
    for (const LexemeChip &chip : chips)
        if (chip.count > 0)
            counts << chip.count;
    std::sort(counts.begin(), counts.end());
    // A comparison needs two differing counts: 143, 25 and 0 give 143 and 25, while 25 and 25 add
    // nothing to the sentence.
    if (counts.size() < 2 || counts.front() == counts.back())
        return sentence;
    return sentence + QStringLiteral(" The commonest of them occurs %1 times; the rarest, %2.").arg(counts.back()).arg(counts.front());
}

QCoro::Task<std::optional<LexemeChip>> resolveChip(QString strong, LexemeIndexPtr index, LexemeCopyPtr copy)
{
    // Callers resolving many numbers should pass the index and the copy, so that these loads are
    // skipped.
    if (!index) {
        QCoro::Task<LexemeIndexPtr> loading = LexemeIndex::load();
        index = co_await std::move(loading);
    }
    if (!copy) {
        QCoro::Task<LexemeCopyPtr> loading = LexemeCopy::load();
        copy = co_await std::move(loading);
    }
    QCoro::Task<std::optional<LexiconEntryRecord>> lookup = LexiconService::instance().lookupByStrong(strong);
    const std::optional<LexiconEntryRecord> entry = co_await std::move(lookup);
    // The record is fetched after the last co_await, so the raw pointer is not held across a
    // suspension.
    const LexemeRecord *record = index->record(strong);
    if (!entry && !record)
        co_return std::nullopt;

    LexemeChip chip{.strong = strong};
    chip.lemma = entry ? trimmedOrEmpty(entry->lemma) : QString();
    // Without a lemma in the lexicon, the first form in the index stands in, and failing that the
    // number, so that the lemma has some text to show.
    if (chip.lemma.isEmpty())
        chip.lemma = record && !record->forms.isEmpty() ? record->forms.front().form : strong;
    if (entry) {
        chip.translit = trimmedOrEmpty(entry->transliteration);
        chip.pronunciation = trimmedOrEmpty(entry->pronunciation);
        chip.gloss = trimmedOrEmpty(entry->gloss);
    }
    // The count comes from the index alone; a word known only to the lexicon gets 0.
    chip.count = record ? record->count : 0;
    const LexemeCopyEntry *copied = copy->forStrong(strong);
    if (copied)
        chip.label = copied->label;
    const QString usage = copied ? copied->usage.trimmed() : QString();
    // A curated usage wins if it holds more than blanks; otherwise the line is derived from the
    // index and may be absent.
    chip.usage = usage.isEmpty() ? LexemeUsageLine::forStrong(strong, *index) : std::optional<QString>(usage);
    co_return chip;
}

QCoro::Task<QList<LexemeChip>> resolveChips(QStringList strongs, LexemeIndexPtr index, LexemeCopyPtr copy)
{
    QList<LexemeChip> chips;
    // Numbers are resolved one after another, which keeps their order. A number listed twice gives
    // two chips.
    for (const QString &strong : std::as_const(strongs)) {
        QCoro::Task<std::optional<LexemeChip>> resolving = resolveChip(strong, index, copy);
        std::optional<LexemeChip> chip = co_await std::move(resolving);
        if (chip)
            chips.push_back(std::move(*chip));
    }
    co_return chips;
}

QCoro::Task<QList<ResolvedThemeSet>> resolveThemeSets(QList<LexiconThemeSet> sets)
{
    QCoro::Task<LexemeIndexPtr> loadingIndex = LexemeIndex::load();
    const LexemeIndexPtr index = co_await std::move(loadingIndex);
    QCoro::Task<LexemeCopyPtr> loadingCopy = LexemeCopy::load();
    const LexemeCopyPtr copy = co_await std::move(loadingCopy);
    QList<ResolvedThemeSet> resolved;
    for (const LexiconThemeSet &set : std::as_const(sets)) {
        QCoro::Task<QList<LexemeChip>> resolving = resolveChips(set.strongs, index, copy);
        QList<LexemeChip> chips = co_await std::move(resolving);
        // This check upholds the rule that a resolved set has chips, so blurbText never has to
        // word an empty one.
        if (!chips.isEmpty())
            resolved.push_back({set, std::move(chips)});
    }
    co_return resolved;
}

QString themeSetSummary(int greekCount, int hebrewCount)
{
    QStringList parts;
    if (greekCount > 0)
        parts << QString::number(greekCount) + QStringLiteral(" Greek");
    if (hebrewCount > 0)
        parts << QString::number(hebrewCount) + QStringLiteral(" Hebrew");
    if (parts.isEmpty())
        return QStringLiteral("No words");
    return parts.join(QStringLiteral(" and ")) +
           (greekCount + hebrewCount == 1 ? QStringLiteral(" word") : QStringLiteral(" words"));
}

QString lexiconCountWord(int count, bool capitalised)
{
    static const QStringList words{QStringLiteral("zero"), QStringLiteral("one"),   QStringLiteral("two"),
                                   QStringLiteral("three"), QStringLiteral("four"), QStringLiteral("five"),
                                   QStringLiteral("six"),  QStringLiteral("seven"), QStringLiteral("eight"),
                                   QStringLiteral("nine"), QStringLiteral("ten")};
    // Negative counts and those above ten are written in digits, where capitalising has no effect.
    if (count < 0 || count >= words.size())
        return QString::number(count);
    // `word` is a copy, so capitalising it leaves the shared static list unchanged.
    QString word = words.at(count);
    if (capitalised)
        word[0] = word[0].toUpper();
    return word;
}

} // namespace lectorio
