// What the hymns tab computes from a library: the index, matching and its
// order, the filter toggles and labels, the daily featured picks, the
// tradition rows, the marquee arithmetic, topic colours and hymnal sizes.

#include "features/hymns/application/hymn_topics.h"
#include "features/hymns/application/hymns_tab_index.h"
#include "models/hymns/author_traditions.h"
#include "shared/widgets/effects/two_row_chip_marquee.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Only the fields a test names are set. A missing author stays nullopt, which is not the same as
// an empty string.
Hymn tabHymn(const QString &id, const QString &title, std::optional<QString> author = std::nullopt,
             HymnKind kind = HymnKind::hymn)
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = title;
    hymn.author = std::move(author);
    hymn.kind = kind;
    return hymn;
}

// Each hymn in one hymnal of the tradition; the ones named in `recorded` with a piano recording.
HymnLibrary tabLibrary(const QList<std::pair<Hymn, QString>> &hymns, const QStringList &recorded = {})
{
    // The upper-cased tradition serves as the hymnal's id, short code and name: two "anglican"
    // hymns share the one source "ANGLICAN". Each pair adds one appearance, which links the hymn
    // to its hymnal by short code.
    HymnLibrary library;
    QSet<QString> sources;
    for (const auto &[hymn, tradition] : hymns) {
        library.hymns.append(hymn);
        const QString code = tradition.toUpper();
        // Keeps a tradition that occurs several times from adding its hymnal again.
        if (!sources.contains(code)) {
            sources.insert(code);
            library.sources.append(HymnalSource{.id = code, .shortCode = code, .name = code, .tradition = tradition});
        }
        HymnalAppearance appearance{.hymnalShortCode = code, .hymnId = hymn.id};
        // Without any recorded ids the library has no audio data, and the index then lets every
        // hymn through. That is why most tests here leave the list out.
        if (recorded.contains(hymn.id))
            appearance.audioUrlPiano = QStringLiteral("https://example.org/") + hymn.id + QStringLiteral(".mp3");
        library.appearances.append(appearance);
    }
    return library;
}

// Keeps the order of the hymns, so comparing the result checks the sorting as well as the
// selection.
QStringList idsOf(const QList<Hymn> &hymns)
{
    QStringList ids;
    for (const Hymn &hymn : hymns)
        ids.append(hymn.id);
    return ids;
}

} // namespace

class HymnsTabLogicTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The author table is global state. Emptying it after every test keeps the "wesley" entry
    // below from adding traditions to hymns in other tests.
    void cleanup() { setAuthorTraditionTable({}); }

    void theIndexKnowsTraditionsAndPlayableHymns()
    {
        // The key is lower case and only part of the name, yet it must match the author "Charles
        // WESLEY": the lookup ignores case and does not need the whole name.
        setAuthorTraditionTable({{QStringLiteral("wesley"), {QStringLiteral("methodist"), QStringLiteral("anglican")}}});
        HymnLibrary library = tabLibrary({{tabHymn("a", "And Can It Be", QStringLiteral("Charles WESLEY")), "reformed"},
                                          {tabHymn("b", "Be Thou My Vision"), "unknown"}},
                                         {"a"});
        // The same hymn in a second hymnal of another tradition.
        library.sources.append(HymnalSource{.id = "L", .shortCode = "L", .name = "L", .tradition = "lutheran"});
        library.appearances.append(HymnalAppearance{.hymnalShortCode = "L", .hymnId = "a"});
        const HymnIndex index = HymnIndex::from(library);
        // Hymn "a" collects "reformed" and "lutheran" from its two hymnals, and "methodist" and
        // "anglican" from its author. The result is sorted by name, not by where each came from.
        QCOMPARE(index.traditionsFor("a"), QStringList({"anglican", "lutheran", "methodist", "reformed"}));
        // The tradition "unknown" counts as none, so it shows up neither for the hymn nor among
        // all the traditions.
        QCOMPARE(index.traditionsFor("b"), QStringList());
        QCOMPARE(index.allTraditions(), QStringList({"anglican", "lutheran", "methodist", "reformed"}));
        QVERIFY(index.hasAudioData());
        QVERIFY(index.isPlayable("a"));
        QVERIFY(!index.isPlayable("b"));
        // As soon as one hymn in the library has a recording, hymns without one are hidden. "b" is
        // therefore missing even though the filter is empty.
        QCOMPARE(idsOf(matchingHymns(library, index, {}, {})), QStringList{"a"});

        // A library with no piano or organ recording (a plain audio URL does not count) lists every hymn.
        HymnLibrary silent = tabLibrary({{tabHymn("z", "zion"), "reformed"}, {tabHymn("y", "Abide"), "reformed"}});
        // The address goes into the plain audio field of the first appearance, the one of "z", and
        // must not switch on the rule that hides hymns without a recording.
        silent.appearances[0].audioUrl = QStringLiteral("https://example.org/z.mp3");
        const HymnIndex silentIndex = HymnIndex::from(silent);
        QVERIFY(!silentIndex.hasAudioData());
        QCOMPARE(idsOf(matchingHymns(silent, silentIndex, {}, {})), QStringList({"y", "z"}));
    }

    void matchingAppliesEveryFilterAndSortsByTitle()
    {
        // Title, author, meter and first line hold different words, so each query below can be
        // found in one field only.
        Hymn amazing = tabHymn("amazing", "Amazing Grace", QStringLiteral("John Newton"));
        amazing.meter = QStringLiteral("C.M.");
        Hymn psalm = tabHymn("psalm", "all people that on earth", QStringLiteral("William Kethe"), HymnKind::psalm);
        psalm.firstLine = QStringLiteral("All people that on earth do dwell");
        const Hymn canticle = tabHymn("canticle", "Magnificat", std::nullopt, HymnKind::canticle);
        const Hymn doxology = tabHymn("doxology", "Praise God", QStringLiteral("Thomas Ken"), HymnKind::doxology);
        const HymnLibrary library = tabLibrary(
            {{amazing, "anglican"}, {psalm, "reformed"}, {canticle, "anglican"}, {doxology, "roman_catholic"}});
        const HymnIndex index = HymnIndex::from(library);
        // "canticle" and "doxology" have no entry here at all, which is how a hymn without topics
        // reaches the matcher.
        const QHash<QString, QStringList> topics{{"amazing", {"grace"}}, {"psalm", {"praise", "grace"}}};
        // Every check goes through the same library, index and topics, so a different result can
        // only come from the filter.
        auto matching = [&](const HymnsTabFilter &filter) { return idsOf(matchingHymns(library, index, filter, topics)); };

        // Title order ignores case: "all" before "Amazing" before "Magnificat".
        QCOMPARE(matching({}), QStringList({"psalm", "amazing", "canticle", "doxology"}));
        // The queries are lower case while the data is not: "newton" is found in the author and
        // "c.m." in the meter.
        QCOMPARE(matching({.query = "newton"}), QStringList{"amazing"});
        QCOMPARE(matching({.query = "c.m."}), QStringList{"amazing"});
        // The title of the psalm stops before "do dwell", so only the first line can give this
        // match.
        QCOMPARE(matching({.query = "do dwell"}), QStringList{"psalm"});
        // A query never matches across two fields.
        QCOMPARE(matching({.query = "gracejohn"}), QStringList());
        // Several kinds widen the choice: a hymn needs to be one of them. The result stays in
        // title order, not in the order of the kinds.
        QCOMPARE(matching({.kinds = {HymnKind::psalm, HymnKind::canticle}}), QStringList({"psalm", "canticle"}));
        QCOMPARE(matching({.traditions = {"anglican"}}), QStringList({"amazing", "canticle"}));
        // A topic hides hymns without any topic list.
        QCOMPARE(matching({.topic = QStringLiteral("grace")}), QStringList({"psalm", "amazing"}));
        // A topic that no hymn carries gives an empty list; the filter is not ignored.
        QCOMPARE(matching({.topic = QStringLiteral("hope")}), QStringList());
    }

    void togglesLabelsAndTheFilterCount()
    {
        HymnsTabFilter filter;
        // Traditions are a single choice, so the second toggle replaces "reformed" instead of
        // joining it.
        toggleHymnTradition(filter, "reformed");
        toggleHymnTradition(filter, "lutheran");
        QCOMPARE(filter.traditions, QSet<QString>{"lutheran"});
        // Kinds add up, unlike traditions. One tradition and two kinds make the count of 3.
        toggleHymnKind(filter, HymnKind::psalm);
        toggleHymnKind(filter, HymnKind::canticle);
        QCOMPARE(filter.activeCount(), 3);
        // Toggling something already chosen removes it. Only the canticle kind is left, so the
        // count falls to 1.
        toggleHymnTradition(filter, "lutheran");
        toggleHymnKind(filter, HymnKind::psalm);
        QVERIFY(filter.traditions.isEmpty());
        QCOMPARE(filter.activeCount(), 1);
        // The topic is set but left out of the count, which stays at 1.
        filter.topic = QStringLiteral("grace");
        QCOMPARE(filter.activeCount(), 1);

        // Underscores become spaces and each word gets a capital, small words included: "of" turns
        // into "Of".
        QCOMPARE(hymnTraditionLabel("church_of_england"), QStringLiteral("Church Of England"));
        QCOMPARE(hymnTraditionLabel("african_american"), QStringLiteral("African American"));
        QCOMPARE(hymnTraditionLabel(""), QString());
        QCOMPARE(hymnTopicNameFor("grace"), QStringLiteral("Grace"));
        // An id with no built-in topic is returned unchanged, so a label is never empty for an
        // unknown id.
        QCOMPARE(hymnTopicNameFor("not-a-topic"), QStringLiteral("not-a-topic"));

        Hymn hymn = tabHymn("x", "X", QStringLiteral("Isaac Watts"));
        // The line joins author, year and meter with a middle dot and skips what is missing. With
        // the author alone there is no trailing separator, and with nothing set the line is empty.
        QCOMPARE(hymnMetaLine(hymn), QStringLiteral("Isaac Watts"));
        hymn.yearWritten = 1719;
        hymn.meter = QStringLiteral("C.M.");
        QCOMPARE(hymnMetaLine(hymn), QStringLiteral("Isaac Watts · 1719 · Meter C.M."));
        QCOMPARE(hymnMetaLine(tabHymn("y", "Y")), QString());
    }

    void featuredPicksLeanReformedAndLeaveCatholicOut()
    {
        QList<Hymn> hymns;
        QHash<QString, QStringList> traditions;
        // Only two Reformed hymns at first, fewer than the four a full set of picks takes. Their
        // tradition is written "Reformed" here and "reformed" further down, and both must count.
        for (int i = 0; i < 2; ++i) {
            hymns.append(tabHymn(QStringLiteral("r%1").arg(i), "R"));
            traditions.insert(hymns.last().id, {"Reformed"});
        }
        for (int i = 0; i < 10; ++i) {
            // The number is padded to two digits, giving "o00" to "o09". The first letter of each
            // id marks its group, and the patterns below are built from it.
            hymns.append(tabHymn(QStringLiteral("o%1").arg(i, 2, 10, QLatin1Char('0')), "O"));
            traditions.insert(hymns.last().id, {"lutheran"});
        }
        hymns.append(tabHymn("mixed", "M"));
        // Catholic wins over Reformed: this hymn belongs to both and must still be left out. The
        // name is written with a space and capitals here and as "roman_catholic" in other tests.
        traditions.insert("mixed", {"Roman Catholic", "reformed"});
        const HymnTraditionsOf of = [&traditions](const Hymn &hymn) { return traditions.value(hymn.id); };
        const QDate day(2026, 12, 18);
        // With two Reformed hymns in the pool, both come first and four others fill the six
        // places, hence "rroooo".
        const QList<Hymn> picks = featuredHymns(hymns, of, day);
        QCOMPARE(picks.size(), 6);
        QString pattern;
        for (const Hymn &hymn : picks)
            pattern += hymn.id.at(0);
        QCOMPARE(pattern, QStringLiteral("rroooo"));
        QVERIFY(!idsOf(picks).contains("mixed"));
        const QStringList pickedIds = idsOf(picks);
        // The same hymns and the same date must give the same picks in the same order, so the
        // choice depends on the day and not on chance.
        QCOMPARE(idsOf(featuredHymns(hymns, of, day)), pickedIds);
        QCOMPARE(QSet<QString>(pickedIds.cbegin(), pickedIds.cend()).size(), 6);

        // Full windows: R, R, other, R, R, other; only other hymns: the other window alone.
        for (int i = 2; i < 8; ++i) {
            hymns.append(tabHymn(QStringLiteral("r%1").arg(i), "R"));
            traditions.insert(hymns.last().id, {"reformed"});
        }
        pattern.clear();
        for (const Hymn &hymn : featuredHymns(hymns, of, day))
            pattern += hymn.id.at(0);
        // Four Reformed and two others now fill the six places.
        QCOMPARE(pattern, QStringLiteral("rrorro"));
        // Positions 2 to 4 are "o00", "o01" and "o02". With no Reformed hymn and only three
        // others, the picks stay at three and nothing is repeated to reach six.
        QCOMPARE(featuredHymns(hymns.mid(2, 3), of, day).size(), 3);

        // A window walks a permutation: six distinct hymns of the pool.
        const QStringList today = idsOf(dailyHymnWindow(hymns, 100, 7));
        QCOMPARE(today.size(), 6);
        QCOMPARE(QSet<QString>(today.cbegin(), today.cend()).size(), 6);
        // An empty pool must give an empty list, with no index taken into it.
        QVERIFY(dailyHymnWindow({}, 100, 7).isEmpty());
    }

    void recentHymnsNeedTwoToShow()
    {
        const QList<Hymn> playable{tabHymn("a", "A"), tabHymn("b", "B"), tabHymn("c", "C")};
        const HymnTraditionsOf none = [](const Hymn &) { return QStringList(); };
        // "gone" is not among the playable hymns and is dropped, which leaves one recent hymn.
        // That is too few, so the featured picks are used, here all three hymns.
        const HymnsFeatured one = hymnsFeaturedFor(playable, {"gone", "b"}, none);
        QVERIFY(!one.recent);
        QCOMPARE(one.hymns.size(), 3);
        // Two recent hymns remain after "gone" is dropped, and they keep the order of the recent
        // list: "c" before "a".
        const HymnsFeatured two = hymnsFeaturedFor(playable, {"c", "gone", "a"}, none);
        QVERIFY(two.recent);
        QCOMPARE(idsOf(two.hymns), QStringList({"c", "a"}));
        // Every playable hymn catholic and nothing played: no picks at all.
        const HymnTraditionsOf catholic = [](const Hymn &) { return QStringList{"roman_catholic"}; };
        QVERIFY(hymnsFeaturedFor(playable, {}, catholic).hymns.isEmpty());
    }

    void traditionRowsLargestFirstCatholicLast()
    {
        const QList<Hymn> hymns{tabHymn("a", "A"), tabHymn("b", "B"), tabHymn("c", "C"), tabHymn("d", "D"),
                                tabHymn("e", "E")};
        // Membership gives lutheran two hymns (c, e), reformed one (d) and roman_catholic three
        // (a, b, c).
        const QHash<QString, QStringList> traditions{{"a", {"roman_catholic"}}, {"b", {"roman_catholic"}},
                                                     {"c", {"roman_catholic", "lutheran"}}, {"d", {"reformed"}},
                                                     {"e", {"lutheran"}}};
        const HymnTraditionsOf of = [&traditions](const Hymn &hymn) { return traditions.value(hymn.id); };
        const auto groups = hymnTraditionGroups(hymns, of);
        QStringList names;
        for (const auto &[name, members] : groups)
            names.append(name);
        // By size alone roman_catholic would lead with three hymns. It is moved to the end, and
        // the others follow from largest to smallest.
        QCOMPARE(names, QStringList({"lutheran", "reformed", "roman_catholic"}));
        // A hymn of two traditions shows in both rows.
        QCOMPARE(idsOf(groups.at(0).second), QStringList({"c", "e"}));
        QCOMPARE(idsOf(groups.at(2).second), QStringList({"a", "b", "c"}));
        const HymnTraditionsOf single = [](const Hymn &) { return QStringList{"reformed"}; };
        // With every hymn in one tradition there is nothing to tell apart, so no rows are made,
        // not a single row with everything.
        QVERIFY(hymnTraditionGroups(hymns, single).isEmpty());
    }

    void railTopicsAreTheFourteenMostUsed()
    {
        // Topic i is carried by i + 1 hymns; an id naming no built-in topic is left out.
        const QStringList ids{"trinity", "atonement", "justification", "messiah", "love", "resurrection", "tulip",
                              "prayer", "repentance", "covenant", "grace", "faith", "christology", "pastoral-care",
                              "suffering"};
        QHash<QString, QStringList> topics;
        // Hymn h0 gets all 15 topics and h14 only the last one, so the counts run from 1 for
        // "trinity" to 15 for "suffering" without any ties.
        for (int i = 0; i < ids.size(); ++i)
            for (int n = 0; n <= i; ++n)
                topics[QStringLiteral("h%1").arg(n)].append(ids.at(i));
        // On 40 hymns this is the most used id of all, so it would come first if unknown ids were
        // not left out before the ranking.
        for (int n = 0; n < 40; ++n)
            topics[QStringLiteral("h%1").arg(n)].append("no-such-topic");
        QStringList rail;
        for (const Topic &topic : hymnRailTopics(topics))
            rail.append(topic.id);
        // Read backwards, the ids run from most to least used. Removing the last one, "trinity"
        // with a single hymn, leaves the fourteen that fit.
        QStringList expected(ids.crbegin(), ids.crend());
        expected.removeLast();
        QCOMPARE(rail, expected);
        QVERIFY(hymnRailTopics({}).isEmpty());
    }

    void marqueeArithmeticAndTopicColours()
    {
        // Four copies of 300 already cover 1000, and the fifth is one to spare. At 10 wide, a
        // hundred copies would be needed to cover it, but the count stops at 16. Content wider
        // than the space still gets two copies.
        QCOMPARE(MarqueeRow::copyCountFor(1000, 300), 5);
        QCOMPARE(MarqueeRow::copyCountFor(1000, 10), 16);
        QCOMPARE(MarqueeRow::copyCountFor(200, 300), 2);
        QCOMPARE(MarqueeRow::periodFor(301).count(), 13682);

        // The "#" is optional, and six digits give an opaque colour: FF is put in front of 3498DB.
        QCOMPARE(parseHymnTopicHex("#3498DB"), std::optional<quint32>(0xFF3498DBu));
        QCOMPARE(parseHymnTopicHex("3498DB"), std::optional<quint32>(0xFF3498DBu));
        // The three-digit short form and non-hex letters give nullopt and not some default colour,
        // so the caller can tell that no colour was read.
        QCOMPARE(parseHymnTopicHex("#FFF"), std::nullopt);
        QCOMPARE(parseHymnTopicHex("#GG0000"), std::nullopt);
    }

    void hymnalSizesAndPictureAddresses()
    {
        // Each step is 1024: 512 stays in bytes, 2048 / 1024 is 2.0 KB and 5242880 / 1048576 is
        // 5.0 MB.
        QCOMPARE(formatHymnalSize(512), QStringLiteral("512 B"));
        QCOMPARE(formatHymnalSize(2048), QStringLiteral("2.0 KB"));
        QCOMPARE(formatHymnalSize(5242880), QStringLiteral("5.0 MB"));
        // One byte short of a megabyte is still counted in KB. 1048575 / 1024 is 1023.999, which
        // rounds to 1024.0, so the unit is chosen before the rounding.
        QCOMPARE(formatHymnalSize(1048575), QStringLiteral("1024.0 KB"));

        QVERIFY(isWebPictureAddress(QStringLiteral("https://example.org/cover.png")));
        // The scheme is compared without regard to case, and both http and https are accepted.
        QVERIFY(isWebPictureAddress(QStringLiteral("HTTP://example.org/cover.png")));
        // Other schemes, a bare path and an empty string are all refused. The address is passed as
        // the message, so a failure tells which entry of the loop it was.
        for (const char *address : {"file:///etc/passwd", "/home/user/cover.png", "javascript:alert(1)", "data:image/png,x", ""})
            QVERIFY2(!isWebPictureAddress(QString::fromLatin1(address)), address);
        // A hymnal without a cover has no address at all, and that must be refused just like a
        // wrong one.
        QVERIFY(!isWebPictureAddress(std::nullopt));
    }
};

LECTORIO_TEST(HymnsTabLogicTest)

#include "hymns_tab_logic_test.moc"
