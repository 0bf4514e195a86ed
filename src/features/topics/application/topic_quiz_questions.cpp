/*
 * Turns one topic card into a multiple-choice question with the answer and three wrong options.
 * buildTopicQuizQuestion tries the question kinds in a seeded order and takes the first that can
 * be built, so a kind lacking wrong answers or verse text gives way to the next. The two citation
 * kinds draw wrong options from the pool's other topics and drop those that would also be right.
 * Shuffles run on generators made from the caller's seed, so the same seed and input give the same
 * options in the same order.
 */
#include "features/topics/application/topic_quiz_questions.h"

#include "utils/seeded_random.h"

#include <QRegularExpression>
#include <QSet>

namespace lectorio {
namespace {

const QString kTopicQuizSourceLabel = QStringLiteral("Confessional proof-texts");

// The entry pointer leads into the caller's list of other topics, so a candidate is valid only
// while that list is alive and unchanged.
struct TopicQuizCandidate {
    const TopicQuizEntry *entry;
    TopicVerseRef ref;
};

// Folds too close to tell apart: one inside the other once both are long enough, else equal.
bool topicFoldsTooClose(const QString &a, const QString &b)
{
    // "baptism" and "infantbaptism" are too close, while "sin" and "originalsin" are not: three
    // letters are too few for containment to mean much, so short folds must match exactly.
    if (a.size() >= 4 && b.size() >= 4)
        return a.contains(b) || b.contains(a);
    return a == b;
}

// Takes the item by reference across suspensions, so the caller must keep it alive until the task
// ends; buildTopicQuizQuestion does so by awaiting the task while holding the item in its own
// frame.
QCoro::Task<std::optional<SentenceExercise>> topicVerseExercise(const TopicQuizItem &item, TopicVerseTextLookup lookup,
                                                                quint64 seed)
{
    if (!lookup)
        co_return std::nullopt;
    QString text;
    // Covers both the call and the await, since a lookup may throw before it hands back a task.
    // Either way the question falls to another kind instead of failing.
    try {
        auto reading = lookup(item.ref);
        text = co_await std::move(reading);
    } catch (...) {
        co_return std::nullopt;
    }
    if (text.trimmed().isEmpty())
        co_return std::nullopt;
    // The card id and the seed together form the exercise's key, so another seed gives the same
    // verse another key.
    std::optional<SentenceExercise> exercise =
        buildSentenceExercise(text, item.card.id + QLatin1Char('#') + QString::number(seed));
    if (!exercise)
        co_return std::nullopt;
    co_return exercise->copyWith({topicQuizVerse(item.ref)});
}

} // namespace

// A proof text is a single verse, so the range starts and ends on it: verse 16 gives 16 to 16.
QuizVerseRef topicQuizVerse(const TopicVerseRef &ref)
{
    return {.book = ref.bookId, .chapter = ref.chapter, .verse = ref.verse, .endVerse = ref.verse};
}

// Makes names comparable despite case, spaces and punctuation: "God's Law" becomes "godslaw".
// Accented letters are dropped, not replaced by their base letter, and a name without any Latin
// letter or digit folds to the empty string.
QString foldTopicName(const QString &text)
{
    QString folded;
    for (const QChar c : text.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            folded.append(c);
    return folded;
}

QString topicQuizGist(const QString &text)
{
    QString gist = text.trimmed();
    if (gist.isEmpty())
        return {};
    // A full stop ends the clause only when white space follows, so "3.5" stays whole. Text that
    // opens with one of the other marks, such as a bracket, gives an empty gist.
    static const QRegularExpression clauseEnd(QStringLiteral("[;:(\u2014]|\\.\\s"));
    const QRegularExpressionMatch match = clauseEnd.match(gist);
    if (match.hasMatch())
        gist = gist.left(match.capturedStart());
    // The pattern misses a full stop at the very end of the text, since nothing follows it; it is
    // taken off here.
    while (!gist.isEmpty() && (gist.back() == QLatin1Char('.') || gist.back().isSpace()))
        gist.chop(1);
    gist = gist.trimmed();
    if (gist.size() <= 90)
        return gist;
    // Cuts at the last space up to index 90. With that space at 86, 86 characters and the ellipsis
    // remain; if the only space is at 12, the cut falls at 90, inside a word, rather than leaving
    // a stub.
    const qsizetype space = gist.lastIndexOf(QLatin1Char(' '), 90);
    return gist.left(space > 40 ? space : 90).trimmed() + QChar(0x2026);
}

QString topicProofTextNote(const TopicQuizEntry &entry, const TopicVerseRef &ref)
{
    const int n = ref.confessionCount;
    if (n < 1)
        return {};
    // The plural ending and the topic name are filled in by one call, so a percent sign and digit
    // inside a name are not taken for a placeholder.
    return QStringLiteral("cited by %1 confession%2 for %3")
        .arg(n)
        .arg(n == 1 ? QString() : QStringLiteral("s"), entry.topic.name);
}

// Gives nothing unless three wrong citations are found. The order of the two shuffles is part of
// the result, because both draw from one generator: another draw between them would change the
// option order for a given seed.
std::optional<SentenceExercise> buildTopicProofTextExercise(const TopicQuizEntry &entry, const TopicVerseRef &ref,
                                                            const QList<TopicQuizEntry> &others, quint64 seed)
{
    SeededRandom random(seed);
    const QString answer = ref.citation();
    QSet<QString> usedCitations{answer};
    QSet<QString> usedBooks{ref.bookId};
    QList<TopicQuizCandidate> candidates;
    for (const TopicQuizEntry &other : others) {
        if (other.topic.id == entry.topic.id)
            continue;
        // A verse the asked topic cites in any bucket would be a second right answer, so it never
        // becomes a candidate.
        for (const TopicVerseRef &proof : other.proofTexts)
            if (!entry.verseKeys.contains(topicVerseKeyOf(proof)))
                candidates.append({&other, proof});
    }
    seededShuffle(candidates, random);
    QStringList wrong;
    QMap<QString, QString> notes;
    // The first pass takes one passage a book, none from the answer's book; the second fills the
    // gaps from any book. With an answer in Romans and candidates Romans 9:11, Ephesians 1:4,
    // Ephesians 2:8 and John 6:44, the first pass takes Ephesians 1:4 and John 6:44, the second
    // Romans 9:11.
    for (const bool newBooksOnly : {true, false})
        for (const TopicQuizCandidate &candidate : candidates) {
            if (wrong.size() >= 3)
                break;
            if (newBooksOnly && usedBooks.contains(candidate.ref.bookId))
                continue;
            const QString citation = candidate.ref.citation();
            // Two topics may cite the same passage, and the second pass meets the first pass's
            // picks again; neither may appear twice among the options.
            if (usedCitations.contains(citation))
                continue;
            usedCitations.insert(citation);
            usedBooks.insert(candidate.ref.bookId);
            wrong.append(citation);
            notes.insert(citation, QStringLiteral("cited for ") + candidate.entry->topic.name);
        }
    if (wrong.size() < 3)
        return std::nullopt;
    if (const QString note = topicProofTextNote(entry, ref); !note.isEmpty())
        notes.insert(answer, note);
    QStringList options = QStringList{answer} + wrong;
    seededShuffle(options, random);
    return SentenceExercise{.before = QStringLiteral("The Reformed confessions cite "),
                            .after = QStringLiteral(" as a proof-text for ") + entry.topic.name + QLatin1Char('.'),
                            .answer = answer,
                            .options = options,
                            .glosses = notes,
                            .refs = {topicQuizVerse(ref)}};
}

std::optional<SentenceExercise> buildTopicDoctrineExercise(const TopicQuizEntry &entry, const TopicVerseRef &ref,
                                                           const QList<TopicQuizEntry> &others, quint64 seed)
{
    SeededRandom random(seed);
    const QString name = entry.topic.name.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    const QString answerFold = foldTopicName(name);
    QSet<QString> seenFolds{answerFold};
    const QString verseKey = topicVerseKeyOf(ref);
    QList<const TopicQuizEntry *> candidates;
    // A topic that also cites this verse would be a correct answer too, so it is left out.
    for (const TopicQuizEntry &other : others)
        if (other.topic.id != entry.topic.id && !other.verseKeys.contains(verseKey))
            candidates.append(&other);
    seededShuffle(candidates, random);
    QStringList wrong;
    QMap<QString, QString> notes;
    for (const TopicQuizEntry *candidate : candidates) {
        if (wrong.size() >= 3)
            break;
        const QString other = candidate->topic.name.trimmed();
        if (other.isEmpty())
            continue;
        const QString fold = foldTopicName(other);
        // Closeness is checked against the answer only; wrong names need just differ in fold among
        // themselves. For the answer "Baptism", "Infant Baptism" is dropped, but "Grace" and
        // "Common Grace" may stand side by side.
        if (topicFoldsTooClose(fold, answerFold) || seenFolds.contains(fold))
            continue;
        seenFolds.insert(fold);
        wrong.append(other);
        if (const QString gist = topicQuizGist(candidate->topic.description.value_or(QString())); !gist.isEmpty())
            notes.insert(other, gist);
    }
    if (wrong.size() < 3)
        return std::nullopt;
    if (const QString gist = topicQuizGist(entry.topic.description.value_or(QString())); !gist.isEmpty())
        notes.insert(name, gist);
    QStringList options = QStringList{name} + wrong;
    seededShuffle(options, random);
    return SentenceExercise{.before = ref.citation() + QStringLiteral(" is cited by the Reformed confessions for "),
                            .after = QStringLiteral("."),
                            .answer = name,
                            .options = options,
                            .glosses = notes,
                            .refs = {topicQuizVerse(ref)}};
}

// The item and pool are taken by value, so they live in the coroutine's frame and stay valid while
// the verse text is awaited.
QCoro::Task<TopicQuizQuestion> buildTopicQuizQuestion(TopicQuizItem item, TopicQuizPool pool, quint64 seed,
                                                      TopicVerseTextLookup verseText)
{
    // This generator only orders the kinds. The builders get the seed itself, so an exercise comes
    // out the same whichever kinds were tried before it.
    SeededRandom random(seed);
    QList<TopicQuizKind> kinds{TopicQuizKind::proofText, TopicQuizKind::doctrine, TopicQuizKind::verse};
    seededShuffle(kinds, random);
    const QList<TopicQuizEntry> others = pool.othersThan(item.entry);
    for (const TopicQuizKind kind : kinds) {
        switch (kind) {
        case TopicQuizKind::proofText:
            if (auto exercise = buildTopicProofTextExercise(item.entry, item.ref, others, seed))
                co_return TopicQuizQuestion{
                    topicQuizPromptCard(item.card, QStringLiteral("Which passage do the confessions cite for this doctrine?"),
                                        kTopicQuizSourceLabel),
                    std::move(exercise)};
            break;
        case TopicQuizKind::doctrine:
            if (auto exercise = buildTopicDoctrineExercise(item.entry, item.ref, others, seed))
                co_return TopicQuizQuestion{
                    topicQuizPromptCard(item.card, QStringLiteral("Which doctrine is this passage cited for?"),
                                        kTopicQuizSourceLabel),
                    std::move(exercise)};
            break;
        case TopicQuizKind::verse:
            // This case stays last as written: it declares a variable without braces, and C++
            // rejects a later label that jumps past the initialisation.
            auto building = topicVerseExercise(item, verseText, seed);
            if (auto exercise = co_await std::move(building))
                co_return TopicQuizQuestion{
                    topicQuizPromptCard(item.card, item.entry.topic.name, QStringLiteral("Proof-text"), item.ref.citation()),
                    std::move(exercise)};
            break;
        }
    }
    // No kind could be built, so the card goes out with its own prompt.
    co_return TopicQuizQuestion{item.card, std::nullopt};
}

} // namespace lectorio
