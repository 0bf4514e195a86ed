#include "config/app_paths.h"
#include "features/bible/application/verse_tokens.h"
#include "models/bible/bible_book_data.h"
#include "services/bible/bible_book_table.h"
#include "services/word_study/usfm_source_book.h"
#include "services/word_study/word_study_service.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace lectorio;

namespace {

QString collapsed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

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

} // namespace

// Reads the study sources the importer wrote beside the built-in texts.
class StudySourceImportTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sourcesMatchTheTranslationText_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("kjv") << "kjv" << "eng-kjv2006";
        QTest::newRow("web") << "web" << "eng-web";
    }
    // Every verse of the source cleans to the translation's verse and counts
    // the words the reader counts; every verse of the translation is there.
    void sourcesMatchTheTranslationText()
    {
        QFETCH(QString, translation);
        QFETCH(QString, suffix);
        const QDir sources(assetPath(QStringLiteral("bible/sources/") + translation));
        QCOMPARE(sources.entryList({QStringLiteral("*.usfm")}, QDir::Files).size(), kBibleBookCount);
        int verses = 0;
        for (int position = 0; position < kBibleBookCount; ++position) {
            const BibleBookEntry &entry = bibleBookTable()[std::size_t(position)];
            const int number = position < kOldTestamentBookCount ? position + 2 : position + 31;
            const QString file = QStringLiteral("%1-%2%3.usfm").arg(number, 2, 10, QLatin1Char('0'))
                                     .arg(QString::fromLatin1(entry.usfm), suffix);
            const auto source = parseUsfmBook(QString::fromUtf8(readSourceFile(sources.filePath(file))));
            const BibleBookData book = BibleBookData::fromJson(json::parseObject(readSourceFile(assetPath(
                QStringLiteral("bible/translations/%1/books/%2.json").arg(translation, QString::fromLatin1(entry.id))))));
            qsizetype next = 0;
            for (const auto &chapter : book.chapters)
                for (const auto &verse : chapter.verses) {
                    const QString where = QStringLiteral("%1 %2 %3:%4").arg(translation, QString::fromLatin1(entry.id))
                                              .arg(chapter.number).arg(verse.number);
                    QVERIFY2(next < source->verseCount(), qPrintable(where));
                    const ParsedUsfmVerse parsed = source->verse(next++);
                    QCOMPARE(QStringLiteral("%1:%2").arg(parsed.chapter).arg(parsed.verse),
                             QStringLiteral("%1:%2").arg(chapter.number).arg(verse.number));
                    const QString expected = collapsed(WordStudyService::splitSuperscription(verse.text).first);
                    const QString cleaned = collapsed(WordStudyService::cleanDisplayText(parsed.text));
                    if (cleaned != expected)
                        QFAIL(qPrintable(where + "\n  source: " + cleaned + "\n  text:   " + expected));
                    if (parsed.tokens.size() != readerWordCount(verse.text))
                        QFAIL(qPrintable(where + QStringLiteral(": %1 tokens, %2 words").arg(parsed.tokens.size())
                                                     .arg(readerWordCount(verse.text))));
                    ++verses;
                }
            QCOMPARE(next, source->verseCount());
        }
        QVERIFY(verses > 31000);
    }

    void kjvSourceKeepsTheModulesTags()
    {
        const auto john = parseUsfmBook(
            QString::fromUtf8(readSourceFile(assetPath(QStringLiteral("bible/sources/kjv/73-JHNeng-kjv2006.usfm")))));
        const std::optional<ParsedUsfmVerse> verse = john->find(3, 16);
        QVERIFY(verse);
        QStringList tagged;
        for (const UsfmWordToken &token : verse->tokens)
            tagged << token.surface + QLatin1Char('=') + token.strong.value_or(QStringLiteral("-"));
        QCOMPARE(tagged.mid(0, 12), (QStringList{"For=G1063", "God=G2316", "so=G3779", "loved=G0025", "the=G2889",
                                                  "world=G2889", "that=G5620", "he=G1325", "gave=G1325", "his=G0846",
                                                  "only=G3439", "begotten=G3439"}));
        const auto psalms = parseUsfmBook(
            QString::fromUtf8(readSourceFile(assetPath(QStringLiteral("bible/sources/kjv/20-PSAeng-kjv2006.usfm")))));
        const std::optional<ParsedUsfmVerse> titled = psalms->find(3, 1);
        QVERIFY(titled);
        QVERIFY(titled->text.startsWith(QStringLiteral("[\\w A|\\w* \\w Psalm|strong=\"H4210\"\\w*")));
        QVERIFY(WordStudyService::cleanDisplayText(titled->text).startsWith(QStringLiteral("LORD, how are they")));
        // Notes are footnotes; the words around them stay apart.
        const std::optional<ParsedUsfmVerse> noted = psalms->find(119, 1);
        QVERIFY(noted && noted->text.contains(QStringLiteral("\\f + \\ft undefiled: or, perfect, or, sincere\\f*")));
    }
};

LECTORIO_TEST(StudySourceImportTest)
#include "study_source_import_test.moc"
