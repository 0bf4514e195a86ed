/*
 * Holds the USFM study sources against the translation JSON the reader shows. Each book's source
 * and translation are walked verse by verse in step, comparing number, cleaned text and word
 * count. The books run on worker threads, which hand back a BookCheck instead of asserting; the
 * test function then reports the first failure and adds up the verses. A second test looks at a
 * few King James verses to see that Strong's numbers, psalm titles and footnotes are still in the
 * source.
 */
#include "config/app_paths.h"
#include "services/bible/original_text/verse_tokens.h"
#include "models/bible/bible_book_data.h"
#include "services/bible/bible_book_table.h"
#include "services/word_study/usfm_source_book.h"
#include "services/word_study/word_study_service.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtConcurrent/QtConcurrentMap>

using namespace lectorio;

namespace {

// Turns each run of white space into one space and drops it at both ends, so that line breaks and
// markup gaps do not count as differences. "  a \n b " becomes "a b".
QString collapsed(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // White space before the first character adds nothing, because out is still empty then.
        if (!c.isSpace())
            out.append(c);
        else if (!out.isEmpty() && out.back() != QLatin1Char(' '))
            out.append(QLatin1Char(' '));
    }
    // One chop is enough, since the loop does not put two spaces in a row.
    if (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

// Throws instead of returning empty bytes, so that checkSourceBook can report the path that could
// not be read.
QByteArray readSourceFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

int readerWordCount(const QString &text)
{
    int words = 0;
    for (const VerseInteractiveToken &token : tokenizeVerseText(text))
        words += token.isWord ? 1 : 0;
    return words;
}


// verses counts those that matched before the first mismatch, or the whole book when failure is
// empty.
struct BookCheck {
    int verses = 0;
    QString failure; // the first mismatch, or empty
};

// Stops at the first mismatch, because one verse too many or too few would shift all that follow
// and bury the cause. It runs on a worker thread and so reports through its return value.
BookCheck checkSourceBook(const QString &translation, const QString &suffix, int position)
{
    const BibleBookEntry &entry = bibleBookTable()[std::size_t(position)];
    // File numbers start at 2 for the Old Testament, and the New Testament has a further gap of
    // 29. Psalms at position 18 gives 20, and John at position 42 gives 73.
    const int number = position < kOldTestamentBookCount ? position + 2 : position + 31;
    // The number is padded to two digits and the suffix follows the book code directly, as in
    // 73-JHNeng-kjv2006.usfm.
    const QString file = QStringLiteral("bible/sources/%1/%2-%3%4.usfm")
                             .arg(translation)
                             .arg(number, 2, 10, QLatin1Char('0'))
                             .arg(QString::fromLatin1(entry.usfm), suffix);
    BookCheck check;
    try {
        const auto source = parseUsfmBook(QString::fromUtf8(readSourceFile(assetPath(file))));
        const BibleBookData book = BibleBookData::fromJson(json::parseObject(readSourceFile(
            assetPath(QStringLiteral("bible/translations/%1/books/%2.json").arg(translation, QString::fromLatin1(entry.id))))));
        // Runs through the whole book and is not reset for a chapter, so a verse added or dropped
        // in the source puts the numbers out of step and is caught below.
        qsizetype next = 0;
        for (const auto &chapter : book.chapters)
            for (const auto &verse : chapter.verses) {
                const QString where = QStringLiteral("%1 %2:%3: ").arg(file).arg(chapter.number).arg(verse.number);
                if (next >= source->verseCount())
                    return {check.verses, where + QStringLiteral("not in the source")};
                const ParsedUsfmVerse parsed = source->verse(next++);
                // The numbers are compared before the text, so a shifted verse is reported as such
                // and not as a difference in wording.
                if (parsed.chapter != chapter.number || parsed.verse != verse.number)
                    return {check.verses, where + QStringLiteral("the source has %1:%2").arg(parsed.chapter).arg(parsed.verse)};
                // The reader's text has the psalm title in front, while cleanDisplayText drops the
                // bracketed title from the source. The title is split off here so that both sides
                // begin with the verse proper.
                const QString expected = collapsed(WordStudyService::splitSuperscription(verse.text).first);
                const QString cleaned = collapsed(WordStudyService::cleanDisplayText(parsed.text));
                if (cleaned != expected)
                    return {check.verses, where + QStringLiteral("\n  source: ") + cleaned + QStringLiteral("\n  text:   ") + expected};
                // The word count takes the uncut verse, title included, because the source tags
                // the words of the title as well.
                if (const int words = readerWordCount(verse.text); parsed.tokens.size() != words)
                    return {check.verses, where + QStringLiteral("%1 tokens, %2 words").arg(parsed.tokens.size()).arg(words)};
                ++check.verses;
            }
        // The loops follow the translation, so verses left over at the end of the source would
        // otherwise pass unseen.
        if (next != source->verseCount())
            check.failure = file + QStringLiteral(": more verses than the translation");
    } catch (const std::exception &error) {
        check.failure = file + QStringLiteral(": ") + QString::fromUtf8(error.what());
    }
    return check;
}

} // namespace

// Reads the study sources the importer wrote beside the built-in texts.
class StudySourceImportTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The suffix is the tail of the source file names, which differs between the translations.
    void sourcesMatchTheTranslationText_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("kjv") << "kjv" << "eng-kjv2006";
        QTest::newRow("web") << "web" << "eng-web";
    }
    // Every verse of the source cleans to the translation's verse and counts
    // the words the reader counts; every verse of the translation is there.
    // Books are checked on the worker threads: there are 62,000 verses.
    void sourcesMatchTheTranslationText()
    {
        QFETCH(QString, translation);
        QFETCH(QString, suffix);
        const QDir sources(assetPath(QStringLiteral("bible/sources/") + translation));
        // Checked first, because the loop over positions would not notice a surplus file in the
        // folder.
        QCOMPARE(sources.entryList({QStringLiteral("*.usfm")}, QDir::Files).size(), kBibleBookCount);
        QList<int> positions;
        for (int position = 0; position < kBibleBookCount; ++position)
            positions.push_back(position);
        // Blocks until all books are done, so the captured references stay valid. Results keep the
        // order of positions, and the failure reported is that of the earliest book.
        const QList<BookCheck> checks = QtConcurrent::blockingMapped(
            positions, [&](int position) { return checkSourceBook(translation, suffix, position); });
        int verses = 0;
        for (const BookCheck &check : checks) {
            QVERIFY2(check.failure.isEmpty(), qPrintable(check.failure));
            verses += check.verses;
        }
        // Guards against books that parse to few or no verses on both sides and so agree with each
        // other.
        QVERIFY(verses > 31000);
    }

    void kjvSourceKeepsTheModulesTags()
    {
        const auto john = parseUsfmBook(
            QString::fromUtf8(readSourceFile(assetPath(QStringLiteral("bible/sources/kjv/73-JHNeng-kjv2006.usfm")))));
        const std::optional<ParsedUsfmVerse> verse = john->find(3, 16);
        QVERIFY(verse);
        QStringList tagged;
        // A word without a number is listed with "-", so a lost tag shows in the comparison
        // instead of shortening the list.
        for (const UsfmWordToken &token : verse->tokens)
            tagged << token.surface + QLatin1Char('=') + token.strong.value_or(QStringLiteral("-"));
        // Where one original word stands behind several English ones, each of them carries its
        // number: "the" and "world" both have G2889. Numbers below 1000 are padded to four digits,
        // as in G0025.
        QCOMPARE(tagged.mid(0, 12), (QStringList{"For=G1063", "God=G2316", "so=G3779", "loved=G0025", "the=G2889",
                                                  "world=G2889", "that=G5620", "he=G1325", "gave=G1325", "his=G0846",
                                                  "only=G3439", "begotten=G3439"}));
        const auto psalms = parseUsfmBook(
            QString::fromUtf8(readSourceFile(assetPath(QStringLiteral("bible/sources/kjv/20-PSAeng-kjv2006.usfm")))));
        const std::optional<ParsedUsfmVerse> titled = psalms->find(3, 1);
        QVERIFY(titled);
        // The raw text keeps the title in brackets with its tags, and the cleaned text begins
        // after it. The source check above relies on both.
        QVERIFY(titled->text.startsWith(QStringLiteral("[\\w A|\\w* \\w Psalm|strong=\"H4210\"\\w*")));
        QVERIFY(WordStudyService::cleanDisplayText(titled->text).startsWith(QStringLiteral("LORD, how are they")));
        // Notes are footnotes; the words around them stay apart.
        const std::optional<ParsedUsfmVerse> noted = psalms->find(119, 1);
        QVERIFY(noted && noted->text.contains(QStringLiteral("\\f + \\ft undefiled: or, perfect, or, sincere\\f*")));
    }
};

LECTORIO_TEST(StudySourceImportTest)
#include "study_source_import_test.moc"
