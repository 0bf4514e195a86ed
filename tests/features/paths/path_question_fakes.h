/*
 * Supplies documents, loaders and fake services that give the same result for the same input, so
 * path question tests can name exact expected values. The fakes return functions that hold their
 * own copies of the data, and they signal a lookup that finds nothing by throwing inside a
 * coroutine. The lexicon port builds its answers and options from the chips it is given, which
 * lets a test tell from the text which chip and which exercise kind produced a question.
 */
#pragma once

// Fixtures and stand-ins of the path question and session tests: the paths
// fixtures with proof texts, a lexicon quiz port, a verse aligner and a
// matching board that solves on request.

#include "features/paths/application/path_questions.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <stdexcept>

namespace lectorio::test {

// Reads a fixture from the source tree, which LECTORIO_SOURCE_DIR has to point to. A file that
// cannot be opened ends the whole test program through qFatal, so callers need no check of their
// own.
inline ConfessionDocument pathQuestionFixture(const QString &name)
{
    QFile file(QDir(qEnvironmentVariable("LECTORIO_SOURCE_DIR")).filePath(QStringLiteral("tests/fixtures/paths/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing paths fixture %s", qPrintable(name));
    return ConfessionDocument::fromJson(json::parseObject(file.readAll()));
}

// An empty verse stands for a citation of the whole chapter.
inline ConfessionProofText pathProof(const QString &book, const QString &bookId, int chapter, std::optional<int> verse,
                                     const QString &citation)
{
    ConfessionProofText proof;
    proof.book = book;
    proof.bookId = bookId;
    proof.chapterStart = chapter;
    proof.verseStart = verse;
    proof.citation = citation;
    return proof;
}

// The 107-question fixture whose first three questions cite John 3:16 twice
// (under two citations), Romans 11:36, Psalm 73 as a whole chapter and
// Romans 8:28 without a citation; question 7 cites Genesis 1:1.
inline ConfessionDocument shorterCatechismWithProofs()
{
    ConfessionDocument document = pathQuestionFixture(QStringLiteral("shorter_catechism_107.json"));
    // A reference into the local document, so the assignments below change the copy that is
    // returned. Positions start at 0: sections[6] is question 7.
    QList<ConfessionSection> &sections = document.chapters.first().sections;
    sections[0].proofTexts = {pathProof("John", "john", 3, 16, "John 3:16"), pathProof("Romans", "romans", 11, 36, "Rom. 11:36")};
    // The same verse as in question 1 under another spelling. Code that compares citations sees
    // two proofs; code that compares book, chapter and verse sees one.
    sections[1].proofTexts = {pathProof("John", "john", 3, 16, "Jn 3:16"), pathProof("Psalms", "psalms", 73, std::nullopt, "Ps. 73")};
    sections[2].proofTexts = {pathProof("Romans", "romans", 8, 28, "")};
    sections[6].proofTexts = {pathProof("Genesis", "genesis", 1, 1, "Gen. 1:1")};
    return document;
}

inline PathDocumentLoader pathFixtureLoader(QHash<QString, ConfessionDocument> documents)
{
    // The documents are captured by value, so the loader does not depend on the caller's hash. An
    // unknown id throws inside the coroutine, and the error reaches whoever awaits the task.
    return [documents](QString id) -> QCoro::Task<ConfessionDocument> {
        if (!documents.contains(id))
            throw std::runtime_error("no such document");
        co_return documents.value(id);
    };
}

inline std::optional<SentenceExercise> fakeLexiconExercise(const QString &before, const QString &answer,
                                                          const QStringList &others)
{
    // Without a wrong option there is no exercise, so a test can reach the refusal by passing no
    // candidates.
    if (others.isEmpty())
        return std::nullopt;
    SentenceExercise exercise;
    exercise.before = before;
    exercise.answer = answer;
    // The answer comes first and is followed by at most three others, unshuffled. With others A,
    // B, C and D the options are the answer, A, B and C.
    exercise.options = QStringList{answer} + others.mid(0, 3);
    exercise.refs = {QuizVerseRef{.book = QStringLiteral("genesis"), .chapter = 1, .verse = 1, .endVerse = 1}};
    return exercise;
}

// Meanings are glosses (else titles); cards are "lexicon:" + number.
inline PathLexiconQuizPort fakeLexiconQuizPort(QList<LexemeChip> pool = {}, int *poolLoads = nullptr)
{
    PathLexiconQuizPort port;
    // Hands the chip back as it came and ignores the index, so a test needs no lexicon data for
    // this step.
    port.polishChip = [](const LexemeChip &chip, const LexiconFinderIndexPtr &) { return chip; };
    port.meaning = [](const LexemeChip &chip) { return chip.gloss.isEmpty() ? chip.title() : chip.gloss; };
    port.card = [](const LexemeChip &chip, const QString &setTitle) {
        return ReviewCard{.id = QStringLiteral("lexicon:") + chip.strong, .deck = QStringLiteral("lexicon"),
                          .prompt = setTitle, .answer = chip.title(), .extra = chip.strong, .hint = {},
                          .route = QStringLiteral("/lexicon/") + chip.strong, .source = QStringLiteral("Lexicon")};
    };
    port.pool = [pool, poolLoads]() -> QCoro::Task<QList<LexemeChip>> {
        // Counts each call, which lets a test check how often the pool is asked for. A null
        // pointer turns counting off; otherwise the counter must outlive the port.
        if (poolLoads)
            ++*poolLoads;
        co_return pool;
    };
    // The unnamed list and number play no part in the result. For a chip numbered G25 and one
    // candidate G26, the options are "meaning:G25" and "G26".
    port.meaningExercise = [](const LexemeChip &chip, const QList<LexemeChip> &candidates, const QList<LexemeChip> &,
                              quint64) {
        QStringList others;
        for (const LexemeChip &other : candidates)
            others.append(other.strong);
        return fakeLexiconExercise(chip.title() + QStringLiteral(" means "), QStringLiteral("meaning:") + chip.strong,
                                   others);
    };
    // Works as above, but the "original:" prefix on the answer and the citation and word in the
    // sentence set the two kinds of exercise apart.
    port.originalExercise = [](const LexemeChip &chip, const QString &word, const QList<LexemeChip> &candidates,
                               const QList<LexemeChip> &, const QString &citation, quint64) {
        QStringList others;
        for (const LexemeChip &other : candidates)
            others.append(other.strong);
        return fakeLexiconExercise(QStringLiteral("In ") + citation + QStringLiteral(", \"") + word +
                                           QStringLiteral("\" translates "),
                                   QStringLiteral("original:") + chip.strong, others);
    };
    return port;
}

// Alignments by "book.chapter.verse"; any other verse cannot be aligned.
inline PathVerseAligner fakePathAligner(QHash<QString, VerseAlignmentMap> verses)
{
    return [verses](QString bookId, int chapter, QString, int verse) -> QCoro::Task<VerseAlignmentMap> {
        // Joins the parts with dots, so John 3:16 is looked up as "john.3.16". The unnamed text
        // argument is not part of the key, and the same alignment is returned whatever it holds.
        const QString key = bookId + QLatin1Char('.') + QString::number(chapter) + QLatin1Char('.') + QString::number(verse);
        if (!verses.contains(key))
            throw std::runtime_error("not aligned");
        co_return verses.value(key);
    };
}

// A matching board that is solved when the test says so.
class FakeSynthesisBoard final : public QWidget {
public:
    // The callback must not be empty, because solve() calls it without a check and an empty
    // std::function throws.
    FakeSynthesisBoard(QString link, std::function<void()> onSolved) : _link(std::move(link)), _onSolved(std::move(onSolved))
    {
        // Given this as its parent, the layout is owned by the board, and the text added to it
        // becomes the board's child, so neither is deleted by hand.
        auto *column = new QVBoxLayout(this);
        column->addWidget(new KitText(QStringLiteral("Matching board · ") + _link,
                                      {.font = kitFont(14), .colour = &AppColors::textMuted}),
                          0, Qt::AlignCenter);
    }
    [[nodiscard]] const QString &link() const { return _link; }
    // Runs the callback on every call and keeps no solved state, so a test that calls it twice
    // reports two solutions.
    void solve() { _onSolved(); }

private:
    QString _link;
    std::function<void()> _onSolved;
};

} // namespace lectorio::test
