#pragma once

// The data side of a study's interpretive analysis: the sense shares its
// views follow (the Reformation reading when the answer has one), the rows of
// its sense table, the analysis saved in the study's note, the evidence
// texts split for display and the rows of the installed sources.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "services/study/bible_study_store.h"
#include "models/analysis/analysis_activity_entry.h"
#include "models/analysis/interpretive_weight.h"
#include "models/bible/cross_reference.h"
#include "models/commentary/commentary.h"
#include "models/letters/letter.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study/bible_passage.h"
#include "services/confessions/confession_library_service.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace lectorio {

// The sections of the panel, in its order.
enum class InterpretiveSection { highlights, weights, evidence, map };

inline const QString &kInterpretiveTradition = kShownInterpretiveTradition;

// Each sense's share: the Reformation tradition's value for its key (0 when
// missing) when the answer weighs that tradition, else its own; sense order.
[[nodiscard]] QList<SensePercent> interpretiveSensePercents(const InterpretiveWeight &weight);
// The share of a key in such a list, or none.
[[nodiscard]] std::optional<int> interpretivePercentOf(const QList<SensePercent> &percents, const QString &key);
// The Reformation rows of the answer; without one, the four senses at 0 %.
[[nodiscard]] QList<SenseRow> interpretiveRows(const std::optional<InterpretiveWeight> &weight);

// The colour of a known sense key, none for any other.
[[nodiscard]] std::optional<quint32> interpretiveSenseTableColor(const QString &key);

// The part of a passage id before its first "_", the whole id without one.
[[nodiscard]] QString interpretiveBookIdOf(const QString &passageId);

// The newest interpretive analysis of the note for this reference (in any
// normal form) and this translation (any case) that reads with senses.
[[nodiscard]] std::optional<InterpretiveWeight> storedInterpretiveFor(const std::optional<QString> &noteContent,
                                                                      const QString &reference, const QString &translation);

// What a failed generation shows: the state error's message and " Tap to
// retry.", else the general text.
[[nodiscard]] QString interpretiveGenerateErrorText(const std::exception &error);

// The analysed passage as saved: the reference, its text, no type, the cross-reference book id.
[[nodiscard]] AnalysisPassageInput interpretivePassageInput(const BiblePassage &passage, const QString &text);
// The saved analysis as the activity list records it: its first three senses as shown.
[[nodiscard]] AnalysisActivityEntry interpretiveActivity(const BiblePassage &passage, const InterpretiveWeight &weight,
                                                         const QDateTime &at);

// A genre text "Label (what it is)." as the badge label and the rest,
// capitalised; the whole text and no rest when it does not read so.
struct EvidenceGenreSplit {
    QString label;
    QString rest;
};
[[nodiscard]] EvidenceGenreSplit splitEvidenceGenre(const QString &text);
// The cross-references text cut at ";", parts trimmed, empty ones dropped, one trailing "." removed.
[[nodiscard]] QStringList evidenceCrossReferenceParts(const QString &text);

// A book id shown as a name: hyphens as spaces, each word capitalised.
[[nodiscard]] QString interpretiveBookName(const QString &bookId);

struct InterpretiveSourceRow {
    QString title;
    QString subtitle;
    std::optional<QString> detail;
    [[nodiscard]] bool expandable() const { return detail && !detail->trimmed().isEmpty(); }
};

struct InterpretiveSourceGroup {
    QString title;
    QString icon;
    QList<InterpretiveSourceRow> rows;
    int more = 0;
};

struct InterpretiveLetterRef {
    Letter letter;
    LetterScriptureRef ref;
};

// What the installed library and the backend hold for the first verse.
struct InterpretiveSourceLists {
    QList<CrossReference> crossReferences;
    QList<CommentaryEntry> commentaries;
    QList<ConfessionVerseHit> confessions;
    QList<InterpretiveLetterRef> letters;
    QList<HymnLookupResult> hymns;
};

inline constexpr int kInterpretiveCrossRefsShown = 8;

[[nodiscard]] InterpretiveSourceRow interpretiveCrossRefRow(const CrossReference &reference);
// The groups that have rows: Scripture, fathers and commentators, creeds, letters, hymns.
[[nodiscard]] QList<InterpretiveSourceGroup> interpretiveSourceGroups(const InterpretiveSourceLists &lists);

// The installed letters citing the verse, in the library's reference order; empty on any failure.
QCoro::Task<QList<InterpretiveLetterRef>> interpretiveLettersFor(QString bookId, int chapter, int verse);
// Cross references, confessions and letters of the verse; a lookup that fails counts as empty.
QCoro::Task<InterpretiveSourceLists> interpretiveRemoteSources(QString bookId, int chapter, int verse);

} // namespace lectorio
