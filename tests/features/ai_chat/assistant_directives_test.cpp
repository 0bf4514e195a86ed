/*
 * Checks how tags, blocks and citation markers are taken out of an assistant reply and turned into
 * data. The table looks at the visible text alone, both for a finished reply and for one still
 * streaming, where a half-arrived tag is held back. The other slots pass whole replies through the
 * finalizing functions and check the cleaned text together with the proposals, resources,
 * citations and positions read from the blocks. Malformed blocks are covered as well: some are
 * dropped quietly, while a proposal kind of the wrong JSON type throws.
 */
#include "features/ai_chat/application/assistant_directives.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class AssistantDirectivesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleansTheVisibleText_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<QString>("visible");
        // The comma between the markers and the blank before them go too, so the full stop closes
        // up to "free".
        QTest::newRow("markers after text") << "Grace is free [C1], [C2]." << false << "Grace is free.";
        QTest::newRow("markers opening a line") << "First point\n[C3] Second point" << false << "First point\nSecond point";
        QTest::newRow("marker opening the text") << "[C3] Second point" << false << "Second point";
        QTest::newRow("three digits") << "See [C123] here" << false << "See [C123] here";
        QTest::newRow("lower case marker") << "See [c1] here" << false << "See [c1] here";
        // A closing tag with no opening one is cut out alone, so the blanks on both sides of it
        // remain as two.
        QTest::newRow("stray closing tag") << "text [[/QUIZ]] more" << false << "text  more";
        // A block that is not closed swallows everything to the end of the text, even in a
        // finished reply.
        QTest::newRow("unclosed block") << "Intro [[POSITIONS]] and the rest" << false << "Intro";
        // A closing tag of any kind ends the open block here; otherwise " B" would be swallowed as
        // in the row above.
        QTest::newRow("block closed by another kind") << "A [[PROPOSAL]]{}[[/QUIZ]] B" << false << "A  B";
        QTest::newRow("quiz block") << "Before\n[[QUIZ]]\n{\"q\": 1}\n[[/QUIZ]]\nAfter" << false << "Before\n\nAfter";
        QTest::newRow("lower-case tags") << "[[resources]]x[[/resources]]" << false << "[[resources]]x[[/resources]]";
        // The same text gives two results: while streaming, "[[RESO" may still grow into a tag and
        // is hidden, but once the reply is finished it is ordinary text.
        QTest::newRow("partial tag streaming") << "Answer text [[RESO" << true << "Answer text";
        QTest::newRow("partial tag finished") << "Answer text [[RESO" << false << "Answer text [[RESO";
        QTest::newRow("partial closing streaming") << "Done [[/" << true << "Done";
        QTest::newRow("inner space kept") << "  a  b  " << false << "a  b";
    }

    void cleansTheVisibleText()
    {
        QFETCH(QString, reply);
        QFETCH(bool, streaming);
        QFETCH(QString, visible);
        QCOMPARE(stripAssistantDirectives(reply, streaming), visible);
    }

    void assemblesEveryBlockOfAReply()
    {
        const QString reply = QStringLiteral(
            "Grace is free [C1].\n"
            "[[PROPOSAL]]{\"from\": \"Jude 3\", \"to\": \"Romans 5:1-3\", \"reference_type\": \"quotation \"}[[/PROPOSAL]]\n"
            "[[PROPOSAL]]{\"kind\": \"topic_scan\", \"name\": \"Covenant of grace\"}[[/PROPOSAL]]\n"
            "[[RESOURCES]][{\"label\": \"Institutes\", \"url\": \"https://www.ccel.org/ccel/calvin\"}][[/RESOURCES]]\n"
            "[[RESOURCES]][{\"label\": \"Second\", \"url\": \"https://ccel.org/b\"}][[/RESOURCES]]\n"
            "[[CONFESSIONS]][{\"doc\": \"westminster-shorter-catechism\", \"section\": \"wsc-1\", \"label\": \"WSC Q. 1\"}]"
            "[[/CONFESSIONS]]\n"
            "[[POSITIONS]]{\"question\": \"Q\", \"positions\": [{\"label\": \"A\"}, {\"label\": \"B\"}]}[[/POSITIONS]]\n"
            "[[QUIZ]]{}[[/QUIZ]]");
        const AiChatResult result = finalizeAiChatReply(reply, true);
        QCOMPARE(result.text, QStringLiteral("Grace is free."));
        QVERIFY(result.cached);
        QVERIFY(result.proposal);
        // Jude has a single chapter, so the bare 3 in "Jude 3" is read as a verse and the
        // reference is normalized to 1:3.
        QCOMPARE(result.proposal->from, QStringLiteral("Jude 1:3"));
        // The reply holds "quotation " with a trailing blank, which has to be trimmed.
        QCOMPARE(result.proposal->referenceType, QStringLiteral("quotation"));
        // Both proposals use the same tag. The "kind" field sends the second one here, while the
        // one without it becomes the reference proposal.
        QVERIFY(result.featureProposal);
        QCOMPARE(result.featureProposal->name, QStringLiteral("Covenant of grace"));
        // Of two resources blocks the first is read, the second only removed.
        QCOMPARE(result.resources, (QList<AiChatResource>{{"Institutes", "https://www.ccel.org/ccel/calvin"}}));
        QCOMPARE(result.confessionCites.size(), 1);
        QVERIFY(result.positions);
        QCOMPARE(result.positions->positions.size(), 2);

        // No cached argument is passed on this path, and the result has to report false.
        const AiChatResult plain = finalizeRaw(QStringLiteral("  Just text [C2]  "));
        QCOMPARE(plain.text, QStringLiteral("Just text"));
        QVERIFY(!plain.cached && !plain.proposal && !plain.featureProposal && plain.resources.isEmpty()
                && plain.confessionCites.isEmpty() && !plain.positions);
    }

    void aProposalKindThatIsNoTextFailsTheReply()
    {
        // The exception has to reach the caller: a number as the kind is not treated like an
        // unknown kind. The cast to void marks the result as unused on purpose.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)finalizeRaw(QStringLiteral("Hi [[PROPOSAL]]{\"kind\": 3}[[/PROPOSAL]]")));
        // An unknown kind is left to the reference proposal reader, which drops it.
        const AiChatResult unknown = finalizeRaw(QStringLiteral("Hi [[PROPOSAL]]{\"kind\": \"other\"}[[/PROPOSAL]]"));
        QCOMPARE(unknown.text, QStringLiteral("Hi"));
        QVERIFY(!unknown.proposal && !unknown.featureProposal);
    }

    void aBrokenFirstProposalLeavesTheFeatureProposalAfterIt()
    {
        const AiChatResult result = finalizeRaw(QStringLiteral(
            "Watch [[PROPOSAL]]{broken[[/PROPOSAL]] then [[PROPOSAL]]{\"kind\": \"journal_ingest\", "
            "\"url\": \"https://youtu.be/dQw4w9WgXcQ\", \"title\": \"Sermon\"}[[/PROPOSAL]]"));
        // Both blocks leave the text, including the one that does not parse. The two blanks are
        // those that stood around the first block, and the end is trimmed.
        QCOMPARE(result.text, QStringLiteral("Watch  then"));
        // The search for a feature proposal goes on past a block that cannot be parsed, so the
        // second block is still found.
        QVERIFY(result.featureProposal);
        QCOMPARE(result.featureProposal->kind, AiChatFeatureProposalKind::journalIngest);
        QVERIFY(!result.proposal);
    }
};

LECTORIO_TEST(AssistantDirectivesTest)
#include "assistant_directives_test.moc"
