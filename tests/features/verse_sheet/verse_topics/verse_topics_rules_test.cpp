/*
 * Checks the rules that decide which topics a verse shows and offers, without building widgets.
 * Some tests call plain functions on small topic lists: picker search, colours, selection and
 * suggestions. One puts a study snapshot into a store and derives the whole view of a verse from
 * it. The pieces build on each other in use: the view's topic order decides which topics are
 * weighed, and its set of present names is the kind of set that hides suggestions.
 */
#include "services/bible/reader/verse_topics_view.h"
#include "services/study/topic_by_name.h"
#include "features/study/presentation/widgets/topic_color.h"
#include "support/analytics_study_fixture.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

Topic rulesTopic(const QString &id, const QString &name, std::optional<QString> description = std::nullopt)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = QStringLiteral("#3498DB");
    topic.description = std::move(description);
    return topic;
}

QStringList namesOf(const QList<Topic> &topics)
{
    QStringList names;
    for (const Topic &topic : topics)
        names << topic.name;
    return names;
}

BiblePassage rulesPassage(const QString &id, int first, int last)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = {.book = QStringLiteral("John"), .chapter = 3, .verseStart = first, .verseEnd = last};
    passage.text = QStringLiteral("For God so loved the world.");
    return passage;
}

} // namespace

class VerseTopicsRulesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pickerMatches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("offersCreate");
        QTest::addColumn<QString>("query");
        // A name that equals the typed text, apart from case, withdraws the offer to create it,
        // which prevents a second "Grace". A partial match such as "gra" still lists the topic and
        // keeps the offer.
        QTest::newRow("an existing name, other case") << "grace" << QStringList{"Grace"} << false << "grace";
        QTest::newRow("a part of a name") << "gra" << QStringList{"Grace"} << true << "gra";
        // Blank input counts as no search: the whole list is shown and there is no nameless topic
        // to create.
        QTest::newRow("spaces only") << "   " << QStringList{"angels", "Faith", "Grace", "Zeal"} << false << "";
        QTest::newRow("trimmed") << "  ze " << QStringList{"Zeal"} << true << "ze";
        QTest::newRow("nothing matches") << "hope" << QStringList{} << true << "hope";
    }
    void pickerMatches()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(bool, offersCreate);
        QFETCH(QString, query);
        // Out of order and of mixed case: sorted by the lower-cased name.
        const QList<Topic> topics{rulesTopic("zeal", "Zeal"), rulesTopic("grace", "Grace"),
                                  rulesTopic("angels", "angels"), rulesTopic("faith", "Faith")};
        const TopicPickerMatches found = topicPickerMatches(topics, typed);
        QCOMPARE(namesOf(found.matches), listed);
        QCOMPARE(found.offersCreate, offersCreate);
        QCOMPARE(found.query, query);
    }

    void newTopicColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("verseColour");
        QTest::addColumn<QString>("referenceColour");
        // Two colour rules exist side by side and give different results for the same name, so one
        // can't stand in for the other.
        QTest::newRow("Grace") << "Grace" << "#E74C3C" << "#60A5FA";
        QTest::newRow("Faith") << "Faith" << "#2ECC71" << "#EF4444";
        QTest::newRow("Hope") << "Hope" << "#F39C12" << "#8B5CF6";
        // An empty name must still produce a colour and not fail.
        QTest::newRow("empty") << "" << "#E74C3C" << "#60A5FA";
        // Long enough for the hash to wrap past 31 bits.
        QTest::newRow("long") << "Justification by faith alone" << "#2ECC71" << "#EF4444";
    }
    void newTopicColours()
    {
        QFETCH(QString, name);
        QFETCH(QString, verseColour);
        QFETCH(QString, referenceColour);
        QCOMPARE(topicColorFor(name), verseColour);
        QCOMPARE(referenceTopicColorFor(name), referenceColour);
    }

    void storedColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("six digits") << "#3498DB" << QColor::fromRgba(0xFF3498DB);
        // The alpha comes first, as in #AARRGGBB: 80 is an alpha of 128, and the remaining six
        // digits are the colour.
        QTest::newRow("eight digits keep their alpha") << "#803498DB" << QColor::fromRgba(0x803498DB);
        // QColor itself knows the name "blue", so this row shows that words are not passed on to
        // it: the text falls back to the primary colour.
        QTest::newRow("a word") << "blue" << AppColors::primary();
    }
    void storedColours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(parseTopicColor(text), colour);
    }

    void citedTopicsLeadAndAnAttachedOneShowsOnlyUnderItsPassage()
    {
        EmptyAnalyticsStudy study;
        study.put([](BibleStudySnapshot &data) {
            data.topics = {rulesTopic("faith", "Faith"), rulesTopic("love", "Love", "Charity"),
                           rulesTopic("hope", "Hope"), rulesTopic("grace", "Grace")};
            data.passages = {rulesPassage("john_3_16", 16, 16), rulesPassage("john_3_14", 14, 17)};
            data.passageTopics = {{"john_3_16", {"love", "grace"}}, {"john_3_14", {"grace", "hope"}}};
        });
        // The verse is asked for as "john" while the passages say "John"; they still match. Both
        // passages cover verse 16, one exactly and one as part of 14–17.
        const VerseTopicsView view = deriveVerseTopics(study.store, QStringLiteral("john"), 3, 16,
                                                       {"faith", "love", "missing"}, {"hope", "gone", "faith"});
        QCOMPARE(view.groups.size(), 2);
        QCOMPARE(namesOf(view.groups[0].topics), (QStringList{"Love", "Grace"}));
        // Love is cited too, but it is attached to a passage and so appears in that group alone.
        // "missing" has no topic in the study and is skipped.
        QCOMPARE(namesOf(view.backboneTopics), QStringList{"Faith"});
        // Cited topics come first, then the groups' topics in turn. Love is already listed as
        // cited, and Grace, which is in both groups, is taken once.
        QCOMPARE(namesOf(view.verseTopics), (QStringList{"Faith", "Love", "Grace", "Hope"}));
        QCOMPARE(view.namesPresent, (QSet<QString>{"faith", "love", "grace", "hope"}));
        // "gone" is no verse topic and does not count.
        QCOMPARE(view.selectedCount, 2);
    }

    void theWeighedTopicsAreTheFirstSixInVerseOrder()
    {
        QList<Topic> verseTopics;
        QStringList selected;
        for (int i = 0; i < 8; ++i) {
            verseTopics << rulesTopic(QStringLiteral("t%1").arg(i), QStringLiteral("Topic %1").arg(i),
                                      i == 0 ? std::optional<QString>(QStringLiteral("First")) : std::nullopt);
            // Prepending makes the selection run from t7 down to t0, so a result that followed the
            // order of selection would start with t7.
            selected.prepend(QStringLiteral("t%1").arg(i));
        }
        const QList<TopicWeightInput> weighed = topicsToWeigh(verseTopics, selected);
        QCOMPARE(weighed.size(), 6);
        QCOMPARE(weighed.first(), (TopicWeightInput{"t0", "Topic 0", "First"}));
        // t6 and t7 fall past the limit of six. A topic without a description is sent with an
        // empty string.
        QCOMPARE(weighed.last(), (TopicWeightInput{"t5", "Topic 5", ""}));
        QVERIFY(topicsToWeigh(verseTopics, {"elsewhere"}).isEmpty());
    }

    void togglingAddsAtTheEndAndRemoves()
    {
        QStringList selected{"a"};
        // The return value is the new state: true when the id was added, false when it was
        // removed. [a] becomes [a, b] and then [b].
        QVERIFY(toggleSelectedTopic(selected, "b"));
        QVERIFY(!toggleSelectedTopic(selected, "a"));
        QCOMPARE(selected, QStringList{"b"});
    }

    void suggestionsAlreadyPresentIgnoringCaseAreHidden()
    {
        const QList<TopicSuggestion> suggestions{{"Love", std::nullopt}, {"faith", "Trust"}, {"FAITH", std::nullopt},
                                                 {"Hope", std::nullopt}};
        // The present names are passed in lower case, and each suggestion is compared without
        // regard to case, so "faith", "FAITH" and "Hope" all go and Love stays.
        const QList<TopicSuggestion> visible = visibleTopicSuggestions(suggestions, {"faith", "hope"});
        QCOMPARE(visible, (QList<TopicSuggestion>{{"Love", std::nullopt}}));
    }
};

LECTORIO_TEST(VerseTopicsRulesTest)
#include "verse_topics_rules_test.moc"
