#pragma once

// The rules of the word-study result view that need no widget: which lexicon
// pill is shown, when the anchoring callout is needed and what it says, and
// which words of a verse the verse list emphasises.

#include "models/lexicon/lexicon_entry_record.h"
#include "models/word_study/word_study_result.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <optional>
#include <utility>

namespace lectorio {

// The lexicon sources and the extra pills ("Encyclopedia", "Dictionary") of a result view.
struct WordStudyPillState {
    std::optional<QList<LexiconEntryRecord>> sources;
    bool sourcesLoaded = false;
    bool encyclopedia = false;
    bool dictionary = false;
    int selected = 0;

    [[nodiscard]] QStringList extraPills() const;
    // None until the sources have loaded, and while a source is selected.
    [[nodiscard]] std::optional<QString> extraSelected() const;
    [[nodiscard]] int sourceCount() const { return sources ? int(sources->size()) : 0; }
    [[nodiscard]] bool showPills() const { return sourceCount() + int(extraPills().size()) > 1; }
    // The selected source (the last one while an extra pill is selected), else the fast result's entry.
    [[nodiscard]] std::optional<LexiconEntryRecord> currentEntry(const std::optional<LexiconEntryRecord> &fast) const;
};

// The entry of the fast result's source, else the first.
[[nodiscard]] int initialSourceIndex(const QList<LexiconEntryRecord> &entries,
                                     const std::optional<LexiconEntryRecord> &fast);

// "No original-language match": only when the word was not found in the study source's verse.
[[nodiscard]] bool anchorCalloutNeeded(const QString &studySource, const std::optional<QString> &tagSource,
                                       const std::optional<WordAlignmentOutcome> &outcome,
                                       const QString &translationId);
[[nodiscard]] QString anchorCalloutText(const QString &translationId, const QString &studySource, const QString &word);

// The verse cut into runs, each marked when it is one of the words (whole words, any case).
[[nodiscard]] QList<std::pair<QString, bool>> highlightedVerseRuns(const QStringList &words, const QString &text);

// The same runs for the verses of one list: the pattern of a set of words is
// built once, however many of the verses share it.
class VerseRunsHighlighter {
public:
    [[nodiscard]] QList<std::pair<QString, bool>> runs(const QStringList &words, const QString &text);

private:
    QHash<QStringList, QRegularExpression> _patterns;
};

// "Showing all N match(es)."
[[nodiscard]] QString verseListClosingLine(int count);

} // namespace lectorio
