/*
 * Checks how links in the app's own scheme and on its website turn into in-app locations, and how
 * a running service passes them on. The conversion tests call the static locationForDeepLink with
 * one table row per link, where an empty optional means that the link is refused. Others parse the
 * produced location again, or drive a DeepLinkService through a DeepLinkSource with callbacks that
 * append to local lists. The last test picks a link out of the command line. Slots ending in _data
 * fill the table for the slot of the same name, which then runs once per row.
 */
#include "config/website_config.h"
#include "platform/deep_link_source.h"
#include "shared/navigation/router.h"
#include "services/links/deep_link_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// QTest keeps column values by meta type, so the optional must be declared as one before it can be
// a column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The declared return type matters where rows are streamed directly: a bare std::nullopt or
// QString would not have the column's exact type.
std::optional<QString> none() { return std::nullopt; }
std::optional<QString> atLocation(const char *location) { return QString::fromUtf8(location); }
// pathAndQuery must begin with a slash, because nothing is put between it and the host.
QString website(const char *pathAndQuery) { return QStringLiteral("https://") + websiteHost() + QString::fromUtf8(pathAndQuery); }

} // namespace

class DeepLinkServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Locations are compared as exact text, so the order of the query keys and the style of
    // encoding are part of the contract.
    void locationForDeepLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<std::optional<QString>>("location");
        const auto row = [](const char *name, const QString &link, std::optional<QString> location) {
            QTest::newRow(name) << link << location;
        };
        row("bible with verse", QStringLiteral("lectorio://bible?book=john&chapter=3&verse=16"),
            atLocation("/bible?book=john&chapter=3&verse=16"));
        // The location lists book, chapter and verse in that order, whatever order the link has.
        row("bible keys in link order do not matter", QStringLiteral("lectorio://bible?verse=16&chapter=3&book=john"),
            atLocation("/bible?book=john&chapter=3&verse=16"));
        row("bible without verse", QStringLiteral("lectorio://bible?book=john&chapter=3"), atLocation("/bible?book=john&chapter=3"));
        // Book and chapter are both required for a Bible link; only the verse may be left out.
        row("bible without chapter", QStringLiteral("lectorio://bible?book=john"), none());
        row("bible with empty book", QStringLiteral("lectorio://bible?book=&chapter=3"), none());
        // A verse that is present but malformed refuses the whole link: 16a is neither cut to 16
        // nor dropped to open the chapter alone.
        row("bible verse not a number", QStringLiteral("lectorio://bible?book=john&chapter=3&verse=16a"), none());
        row("bible chapter not a number", QStringLiteral("lectorio://bible?book=john&chapter=three"), none());
        // Values are decoded and then encoded again for their new place. Both a%20b and a+b mean
        // "a b", which a path segment writes as a%20b.
        row("confessions id with a space", QStringLiteral("lectorio://confessions?id=a%20b"), atLocation("/confessions/a%20b"));
        row("confessions id with a plus", QStringLiteral("lectorio://confessions?id=a+b"), atLocation("/confessions/a%20b"));
        row("confessions without id", QStringLiteral("lectorio://confessions"), none());
        row("topics", QStringLiteral("lectorio://topics?id=grace"), atLocation("/topics/grace"));
        // Unlike a Bible link, an insights link needs no chapter, yet a chapter that is not a
        // number still refuses it.
        row("insights with only a book", QStringLiteral("lectorio://insights?book=romans"), atLocation("/insights/romans"));
        // An empty focus counts as absent, so no dangling "focus=" is left in the location.
        row("insights with chapter and empty focus", QStringLiteral("lectorio://insights?book=romans&chapter=8&focus="),
            atLocation("/insights/romans?chapter=8"));
        // The focus value writes its spaces as plus signs, while the theologian's book below keeps
        // %20 in its query. The exact comparison pins both forms.
        row("insights with focus", QStringLiteral("lectorio://insights?book=romans&chapter=8&focus=law%20and%20grace"),
            atLocation("/insights/romans?chapter=8&focus=law+and+grace"));
        row("insights chapter not a number", QStringLiteral("lectorio://insights?book=romans&chapter=viii"), none());
        row("theologian with empty book", QStringLiteral("lectorio://theologian?id=calvin&book="), atLocation("/theologian/calvin"));
        row("theologian with book", QStringLiteral("lectorio://theologian?id=calvin&book=1%20john"),
            atLocation("/theologian/calvin?book=1%20john"));
        row("councils", QStringLiteral("lectorio://councils"), atLocation("/councils"));
        row("a council", QStringLiteral("lectorio://councils?id=nicaea-i"), atLocation("/councils/nicaea-i"));
        // An empty id counts as no id, which for councils still gives a location, whereas
        // confessions without an id is refused.
        row("a council with an empty id", QStringLiteral("lectorio://councils?id="), atLocation("/councils"));
        row("website councils", website("/open?to=councils"), atLocation("/councils"));
        // The slash stays encoded as %2F, so "../admin" remains a single segment below /councils.
        row("path in a council id", QStringLiteral("lectorio://councils?id=..%2Fadmin"), atLocation("/councils/..%2Fadmin"));
        row("unknown kind", QStringLiteral("lectorio://hymns?id=1"), none());
        // The kind is read from the host position of the custom link, so the "/x" behind it plays
        // no part.
        row("a path after the kind is ignored", QStringLiteral("lectorio://bible/x?book=john&chapter=3"),
            atLocation("/bible?book=john&chapter=3"));
        row("other scheme", QStringLiteral("myapp://bible?book=john&chapter=3"), none());
        row("not a link", QStringLiteral("--verbose"), none());
        row("website topic", website("/open?to=topics&id=grace"), atLocation("/topics/grace"));
        row("website bible", website("/open?to=bible&book=1-samuel&chapter=2"), atLocation("/bible?book=1-samuel&chapter=2"));
        row("website over http", QStringLiteral("http://") + websiteHost() + QStringLiteral("/open?to=topics&id=grace"),
            atLocation("/topics/grace"));
        // A website link names its kind in the "to" parameter, so without a value there it has no
        // kind and is refused.
        row("website without to", website("/open?id=grace"), none());
        row("website with empty to", website("/open?to=&id=grace"), none());
        // The website path must be exactly /open. A prefix match would wrongly accept both /opens
        // and /open/x.
        row("website other path", website("/opens?to=topics&id=grace"), none());
        row("website sub-path", website("/open/x?to=topics&id=grace"), none());
        row("another host", QStringLiteral("https://example.com/open?to=topics&id=grace"), none());
        // The host must match as a whole: this one begins with the configured host but goes on
        // with ".example.com".
        row("a host that only starts with the website's", QStringLiteral("https://") + websiteHost()
                + QStringLiteral(".example.com/open?to=topics&id=grace"), none());
        // For the custom scheme the kind here is "open", which is unknown; "to" is not consulted.
        row("a custom link's to is no kind", QStringLiteral("lectorio://open?to=topics&id=grace"), none());
    }
    void locationForDeepLink()
    {
        QFETCH(QString, link);
        QFETCH(std::optional<QString>, location);
        QCOMPARE(DeepLinkService::locationForDeepLink(link), location);
    }

    // A value can never leave its path segment or query value.
    void valuesStayInTheirPlace_data()
    {
        // The path column is still percent-encoded, queryKeys lists the exact keys in order, and
        // value is the decoded text that must survive in one piece.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("queryKeys");
        QTest::addColumn<QString>("value");
        // %26 and %3D decode to & and =, so the book is "john&verse=99". Written back without
        // encoding it would add a verse key, and the key list would no longer be just book and
        // chapter.
        QTest::newRow("query key smuggled into a book") << QStringLiteral("lectorio://bible?book=john%26verse%3D99&chapter=3")
                                                        << QStringLiteral("/bible")
                                                        << QStringList{QStringLiteral("book"), QStringLiteral("chapter")}
                                                        << QStringLiteral("john&verse=99");
        QTest::newRow("path in a confession id") << QStringLiteral("lectorio://confessions?id=..%2F..%2Fadmin%2Fbilling")
                                                 << QStringLiteral("/confessions/..%2F..%2Fadmin%2Fbilling") << QStringList()
                                                 << QStringLiteral("../../admin/billing");
        // Left unencoded, the question mark would start a query and the hash a fragment, cutting
        // the id down to "x".
        QTest::newRow("query in a topic id") << QStringLiteral("lectorio://topics?id=x%3Fadmin%3D1%23top")
                                             << QStringLiteral("/topics/x%3Fadmin%3D1%23top") << QStringList()
                                             << QStringLiteral("x?admin=1#top");
        QTest::newRow("key in a theologian's book") << QStringLiteral("lectorio://theologian?id=calvin&book=a%26admin%3D1")
                                                    << QStringLiteral("/theologian/calvin")
                                                    << QStringList{QStringLiteral("book")} << QStringLiteral("a&admin=1");
        // Only the book is compared as a value here; the focus text "c&d=e" is covered by the key
        // list, which must stay at focus alone.
        QTest::newRow("path in an insights book") << QStringLiteral("lectorio://insights?book=a%2Fb&focus=c%26d%3De")
                                                  << QStringLiteral("/insights/a%2Fb")
                                                  << QStringList{QStringLiteral("focus")} << QStringLiteral("a/b");
    }
    void valuesStayInTheirPlace()
    {
        QFETCH(QString, link);
        QFETCH(QString, path);
        QFETCH(QStringList, queryKeys);
        QFETCH(QString, value);
        const auto location = DeepLinkService::locationForDeepLink(link);
        // Ends the slot for a refused link, so the dereference below has a value.
        QVERIFY(location);
        const RouteState state = parseLocation(*location);
        QCOMPARE(state.matchedLocation, path);
        QStringList keys;
        for (const auto &[key, v] : state.query)
            keys.append(key);
        QCOMPARE(keys, queryKeys);
        // The smuggled text comes back whole, as one value.
        const QString decodedPath = decodePercent(path.section(QLatin1Char('/'), 2));
        // Section 2 of "/topics/x%3F..." is the id, since the leading slash makes section 0 empty.
        // For "/bible" it is empty, so the match must come from the first query key instead.
        QVERIFY2(decodedPath == value || state.queryValue(queryKeys.value(0)) == value, qPrintable(*location));
    }

    // The start link has to be set before initialize, which hands it over at once: the list is
    // compared without the event loop running in between.
    void handlesTheStartLinkAndLaterLinks()
    {
        DeepLinkSource source;
        source.setInitialLink(QStringLiteral("lectorio://topics?id=grace"));
        QStringList went;
        DeepLinkService service(source, [&went](const QString &location) { went.append(location); });
        service.initialize();
        QCOMPARE(went, QStringList{QStringLiteral("/topics/grace")});
        // A link of unknown kind is dropped without a location, and delivery goes on with the next
        // one.
        source.deliver(QStringLiteral("lectorio://hymns?id=1"));
        source.deliver(QStringLiteral("lectorio://confessions?id=wcf"));
        QCOMPARE(went, (QStringList{QStringLiteral("/topics/grace"), QStringLiteral("/confessions/wcf")}));
        service.initialize(); // a second call adds no second listener
        source.deliver(QStringLiteral("lectorio://topics?id=hope"));
        // A second listener would have appended this location twice.
        QCOMPARE(went.count(QStringLiteral("/topics/hope")), 1);
        // One dispose is enough to stop delivery even though initialize ran twice.
        service.dispose();
        source.deliver(QStringLiteral("lectorio://topics?id=love"));
        QVERIFY(!went.contains(QStringLiteral("/topics/love")));
    }

    // A Bible link to a place the canon lacks is refused with the reason, never opened elsewhere.
    void aPlaceTheBibleLacksIsNamedNotOpened_data()
    {
        // One of went and refused is empty in each row, because a link is either opened or refused
        // with a message.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("went");
        QTest::addColumn<QString>("refused");
        // The book code must be the one the canon uses: JHN is refused although john is accepted.
        QTest::newRow("a book code the canon does not use")
            << QStringLiteral("lectorio://bible?book=JHN&chapter=3") << QString()
            << QStringLiteral("The link asks for a book this Bible does not have (\u201cJHN\u201d), so it was not "
                              "opened.");
        // The message gives the book's real chapter count, 21, and leaves the verse out.
        QTest::newRow("a chapter past the book's last")
            << QStringLiteral("lectorio://bible?book=john&chapter=30&verse=1") << QString()
            << QStringLiteral("The link asks for John 30, but John has 21 chapters, so it was not opened.");
        // Zero lies below the range, and a book with a single chapter has its own wording.
        QTest::newRow("chapter 0") << QStringLiteral("lectorio://bible?book=jude&chapter=0") << QString()
                                   << QStringLiteral("The link asks for Jude 0, but Jude has one chapter, so it was not "
                                                     "opened.");
        // The upper bound is inclusive: chapter 21 of 21 opens.
        QTest::newRow("the last chapter") << QStringLiteral("lectorio://bible?book=john&chapter=21")
                                          << QStringLiteral("/bible?book=john&chapter=21") << QString();
        QTest::newRow("the website's form") << website("/open?to=bible&book=JHN&chapter=3") << QString()
                                            << QStringLiteral("The link asks for a book this Bible does not have "
                                                              "(\u201cJHN\u201d), so it was not opened.");
    }
    void aPlaceTheBibleLacksIsNamedNotOpened()
    {
        QFETCH(QString, link);
        QFETCH(QString, went);
        QFETCH(QString, refused);
        DeepLinkSource source;
        QStringList locations;
        QStringList refusals;
        DeepLinkService service(
            source, [&](const QString &location) { locations.append(location); },
            [&](const QString &why) { refusals.append(why); });
        service.initialize();
        source.deliver(link);
        // Runs the event loop until an outcome arrives. Counting both lists together lets a wrong
        // outcome fail on the comparisons below instead of timing out here.
        QTRY_COMPARE(locations.size() + refusals.size(), 1);
        // value(0) gives an empty string for the list that received nothing, which matches the
        // empty column.
        QCOMPARE(locations.value(0), went);
        QCOMPARE(refusals.value(0), refused);
    }

    void argumentsGiveTheFirstDeepLink_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<QString>>("link");
        QTest::newRow("no arguments") << QStringList{QStringLiteral("lectorio")} << none();
        // atLocation serves only to wrap the text in an optional; the expected value is the link
        // itself, not a location.
        QTest::newRow("a link") << QStringList{QStringLiteral("lectorio"), QStringLiteral("lectorio://topics?id=grace")}
                                << atLocation("lectorio://topics?id=grace");
        // Having the right scheme is not enough: the hymns link leads nowhere, so it is passed
        // over like the flag and the website link is chosen.
        QTest::newRow("options before the link")
            << QStringList{QStringLiteral("lectorio"), QStringLiteral("--flag"), QStringLiteral("lectorio://hymns?id=1"),
                           website("/open?to=topics&id=grace")}
            << std::optional<QString>(website("/open?to=topics&id=grace"));
        // The first argument is the program's name and is skipped even when it reads like a link.
        QTest::newRow("the program's own name is no link") << QStringList{QStringLiteral("lectorio://topics?id=grace")}
                                                           << none();
    }
    void argumentsGiveTheFirstDeepLink()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<QString>, link);
        QCOMPARE(deepLinkFromArguments(arguments), link);
    }
};

LECTORIO_TEST(DeepLinkServiceTest)
#include "deep_link_service_test.moc"
