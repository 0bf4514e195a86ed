/*
 * Checks how structured blocks such as [[PROPOSAL]] and [[RESOURCES]] are taken out of an
 * assistant's reply and turned into typed values. A helper wraps a JSON payload in the tags, the
 * matching extract() returns the remaining text and a value, and both are compared. Payloads that
 * fail validation give no value, and in most cases the block still disappears from the text.
 * Values that were stored earlier go through fromJson() instead, which applies fewer checks, so
 * several tests compare the two paths.
 */
#include "features/ai_chat/application/ai_chat_confession_cite.h"
#include "features/ai_chat/application/ai_chat_feature_proposal.h"
#include "models/ai_chat/ai_chat_proposal.h"
#include "features/ai_chat/application/ai_chat_resource.h"
#include "features/ai_chat/application/assistant_positions.h"
#include "support/test_registry.h"
#include "utils/youtube_video_id.h"

#include <QTest>

using namespace lectorio;

namespace {

// For "PROPOSAL" this gives "Reply [[PROPOSAL]]payload[[/PROPOSAL]]". Both arguments go into one
// arg() call, so a "%1" inside the payload is not replaced in turn. The space before the block is
// why a result of "Reply" also proves trimming.
QString block(const char *kind, const QString &payload)
{
    return QStringLiteral("Reply [[%1]]%2[[/%1]]").arg(QLatin1String(kind), payload);
}

// For tests concerned with the value alone; the remaining text is dropped.
std::optional<AiChatProposal> proposalOf(const QString &payload)
{
    return AiChatProposal::extract(block("PROPOSAL", payload)).value;
}

QStringList resourceUrls(const QList<AiChatResource> &resources)
{
    QStringList urls;
    for (const AiChatResource &r : resources)
        urls.push_back(r.url);
    return urls;
}

// The addresses are inserted without JSON escaping, so they must not hold quotes or backslashes.
// The labels are all alike, which leaves the address to decide what is kept.
QString resourcesPayload(const QStringList &urls)
{
    QStringList items;
    for (const QString &url : urls)
        items.push_back(QStringLiteral("{\"label\": \"L\", \"url\": \"%1\"}").arg(url));
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

// Slots whose name ends in _data fill a table, and Qt Test runs the slot of the same name without
// that ending once per row.
class DirectivePayloadsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void referenceProposals_data()
    {
        // A refused row still has a canonical form, equal to its input, because _canonicalRef()
        // and the decision to accept are checked separately.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("canonical");
        QTest::addColumn<bool>("accepted");
        // In a book of one chapter a lone number is a verse, so chapter 1 is put in: "Jude 3"
        // becomes "Jude 1:3". "Genesis 1" below stays a whole chapter and is refused.
        QTest::newRow("one-chapter book") << "Jude 3" << "Jude 1:3" << true;
        QTest::newRow("one-chapter range") << "Jude 3 - 5" << "Jude 1:3-5" << true;
        QTest::newRow("second letter of John") << "2 John 4" << "2 John 1:4" << true;
        // Counting both ends, 16 to 21 is six verses and passes, while 16 to 23 is eight and is
        // refused.
        QTest::newRow("six verses") << "John 3:16-21" << "John 3:16-21" << true;
        QTest::newRow("reversed range") << "John 3:18-16" << "John 3:18-16" << true;
        QTest::newRow("eight verses") << "John 3:16\u201323" << "John 3:16\u201323" << false;
        QTest::newRow("whole chapter") << "Genesis 1" << "Genesis 1" << false;
        QTest::newRow("across chapters") << "John 3:16-4:2" << "John 3:16-4:2" << false;
        QTest::newRow("open range") << "John 3:16-" << "John 3:16-" << false;
        QTest::newRow("no reference") << "grace" << "grace" << false;
    }

    void referenceProposals()
    {
        QFETCH(QString, from);
        QFETCH(QString, canonical);
        QFETCH(bool, accepted);
        QCOMPARE(AiChatProposal::_canonicalRef(from), canonical);
        // The "to" side is valid in each row, so acceptance depends on "from" alone.
        const QString payload = QStringLiteral("{\"from\": \"%1\", \"to\": \"Romans 5:1-3\"}").arg(from);
        const auto extracted = AiChatProposal::extract(block("PROPOSAL", payload));
        // Checked for refused rows too: the reader of the reply must not see the raw block,
        // whether or not a proposal comes out of it.
        QCOMPARE(extracted.text, QStringLiteral("Reply"));
        QCOMPARE(extracted.value.has_value(), accepted);
        // The proposal holds the canonical form, not the text the reply contained.
        if (accepted)
            QCOMPARE(extracted.value->from, canonical);
    }

    void proposalFields()
    {
        const auto p = proposalOf(QStringLiteral(
            "{\"from\": \"John 3:16\", \"to\": \"Numbers 21:9\", \"reason\": \" lifted up \","
            " \"topics\": [\"grace\", \" \", 5, \"a\", \"b\", \"c\"]}"));
        QVERIFY(p);
        // The blank topic is skipped, the number 5 becomes text, and the list ends at four
        // entries: grace, 5, a, b. The blank one does not use up a place, and c is cut.
        QCOMPARE(p->topics, QStringList({"grace", "5", "a", "b"}));
        // The payload names no type, so this is the default.
        QCOMPARE(p->referenceType, QStringLiteral("related"));
        QCOMPARE(p->reason, QStringLiteral("lifted up"));
        // The stored form reads back equal, canonical references unchanged.
        QCOMPARE(AiChatProposal::fromJson(p->toJson()), *p);
        // A text key holding something else: no proposal, the block still goes.
        const auto wrong = AiChatProposal::extract(block("PROPOSAL", "{\"from\": 1, \"to\": \"John 1:1\"}"));
        QCOMPARE(wrong.text, QStringLiteral("Reply"));
        QVERIFY(!wrong.value);
        // A payload that is valid JSON but not an object gives no proposal either.
        QVERIFY(!proposalOf(QStringLiteral("[1, 2]")));
        // Reading a stored follow-up is stricter than extract(): a wrong type throws instead of
        // yielding an empty result.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)AiChatFollowup::fromJson(Json{{"passageId", 4}}));
        // The leading space in the second field must survive the round trip, since the stored form
        // is not trimmed.
        const AiChatFollowup followup{"john_3_16", " John 3:16", "Numbers 21:9"};
        QCOMPARE(AiChatFollowup::fromJson(followup.toJson()), followup);
    }

    void featureProposals()
    {
        const auto scan = [](const char *name) {
            return AiChatFeatureProposal::extract(
                block("PROPOSAL", QStringLiteral("{\"kind\": \"topic_scan\", \"name\": \"%1\"}").arg(QLatin1String(name))));
        };
        // Two characters are too few for a name and three are enough.
        const auto tooShort = scan("Ab");
        QCOMPARE(tooShort.text, QStringLiteral("Reply"));
        QVERIFY(!tooShort.value);
        QVERIFY(scan("Abc").value);

        // The video id is well formed but the host is not YouTube's, so the link is refused.
        const auto noVideo = AiChatFeatureProposal::extract(
            block("PROPOSAL", "{\"kind\": \"journal_ingest\", \"url\": \"https://example.org/watch?v=dQw4w9WgXcQ\"}"));
        QCOMPARE(noVideo.text, QStringLiteral("Reply"));
        QVERIFY(!noVideo.value);

        // Too long is treated differently from too short: 70 characters are cut to 60 and the
        // proposal stands. The address does not belong to a topic scan and is dropped.
        const QString longName = QString(70, QLatin1Char('n'));
        const auto capped = AiChatFeatureProposal::extract(block(
            "PROPOSAL", QStringLiteral("{\"kind\": \"topic_scan\", \"name\": \"%1\", \"url\": \"u\"}").arg(longName)));
        QCOMPARE(capped.value->name.size(), 60);
        QVERIFY(capped.value->url.isEmpty());
        QCOMPARE(AiChatFeatureProposal::fromJson(capped.value->toJson()), capped.value);
        // Compared as text to pin the exact output: the empty address is left out altogether, not
        // written as an empty string.
        QCOMPARE(capped.value->toJson().dump(), std::string("{\"kind\":\"topic_scan\",\"name\":\"") + longName.left(60).toStdString() + "\"}");

        // A block of no known kind stays for the reference proposal reader.
        const QString other = block("PROPOSAL", "{\"kind\": \"reference\"}");
        QCOMPARE(AiChatFeatureProposal::extract(other).text, other);
        // An unknown kind given as text leaves the block in place, but a kind of the wrong type
        // throws, so callers of extract() have to expect a JsonError.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)AiChatFeatureProposal::extract(block("PROPOSAL", "{\"kind\": 3}")));
    }

    void previewsAProposalStillArriving()
    {
        // The text stops inside the name, with neither its closing quote nor the closing tag, as
        // it would while a reply is still being received. The next checks append to this same
        // beginning.
        const QString head = QStringLiteral("Text [[PROPOSAL]]{\"kind\": \"topic_scan\", \"name\": \"Covenant of gr");
        const auto preview = AiChatFeatureProposal::partial(head);
        QVERIFY(preview);
        QCOMPARE(preview->kind, AiChatFeatureProposalKind::topicScan);
        QCOMPARE(preview->name, QStringLiteral("Covenant of gr"));
        // A value cut right after a backslash loses it.
        QCOMPARE(AiChatFeatureProposal::partial(head + QStringLiteral("ace \\"))->name, QStringLiteral("Covenant of grace"));
        // An escaped quote does not end the value, and it is shown without its backslash.
        QCOMPARE(AiChatFeatureProposal::partial(
                     QStringLiteral("[[PROPOSAL]]{\"kind\": \"topic_scan\", \"name\": \"Say \\\"grace\\\" twice"))->name,
                 QStringLiteral("Say \"grace\" twice"));
        // A preview needs the whole kind, since a cut-off "journ" does not yet say what is
        // proposed. An incomplete opening tag gives nothing either.
        QVERIFY(!AiChatFeatureProposal::partial(QStringLiteral("[[PROPOSAL]]{\"kind\": \"journ")));
        QVERIFY(!AiChatFeatureProposal::partial(QStringLiteral("No block yet [[")));
        // Once closed, the block is validated: a short name gives none.
        QVERIFY(!AiChatFeatureProposal::partial(
            QStringLiteral("[[PROPOSAL]]{\"kind\": \"topic_scan\", \"name\": \"Ab\"}[[/PROPOSAL]]")));
    }

    void videoIds_data()
    {
        // An empty id in this table means that the link must be refused.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id");
        QTest::newRow("short link") << "https://youtu.be/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("watch") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=3" << "dQw4w9WgXcQ";
        QTest::newRow("mobile") << "https://m.youtube.com/watch?v=dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        // Host names are compared without regard to case and subdomains are accepted, while the id
        // keeps its own case.
        QTest::newRow("subdomain and case") << "https://MUSIC.YouTube.com/watch?v=dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("shorts") << "https://youtube.com/shorts/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("embed") << "https://www.youtube.com/embed/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("bad v wins over path") << "https://youtube.com/embed/dQw4w9WgXcQ?v=short" << "";
        // An id has exactly eleven characters. Ten and twelve are both refused, so a longer one is
        // not cut to fit.
        QTest::newRow("ten characters") << "https://youtu.be/dQw4w9WgXc" << "";
        QTest::newRow("twelve characters") << "https://youtu.be/dQw4w9WgXcQQ" << "";
        QTest::newRow("no scheme") << "youtube.com/watch?v=dQw4w9WgXcQ" << "";
        QTest::newRow("other site") << "https://vimeo.com/watch?v=dQw4w9WgXcQ" << "";
        // The host ends in the letters "youtube.com" but without a dot before them, so a plain
        // suffix comparison would wrongly accept it.
        QTest::newRow("name inside another host") << "https://notyoutube.com/watch?v=dQw4w9WgXcQ" << "";
    }

    void videoIds()
    {
        QFETCH(QString, link);
        QFETCH(QString, id);
        // value_or() turns a missing id into the empty string the table uses for a refusal.
        QCOMPARE(youtubeVideoId(link).value_or(QString()), id);
    }

    void confessionCitations()
    {
        // The first entry is valid once its id is lower-cased. The others fail in turn: an id of
        // one letter, a leading hyphen, a space, a repeat of the first document and section under
        // another label, an empty section and an empty label.
        QStringList items{QStringLiteral("{\"doc\": \"Nicaea-I-Creed\", \"section\": \"1\", \"label\": \"Art. 1\"}"),
                          QStringLiteral("{\"doc\": \"x\", \"section\": \"1\", \"label\": \"L\"}"),
                          QStringLiteral("{\"doc\": \"-creed\", \"section\": \"1\", \"label\": \"L\"}"),
                          QStringLiteral("{\"doc\": \"nicaea creed\", \"section\": \"1\", \"label\": \"L\"}"),
                          QStringLiteral("{\"doc\": \"nicaea-i-creed\", \"section\": \"1\", \"label\": \"Again\"}"),
                          QStringLiteral("{\"doc\": \"wsc\", \"section\": \"\", \"label\": \"L\"}"),
                          QStringLiteral("{\"doc\": \"wsc\", \"section\": \"1\", \"label\": \"\"}")};
        // Seven more valid entries, q0 to q6, go past the limit.
        for (int i = 0; i < 7; ++i)
            items.push_back(QStringLiteral("{\"doc\": \"wsc\", \"section\": \"q%1\", \"label\": \"Q. %1\"}").arg(i));
        const auto cites = AiChatConfessionCite::extract(
            block("CONFESSIONS", QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']')));
        QCOMPARE(cites.text, QStringLiteral("Reply"));
        // The limit of six counts kept entries, not entries read: the creed and q0 to q4 fill it,
        // so index 5 is q4, and q5 and q6 are cut.
        QCOMPARE(cites.value.size(), 6);
        QCOMPARE(cites.value[0], (AiChatConfessionCite{"nicaea-i-creed", "1", "Art. 1"}));
        QCOMPARE(cites.value[5].sectionId, QStringLiteral("q4"));
        QVERIFY(AiChatConfessionCite::extract(block("CONFESSIONS", "[{\"doc\": 4}]")).value.isEmpty());

        QCOMPARE(AiChatConfessionCite({"nicaea-i-creed", "1 a", "L"}).appRoute(),
                 std::optional<QString>("/confessions/nicaea-i-creed?section=1%20a"));
        // The & and = are percent-encoded, so they stay part of the section value and cannot start
        // another query parameter.
        QCOMPARE(AiChatConfessionCite({"wsc", "q1&x=2", "L"}).appRoute(),
                 std::optional<QString>("/confessions/wsc?section=q1%26x%3D2"));
        // A stored or synced citation is read unchecked; its route is refused.
        const AiChatConfessionCite stored =
            AiChatConfessionCite::fromJson(Json{{"documentId", "../admin?x="}, {"sectionId", "1"}, {"label", "L"}});
        // The document id comes back unaltered, so the check belongs to appRoute(). Code that
        // opens a citation has to handle a missing route.
        QCOMPARE(stored.documentId, QStringLiteral("../admin?x="));
        QCOMPARE(stored.appRoute(), std::nullopt);
    }

    void positions()
    {
        const auto five = AssistantPositions::extract(block(
            "POSITIONS", "{\"question\": \" Q \", \"positions\": [{\"label\": \"1\", \"prevalence\": \"Dominant \"},"
                         " {\"label\": \"2\", \"prevalence\": \"widely held\"}, {\"label\": \"3\"}, {\"label\": \"\"},"
                         " {\"label\": \"4\", \"proponents\": [\"A\", \"\", \"B\", \"C\", \"D\", \"E\", \"F\"]},"
                         " {\"label\": \"5\"}]}"));
        QCOMPARE(five.text, QStringLiteral("Reply"));
        QVERIFY(five.value);
        QCOMPARE(five.value->question, QStringLiteral("Q"));
        // Six entries come in. The one with an empty label is dropped and the limit of four then
        // cuts "5", leaving 1, 2, 3 and 4.
        QCOMPARE(five.value->positions.size(), 4);
        // "Dominant " matches despite its capital and trailing space. The unknown wording "widely
        // held" falls back to contested.
        QCOMPARE(five.value->positions[0].prevalence, AssistantPositionPrevalence::dominant);
        QCOMPARE(five.value->positions[1].prevalence, AssistantPositionPrevalence::contested);
        // Index 3 is the entry labelled "4". Its blank name is skipped before the limit of five
        // applies, so A to E stay and F is cut.
        QCOMPARE(five.value->positions[3].proponents, QStringList({"A", "B", "C", "D", "E"}));

        // A missing label and a blank one both disqualify an entry. That leaves one position, and
        // fewer than two give no value.
        const auto one = AssistantPositions::extract(
            block("POSITIONS", "{\"positions\": [{\"label\": \"1\"}, {\"summary\": \"s\"}, {\"label\": \" \"}]}"));
        QCOMPARE(one.text, QStringLiteral("Reply"));
        QVERIFY(!one.value);
        QVERIFY(!AssistantPositions::extract(block("POSITIONS", "{\"positions\": [{\"label\": 1}, {\"label\": \"2\"}]}")).value);

        // The stored form is not filtered: one position reads back unchanged.
        AssistantPositions single{"Q", {AssistantPosition{"L", "", AssistantPositionPrevalence::minority, {"A"}}}};
        QCOMPARE(AssistantPositions::fromJson(single.toJson()), single);
        // Proponents given as text instead of a list are read as an empty list, and the position
        // itself survives.
        QCOMPARE(AssistantPosition::fromJson(Json{{"label", "L"}, {"proponents", "A"}}).proponents, QStringList());
    }

    void resources()
    {
        // Refused in turn are plain http, an address without a host, and two hosts that merely
        // contain an allowed name. The repeated address counts once, and after four kept entries
        // the last one is cut.
        const auto kept = AiChatResource::extract(block(
            "RESOURCES", resourcesPayload({"http://ccel.org/a", "https://", "https://notccel.org/a",
                                           "https://ccel.org.evil.com/a", "https://CCEL.org/a", "https://www.gutenberg.org/b",
                                           "https://CCEL.org/a", "https://a.b.archive.org/c", "https://ccel.org/d",
                                           "https://ccel.org/e"})));
        QCOMPARE(kept.text, QStringLiteral("Reply"));
        // The host is matched without regard to case, yet the address is kept as it was written.
        // Subdomains of an allowed host pass, even two levels deep as in a.b.archive.org.
        QCOMPARE(resourceUrls(kept.value), QStringList({"https://CCEL.org/a", "https://www.gutenberg.org/b",
                                                        "https://a.b.archive.org/c", "https://ccel.org/d"}));
        const auto numberUrl = AiChatResource::extract(
            block("RESOURCES", "[{\"label\": \"L\", \"url\": \"https://ccel.org/a\"}, {\"label\": \"L\", \"url\": 5}]"));
        QCOMPARE(numberUrl.text, QStringLiteral("Reply"));
        // One address of the wrong type empties the whole list, although the entry before it is
        // valid.
        QVERIFY(numberUrl.value.isEmpty());
        const auto object = AiChatResource::extract(block("RESOURCES", "{\"label\": \"L\"}"));
        QCOMPARE(object.text, QStringLiteral("Reply"));
        QVERIFY(object.value.isEmpty());
        // The text is trimmed even when it holds no block.
        QCOMPARE(AiChatResource::extract(QStringLiteral("  No block  ")).text, QStringLiteral("No block"));
        // Neither the http scheme nor this host would pass extract(). The round trip shows that
        // fromJson() does not repeat those checks.
        const AiChatResource stored{"Label", "http://anything.example"};
        QCOMPARE(AiChatResource::fromJson(stored.toJson()), stored);
    }
};

LECTORIO_TEST(DirectivePayloadsTest)
#include "directive_payloads_test.moc"
