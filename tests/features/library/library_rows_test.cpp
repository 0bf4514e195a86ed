// What the installed view's rows say and where they lead, worked out from the
// manifests, and the author slug the letters rows link with.

#include "features/library/application/library_installed_rows.h"
#include "models/letters/letter_author_slug.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// The book id doubles as the display name and the entry id joins both parts, so audioBook("kjv",
// "ruth", 10) gets the id "kjv:ruth". Passing std::nullopt for bytes makes an entry whose size is
// not known.
BibleAudioManifestEntry audioBook(const QString &translation, const QString &book, std::optional<qint64> bytes)
{
    return {.id = translation + QLatin1Char(':') + book, .translation = translation, .bookId = book, .bookName = book,
            .chapterCount = 1, .fileSizeBytes = bytes};
}

// Flattens each row to one line, so a single QCOMPARE checks the texts, the number of rows and
// their order. Key, location and the flags are left out and need checks of their own.
QStringList rowTexts(const QList<LibraryInstalledRowData> &rows)
{
    QStringList texts;
    for (const LibraryInstalledRowData &row : rows)
        texts.push_back(row.title + QStringLiteral(" | ") + row.subtitle + QStringLiteral(" | ") + row.status);
    return texts;
}

} // namespace

class LibraryRowsTest final : public QObject {
    Q_OBJECT
private slots:
    void bibleAudioRowsGroupByTranslation_data()
    {
        QTest::addColumn<QList<BibleAudioManifestEntry>>("entries");
        QTest::addColumn<QStringList>("rows");
        constexpr qint64 mebibyte = 1048576;
        // Three sizes of 1048576 bytes add up to 3145728, which reads as "3 MB", so a megabyte
        // here is 1024 times 1024 bytes.
        QTest::newRow("three books with sizes")
            << QList<BibleAudioManifestEntry>{audioBook("kjv", "genesis", mebibyte), audioBook("kjv", "exodus", mebibyte),
                                              audioBook("kjv", "psalms", mebibyte)}
            << QStringList{"KJV | 3 books · King James Version | Downloaded · 3 MB"};
        QTest::newRow("one book")
            << QList<BibleAudioManifestEntry>{audioBook("kjv", "psalms", mebibyte)}
            << QStringList{"KJV | 1 book · King James Version | Downloaded · 1 MB"};
        // With no size in the group there is no sum to show, and the status falls back to the
        // plain sentence instead of reading "0 B".
        QTest::newRow("no sizes")
            << QList<BibleAudioManifestEntry>{audioBook("kjv", "psalms", std::nullopt), audioBook("kjv", "ruth", std::nullopt)}
            << QStringList{"KJV | 2 books · King James Version | Downloaded to this device"};
        // The xyz books stand first and third with a kjv book between them, yet they share one row
        // at the place of the first. Their sum takes in just the known size: 10 plus an unknown
        // one gives "10 B".
        QTest::newRow("outside the catalogue, first seen order")
            << QList<BibleAudioManifestEntry>{audioBook("xyz", "ruth", 10), audioBook("kjv", "ruth", std::nullopt),
                                              audioBook("xyz", "jonah", std::nullopt)}
            << QStringList{"XYZ | 2 books · Translation | Downloaded · 10 B", "KJV | 1 book · King James Version | Downloaded to this device"};
    }
    void bibleAudioRowsGroupByTranslation()
    {
        QFETCH(QList<BibleAudioManifestEntry>, entries);
        QFETCH(QStringList, rows);
        const QList<LibraryInstalledRowData> built = installedBibleAudioRows(entries);
        QCOMPARE(rowTexts(built), rows);
        // Checked for the unknown translation too: the location is the one audio catalogue, with
        // no translation in it.
        for (const LibraryInstalledRowData &row : built) {
            QCOMPARE(row.key.kind, LibraryItemKind::bibleAudio);
            QCOMPARE(row.openLocation, QStringLiteral("/bible-audio/catalog"));
            QVERIFY(row.removable);
        }
    }

    void statusLinesJoinOnlyPresentParts()
    {
        // The second document has no tradition, so its subtitle must end at "Creed" with no
        // separator left hanging. Designated initialisers have to follow the order in which the
        // struct declares its fields.
        const QList<LibraryInstalledRowData> creeds = installedConfessionRows(
            {{.id = "wsc", .title = "Westminster Shorter Catechism", .abbreviation = "WSC", .kind = "catechism",
              .tradition = QStringLiteral("Reformed")},
             {.id = "nicene", .title = "Nicene Creed", .abbreviation = "NC", .kind = "creed"}});
        // A document reads by its full title, as the removal question names it; the kind reads as a
        // word of the card, capitalised.
        QCOMPARE(rowTexts(creeds),
                 (QStringList{"Westminster Shorter Catechism | Catechism · Reformed | Downloaded to this device",
                              "Nicene Creed | Creed | Downloaded to this device"}));
        QStringList bundled;
        // The built-in documents come back even for an empty argument. Their status is left out of
        // the comparison.
        for (const LibraryInstalledRowData &row : bundledConfessionRows({}))
            bundled.append(row.title + QStringLiteral(" | ") + row.subtitle);
        QCOMPARE(bundled, (QStringList{"Westminster Shorter Catechism | Catechism", "Apostles' Creed | Creed"}));
        QCOMPARE(creeds.first().openLocation, QStringLiteral("/confessions/wsc"));

        // The first period is present but empty, unlike a missing one, and must still be dropped:
        // the status is "Patristic", not "Patristic · ".
        const QList<LibraryInstalledRowData> letters = installedLetterRows(
            {{.id = "ignatius", .author = "Ignatius of Antioch", .tradition = "Patristic", .period = QStringLiteral(""),
              .letterCount = 7},
             {.id = "luther", .author = "Martin Luther", .tradition = "Lutheran", .period = QStringLiteral("Reformation"),
              .letterCount = 12}});
        QCOMPARE(rowTexts(letters), (QStringList{"Ignatius of Antioch | 7 letters | Patristic",
                                                 "Martin Luther | 12 letters | Lutheran · Reformation"}));
        // The link is built from the author's name and not from the collection id, which is
        // "ignatius" here.
        QCOMPARE(letters.first().openLocation, QStringLiteral("/letters/author/ignatius_of_antioch"));

        // The first hymnal sets no year, so its status holds the tradition alone, while the second
        // joins "Reformed" and 1961.
        const QList<LibraryInstalledRowData> hymnals = installedHymnalRows(
            {{.id = "pdh", .name = "Public Domain Hymnal", .tradition = "Ecumenical", .hymnCount = 3},
             {.id = "trinity", .name = "Trinity Hymnal", .tradition = "Reformed", .yearPublished = 1961, .hymnCount = 742}});
        QCOMPARE(rowTexts(hymnals), (QStringList{"Public Domain Hymnal | 3 hymns | Ecumenical",
                                                 "Trinity Hymnal | 742 hymns | Reformed · 1961"}));
        // A hymnal takes the place of the current location when opened, where other rows push
        // theirs; the screen test follows this through the router.
        QVERIFY(hymnals.first().replaces);
        QCOMPARE(hymnals.first().openLocation, QStringLiteral("/hymns"));
    }

    void commentaryRowsWithoutTheDirectory()
    {
        const QList<LibraryInstalledRowData> rows = installedCommentaryRows(
            {{.id = "mhcc", .author = "Matthew Henry", .category = "Concise Commentary", .isBundled = false},
             {.id = "builtin", .author = "Built In", .category = "Notes", .isBundled = true}});
        QCOMPARE(rowTexts(rows), (QStringList{"Matthew Henry | Concise Commentary | Downloaded to this device",
                                              "Built In | Notes | Bundled resource"}));
        // The directory is absent: no Open button, and a tap leads to the catalogue.
        for (const LibraryInstalledRowData &row : rows) {
            QVERIFY(!row.showOpenButton);
            QCOMPARE(row.openLocation, QStringLiteral("/commentaries/catalog"));
        }
        // Removal follows isBundled: the downloaded commentary can go, the bundled one stays.
        QVERIFY(rows.at(0).removable);
        QVERIFY(!rows.at(1).removable);
    }

    void translationLookupFallsBack()
    {
        QCOMPARE(installedTranslationLabel("kjv"), QStringLiteral("KJV"));
        QCOMPARE(installedTranslationName("kjv"), QStringLiteral("King James Version"));
        // An id outside the catalogue still gives readable text: the id in capitals as the label
        // and a general word as the name.
        QCOMPARE(installedTranslationLabel("xyz"), QStringLiteral("XYZ"));
        QCOMPARE(installedTranslationName("xyz"), QStringLiteral("Translation"));
    }

    void keysOfTwoKindsDiffer()
    {
        // Equality and lookup have to take in the kind as well as the id. With the id alone,
        // removing the KJV text would mark the KJV audio as busy too.
        LibraryRemovingSet removing{{LibraryItemKind::translation, "kjv"}};
        QVERIFY(removing.contains({LibraryItemKind::translation, "kjv"}));
        QVERIFY(!removing.contains({LibraryItemKind::bibleAudio, "kjv"}));
    }

    void authorSlugs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slug");
        QTest::newRow("plain") << "Ignatius of Antioch" << "ignatius_of_antioch";
        // Accented letters are not reduced to their base letter but act as separators: "É" is
        // dropped at the start, "î" turns into the underscore in "p_tre", and the comma and space
        // together make one underscore.
        QTest::newRow("accents separate") << QStringLiteral("Épître aux Romains, 2") << "p_tre_aux_romains_2";
        QTest::newRow("ends trimmed") << "  --John Calvin!! " << "john_calvin";
        // The space and the opening bracket collapse into one underscore, the hyphen becomes
        // another, and the closing bracket leaves nothing at the end.
        QTest::newRow("digits kept") << "Gregory I (540-604)" << "gregory_i_540_604";
        // A name made of separators alone gives an empty slug, not a lone underscore.
        QTest::newRow("nothing kept") << QStringLiteral("—") << "";
    }
    void authorSlugs()
    {
        QFETCH(QString, name);
        QFETCH(QString, slug);
        QCOMPARE(letterAuthorSlug(name), slug);
    }
};

LECTORIO_TEST(LibraryRowsTest)

#include "library_rows_test.moc"
