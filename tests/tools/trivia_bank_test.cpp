/*
 * Checks each built-in trivia question against the Bible text it cites. The question's verses are
 * loaded, folded to bare words and searched for the words of the answer, while quotes in the
 * explanation must stand in the text exactly. Each question is held to the King James text, and
 * those with modern wording to the World English text as well. The helpers return a message, empty
 * when all is well, so that the test can put the question's id in front. A second test compares
 * the index with the files on disk.
 */
#include "features/living_scene/application/chapter_keywords.h"
#include "features/paths/application/trivia_library.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Lower case, letters only, marks dropped.
QString foldedTriviaWord(const QString &word)
{
    // Decomposing first splits an accented letter into the letter and its mark, and the letter
    // test then drops the mark along with digits and punctuation. "God's" becomes "gods" on both
    // sides of the comparison.
    QString out;
    for (const QChar c : word.normalized(QString::NormalizationForm_D))
        if (c.isLetter())
            out.append(c.toLower());
    return out;
}

// Leaves the words worth looking for. "The ark of Noah" gives ark and noah. Words under three
// letters are dropped after folding, so a number in digits folds to nothing and is not checked.
QStringList triviaAnswerWords(const QString &answer)
{
    static const QSet<QString> skipped{QStringLiteral("the"), QStringLiteral("and"), QStringLiteral("of")};
    QStringList out;
    for (const QString &raw : answer.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QString word = foldedTriviaWord(raw);
        if (word.size() >= 3 && !skipped.contains(word))
            out.append(word);
    }
    return out;
}

// The text of the cited verses, from the first to the last; empty when a verse is missing.
QString triviaCitedText(const TriviaQuestion &q, const QString &translation)
{
    const QList<BibleVerseData> chapter =
            runToEnd(BibleJsonService::instance().getChapterVerses(q.book, q.chapter, translation));
    QString out;
    // Takes the whole span from first to last, including verses the list leaves out in between.
    // The list must not be empty, which the test verifies before it comes here.
    for (int verse = q.verses.front(); verse <= q.verses.back(); ++verse) {
        const auto found = std::find_if(chapter.cbegin(), chapter.cend(), [&](const BibleVerseData &v) { return v.number == verse; });
        // A verse that is there but blank counts as missing, since an answer cannot be found in
        // it.
        if (found == chapter.cend() || found->text.trimmed().isEmpty())
            return {};
        // The space keeps the last word of one verse from joining the first of the next, and lets
        // a quote run over a verse boundary.
        out += found->text + QLatin1Char(' ');
    }
    return out;
}

// Splits at long dashes as well as at spaces. Folding drops the dash, so "light—and" would
// otherwise become the single word "lightand" and an answer with "light" would not be found.
QSet<QString> triviaVerseWords(const QString &text)
{
    QSet<QString> out;
    for (const QString &raw : text.split(QRegularExpression(QStringLiteral("[\\s—–]+")), Qt::SkipEmptyParts))
        out.insert(foldedTriviaWord(raw));
    return out;
}

// Returns the first problem found, or an empty string. The missing verse is tested first, because
// without text each later message would mislead.
QString checkTriviaWording(const TriviaQuestion &q, const QString &answer, const QStringList &wrong,
                     const QString &explanation, const QString &translation)
{
    const QString text = triviaCitedText(q, translation);
    if (text.isEmpty())
        return QStringLiteral("a cited verse is missing in ") + translation;
    const QSet<QString> words = triviaVerseWords(text);
    for (const QString &word : triviaAnswerWords(answer))
        if (!words.contains(word))
            return QStringLiteral("\"%1\" is not in the %2 verses").arg(word, translation);
    // Takes straight and curly quotation marks alike. The phrase inside is not folded, so case and
    // punctuation must match the verse.
    static const QRegularExpression quoted(QStringLiteral("[\"“]([^\"”]+)[\"”]"));
    for (auto match = quoted.globalMatch(explanation); match.hasNext();) {
        const QString phrase = match.next().captured(1);
        if (!text.contains(phrase))
            return QStringLiteral("the quote \"%1\" is not in the %2 verses").arg(phrase, translation);
    }
    // The set shows repeats: three wrong answers of which two are equal leave two in it. Texts are
    // compared as written, so a difference in case makes them distinct.
    QSet<QString> distinct(wrong.cbegin(), wrong.cend());
    if (wrong.size() != 3 || distinct.size() != 3 || distinct.contains(answer))
        return QStringLiteral("the wrong answers are not three distinct ones beside the answer");
    return {};
}

} // namespace

// The built-in trivia bank against the imported King James and World English texts.
class TriviaBankTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyQuestionIsBorneOutByItsVerses()
    {
        TriviaLibrary &library = TriviaLibrary::instance();
        const TriviaIndex index = runToEnd(library.index());
        QCOMPARE(index.chapterCount(), 15);
        QSet<QString> modernBooks;
        int questions = 0;
        for (auto book = index.books.cbegin(); book != index.books.cend(); ++book) {
            const TriviaBook loaded = runToEnd(library.book(book.key()));
            // The index and the book file must name the same chapters, or the reader would be
            // offered a chapter without questions.
            QCOMPARE(loaded.keys(), book.value().keys());
            for (auto chapter = loaded.cbegin(); chapter != loaded.cend(); ++chapter) {
                const QList<TriviaQuestion> &list = chapter.value();
                QVERIFY2(list.size() >= 5 && list.size() <= 7, qPrintable(book.key()));
                QSet<TriviaDifficulty> levels;
                // May be null when a chapter has no keyword table, and the keyword check is then
                // left out for its questions.
                const ChapterKeywordTable *keywords = chapterKeywordsFor(book.key(), chapter.key());
                for (int n = 0; n < list.size(); ++n) {
                    const TriviaQuestion &q = list[n];
                    const QString where = q.id + QStringLiteral(": ");
                    // The number in the id counts from 1 within the chapter, while n counts from
                    // 0: the third question of Genesis 1 is genesis.1.3. Moving a question in its
                    // file therefore changes the id it must have.
                    QCOMPARE(q.id, QStringLiteral("%1.%2.%3").arg(book.key()).arg(chapter.key()).arg(n + 1));
                    // Must come before the wording check, which takes the first and last verse of
                    // the list.
                    QVERIFY2(!q.verses.isEmpty() && !q.explanation.isEmpty(), qPrintable(where));
                    levels.insert(q.difficulty);
                    const QString kjv = checkTriviaWording(q, q.answer, q.wrong, q.explanation, QStringLiteral("kjv"));
                    QVERIFY2(kjv.isEmpty(), qPrintable(where + kjv));
                    // Without modern wording a question is held to the King James text alone. An
                    // absent modern explanation is passed as empty, so there are no quotes to look
                    // for.
                    if (q.hasModern()) {
                        modernBooks.insert(q.book);
                        const QString web = checkTriviaWording(q, *q.modernAnswer, *q.modernWrong,
                                                         q.modernExplanation.value_or(QString()), QStringLiteral("web"));
                        QVERIFY2(web.isEmpty(), qPrintable(where + web));
                    }
                    if (keywords)
                        QVERIFY2(std::any_of(q.verses.cbegin(), q.verses.cend(), [&](int v) { return keywords->contains(v); }),
                                 qPrintable(where + QStringLiteral("no cited verse carries a keyword")));
                    ++questions;
                }
                // Each chapter must have questions of three different difficulties.
                QCOMPARE(levels.size(), 3);
            }
        }
        // Holds when each book has at least one question with modern wording.
        QCOMPARE(modernBooks.size(), index.books.size());
        QVERIFY(questions >= 80);
    }

    void theIndexListsExactlyTheBookFiles()
    {
        const TriviaIndex index = runToEnd(TriviaLibrary::instance().index());
        for (auto book = index.books.cbegin(); book != index.books.cend(); ++book) {
            // Reads the file itself and not through the library, so that the index is compared
            // with what is really in the assets.
            const Json file = json::parseObject(AssetPacks::loadBuiltIn(QStringLiteral("assets/trivia/%1.json").arg(book.key())));
            QList<int> chapters;
            for (auto it = file["chapters"].begin(); it != file["chapters"].end(); ++it)
                chapters.append(QString::fromStdString(it.key()).toInt());
            QCOMPARE(chapters, book.value().keys());
        }
        // No book file stands outside the index.
        QDir folder(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/trivia"));
        QStringList files = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
        // These two describe the bank and hold no questions, so they must not count as books.
        files.removeAll(QStringLiteral("index.json"));
        files.removeAll(QStringLiteral("headings.json"));
        // Comparing numbers is enough here, since the loop above has read a file for each book in
        // the index. One file more would be a book the index does not know.
        QCOMPARE(files.size(), index.books.size());
        const TriviaHeadings headings = runToEnd(TriviaLibrary::instance().headings());
        QCOMPARE(headings.books.size(), index.books.size());
        QCOMPARE(headings.levelTitle(QStringLiteral("genesis"), {1, 2}), QStringLiteral("The Creation"));
    }
};

LECTORIO_TEST(TriviaBankTest)
#include "trivia_bank_test.moc"
