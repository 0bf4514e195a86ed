/*
 * These tests drive the topic and reference-type suggestion services against a scripted
 * "ai-generate" backend and check what is sent, how an answer is read and what is remembered. A
 * test builds a rig, signs in where needed, may replace the backend's reply, then runs the
 * service's task to its end. The rig's count of backend calls tells a remembered answer from a new
 * request. Since the services are shared instances and the tests reuse the same passages, the
 * expected counts hold only if nothing remembered survives from one test to the next.
 */
#include "support/analysis_backend_rig.h"
#include "services/analysis/reference_type_suggestion_service.h"
#include "services/analysis/topic_suggestion_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The expected topics depend on these counts: "love" stands three times as a whole word, "faith"
// twice and "Beloved" once, which gives the order Love, Faith, Beloved. "God" also stands twice
// but is not among the expected topics. Changing a word here can change that list.
const QString kLoveText = QStringLiteral("Beloved, let us love one another: for love is of God; and every one that loveth is born of God. "
                                         "Love, faith and grace; faith abideth.");

QCoro::Task<QList<TopicSuggestion>> suggestTopicsForLove()
{
    return TopicSuggestionService::instance().generate(QStringLiteral("1 John 4:7"), kLoveText);
}

// Only the target text can vary. The two references stay fixed, so two calls with different texts
// still concern the same pair, which the memory test relies on. The default text shares "Moses"
// and "serpent" with the source.
QCoro::Task<ReferenceTypeSuggestion> suggestSerpentType(const QString &targetText = QStringLiteral("Moses made a serpent of brass"))
{
    return ReferenceTypeSuggestionService::instance().suggest(QStringLiteral("John 3:14"), QStringLiteral("As Moses lifted up the serpent"),
                                                              QStringLiteral("Numbers 21:9"), targetText);
}

// Answers every "ai-generate" call with this reply.
void answerWith(AnalysisRig &rig, const Json &reply)
{
    // The reply is captured by value because the handler runs later, after this function has
    // returned and its argument may be gone.
    rig.server().setFunctionHandler(QStringLiteral("ai-generate"), [reply](const Json &) { return reply; });
}

// The services read their answer from "output" inside the body. The "no output" rows below show
// that a 200 reply without it counts as a failure.
Json outputReply(const Json &output) { return Json{{"status", 200}, {"body", {{"output", output}}}}; }

} // namespace

class AnalysisSuggestionServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After the memory is cleared, the same question goes out again and the count rises from 1 to
    // 2, so no copy outside memory answers for topics.
    void topicsAreTheMostFrequentWordsAndRepeatsComeFromMemory()
    {
        AnalysisRig rig;
        rig.signIn();
        const QList<TopicSuggestion> topics = finishWithin(suggestTopicsForLove());
        QCOMPARE(topics, (QList<TopicSuggestion>{{"Love", "Where the passage speaks of love."},
                                                 {"Faith", "Where the passage speaks of faith."},
                                                 {"Beloved", "Where the passage speaks of beloved."}}));
        // The reference is sent twice: alone in "passage_ref" and again in front of the text,
        // joined by an em dash.
        const Json body = rig.lastAiBody();
        QCOMPARE(body, (Json{{"kind", "generate_topics"}, {"passage_ref", "1 John 4:7"},
                             {"passage_text", ("1 John 4:7 — " + kLoveText).toStdString()}}));
        QCOMPARE(finishWithin(suggestTopicsForLove()), topics);
        QCOMPARE(rig.aiCalls(), 1);
        TopicSuggestionService::instance().clearMemoryCache();
        finishWithin(suggestTopicsForLove());
        QCOMPARE(rig.aiCalls(), 2);
    }

    void topicEntriesAreReadLeniently()
    {
        AnalysisRig rig;
        rig.signIn();
        // Of four entries two survive. The bare string "x" and the object without a name are
        // dropped without failing the rest. Names and descriptions are trimmed, a description of
        // spaces becomes no description, and the repeated name "Hope" is kept rather than merged.
        answerWith(rig, outputReply({{"topics", {{{"name", " Hope "}, {"description", "   "}}, "x", {{"description", "no name"}},
                                                 {{"name", "Hope"}, {"description", " again "}}}}}));
        QCOMPARE(finishWithin(suggestTopicsForLove()),
                 (QList<TopicSuggestion>{{"Hope", std::nullopt}, {"Hope", "again"}}));
    }

    // A list whose entries are all unusable is still a valid answer, unlike a missing list, which
    // is an error. The empty result is therefore remembered, and the second ask sends nothing.
    void namelessTopicsGiveAnEmptyListThatIsKept()
    {
        AnalysisRig rig;
        rig.signIn();
        answerWith(rig, outputReply({{"topics", {{{"description", "a"}}, {{"name", "  "}}}}}));
        QCOMPARE(finishWithin(suggestTopicsForLove()), QList<TopicSuggestion>());
        QCOMPARE(finishWithin(suggestTopicsForLove()), QList<TopicSuggestion>());
        QCOMPARE(rig.aiCalls(), 1);
    }

    // Qt Test pairs this table with topicFailures through the _data suffix and runs that test once
    // for each row. Column names and types must match its QFETCH lines. Replies are written as
    // JSON text and parsed in the test, so that a row can hold any shape of reply.
    void topicFailures_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expected");
        // The list sits directly in the body here, outside "output", so it is not found even
        // though the status is 200.
        QTest::newRow("no output") << "{\"status\":200,\"body\":{\"topics\":[]}}" << "No suggestions available for this passage.";
        QTest::newRow("topics not a list") << "{\"status\":200,\"body\":{\"output\":{\"topics\":{}}}}"
                                           << "No suggestions available for this passage.";
        QTest::newRow("a reply that is not JSON")
            << "{\"status\":200,\"contentType\":\"text/plain\",\"chunks\":[\"oops\"]}" << "No suggestions available for this passage.";
        // An error text from the backend is shown as it stands. The next two rows fall back to the
        // general message, because the body has no "error" or only a blank one.
        QTest::newRow("status 500 with its error") << "{\"status\":500,\"body\":{\"error\":\"Daily limit\"}}" << "Daily limit";
        QTest::newRow("status 500 with another body") << "{\"status\":500,\"body\":{\"message\":\"Daily limit\"}}"
                                                      << "Couldn't get suggestions — try again.";
        QTest::newRow("status 429 with a blank error") << "{\"status\":429,\"body\":{\"error\":\" \"}}"
                                                       << "Couldn't get suggestions — try again.";
        // A name of the wrong type is not skipped like a missing one: it fails the whole answer,
        // and with an error of another kind than the services' own state errors, which the helper
        // marks in its text.
        QTest::newRow("a numeric name") << "{\"status\":200,\"body\":{\"output\":{\"topics\":[{\"name\":4}]}}}"
                                        << "(not a state error: name: expected string, got integer)";
    }
    void topicFailures()
    {
        QFETCH(QString, reply);
        QFETCH(QString, expected);
        AnalysisRig rig;
        rig.signIn();
        answerWith(rig, Json::parse(reply.toStdString()));
        QCOMPARE(stateErrorOf(suggestTopicsForLove()), expected);
        // Nothing was kept.
        stateErrorOf(suggestTopicsForLove());
        QCOMPARE(rig.aiCalls(), 2);
    }

    // No sign-in happens here, yet both requests reach the backend, so the refusal comes from its
    // 401 reply. The backend's own error text is replaced by a request to sign in, worded
    // differently by each service.
    void signedOutRefusalsAskToSignIn()
    {
        AnalysisRig rig;
        answerWith(rig, Json{{"status", 401}, {"body", {{"error", "Missing authorization"}}}});
        QCOMPARE(stateErrorOf(suggestTopicsForLove()), QStringLiteral("Sign in to get suggestions."));
        QCOMPARE(stateErrorOf(suggestSerpentType()), QStringLiteral("Sign in to get a suggestion."));
        QCOMPARE(rig.aiCalls(), 2);
    }

    void theTypeFollowsTheSharedWords_data()
    {
        QTest::addColumn<QString>("targetText");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reason");
        // The source is "As Moses lifted up the serpent". Two shared words give typology, one
        // gives echo and none gives no type. The common word "the" does not count: the second and
        // third targets both contain it, but their reasons leave it out.
        QTest::newRow("two shared words") << "Moses made a serpent of brass" << "typology" << "Both passages speak of Moses, serpent.";
        QTest::newRow("one shared word") << "the fiery serpent" << "echo" << "Both passages speak of serpent.";
        QTest::newRow("none") << "In the beginning God created the heaven" << "" << "No wording in common.";
    }
    void theTypeFollowsTheSharedWords()
    {
        QFETCH(QString, targetText);
        QFETCH(QString, type);
        QFETCH(QString, reason);
        AnalysisRig rig;
        rig.signIn();
        const ReferenceTypeSuggestion suggestion = finishWithin(suggestSerpentType(targetText));
        // A missing type is turned into an empty string so that it can be compared with the table,
        // where "" means that no type was suggested.
        QCOMPARE(suggestion.type ? referenceTypeName(*suggestion.type) : QString(), type);
        QCOMPARE(suggestion.reason, std::optional<QString>(reason));
        // Both passages travel in one request: the references are joined by an arrow, source
        // first, and the texts are put on two labelled lines.
        QCOMPARE(rig.lastAiBody(), (Json{{"kind", "suggest_reference_type"},
                                         {"passage_ref", "John 3:14\u2192Numbers 21:9"},
                                         {"passage_text", ("SOURCE: John 3:14 — As Moses lifted up the serpent\nTARGET: Numbers 21:9 — "
                                                           + targetText)
                                                              .toStdString()}}));
    }

    // A pair is remembered by its references in their order, not by its texts. Asking with "other
    // text" returns the first answer, while swapping source and target counts as a new question.
    void pairsAreRememberedOneWayRound()
    {
        AnalysisRig rig;
        rig.signIn();
        const ReferenceTypeSuggestion first = finishWithin(suggestSerpentType());
        QCOMPARE(finishWithin(suggestSerpentType(QStringLiteral("other text"))), first);
        QCOMPARE(rig.aiCalls(), 1);
        finishWithin(ReferenceTypeSuggestionService::instance().suggest(QStringLiteral("Numbers 21:9"), QStringLiteral("serpent"),
                                                                        QStringLiteral("John 3:14"), QStringLiteral("serpent")));
        QCOMPARE(rig.aiCalls(), 2);
    }

    void answeredTypes_data()
    {
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("type");
        // "unrelated" and "none" are real answers meaning no type, matched after trimming and in
        // any case. They differ from a blank type, which is a failure in the table further down.
        QTest::newRow("unrelated in any case, spaced") << " Unrelated " << "";
        QTest::newRow("none") << "NONE" << "";
        QTest::newRow("a type name") << "typology" << "typology";
        QTest::newRow("a spaced type name") << "  causeEffect " << "causeEffect";
        // Type names, unlike the two words for no type, must match in case. "Typology" is
        // therefore as unknown as "mirror", and an unknown name falls back to parallel instead of
        // failing.
        QTest::newRow("a capitalised name") << "Typology" << "parallel";
        QTest::newRow("an unknown name") << "mirror" << "parallel";
    }
    void answeredTypes()
    {
        QFETCH(QString, answered);
        QFETCH(QString, type);
        AnalysisRig rig;
        rig.signIn();
        answerWith(rig, outputReply({{"reference_type", answered.toStdString()}, {"reason", "  because  "}}));
        const ReferenceTypeSuggestion suggestion = finishWithin(suggestSerpentType());
        QCOMPARE(suggestion.type ? referenceTypeName(*suggestion.type) : QString(), type);
        QCOMPARE(suggestion.reason, std::optional<QString>(QStringLiteral("because")));
    }

    void typeFailures_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expected");
        const QString unsuggested = QStringLiteral("Couldn't suggest a type — try again.");
        QTest::newRow("no output") << "{\"status\":200,\"body\":{}}" << unsuggested;
        QTest::newRow("an empty type") << "{\"status\":200,\"body\":{\"output\":{\"reference_type\":\"  \"}}}" << unsuggested;
        // A type that is not a string fails like a missing one, with the service's own message.
        // The next row shows that a reason of the wrong type ends in a different kind of error,
        // even beside a valid type.
        QTest::newRow("a numeric type") << "{\"status\":200,\"body\":{\"output\":{\"reference_type\":3}}}" << unsuggested;
        QTest::newRow("a numeric reason") << "{\"status\":200,\"body\":{\"output\":{\"reference_type\":\"echo\",\"reason\":1}}}"
                                          << "(not a state error: reason: expected string, got integer)";
        QTest::newRow("status 500 with its error") << "{\"status\":500,\"body\":{\"error\":\"Daily limit\"}}" << "Daily limit";
        QTest::newRow("status 500 with another body") << "{\"status\":500,\"body\":[\"Daily limit\"]}"
                                                      << "Couldn't get a suggestion — try again.";
    }
    void typeFailures()
    {
        QFETCH(QString, reply);
        QFETCH(QString, expected);
        AnalysisRig rig;
        rig.signIn();
        answerWith(rig, Json::parse(reply.toStdString()));
        QCOMPARE(stateErrorOf(suggestSerpentType()), expected);
        stateErrorOf(suggestSerpentType());
        QCOMPARE(rig.aiCalls(), 2);
    }

    // A blank reason is dropped, but the type beside it still counts, so the suggestion as a whole
    // succeeds.
    void aReasonMadeOfSpacesIsNone()
    {
        AnalysisRig rig;
        rig.signIn();
        answerWith(rig, outputReply({{"reference_type", "echo"}, {"reason", "   "}}));
        const ReferenceTypeSuggestion suggestion = finishWithin(suggestSerpentType());
        QCOMPARE(suggestion.type, std::optional<ReferenceType>(ReferenceType::echo));
        QCOMPARE(suggestion.reason, std::nullopt);
    }
};

// The .moc file is included below because a Q_OBJECT class declared in a .cpp file needs its
// generated code in the same translation unit.
LECTORIO_TEST(AnalysisSuggestionServicesTest)
#include "analysis_suggestion_services_test.moc"
