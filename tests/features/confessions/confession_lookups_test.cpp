/*
 * Checks the confession lookups: traditions, topics, dates, emblems, excerpts, search marks and
 * the filtered browse lists. The helpers build small documents from an id and a few fields, and
 * the id matters. A built-in id brings its own data from the lookup tables, while "remote-doc" has
 * no row there and shows what is worked out from the document's own fields. The browse test also
 * needs a reader store, which must be initialized before bookmarks are read or changed through it.
 */
#include "constants/built_in_confessions.h"
#include "features/confessions/application/confession_browse.h"
#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_emblem_art.h"
#include "features/confessions/application/confession_filters.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/application/confession_text_marks.h"
#include "features/confessions/application/confession_topics.h"
#include "features/confessions/application/confession_traditions.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The title is set to the id, so a test that depends on a real title, such as the monogram one,
// has to overwrite it.
ConfessionMeta metaOf(const QString &id, const QString &kind = QStringLiteral("confession"),
                      std::optional<QString> tradition = std::nullopt, std::optional<QString> period = std::nullopt)
{
    ConfessionMeta meta;
    meta.id = id;
    meta.title = id;
    meta.kind = kind;
    meta.tradition = std::move(tradition);
    meta.period = std::move(period);
    return meta;
}

ConfessionSection sectionWith(const QString &title, const QString &text)
{
    ConfessionSection section;
    section.id = QStringLiteral("s");
    section.title = title;
    section.text = text;
    return section;
}

// One chapter is added even when no section ids are given, so such a document has an empty chapter
// rather than no chapters.
ConfessionDocument documentOf(ConfessionMeta meta, QStringList sectionIds = {})
{
    ConfessionDocument document;
    document.meta = std::move(meta);
    ConfessionChapter chapter;
    chapter.number = 1;
    for (const QString &id : sectionIds) {
        ConfessionSection section;
        section.id = id;
        chapter.sections.append(section);
    }
    document.chapters.append(chapter);
    return document;
}

// Tradition and period stay unset, so a tradition found for one of these can't have come from the
// document's own field.
QList<ConfessionMeta> builtInMetas()
{
    QList<ConfessionMeta> metas;
    for (const BuiltInConfession &entry : builtInConfessions())
        metas.append(metaOf(entry.id, entry.kind));
    return metas;
}

} // namespace

class ConfessionTraditionsAndTopicsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyBuiltInDocumentHasItsTraditionsAndTheDistinctListIsInCodeOrder()
    {
        const QList<ConfessionMeta> metas = builtInMetas();
        for (const ConfessionMeta &meta : metas)
            QVERIFY2(!ConfessionTraditions::forMeta(meta).isEmpty(), qPrintable(meta.id));
        QCOMPARE(ConfessionTraditions::distinct(metas),
                 QStringList({"Anglican", "Congregationalist", "Ecumenical", "Lutheran", "Particular Baptist",
                              "Presbyterian", "Reformed"}));
        // Spellings that differ in case aren't merged, and capitals sort before small letters, so
        // "Reformed" comes first although it was given second.
        QCOMPARE(ConfessionTraditions::distinct({metaOf("x", "creed", "reformed"), metaOf("y", "creed", "Reformed")}),
                 QStringList({"Reformed", "reformed"}));
    }

    void theTableWinsOverTheOwnFieldWhichIsTrimmedOtherwise()
    {
        // The table has a row for this id, so the document's own "Lutheran" is ignored.
        QCOMPARE(ConfessionTraditions::forMeta(metaOf("athanasian-creed", "creed", "Lutheran")), QStringList{"Ecumenical"});
        // Without a row the document's own tradition is used, trimmed. If nothing is left after
        // trimming, as in the next check, the list is empty rather than holding a blank name.
        QCOMPARE(ConfessionTraditions::forMeta(metaOf("remote-doc", "confession", "  Methodist ")), QStringList{"Methodist"});
        QVERIFY(ConfessionTraditions::forMeta(metaOf("remote-doc", "confession", "   ")).isEmpty());
        QCOMPARE(ConfessionTraditions::primaryFor(metaOf("scots-confession")).value_or(QString()), QStringLiteral("Presbyterian"));
        QVERIFY(!ConfessionTraditions::primaryFor(metaOf("remote-doc")));
        // A document can have several traditions; the label joins their names with a space.
        QCOMPARE(ConfessionTraditions::labelFor(metaOf("savoy-declaration")), QStringLiteral("Congregationalist Reformed"));
        QVERIFY(ConfessionTraditions::matches(metaOf("westminster-confession"), "Reformed"));
        // Matching respects case, unlike the topic lookup.
        QVERIFY(!ConfessionTraditions::matches(metaOf("westminster-confession"), "reformed"));
        // One tradition in common is enough to share; the creed and the confession in the next
        // check have none.
        QVERIFY(ConfessionTraditions::share(metaOf("irish-articles"), metaOf("canons-of-dort")));
        QVERIFY(!ConfessionTraditions::share(metaOf("nicene-creed"), metaOf("augsburg-confession")));
    }

    void topicsAreTaggedBySubstringInTableOrderAtMostSix()
    {
        // Words are matched as parts of longer ones: "since" contains "sin", and that alone brings
        // the topic.
        QCOMPARE(ConfessionTopics::forSection(sectionWith(QString(), "since")), QStringList{"Sin"});
        QVERIFY(ConfessionTopics::forSection(sectionWith(QString(), "nothing here")).isEmpty());
        QString everything;
        // The text also contains "sin" and "covenant", which bring topics in the other checks of
        // this test, but the list stops after six.
        for (const char *word : {"trinity", "divine", "christ", "virgin", "spirit", "scripture", "sin", "grace",
                                 "justified", "faith", "covenant", "atonement", "elect", "saved", "risen", "church",
                                 "baptism", "repent", "decree", "judgment"})
            everything += QLatin1String(word) + QLatin1Char(' ');
        QCOMPARE(ConfessionTopics::forSection(sectionWith(QStringLiteral("All"), everything)),
                 QStringList({"Trinity", "God", "Christ", "Incarnation", "Holy Spirit", "Scripture"}));
        // The title counts; the modern wording never does.
        ConfessionSection modern = sectionWith(QStringLiteral("Of the COVENANT"), QStringLiteral("plain"));
        modern.modernText = QStringLiteral("grace");
        // Letter case is ignored, so "COVENANT" in the title still counts.
        QCOMPARE(ConfessionTopics::forSection(modern), QStringList{"Covenant"});
    }

    void kindGroupsAndFilterChanges()
    {
        // Only the exact words "creed" and "catechism" have groups of their own. Other kinds go to
        // "confession", including an empty one and "Creed" with a capital.
        QCOMPARE(confessionKindGroup(metaOf("a", "articles")), QStringLiteral("confession"));
        QCOMPARE(confessionKindGroup(metaOf("a", "")), QStringLiteral("confession"));
        QCOMPARE(confessionKindGroup(metaOf("a", "creed")), QStringLiteral("creed"));
        QCOMPARE(confessionKindGroup(metaOf("a", "catechism")), QStringLiteral("catechism"));
        QCOMPARE(confessionKindGroup(metaOf("a", "Creed")), QStringLiteral("confession"));
        // copyWith changes the fields that are named and keeps the rest, so century 16 survives
        // when only savedOnly is set.
        const ConfessionFilters set = ConfessionFilters{}.copyWith({.kindGroup = "creed", .century = 16});
        // Clearing wins over a new value given in the same change. The separate flag is needed
        // because an unset optional here means "keep", and so can't also mean "remove".
        QVERIFY(!set.copyWith({.kindGroup = "catechism", .clearKind = true}).kindGroup);
        QVERIFY(set.copyWith({.savedOnly = true}).century == 16);
        QVERIFY(set.copyWith({.savedOnly = true}).savedOnly);
        QVERIFY(!set.copyWith({.clearCentury = true}).century);
    }
};

class ConfessionDisplayMetaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodsParse_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<std::optional<int>>("year");
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::optional<int>>("century");
        // The first year of a range is the one that counts: 1618 gives the label and falls in the
        // 17th century.
        QTest::newRow("year range") << QStringLiteral("1618–1619") << std::optional(1618) << QStringLiteral("1618 AD")
                                    << std::optional(17);
        // A round year closes its century: 1600 belongs to the 16th, and 1601 would be the first
        // year of the 17th. Dividing by 100 and adding one would wrongly give 17.
        QTest::newRow("round century") << QStringLiteral("1600") << std::optional(1600) << QStringLiteral("1600 AD")
                                       << std::optional(16);
        // The label is rebuilt from the year, so "AD" isn't doubled; 325 falls in the 4th century.
        QTest::newRow("AD kept") << QStringLiteral(" 325 AD ") << std::optional(325) << QStringLiteral("325 AD")
                                 << std::optional(4);
        QTest::newRow("circa") << QStringLiteral("c. 1560") << std::optional(1560) << QStringLiteral("1560 AD")
                               << std::optional(16);
        // Words can give a century without a year. The label is then the text itself, with
        // "Century" capitalised.
        QTest::newRow("century words") << QStringLiteral("4th century") << std::optional<int>() << QStringLiteral("4th Century")
                                       << std::optional(4);
        // A named age is kept as the label but gives no number, so it has neither year nor
        // century.
        QTest::newRow("named age") << QStringLiteral("Patristic") << std::optional<int>() << QStringLiteral("Patristic")
                                   << std::optional<int>();
        QTest::newRow("empty") << QString() << std::optional<int>() << QString() << std::optional<int>();
    }
    void periodsParse()
    {
        QFETCH(QString, period);
        // This id has no table row, so the result can come from the period alone.
        const ConfessionDisplayMeta meta = ConfessionDisplayMeta::forMeta(metaOf("remote-doc", "confession", {}, period));
        // QTEST compares with the column of that name in the current row, so the expected values
        // need no QFETCH.
        QTEST(meta.year, "year");
        QTEST(meta.dateLabel, "label");
        QTEST(meta.century, "century");
        QVERIFY(!meta.origin);
    }

    void tableRowsAndOrdinals()
    {
        // The table row wins over the period "1999". A span of centuries leaves the year unset,
        // and the later one, 6, is the document's century.
        const ConfessionDisplayMeta athanasian = ConfessionDisplayMeta::forMeta(metaOf("athanasian-creed", "creed", {}, "1999"));
        QCOMPARE(athanasian.dateLabel, QStringLiteral("5th–6th Century"));
        QVERIFY(athanasian.century == 6);
        QVERIFY(!athanasian.year);
        QCOMPARE(ConfessionTraditions::forMeta(metaOf("athanasian-creed")), QStringList{"Ecumenical"});
        // A built-in document without a century would match no century filter, so each one is
        // checked.
        for (const BuiltInConfession &entry : builtInConfessions())
            QVERIFY2(ConfessionDisplayMeta::forMeta(metaOf(entry.id)).century, qPrintable(entry.id));
        // The endings depend on the last two digits: 11, 12, 13 and 111 take "th" although they
        // end in 1, 2 or 3, while 21, 22 and 23 go back to "st", "nd" and "rd".
        const QList<std::pair<int, QString>> ordinals{{11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                      {22, "22nd"}, {23, "23rd"}, {111, "111th"}, {1, "1st"}};
        for (const auto &[number, text] : ordinals) {
            QCOMPARE(ConfessionDisplayMeta::centuryLabel(number), text + QStringLiteral(" Century"));
            QCOMPARE(ConfessionDisplayMeta::centuryShort(number), text);
        }
    }
};

class ConfessionEmblemAndTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void monograms_data()
    {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("monogram");
        // A short abbreviation is used as it is, and the title isn't consulted; the next row shows
        // it being trimmed and put in capitals.
        QTest::newRow("short abbreviation") << QStringLiteral("WCF") << QStringLiteral("Westminster Confession of Faith") << QStringLiteral("WCF");
        QTest::newRow("lower case") << QStringLiteral(" wsc ") << QStringLiteral("x") << QStringLiteral("WSC");
        // "Belhar" is too long for a monogram, so the initials of the title are used instead.
        QTest::newRow("long abbreviation") << QStringLiteral("Belhar") << QStringLiteral("Belhar Confession") << QStringLiteral("BC");
        // "of" and "the" give no initials, which leaves Canons, Synod and Dort.
        QTest::newRow("small words skipped") << QStringLiteral("") << QStringLiteral("Canons of the Synod of Dort") << QStringLiteral("CSD");
        // Five letters are already too many, so this falls to the title as well.
        QTest::newRow("five letters") << QStringLiteral("Scots") << QStringLiteral("Scots Confession of Faith") << QStringLiteral("SCF");
        // The space rules out using the abbreviation whole, and the title has only small words and
        // so no initials. What remains is the first letter of the abbreviation.
        QTest::newRow("spaced abbreviation") << QStringLiteral("A B") << QStringLiteral("the of") << QStringLiteral("A");
        // With neither text to draw on, a symbol keeps the monogram from being empty.
        QTest::newRow("nothing at all") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("✦");
    }
    void monograms()
    {
        QFETCH(QString, abbreviation);
        QFETCH(QString, title);
        ConfessionMeta meta = metaOf("remote-doc");
        meta.abbreviation = abbreviation;
        meta.title = title;
        QTEST(confessionMonogram(meta), "monogram");
    }

    void emblemTableCoversEveryBuiltInDocumentWithNineteenFiles()
    {
        // A set counts each picture once, however many documents share it, so the total of 19 is
        // files, not documents. Adding or dropping a picture in the table changes it.
        QSet<QString> files;
        for (const BuiltInConfession &entry : builtInConfessions()) {
            const auto art = confessionEmblemArtFor(entry.id);
            // The result is optional and has to be checked before it is read on the next line.
            QVERIFY2(art, qPrintable(entry.id));
            QVERIFY(art->asset.startsWith(QLatin1String("assets/confessions/emblems/")));
            files.insert(art->asset);
        }
        QCOMPARE(files.size(), 19);
        QVERIFY(confessionEmblemArtFor("augsburg-confession")->mode == ConfessionEmblemMode::markColor);
        QVERIFY(confessionEmblemArtFor("heidelberg-catechism")->mode == ConfessionEmblemMode::photo);
        // Two ids can point to the same emblem, and the lookups then compare equal.
        QVERIFY(confessionEmblemArtFor("westminster-shorter-catechism") == confessionEmblemArtFor("directory-public-worship"));
        QVERIFY(!confessionEmblemArtFor("belhar-confession"));
    }

    void artworkFileNamesOnlyForSafeSegments()
    {
        QCOMPARE(confessionArtworkFileName("apostles-creed").value_or(QString()), QStringLiteral("confession_art_apostles-creed.png"));
        // The id becomes part of a file name, so one that could lead to another folder or isn't a
        // plain name gives no result: separators, dot names, a colon, a line break or nothing at
        // all.
        for (const char *unsafe : {"../etc/passwd", "a/b", "a\\b", "..", ".", "", "C:evil", "x\ny"})
            QVERIFY2(!confessionArtworkFileName(QString::fromUtf8(unsafe)), unsafe);
    }

    void excerptsCentreOnTheQuery()
    {
        // 180 characters is the longest text returned whole, without an ellipsis.
        const QString exact(180, QLatin1Char('a'));
        QCOMPARE(confessionExcerpt(exact, QStringLiteral("a")), exact);
        QString longer(181, QLatin1Char('x'));
        // One character over the limit, with the match at 100. The excerpt starts 40 characters
        // earlier, at 60, and the remaining 121 characters fit, so there is an ellipsis in front
        // and none behind. The query is trimmed and its case ignored.
        longer.replace(100, 4, QStringLiteral("need"));
        const QString excerpt = confessionExcerpt(longer, QStringLiteral(" NEED "));
        QCOMPARE(excerpt, QStringLiteral("…") + longer.mid(60));
        QString early(300, QLatin1Char('y'));
        // A match at 60 is near enough to the start that nothing is cut there: the first 180
        // characters are kept and the ellipsis goes at the end.
        early.replace(60, 4, QStringLiteral("need"));
        QCOMPARE(confessionExcerpt(early, QStringLiteral("need")), early.left(180) + QStringLiteral("…"));
        // Spaces, tabs and line breaks shrink to single spaces, and an empty query is allowed.
        QCOMPARE(confessionExcerpt(QStringLiteral("  one \n\t two  "), QString()), QStringLiteral("one two"));
    }

    void termMarksRunLeftToRightWithoutOverlaps()
    {
        // The search goes on after the end of each match, so "aaaa" has matches at 0 and 2, and
        // the one at 1, which would overlap, isn't marked. The rest after the last match is added
        // even when it is empty.
        const QList<ConfessionTextRun> runs = confessionMarkRuns(QStringLiteral("aaaa"), QStringLiteral("AA"));
        QCOMPARE(runs, (QList<ConfessionTextRun>{{"aa", true}, {"aa", true}, {"", false}}));
        // The query is trimmed and matched without regard to case, but the runs keep the text's
        // own spelling.
        const QList<ConfessionTextRun> mixed = confessionMarkRuns(QStringLiteral("God and GOD"), QStringLiteral(" god "));
        QCOMPARE(mixed, (QList<ConfessionTextRun>{{"God", true}, {" and ", false}, {"GOD", true}, {"", false}}));
        // "İ" lower-cases to two code units: the text shows unmarked.
        QVERIFY(confessionMarkRuns(QStringLiteral("İstanbul god"), QStringLiteral("god")).isEmpty());
        // A blank query and one that isn't found both give an empty list, not a single unmarked
        // run, so a caller has to show the plain text itself.
        QVERIFY(confessionMarkRuns(QStringLiteral("text"), QStringLiteral("  ")).isEmpty());
        QVERIFY(confessionMarkRuns(QStringLiteral("text"), QStringLiteral("absent")).isEmpty());
    }
};

class ConfessionBrowseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void facetsNarrowTheListInCatalogueOrder()
    {
        // The preferences come before the store that uses them, so they are set up first and also
        // outlive it.
        TempPreferences prefs;
        ConfessionReaderStore reader;
        runWithin(reader.initialize(), 5s);
        // The first three ids have table rows, "remote-doc" brings its own tradition and year, and
        // "undated-doc" has neither.
        const QList<ConfessionDocument> documents{
            documentOf(metaOf("apostles-creed", "creed")),
            documentOf(metaOf("thirty-nine-articles", "articles")),
            documentOf(metaOf("westminster-shorter-catechism", "catechism"), {"wsc-1", "wsc-2"}),
            documentOf(metaOf("remote-doc", "", "Methodist", "1784")),
            documentOf(metaOf("undated-doc", "creed"))};
        // The browse object is built once, before any bookmark exists. The later checks use it
        // again and see the new bookmarks, so it reads the reader's present state on each call.
        const ConfessionBrowse browse(documents, reader);
        const auto ids = [](const QList<ConfessionDocument> &list) {
            QStringList out;
            for (const ConfessionDocument &document : list)
                out.append(document.meta.id);
            return out;
        };
        // Both creeds are featured, including the one without a table row.
        QCOMPARE(ids(browse.featuredFor()), QStringList({"apostles-creed", "undated-doc"}));
        // The kinds "articles" and "" both fall into the "confession" group.
        QCOMPARE(ids(browse.browseFor(ConfessionFilters{.kindGroup = "confession"})),
                 QStringList({"thirty-nine-articles", "remote-doc"}));
        QCOMPARE(ids(browse.browseFor(ConfessionFilters{.tradition = "Reformed"})),
                 QStringList({"thirty-nine-articles", "westminster-shorter-catechism"}));
        // 1784 lies in the 18th century, so the document's own period is enough for this filter.
        QCOMPARE(ids(browse.browseFor(ConfessionFilters{.century = 18})), QStringList({"remote-doc"}));
        QVERIFY(browse.browseFor(ConfessionFilters{.century = 5}).isEmpty());
        // Centuries are listed in rising order. Five documents give four, because "undated-doc"
        // adds none.
        QCOMPARE(browse.centuriesFor(), QList<int>({2, 16, 17, 18}));
        QCOMPARE(browse.traditionsFor(),
                 QStringList({"Anglican", "Ecumenical", "Methodist", "Presbyterian", "Reformed"}));
        QVERIFY(browse.browseFor(ConfessionFilters{.savedOnly = true}).isEmpty());
        QVERIFY(browse.browseSavedSectionsFor(ConfessionFilters{.savedOnly = true}).isEmpty());

        // Of these three section bookmarks only the first can be shown: "gone" is no section of
        // that catechism, and "not-loaded" is no document in the list. The other two are skipped.
        runWithin(reader.toggleBookmark("westminster-shorter-catechism", "wsc-2"), 5s);
        runWithin(reader.toggleBookmark("westminster-shorter-catechism", "gone"), 5s);
        runWithin(reader.toggleBookmark("not-loaded", "x"), 5s);
        runWithin(reader.toggleDocumentBookmark("apostles-creed"), 5s);
        // Document and section bookmarks are separate: the catechism has a saved section but isn't
        // itself a saved document.
        QCOMPARE(ids(browse.savedFor()), QStringList({"apostles-creed"}));
        const QList<ConfessionSavedSection> saved = browse.savedSectionsFor();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().section.id, QStringLiteral("wsc-2"));
        // Saved sections are listed only when savedOnly is set, even though a bookmark exists. The
        // other filters then apply to the section's document: "catechism" finds it and "creed"
        // doesn't.
        QVERIFY(browse.browseSavedSectionsFor(ConfessionFilters{}).isEmpty());
        QCOMPARE(browse.browseSavedSectionsFor(ConfessionFilters{.kindGroup = "catechism", .savedOnly = true}).size(), 1);
        QVERIFY(browse.browseSavedSectionsFor(ConfessionFilters{.kindGroup = "creed", .savedOnly = true}).isEmpty());
        QCOMPARE(ids(browse.browseFor(ConfessionFilters{.savedOnly = true})), QStringList({"apostles-creed"}));
    }
};

// Each class is registered by itself; one left out here would still compile but not be registered
// to run.
LECTORIO_TEST(ConfessionTraditionsAndTopicsTest)
LECTORIO_TEST(ConfessionDisplayMetaTest)
LECTORIO_TEST(ConfessionEmblemAndTextTest)
LECTORIO_TEST(ConfessionBrowseTest)
#include "confession_lookups_test.moc"
