/*
 * Exercises the notes on the textual basis of Bible verses: how they are parsed from JSON, looked
 * up by book, chapter and verse, and loaded once as an asset. The parsing tests take one fixture
 * file from the source tree and look at different parts of it, among them entries that are
 * malformed on purpose. The loading tests place that file, a broken one or none in the assets.
 * Because the loaded result is kept for the whole process, they reset it before and after, so that
 * neither an earlier result nor their own reaches another test.
 */
#include "services/bible/bsb_text_basis.h"
#include "support/file_bytes.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The same relative path serves under the fixtures folder of the source tree and under the assets
// folder.
const QString kTextBasisOnDisk = QStringLiteral("readings/bsb_text_basis.json");

QByteArray textBasisFixture()
{
    return readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/") + kTextBasisOnDisk);
}

// The source is not read from the file; the caller passes it to the parser, which puts it on the
// notes.
BsbTextBasis parsedFixture(TextBasisSource source = TextBasisSource::bsb)
{
    return BsbTextBasis::parse(QString::fromUtf8(textBasisFixture()), source);
}

QStringList noteTextsOf(const QList<TextBasisNote> &notes)
{
    QStringList texts;
    for (const TextBasisNote &note : notes)
        texts.append(note.note);
    return texts;
}

} // namespace

class BsbTextBasisTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notesKeepTheirFieldsAndAssetOrder()
    {
        const BsbTextBasis basis = parsedFixture();
        const QList<TextBasisNote> notes = basis.notesFor(QStringLiteral("genesis"), 4, 8);
        // The order of the two notes is part of the check, since they are told apart by position
        // below.
        QCOMPARE(notes.size(), 2);
        const TextBasisNote &departs = notes[0];
        QCOMPARE(departs.kind, TextBasisKind::departs);
        QCOMPARE(departs.source, TextBasisSource::bsb);
        QVERIFY(departs.note.startsWith(QLatin1String("SP, LXX, Syriac, and Vulgate")));
        QCOMPARE(departs.english, std::optional<QString>(QStringLiteral("Let us go out to the field.")));
        QCOMPARE(departs.follows, std::optional<QString>(QStringLiteral("SP")));
        // Present but empty, which is not the same as absent: the strong field below has no value
        // at all.
        QCOMPARE(departs.mt, std::optional<QString>(QString()));
        QVERIFY(departs.mtLacks);
        QCOMPARE(departs.strong, std::nullopt);
        const TextBasisNote &variant = notes[1];
        QCOMPARE(variant.kind, TextBasisKind::variant);
        // The markup in a note is kept as it stands; the parser does not strip it.
        QCOMPARE(variant.note, QStringLiteral("Or <i>talked with Abel</i>"));
        QCOMPARE(variant.strong, std::optional<QString>(QStringLiteral("H559")));
        QCOMPARE(variant.english, std::nullopt);
        QVERIFY(!variant.mtLacks);
    }

    void looseValuesAreReadStrictly()
    {
        // This one note has a wrong kind of value in several fields, and each is settled by itself
        // without losing the note.
        const QList<TextBasisNote> notes = parsedFixture().notesFor(QStringLiteral("genesis"), 1, 5);
        QCOMPARE(notes.size(), 1);
        // "Departs" is not "departs"; the text "true" is not true; a number is kept as its text.
        QCOMPARE(notes[0].kind, TextBasisKind::variant);
        QVERIFY(!notes[0].mtLacks);
        QCOMPARE(notes[0].strong, std::optional<QString>(QStringLiteral("7225")));
    }

    void malformedPartsAreSkipped()
    {
        const BsbTextBasis basis = parsedFixture();
        // Only books that still have a usable note are kept, so the count covers what is left
        // after the skipping.
        QCOMPARE(basis.books.keys().size(), 2);
        QVERIFY(basis.books.contains(QStringLiteral("genesis")));
        QVERIFY(basis.books.contains(QStringLiteral("psalms")));
        // "12a" is not a chapter number, "x" not a verse number, verse 2 holds
        // no list, and verse 3's notes are all empty or not notes; ruth's only
        // note is empty, so the book is gone too.
        QCOMPARE(basis.books[QStringLiteral("genesis")].keys(), (QList<int>{1, 4}));
        // Verse 5 is the only one left in chapter 1, as the other entries there are unusable.
        QCOMPARE(basis.books[QStringLiteral("genesis")][1].keys(), (QList<int>{5}));
        // "12a" must not be read as 12, and asking for a chapter that is not there gives an empty
        // list.
        QVERIFY(basis.notesFor(QStringLiteral("genesis"), 12, 1).isEmpty());
        QVERIFY(basis.notesFor(QStringLiteral("genesis"), 1, 3).isEmpty());
        QVERIFY(basis.notesFor(QStringLiteral("ruth"), 1, 1).isEmpty());
        QVERIFY(basis.notesFor(QStringLiteral("exodus"), 1, 1).isEmpty());
        // The accepted notes of another book are not disturbed by the malformed parts of genesis.
        QCOMPARE(noteTextsOf(basis.notesFor(QStringLiteral("psalms"), 145, 13)),
                 (QStringList{"One MT manuscript, DSS, and LXX include the last two lines"}));
    }

    void sourceIsThatOfTheParse()
    {
        const BsbTextBasis basis = parsedFixture(TextBasisSource::rotherham);
        for (const auto &chapters : basis.books)
            for (const auto &verses : chapters)
                for (const auto &notes : verses)
                    for (const TextBasisNote &note : notes)
                        QCOMPARE(note.source, TextBasisSource::rotherham);
        // The loops above would pass on an empty basis without checking anything; this shows that
        // there were notes to look at.
        QCOMPARE(basis.notesFor(QStringLiteral("genesis"), 4, 8).size(), 2);
    }

    void documentsWithoutBooksAreEmpty_data()
    {
        QTest::addColumn<QString>("text");
        // The outermost value must be an object; the "books" inside the list is not searched for.
        QTest::newRow("a list") << "[{\"books\": {}}]";
        QTest::newRow("books a list") << "{\"books\": [\"genesis\"]}";
        // Books at the top level are not picked up without the "books" key around them.
        QTest::newRow("no books") << "{\"genesis\": {\"1\": {\"1\": [{\"note\": \"x\"}]}}}";
        // The book has no chapters that can be read, so it is dropped rather than kept as an empty
        // entry.
        QTest::newRow("a book that is not an object") << "{\"books\": {\"genesis\": [1]}}";
    }
    void documentsWithoutBooksAreEmpty()
    {
        QFETCH(QString, text);
        QVERIFY(BsbTextBasis::parse(text).books.isEmpty());
    }

    void loadReadsTheAssetOnce()
    {
        FixtureAssets assets;
        // Drops any result kept from an earlier load, which would otherwise be returned without
        // looking at the file.
        BsbTextBasis::resetForTesting();
        assets.write(kTextBasisOnDisk, textBasisFixture());
        QCOMPARE(runToEnd(BsbTextBasis::load()).notesFor(QStringLiteral("genesis"), 4, 8).size(), 2);
        // With the file removed, the next load can only succeed from the kept result.
        QVERIFY(QFile::remove(assets.path() + QLatin1Char('/') + kTextBasisOnDisk));
        QCOMPARE(runToEnd(BsbTextBasis::load()).notesFor(QStringLiteral("genesis"), 4, 8).size(), 2);
        BsbTextBasis::resetForTesting();
    }

    void unreadableAssetGivesTheEmptyBasisForTheRun_data()
    {
        QTest::addColumn<QByteArray>("asset");
        // An empty array stands for no file at all: the test then writes nothing.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("{\"books\": {");
        // Well-formed JSON of the wrong shape counts as a failed load and is logged, although the
        // parser itself answers a list with an empty basis.
        QTest::newRow("not an object") << QByteArray("[]");
    }
    void unreadableAssetGivesTheEmptyBasisForTheRun()
    {
        QFETCH(QByteArray, asset);
        FixtureAssets assets;
        BsbTextBasis::resetForTesting();
        // A build without the notes is no failure; a broken file is said in the log.
        const QRegularExpression failure(QStringLiteral("^\\[BsbTextBasis\\] load failed"));
        // Both expectations have to be set before the load. The first fails the row if the warning
        // appears, the second if it does not.
        if (asset.isEmpty())
            QTest::failOnWarning(failure);
        else
            QTest::ignoreMessage(QtWarningMsg, failure);
        if (!asset.isEmpty())
            assets.write(kTextBasisOnDisk, asset);
        const BsbTextBasis basis = runToEnd(BsbTextBasis::load());
        QVERIFY(basis.books.isEmpty());
        QVERIFY(basis.notesFor(QStringLiteral("genesis"), 4, 8).isEmpty());
        // Not read again once the asset is there.
        assets.write(kTextBasisOnDisk, textBasisFixture());
        // The good file is there now, yet the result stays empty: a failed or missing load is kept
        // just as a successful one is.
        QVERIFY(runToEnd(BsbTextBasis::load()).books.isEmpty());
        // Without this the empty basis would stay for whatever test loads the notes next.
        BsbTextBasis::resetForTesting();
    }
};

LECTORIO_TEST(BsbTextBasisTest)
#include "bsb_text_basis_test.moc"
