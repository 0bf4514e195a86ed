// The compact index's verse lookup, built once per book, answers exactly as
// walking the whole book for every asked verse did: on the installed Concise
// Commentary for several books, and on a small index with the awkward keys.

#include "models/commentary/commentary.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

using namespace lectorio;

namespace {

// The walk every verse used to take: each remark of the book tested against the verse.
QList<CommentaryEntry> entriesByWalk(const CommentaryCompactIndex &index, const QString &bookName, int chapter, int verse)
{
    const CommentaryCompactIndex::Chapters *book = index.chaptersOf(bookName);
    if (!book)
        return {};
    const CommentaryRunEnd asked{chapter, verse};
    QList<CommentaryEntry> covering;
    QList<CommentaryEntry> keyedHere;
    for (const auto &[chapterKey, verses] : *book) {
        bool isNumber = false;
        const int c = chapterKey.toInt(&isNumber);
        if (!isNumber || c > chapter)
            continue;
        for (const auto &[verseKey, remarks] : verses) {
            const int v = verseKey.toInt(&isNumber);
            if (!isNumber)
                continue;
            const CommentaryRunEnd start{c, v};
            if (start > asked)
                continue;
            int number = 0;
            for (const CommentaryCompactEntry &remark : remarks) {
                ++number;
                if (start == asked)
                    keyedHere.push_back(index.entryOf(bookName, c, v, number, remark));
                else if (remark.e && *remark.e >= asked)
                    covering.push_back(index.entryOf(bookName, c, v, number, remark));
            }
        }
    }
    return covering + keyedHere;
}

// Every verse from 0 to two past the last keyed one, in every chapter from 0 to one past the last.
int compareEveryVerse(const CommentaryCompactIndex &index, const QString &bookName)
{
    const CommentaryCompactIndex::Chapters *book = index.chaptersOf(bookName);
    if (!book)
        return -1;
    int lastChapter = 0;
    int lastVerse = 0;
    for (const auto &[chapterKey, verses] : *book) {
        lastChapter = std::max(lastChapter, chapterKey.toInt());
        for (const auto &[verseKey, remarks] : verses)
            lastVerse = std::max(lastVerse, verseKey.toInt());
    }
    int found = 0;
    for (int chapter = 0; chapter <= lastChapter + 1; ++chapter)
        for (int verse = 0; verse <= lastVerse + 2; ++verse) {
            const QList<CommentaryEntry> fast = index.entriesAt(bookName, chapter, verse);
            const QList<CommentaryEntry> walked = entriesByWalk(index, bookName, chapter, verse);
            if (fast != walked) {
                qWarning().noquote() << bookName << chapter << verse << fast.size() << walked.size();
                return -1;
            }
            found += int(fast.size());
        }
    return found;
}

} // namespace

class CommentaryLookupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersAsTheWalkOnTheInstalledCommentary_data()
    {
        QTest::addColumn<QString>("book");
        QTest::newRow("Psalms") << QStringLiteral("Psalms");
        QTest::newRow("Psalm, another name") << QStringLiteral("Psalm");
        QTest::newRow("Romans") << QStringLiteral("Romans");
        QTest::newRow("Genesis") << QStringLiteral("Genesis");
        QTest::newRow("Jude") << QStringLiteral("Jude");
    }

    void answersAsTheWalkOnTheInstalledCommentary()
    {
        QFETCH(QString, book);
        QFile file(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/commentaries/mhcc/index.compact.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(json::parseObject(file.readAll()));
        const int found = compareEveryVerse(index, book);
        QVERIFY2(found > 0, qPrintable(book + QStringLiteral(": the lookup and the walk differ, or nothing was found")));
    }

    // Runs across chapters and past the book's last chapter, a run that ends
    // before it starts, two keys for one verse, keys that are no numbers and
    // a chapter keyed out of order.
    void answersAsTheWalkOnAwkwardKeys()
    {
        const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(json::parseObject(QByteArray(
            "{\"meta\":{\"id\":\"x\",\"category\":\"Puritans\",\"author\":\"X\"},\"entries\":{\"John\":{"
            "\"3\":{\"20\":[{\"t\":\"across\",\"e\":{\"c\":5,\"v\":2}}],\"9\":[{\"t\":\"a\",\"e\":{\"c\":3,\"v\":21}},{\"t\":\"b\"}],"
            "\"09\":[{\"t\":\"again\"}],\"x\":[{\"t\":\"no verse\"}],\"30\":[{\"t\":\"backwards\",\"e\":{\"c\":2,\"v\":1}}]},"
            "\"1\":{\"1\":[{\"t\":\"long\",\"e\":{\"c\":40,\"v\":1}}]},"
            "\"intro\":{\"1\":[{\"t\":\"no chapter\"}]},"
            "\"7\":{\"1\":[{\"t\":\"late\",\"e\":{\"c\":7,\"v\":3}}]}}}}")));
        QVERIFY(compareEveryVerse(index, QStringLiteral("John")) > 0);
        QStringList across;
        for (const CommentaryEntry &entry : index.entriesAt(QStringLiteral("John"), 4, 1))
            across << entry.text;
        QCOMPARE(across, (QStringList{QStringLiteral("across"), QStringLiteral("long")}));
        QStringList beyond;
        for (const CommentaryEntry &entry : index.entriesAt(QStringLiteral("John"), 12, 5))
            beyond << entry.text;
        QCOMPARE(beyond, QStringList{QStringLiteral("long")});
        QStringList twice;
        for (const CommentaryEntry &entry : index.entriesAt(QStringLiteral("John"), 3, 9))
            twice << entry.id;
        // The run from 1:1 first, then both keys of 3:9 in the file's order.
        QCOMPARE(twice, (QStringList{QStringLiteral("x-John-1-1-1"), QStringLiteral("x-John-3-9-1"),
                                     QStringLiteral("x-John-3-9-2"), QStringLiteral("x-John-3-9-1")}));
    }

    // A copy's entries may change before it is asked: it builds its own lookup.
    void aCopyLooksUpItsOwnEntries()
    {
        CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(json::parseObject(QByteArray(
            "{\"meta\":{\"id\":\"x\",\"category\":\"Puritans\",\"author\":\"X\"},\"entries\":{\"John\":{\"3\":{\"16\":[{\"t\":\"a\"}]}}}}")));
        QCOMPARE(index.entriesAt(QStringLiteral("John"), 3, 16).size(), 1);
        CommentaryCompactIndex copy = index;
        QCOMPARE(copy, index);
        copy.entries[QStringLiteral("John")][QStringLiteral("3")][QStringLiteral("16")].push_back({.t = QStringLiteral("b")});
        QCOMPARE(copy.entriesAt(QStringLiteral("John"), 3, 16).size(), 2);
        QCOMPARE(index.entriesAt(QStringLiteral("John"), 3, 16).size(), 1);
    }
};

LECTORIO_TEST(CommentaryLookupTest)
#include "commentary_lookup_test.moc"
