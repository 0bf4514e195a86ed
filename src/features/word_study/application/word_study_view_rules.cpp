/*
 * Answers the result view's questions from the values passed in; only the highlighter keeps state,
 * a cache of patterns. Pill positions form one index, sources first and extra pills after them,
 * and the methods of the pill state rely on that order. For the callout, one function decides
 * whether it is due and another words it, both comparing translation ids without regard to case.
 * Highlighting cuts a verse into runs that, joined again, give the verse unchanged.
 */
#include "features/word_study/application/word_study_view_rules.h"

#include "constants/bible_translations.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {
namespace {

// An id that is not in the translation table is shown in capitals, and calloutNameOf falls back to
// the same label.
QString calloutLabelOf(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    return translation ? translation->abbreviation : translationId.toUpper();
}

QString calloutNameOf(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    return translation ? translation->name : calloutLabelOf(translationId);
}

} // namespace

QStringList WordStudyPillState::extraPills() const
{
    // The order matters, as extraSelected turns a pill position into an index in this list.
    QStringList pills;
    if (encyclopedia)
        pills << QStringLiteral("Encyclopedia");
    if (dictionary)
        pills << QStringLiteral("Dictionary");
    return pills;
}

std::optional<QString> WordStudyPillState::extraSelected() const
{
    // Before loading, the source count can be 0, and position 0 would then be read as the first
    // extra pill.
    if (!sourcesLoaded)
        return std::nullopt;
    const QStringList extras = extraPills();
    // With 3 sources and both extras, position 3 gives 0, Encyclopedia, and 4 gives 1, Dictionary;
    // position 2 gives -1, a source.
    const int at = selected - sourceCount();
    if (at < 0 || at >= extras.size())
        return std::nullopt;
    return extras.at(at);
}

std::optional<LexiconEntryRecord> WordStudyPillState::currentEntry(const std::optional<LexiconEntryRecord> &fast) const
{
    // The empty check must come first, since clamp needs an upper bound that is not below 0. With
    // 3 sources and position 4 the entry at index 2 is returned.
    if (sources && !sources->isEmpty())
        return sources->at(std::clamp(selected, 0, int(sources->size()) - 1));
    return fast;
}

int initialSourceIndex(const QList<LexiconEntryRecord> &entries, const std::optional<LexiconEntryRecord> &fast)
{
    if (!fast)
        return 0;
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).sourceId == fast->sourceId)
            return i;
    // Also the answer for an empty list, so the index must not be used without checking that there
    // are entries.
    return 0;
}

bool anchorCalloutNeeded(const QString &studySource, const std::optional<QString> &tagSource,
                         const std::optional<WordAlignmentOutcome> &outcome, const QString &translationId)
{
    // An outcome that is not set differs from both values and so gives no callout.
    if (outcome != WordAlignmentOutcome::absent && outcome != WordAlignmentOutcome::noSource)
        return false;
    if (translationId.toLower() != studySource.toLower())
        return true;
    // Reached only when the reader's translation is itself the study source. A tag source that is
    // not set does not equal the text "none", so it gives no callout.
    return tagSource == QStringLiteral("none");
}

QString anchorCalloutText(const QString &translationId, const QString &studySource, const QString &word)
{
    const QString label = calloutLabelOf(translationId);
    // The same test as in anchorCalloutNeeded, so the wording fits the reason the callout
    // appeared.
    if (translationId.toLower() != studySource.toLower()) {
        const QString source = calloutLabelOf(studySource);
        return label + QStringLiteral(" has no Strong’s-tagged edition, so word study runs against the ")
               + calloutNameOf(studySource) + QStringLiteral(" — and “") + word + QStringLiteral("” has no counterpart in ")
               + source + QStringLiteral("’s wording here. Try another word in the verse, or read it in ") + source
               + QStringLiteral(" or KJV to study it word by word.");
    }
    return label
           + QStringLiteral(" has no Strong’s-tagged edition of its own, so its tags are inherited from the BSB and KJV "
                            "wherever the English matches — and neither uses “")
           + word + QStringLiteral("” in this verse. Try another word, or read it in BSB or KJV.");
}

QList<std::pair<QString, bool>> highlightedVerseRuns(const QStringList &words, const QString &text)
{
    // Builds its pattern anew on each call; for several verses with the same words, keep one
    // VerseRunsHighlighter.
    return VerseRunsHighlighter().runs(words, text);
}

QList<std::pair<QString, bool>> VerseRunsHighlighter::runs(const QStringList &words, const QString &text)
{
    // The key is the list as given, so the same words in another order get their own pattern.
    auto pattern = _patterns.find(words);
    if (pattern == _patterns.end()) {
        // Escaping makes punctuation in a word match literally. The word "son" is then found in
        // "son’s" but not in "sons", because the apostrophe is outside the boundary set.
        QStringList escaped;
        for (const QString &word : words)
            if (!word.isEmpty())
                escaped << QRegularExpression::escape(word);
        // Word boundaries of ASCII letters, digits and underscore only; no pattern without a word.
        pattern = _patterns.insert(words, escaped.isEmpty() ? QRegularExpression()
                                                            : QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_])(?:")
                                                                                     + escaped.join(QLatin1Char('|'))
                                                                                     + QStringLiteral(")(?![A-Za-z0-9_])"),
                                                                                 QRegularExpression::CaseInsensitiveOption));
    }
    // Without a usable word the text comes back as one plain run, even when it is empty. With a
    // pattern, an empty text gives no runs.
    if (pattern->pattern().isEmpty())
        return {{text, false}};
    QList<std::pair<QString, bool>> runs;
    // from marks the end of what has been output. For the word "love" in "love is love" the runs
    // are "love" marked, " is " plain and "love" marked; the comparisons with from keep empty runs
    // out at both ends.
    qsizetype from = 0;
    for (auto it = pattern->globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() == 0)
            continue;
        if (match.capturedStart() > from)
            runs.append({text.mid(from, match.capturedStart() - from), false});
        runs.append({match.captured(), true});
        from = match.capturedEnd();
    }
    if (from < text.size())
        runs.append({text.mid(from), false});
    return runs;
}

QString verseListClosingLine(int count)
{
    return QStringLiteral("Showing all ") + QString::number(count)
           + (count == 1 ? QStringLiteral(" match.") : QStringLiteral(" matches."));
}

} // namespace lectorio
