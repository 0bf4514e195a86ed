/*
 * Feeds hand-written envelopes and stored notes to the journal's reference and citation readers
 * and compares what comes out. Envelope JSON goes through JournalReferenceSet::forEntry for
 * passages and JournalCitation::listFromEnvelope for citations; note embeds go through
 * JournalReference::fromNoteContent, and encodeEnvelope is checked in the other direction.
 * Passages are compared by key(), written as book|chapter|first verse|last verse, so "John 3:16"
 * is john|3|16|16. A slot whose name ends in _data fills the rows that QTest then runs through the
 * slot of the same name without the ending. The slots share no state, so one can run without the
 * others.
 */
#include "features/journal/domain/journal_citation.h"
#include "features/journal/domain/journal_reference.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;

namespace {

Json envelopeJsonOf(const char *text) { return json::parse(QString::fromUtf8(text)); }

// Splits an array literal into its elements, because encodeEnvelope takes lists of objects and not
// one JSON array.
QList<Json> envelopeObjectsOf(const char *array)
{
    QList<Json> out;
    // The parsed array is bound straight to the loop and lives until it ends. Going through a
    // member call on the returned value instead would, before C++23, leave the loop reading a
    // destroyed temporary.
    for (const Json &element : envelopeJsonOf(array))
        out.push_back(element);
    return out;
}

// A note with the embeds given, as the study editor stores them.
QString storedNoteWithEmbeds(const QStringList &embeds)
{
    // The comma after the text block is fixed, so at least one embed must be given. With an empty
    // list the text would end in "},]}", which is not JSON.
    return QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"text\",\"text\":\"Notes\\n\"},") + embeds.join(u',')
        + QStringLiteral("]}");
}

QString storedBibleEmbed(const QString &label, const QString &ref, const QString &snapshot)
{
    // The ref goes in bare, as a JSON object, while label and snapshot land between quotes without
    // escaping, so neither may hold a quote or a backslash. Passing the three values to one arg
    // call replaces them in a single pass: a "%1" inside a label would stay as it is.
    return QStringLiteral("{\"type\":\"embed\",\"source\":\"bible\",\"ref\":%1,\"label\":\"%2\",\"snapshot\":\"%3\"}")
        .arg(ref, label, snapshot);
}

QStringList passageKeysOf(const QList<JournalReference> &references)
{
    QStringList keys;
    for (const JournalReference &reference : references)
        keys << reference.key();
    return keys;
}

// The tradition is the same for these letters, so a test can tell them apart by id, author, title
// and short title alone.
Letter citedLetterBy(const QString &id, const QString &author, const QString &title,
                std::optional<QString> shortTitle = std::nullopt)
{
    Letter letter;
    letter.id = id;
    letter.author = author;
    letter.title = title;
    letter.shortTitle = std::move(shortTitle);
    letter.tradition = QStringLiteral("Reformed");
    return letter;
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end, after the class, or the slots have no
// meta-object to be run from.
class JournalReferencesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void envelopeItemsKeepTheFirstOfEachPassage()
    {
        // Seven elements leave four passages. The second John 3:16 is a duplicate once the first
        // is trimmed, and its gloss "again" goes with it; "the love of God" names no passage; the
        // bare string is no object. These are skipped without harm to their neighbours, and the
        // order of the rest is kept. Psalm 23 names no verse and is taken as verse 1.
        const QString envelope = QStringLiteral(R"({"mainText": " Romans 8:28-30 ", "items": [
            {"ref": " John 3:16 ", "type": "quoted", "gloss": " the love of God ", "timestamp": 75.9, "extra": 1},
            {"ref": "John 3:16", "type": "referenced", "gloss": "again"},
            {"ref": "the love of God", "type": "quoted"},
            "not an object",
            {"ref": "Romans 8:28", "type": "turn_to"},
            {"ref": "Psalm 23", "type": "suggested", "timestamp": null},
            {"ref": "Isaiah 53:5", "type": "Quoted"}]})");
        const JournalReferenceSet set = JournalReferenceSet::forEntry(std::nullopt, envelope);
        QCOMPARE(passageKeysOf(set.items),
                 QStringList({"john|3|16|16", "romans|8|28|28", "psalms|23|1|1", "isaiah|53|5|5"}));
        const JournalReference &john = set.items[0];
        QCOMPARE(john.kind, ReferenceKind::quoted);
        QCOMPARE(john.label, QStringLiteral("John 3:16"));
        QCOMPARE(john.gloss, QStringLiteral("the love of God"));
        // Fractions of a second are cut off, not rounded: 75.9 becomes 75, which is one minute and
        // 15 seconds.
        QCOMPARE(john.timestamp, std::optional<int>(75));
        QCOMPARE(john.timestampLabel(), QStringLiteral("1:15"));
        QVERIFY(john.snapshot.isEmpty());
        QCOMPARE(set.items[1].kind, ReferenceKind::turnTo);
        QCOMPARE(set.items[2].kind, ReferenceKind::suggested);
        QVERIFY(!set.items[2].timestamp);
        // Type names are matched by case, so "Quoted" is not quoted and falls to other.
        QCOMPARE(set.items[3].kind, ReferenceKind::other);
        QVERIFY(set.main);
        // The main text is read apart from the items. Its range 28-30 gives another key than the
        // item Romans 8:28, and as it carries no type its kind is other.
        QCOMPARE(set.main->key(), QStringLiteral("romans|8|28|30"));
        QCOMPARE(set.main->kind, ReferenceKind::other);
        QCOMPARE(set.main->label, QStringLiteral("Romans 8:28-30"));
    }

    // An unreadable main text costs nothing but itself: the items beside it still count. The item
    // here also shows that a missing type is accepted.
    void mainTextThatIsNoReferenceIsNull()
    {
        const JournalReferenceSet set = JournalReferenceSet::forEntry(
            std::nullopt, QStringLiteral(R"({"mainText": "grace alone", "items": [{"ref": "John 1:1"}]})"));
        QCOMPARE(passageKeysOf(set.items), QStringList{"john|1|1|1"});
        QVERIFY(!set.main);
    }

    // Rows whose envelope gives no items, because they are empty, the text is no such object, or
    // one value has the wrong type. A wrong type spoils the whole envelope, unlike an unreadable
    // ref, which costs its own item.
    void envelopesWithoutItemsFallBackToTheNote_data()
    {
        QTest::addColumn<QString>("references");
        // The main text John 3:16 is readable here, yet the test expects no main: it is given up
        // together with the empty items.
        QTest::newRow("citations and a main text only")
            << R"({"mainText": "John 3:16", "items": [], "citations": [{"author": "Smithson"}]})";
        QTest::newRow("no envelope") << "";
        QTest::newRow("not JSON") << "{items";
        QTest::newRow("an array") << R"([{"ref": "John 1:1"}])";
        QTest::newRow("a wrongly typed gloss") << R"({"items": [{"ref": "John 1:1", "gloss": 5}]})";
        QTest::newRow("a wrongly typed main text") << R"({"mainText": 3, "items": [{"ref": "John 1:1"}]})";
        QTest::newRow("a text as timestamp") << R"({"items": [{"ref": "John 1:1", "timestamp": "0:05"}]})";
    }

    void envelopesWithoutItemsFallBackToTheNote()
    {
        QFETCH(QString, references);
        const QString ref = QStringLiteral(R"({"bookId":"genesis","chapter":1,"verseStart":1,"verseEnd":1})");
        // The note holds Genesis 1:1 while the envelopes name passages in John, so the key found
        // below can have come from the note alone.
        const QString content = storedNoteWithEmbeds({storedBibleEmbed("Genesis 1:1 (KJV)", ref, "In the beginning")});
        const JournalReferenceSet set = JournalReferenceSet::forEntry(content, references);
        QCOMPARE(passageKeysOf(set.items), QStringList{"genesis|1|1|1"});
        QVERIFY(!set.main);
        QCOMPARE(set.items[0].snapshot, QStringLiteral("In the beginning"));
        // There is no gloss, so detail() gives the snapshot. When both are set the gloss wins, as
        // timestampLabels checks.
        QCOMPARE(set.items[0].detail(), QStringLiteral("In the beginning"));
    }

    void citationsReadBesideAnEnvelopeWithoutItems()
    {
        // Six elements leave three. The second equals the first in author and work after trimming,
        // and its other kind does not save it. The third differs in case alone and still counts as
        // another author. A blank author and a missing one are both dropped, while Smithson stands
        // without a work.
        const QString envelope = QStringLiteral(R"({"mainText": "John 3:16", "items": [], "citations": [
            {"author": " Theodoros Vale ", "work": " Letter 3 ", "kind": "letter", "gloss": " on grace ", "timestamp": 4500},
            {"author": "Theodoros Vale", "work": "Letter 3", "kind": "book"},
            {"author": "theodoros vale", "work": "Letter 3"},
            {"author": "  ", "work": "Anonymous"},
            {"work": "No author"},
            {"author": "Smithson", "kind": "Sermon"}]})");
        const QList<JournalCitation> citations = JournalCitation::listFromEnvelope(envelope);
        QCOMPARE(citations.size(), 3);
        QCOMPARE(citations[0].displayTitle(), QStringLiteral("Theodoros Vale \u2014 Letter 3"));
        QCOMPARE(citations[0].kind, CitationKind::letter);
        QCOMPARE(citations[0].gloss, QStringLiteral("on grace"));
        // 4500 / 60 is 75 with nothing over: minutes run on past the hour instead of turning into
        // 1:15:00.
        QCOMPARE(citations[0].timestampLabel(), QStringLiteral("75:00"));
        QCOMPARE(citations[1].author, QStringLiteral("theodoros vale"));
        QCOMPARE(citations[2].displayTitle(), QStringLiteral("Smithson"));
        QCOMPARE(citations[2].kind, CitationKind::other);
        QCOMPARE(citations[2].timestampLabel(), QString());

        // One work of the wrong type empties the whole list, the well-formed Smithson included.
        QVERIFY(JournalCitation::listFromEnvelope(
                    QStringLiteral(R"({"citations": [{"author": "Smithson"}, {"author": "Vale", "work": 3}]})"))
                    .isEmpty());
        QVERIFY(JournalCitation::listFromEnvelope(QStringLiteral("not json")).isEmpty());
        QVERIFY(JournalCitation::listFromEnvelope(std::nullopt).isEmpty());
    }

    void noteEmbedsGiveOnePassageEach()
    {
        const QString john = QStringLiteral(R"({"bookId":"john","chapter":3,"verseStart":16,"verseEnd":16})");
        // Six embeds leave two passages. The second John 3:16 has the same key, so the first label
        // and snapshot stay. In Romans 8.0 is read as 8 and 28.7 as 28, and the missing last verse
        // is taken from the first. An empty book, a missing verse and a source other than bible
        // give nothing.
        const QString content = storedNoteWithEmbeds({
            storedBibleEmbed("John 3:16 (KJV)", john, "For God so loved"),
            storedBibleEmbed("Jn 3:16 (WEB)", john, "For God so loved the world"),
            storedBibleEmbed("Romans 8:28", R"({"bookId":"romans","chapter":8.0,"verseStart":28.7})", ""),
            storedBibleEmbed("No book", R"({"bookId":"","chapter":1,"verseStart":1})", ""),
            storedBibleEmbed("No verse", R"({"bookId":"jude","chapter":1})", ""),
            R"({"type":"embed","source":"hymn","ref":{"bookId":"john","chapter":1,"verseStart":1},"label":"Hymn","snapshot":""})",
        });
        const QList<JournalReference> passages = JournalReference::fromNoteContent(content);
        QCOMPARE(passageKeysOf(passages), QStringList({"john|3|16|16", "romans|8|28|28"}));
        QCOMPARE(passages[0].label, QStringLiteral("John 3:16 (KJV)"));
        QCOMPARE(passages[0].snapshot, QStringLiteral("For God so loved"));
        QCOMPARE(passages[0].kind, ReferenceKind::other);
        QVERIFY(JournalReference::fromNoteContent(QStringLiteral("  ")).isEmpty());
        // Plain text is not searched for references; passages come from embeds.
        QVERIFY(JournalReference::fromNoteContent(QStringLiteral("plain words John 3:16")).isEmpty());
        const QString wrongType = storedNoteWithEmbeds({storedBibleEmbed("Bad", R"({"bookId":7,"chapter":1,"verseStart":1})", "")});
        // A book id of the wrong type throws instead of being skipped like the empty one above, so
        // a direct caller has to be ready for JsonError.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)JournalReference::fromNoteContent(wrongType));
    }

    void derivedTexts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shortLabel");
        QTest::addColumn<QString>("bookName");
        QTest::newRow("translation suffix") << "John 3:16 (KJV)" << "John 3:16" << "John";
        // Cutting the suffix here would leave no label at all, so the short label keeps the text
        // as it stands, leading space included, while the book name is trimmed.
        QTest::newRow("suffix at the start") << " (KJV)" << " (KJV)" << "(KJV)";
        // One suffix is taken off, the last. What remains ends in "(a)" and not in chapter and
        // verse, so the book name cannot be cut out of it and is the whole short label.
        QTest::newRow("last of two suffixes") << "Psalm 23:1 (a) (KJV)" << "Psalm 23:1 (a)" << "Psalm 23:1 (a)";
        QTest::newRow("numbered book, range") << "1 John 4:7-8" << "1 John 4:7-8" << "1 John";
        QTest::newRow("en dash range") << "Romans 8:28\u201330 (WEB)" << "Romans 8:28\u201330" << "Romans";
        // Without a colon and verse the number is not taken for a chapter, and the book name keeps
        // it.
        QTest::newRow("chapter only") << "Psalm 23" << "Psalm 23" << "Psalm 23";
    }

    void derivedTexts()
    {
        QFETCH(QString, label);
        QFETCH(QString, shortLabel);
        QFETCH(QString, bookName);
        const JournalReference reference{.label = label};
        QCOMPARE(reference.shortLabel(), shortLabel);
        QCOMPARE(reference.bookName(), bookName);
    }

    void timestampLabels()
    {
        const auto labelOf = [](std::optional<int> second) { return JournalReference{.timestamp = second}.timestampLabel(); };
        // No timestamp gives an empty label, but second 0 is a real time and gives 0:00. Seconds
        // are padded to two digits and minutes are not.
        QCOMPARE(labelOf(std::nullopt), QString());
        QCOMPARE(labelOf(0), QStringLiteral("0:00"));
        QCOMPARE(labelOf(65), QStringLiteral("1:05"));
        QCOMPARE(labelOf(4500), QStringLiteral("75:00"));
        // The extra parentheses keep the comma between the braces from being read as another
        // argument of the macro.
        QCOMPARE((JournalReference{.snapshot = "verse", .gloss = "point"}.detail()), QStringLiteral("point"));
    }

    void envelopesEncodeInTheirKeyOrder()
    {
        const QList<Json> items = envelopeObjectsOf(R"([{"ref": "John 3:16", "type": "quoted", "zeta": [1, 2], "alpha": null}])");
        const QList<Json> citations = envelopeObjectsOf(R"([{"author": "Smithson", "extra": {"b": 1, "a": 2}}])");
        const QList<Json> topics = envelopeObjectsOf(R"([{"topic": "Grace"}])");
        const QList<Json> words = envelopeObjectsOf(R"([{"word": "agape", "language": "greek"}])");
        // Words are passed after topics but written before them. Inside an element the keys keep
        // the order they came in, zeta before alpha, and null values are written too.
        QCOMPARE(JournalReference::encodeEnvelope("John 3:16", items, citations, topics, words),
                 std::optional<QString>(QStringLiteral(
                     R"({"mainText":"John 3:16","items":[{"ref":"John 3:16","type":"quoted","zeta":[1,2],"alpha":null}],)"
                     R"("citations":[{"author":"Smithson","extra":{"b":1,"a":2}}],"words":[{"word":"agape","language":"greek"}],)"
                     R"("topics":[{"topic":"Grace"}]})")));
        // One filled list is enough for an envelope. Then mainText and items are written even when
        // empty, while empty citations and words are left out.
        QCOMPARE(JournalReference::encodeEnvelope("", {}, {}, topics, {}),
                 std::optional<QString>(QStringLiteral(R"({"mainText":"","items":[],"topics":[{"topic":"Grace"}]})")));
        // A main text alone is not worth an envelope: with the four lists empty the result is no
        // value.
        QVERIFY(!JournalReference::encodeEnvelope("John 3:16", {}, {}, {}, {}));
        const std::optional<QString> encoded = JournalReference::encodeEnvelope("John 3:16", items, citations, topics, words);
        QCOMPARE(passageKeysOf(JournalReferenceSet::forEntry(std::nullopt, encoded).items), QStringList{"john|3|16|16"});
        QCOMPARE(JournalCitation::listFromEnvelope(encoded).size(), 1);
    }

    void citationLinks_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("work");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("letterId");
        QTest::addColumn<QString>("route");
        // The kinds travel as int, which QTest can store and print on a failure by itself.
        const int letter = int(CitationLinkKind::letter);
        const int author = int(CitationLinkKind::author);
        const int none = int(CitationLinkKind::none);
        // "A." and "B." are too short to count, which leaves Smithson. Hugh Smithson comes earlier
        // in the list and shares that name, but the letter whose author is exactly Smithson is
        // preferred.
        QTest::newRow("initials are no tokens, exact author first") << "A. B. Smithson" << "" << author << "smithson-1" << "/letters/author/smithson";
        QTest::newRow("alike tokens, first same author") << "Theodorus Vale" << "" << author << "theo-vale" << "/letters/author/theodoros_vale";
        QTest::newRow("marcu is not marku") << "Marcus Vale" << "" << none << "" << "";
        QTest::newRow("only short tokens") << "A. B." << "" << none << "" << "";
        QTest::newRow("work in the title") << "Theodoros Vale" << "Letter 3" << letter << "theo-letter-3" << "/letters/theo-letter-3";
        QTest::newRow("epistle number") << "Theodoros Vale" << "Epistle 3" << letter << "theo-letter-3" << "/letters/theo-letter-3";
        // The number 3 is found in the short title "Epistle 3", as the title has none. The slash
        // in the id is written %2F in the route, so that it stays one path segment.
        QTest::newRow("number in the short title") << "Markus Vale" << "letter 3" << letter << "markus/3" << "/letters/markus%2F3";
        // "Third Letter" is the title of Ann Carrow's letter. A work is looked for among the cited
        // author's letters, so the link falls back to Smithson.
        QTest::newRow("work not found keeps the author") << "Smithson" << "Third Letter" << author << "smithson-1" << "/letters/author/smithson";
        QTest::newRow("third letter is no letter 3") << "Ann Carrow" << "Letter 3" << author << "carrow" << "/letters/author/ann_carrow";
        QTest::newRow("exact author") << "Hugh Smithson" << "" << author << "hugh-smithson" << "/letters/author/hugh_smithson";
        QTest::newRow("unknown author") << "Nobody Known" << "Letter 3" << none << "" << "";
    }

    void citationLinks()
    {
        QFETCH(QString, author);
        QFETCH(QString, work);
        QFETCH(int, kind);
        QFETCH(QString, letterId);
        QFETCH(QString, route);
        // The order matters to the rows: Hugh Smithson stands before Smithson to compete for the
        // bare name, and theo-vale before theo-letter-3 to be the first letter of its author.
        const QList<Letter> letters{
            citedLetterBy("hugh-smithson", "Hugh Smithson", "On patience"),
            citedLetterBy("smithson-1", "Smithson", "To the church at Arden"),
            citedLetterBy("theo-vale", "Theodoros Vale", "To a friend in grief"),
            citedLetterBy("theo-letter-3", "Theodoros Vale", "Letter 3 to the elders"),
            citedLetterBy("markus/3", "Markus Vale", "To Corinth", QStringLiteral("Epistle 3")),
            citedLetterBy("carrow", "Ann Carrow", "Third Letter"),
        };
        const CitationLink link = resolveCitationLink(JournalCitation{.author = author, .work = work}, letters);
        QCOMPARE(int(link.kind), kind);
        QCOMPARE(link.letter ? link.letter->id : QString(), letterId);
        QCOMPARE(link.route().value_or(QString()), route);
    }
};

LECTORIO_TEST(JournalReferencesTest)
#include "journal_references_test.moc"
