/*
 * These tests pin how a church council record is read from JSON and how it yields routes,
 * monograms and lists of available or pending documents. Reading is strict about the type of a
 * field but lenient about many items inside lists, and the tests mark where that line runs. One
 * large sample mixes good and malformed items to cover the lenient side; a table of small objects
 * covers the failures. Route and monogram tests build their records directly, without JSON.
 */
#include "models/councils/council.h"
#include "support/json_object.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

using lectorio::test::obj;

// The arguments are in the order the tests find handy, with the name first. The aggregate below
// takes the author id first, so the two orders must not be mixed up.
CouncilFigure figure(const QString &name, const QString &authorId = {}, std::optional<QString> slug = {})
{
    return CouncilFigure{authorId, name, {}, std::move(slug)};
}

} // namespace

class CouncilTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyObjectGivesDefaults()
    {
        const auto c = Council::fromJson(obj("{}"));
        QVERIFY(c.id.isEmpty() && c.name.isEmpty() && c.condemned.isEmpty() && c.documents.isEmpty());
        QCOMPARE(c.ordinal, 0);
        QCOMPARE(c.canons, 0);
        QVERIFY(!c.canonsSuppliedNote);
        // Enums are compared through toString, so a failed check prints names that can be read.
        QCOMPARE(toString(c.receptionStance), toString(CouncilReceptionStance::partial));
        QVERIFY(!c.hidden);
        QVERIFY(c.after.communions.isEmpty());
        // The separator is written even when both the year label and the city are empty.
        QCOMPARE(c.whereAndWhen(), QStringLiteral(" \u00b7 "));
    }

    void readsAFullCouncil()
    {
        // The sample is uneven on purpose: numbers with fractions, list items of the wrong kind,
        // and flags given as text. The checks below show which are converted, which are skipped
        // and which fall back.
        const auto c =
            Council::fromJson(obj(R"({"id":"nicaea-1","numeral":"I","ordinal":1.0,"name":"First Council of Nicaea",
            "year":325,"yearLabel":"AD 325","city":"Nicaea","condemned":["Arius",7,null],"canons":20.7,
            "canonHighlights":[{"number":6,"epitome":"E","why":"W"},"skip",{"epitome":"only"}],
            "canonsSuppliedNote":"supplied",
            "terms":[{"gr":"g","tr":"homoousios","en":"of one substance","strong":""},{"strong":"G3668"}],
            "documents":[{"kind":"canons","title":"The canons","documentId":"nicaea-canons"},
                         {"title":"Letter","letterId":"l1","pending":true},
                         {"kind":"Definition","title":"Creed","letterId":"creed"},
                         {"kind":"sentence","title":"Deposition","pending":false}],
            "figures":[{"authorId":"athanasius","name":"Athanasius of Alexandria","letterSlug":""}],
            "after":{"split":"S","communions":[["Rome",true],["East"],["Arians","yes"],"x"]},
            "topicIds":["trinity",3],"receptionStance":"rejected","hidden":"true"})"));
        QCOMPARE(c.ordinal, 1);
        // Fractions are cut, not rounded, so 20.7 gives 20.
        QCOMPARE(c.canons, 20);
        // In plain text lists, items of other types are turned into text and not dropped, so 7 and
        // null stay as "7" and "null".
        QCOMPARE(c.condemned, (QStringList{"Arius", "7", "null"}));
        QCOMPARE(c.topicIds, (QStringList{"trinity", "3"}));
        QCOMPARE(c.whereAndWhen(), QStringLiteral("AD 325 \u00b7 Nicaea"));
        QCOMPARE(c.canonsSuppliedNote, std::optional<QString>(QStringLiteral("supplied")));
        QCOMPARE(toString(c.receptionStance), toString(CouncilReceptionStance::rejected));
        // The text "true" is not a boolean, so the flag keeps its default of false and no error is
        // raised.
        QVERIFY(!c.hidden);

        // The bare string "skip" is dropped from the three items. The one without a number is kept
        // and gets 0.
        QCOMPARE(c.canonHighlights.size(), 2);
        QCOMPARE(c.canonHighlights[0].number, 6);
        QCOMPARE(c.canonHighlights[1].number, 0);
        QCOMPARE(c.terms.size(), 2);
        QVERIFY(!c.terms[0].strong);
        QCOMPARE(c.terms[1].strong, std::optional<QString>(QStringLiteral("G3668")));
        QVERIFY(!c.figures[0].letterSlug);

        QCOMPARE(c.documents.size(), 4);
        QCOMPARE(toString(c.documents[0].kind), toString(CouncilDocumentKind::canons));
        // This document names no kind, and a missing kind means letter.
        QCOMPARE(toString(c.documents[1].kind), toString(CouncilDocumentKind::letter));
        // Kind names are case-sensitive.
        QCOMPARE(toString(c.documents[2].kind), toString(CouncilDocumentKind::letter));

        // Available means not pending and with an id to open. "Letter" has an id but is marked
        // pending; "Deposition" is not marked, but has no id, so it lands in the pending list too.
        // The two lists together hold each of the four documents once, in source order.
        const auto available = c.availableDocuments();
        QCOMPARE(available.size(), 2);
        QCOMPARE(available[0].title, QStringLiteral("The canons"));
        QCOMPARE(available[1].title, QStringLiteral("Creed"));
        const auto pending = c.pendingDocuments();
        QCOMPARE(pending.size(), 2);
        QCOMPARE(pending[0].title, QStringLiteral("Letter"));
        QCOMPARE(pending[1].title, QStringLiteral("Deposition"));

        QCOMPARE(c.after.split, QStringLiteral("S"));
        // A communion must be a list of at least a name and a flag, so ["East"] and "x" are
        // dropped.
        QCOMPARE(c.after.communions.size(), 2);
        QCOMPARE(c.after.communions[0].name, QStringLiteral("Rome"));
        QVERIFY(c.after.communions[0].received);
        // Only a real true counts as received; the text "yes" keeps the entry but reads as false.
        QVERIFY(!c.after.communions[1].received);
    }

    void wrongTypesFail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("name number") << QByteArray(R"({"name":3})");
        QTest::newRow("year text") << QByteArray(R"({"year":"325"})");
        // A list field that holds something other than a list fails the record, although odd items
        // inside a list may be tolerated.
        QTest::newRow("documents object") << QByteArray(R"({"documents":{}})");
        QTest::newRow("document title number") << QByteArray(R"({"documents":[{"title":1}]})");
        QTest::newRow("condemned text") << QByteArray(R"({"condemned":"Arius"})");
        QTest::newRow("canon number text") << QByteArray(R"({"canonHighlights":[{"number":"6"}]})");
    }
    void wrongTypesFail()
    {
        QFETCH(QByteArray, text);
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)Council::fromJson(json::parseObject(text)));
    }

    void aftermathThatIsNotAnObjectIsEmpty()
    {
        // The aftermath is an exception to the strict rule: a list in place of the object gives an
        // empty aftermath, not an error.
        const auto c = Council::fromJson(obj(R"({"after":[1,2]})"));
        QVERIFY(c.after.split.isEmpty());
        QVERIFY(c.after.communions.isEmpty());
    }

    void enumParsing()
    {
        // Names match by exact case, so "Full" is unknown and falls back to partial, as a missing
        // value does.
        QCOMPARE(toString(parseCouncilReceptionStance(QStringLiteral("Full"))),
                 toString(CouncilReceptionStance::partial));
        QCOMPARE(toString(parseCouncilReceptionStance(std::nullopt)), toString(CouncilReceptionStance::partial));
        QCOMPARE(toString(parseCouncilReceptionStance(QStringLiteral("full"))), toString(CouncilReceptionStance::full));
        QCOMPARE(toString(parseCouncilDocumentKind(std::nullopt)), toString(CouncilDocumentKind::letter));
        QCOMPARE(toString(parseCouncilDocumentKind(QStringLiteral("treatise"))),
                 toString(CouncilDocumentKind::treatise));
        QCOMPARE(toString(CouncilReceptionStance::rejected), QStringLiteral("CouncilReceptionStance.rejected"));
        QCOMPARE(toString(CouncilDocumentKind::edict), QStringLiteral("CouncilDocumentKind.edict"));
    }

    void documentRoutes()
    {
        // With both ids set, the letter id wins over the document id.
        CouncilDocument letter;
        letter.letterId = QStringLiteral("l1");
        letter.documentId = QStringLiteral("d1");
        QCOMPARE(letter.route(), std::optional<QString>(QStringLiteral("/letters/l1")));
        CouncilDocument confession;
        confession.documentId = QStringLiteral("chalcedon-definition");
        QCOMPARE(confession.route(), std::optional<QString>(QStringLiteral("/confessions/chalcedon-definition")));
        // The pending flag overrides the ids, so a document that had a route a moment ago has none
        // now.
        letter.pending = true;
        QVERIFY(!letter.route());
        QVERIFY(!letter.isAvailable());
        QVERIFY(!CouncilDocument{}.route());
        // An id never adds a path segment.
        confession.documentId = QStringLiteral("a/../b");
        // The slashes become %2F, which keeps the whole id in one segment; the dots are then
        // harmless and stay as they are.
        QCOMPARE(confession.route(), std::optional<QString>(QStringLiteral("/confessions/a%2F..%2Fb")));
    }

    void figureRoutes()
    {
        // The argument chooses the target: true prefers the theologian page by author id, and
        // false goes to the letters page by slug.
        const auto withBoth = figure(QStringLiteral("Athanasius"), QStringLiteral("athanasius"), QStringLiteral("ath"));
        QCOMPARE(withBoth.routeFor(true), std::optional<QString>(QStringLiteral("/theologian/athanasius")));
        QCOMPARE(withBoth.routeFor(false), std::optional<QString>(QStringLiteral("/letters/author/ath")));
        // Without a slug and with the theologian page ruled out, no route is left.
        QVERIFY(!figure(QStringLiteral("Arius"), QStringLiteral("arius")).routeFor(false));
        // True is just a preference: with no author id the slug is still used.
        QCOMPARE(figure(QStringLiteral("Hosius"), {}, QStringLiteral("hosius")).routeFor(true),
                 std::optional<QString>(QStringLiteral("/letters/author/hosius")));
    }

    void monograms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("monogram");
        // The full stop and the space together separate two words and do not create an empty one
        // between them.
        QTest::newRow("full stop and space") << QStringLiteral("Gregory. Nazianzen") << QStringLiteral("GN");
        QTest::newRow("lower-case words drop") << QStringLiteral("Athanasius of Alexandria") << QStringLiteral("AA");
        // Words starting in lower case give no initial. When none is left, the result is a
        // question mark, as for an empty name.
        QTest::newRow("only lower case") << QStringLiteral("the bishops of rome") << QStringLiteral("?");
        QTest::newRow("single word") << QStringLiteral("Eusebius") << QStringLiteral("E");
        // The monogram takes the first and the last initial, so "Pope Leo I" gives PI and not PL.
        QTest::newRow("numeral kept") << QStringLiteral("Pope Leo I") << QStringLiteral("PI");
        QTest::newRow("empty") << QString() << QStringLiteral("?");
    }
    void monograms()
    {
        QFETCH(QString, name);
        QFETCH(QString, monogram);
        QCOMPARE(figure(name).monogram(), monogram);
    }
};

LECTORIO_TEST(CouncilTest)
#include "council_test.moc"
