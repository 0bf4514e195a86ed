/*
 * Tests the topic analysis of a verse from its helper functions up to the live view. A fixed
 * answer for John 3:16 is coloured, cut into text spans, turned into note blocks and activity
 * entries, and finally put in the device cache for the view to load. The view test then follows
 * one path: load, focus a topic, clear the focus, save, and open the same analysis again. Topic
 * names in the answer differ from the requested ones in case and spacing, so matching goes through
 * normTopicName.
 */
#include "analysis_rig.h"
#include "features/analysis/application/topic_verse_weight_parts.h"
#include "features/analysis/presentation/screens/topic_verse_weight_view.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "features/analysis/presentation/widgets/analysis_span_text.h"
#include "services/analysis/analysis_device_cache.h"
#include "services/analysis/topic_verse_weight_service.h"
#include "services/bible/bible_json_service.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Takes the note last so that most topics can leave it out; the struct itself has the note before
// the phrases.
TopicWeight topicOf(const QString &name, int share, QList<TopicPhrase> phrases, const QString &note = {})
{
    return {name, share, note, std::move(phrases)};
}

// The first definition has spaces at both ends and the third is empty, to cover trimming and a
// topic without a definition.
const QList<TopicWeightInput> kJohn316Topics{{"t1", "Love", " God's self-giving care. "},
                                             {"t2", "Salvation", "Rescue from sin and death."},
                                             {"t3", "Eternal Life", ""}};

// Phrases overlap on purpose: "loved" of Salvation lies inside "so loved the world" of Love, with
// the lower strength of 0.5 against 0.9.
TopicVerseWeight john316Answer()
{
    TopicVerseWeight weight;
    weight.summary = QStringLiteral("Love leads, salvation follows.");
    weight.topics = {topicOf(" LOVE ", 55, {{"so loved the world", 0.9}, {"gave", 0.6}}, "The verse's first word of motive."),
                     topicOf("Salvation", 30, {{"should not perish", 0.8}, {"loved", 0.5}}),
                     topicOf("eternal life", 15, {{"everlasting life", 1.0}})};
    return weight;
}

} // namespace

class TopicVerseWeightViewTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paletteAndNames()
    {
        QCOMPARE(topicPaletteColour(0), 0xFF3B82F6u);
        QCOMPARE(topicPaletteColour(7), 0xFF6366F1u);
        // The palette starts again after eight colours, so a ninth topic shares the colour of the
        // first.
        QCOMPARE(topicPaletteColour(8), topicPaletteColour(0));
        const QHash<QString, quint32> colours = topicColoursByName(john316Answer().topics);
        QCOMPARE(colours.value(normTopicName("Love")), 0xFF3B82F6u);
        // Colours follow the position in the answer: Eternal Life is third there. Looking it up
        // with other case and added spaces still finds it.
        QCOMPARE(colours.value(normTopicName(" Eternal Life ")), 0xFF10B981u);
        QCOMPARE(topicDefinitionsByName(kJohn316Topics).value(normTopicName(" LOVE ")), QStringLiteral("God's self-giving care."));
    }

    void spansTakeTheStrongerPhrase()
    {
        const QString text = QStringLiteral("For God so loved the world, that he gave; God so LOVED.");
        // Stands in for the palette with two easy values: 1 for Love and 2 for any other topic.
        const auto colourOf = [](const QString &name) { return normTopicName(name) == "love" ? 1u : 2u; };
        const QList<TopicWeight> topics = john316Answer().topics;
        const QList<TopicSpan> spans = topicSpans(colourOf, std::nullopt, text, topics);
        // Joined, the runs give the text back, every position inside it.
        QString joined;
        for (const TopicSpan &span : spans) {
            // No span may be empty or reach outside the text. Together with the joined text below,
            // this shows that the spans follow one another without gap or overlap.
            QVERIFY(span.start >= 0 && span.end <= text.size() && span.start < span.end);
            joined += text.mid(span.start, span.end - span.start);
        }
        QCOMPARE(joined, text);
        // Finds the span covering a position, with the end exclusive; if none does, an empty
        // TopicSpan comes back.
        const auto spanAt = [&spans](int at) {
            for (const TopicSpan &span : spans)
                if (span.start <= at && at < span.end)
                    return span;
            return TopicSpan{};
        };
        // "loved" lies in both "so loved the world" (0.9, love) and "loved" (0.5, salvation).
        QCOMPARE(spanAt(text.indexOf("loved")).colour, std::optional<quint32>(1u));
        // The first "loved" starts at 11, within "so loved the world" at 8 to 26, so the span
        // carries Love's 0.9 and not the 0.5.
        QCOMPARE(spanAt(text.indexOf("loved")).strength, 0.9);
        // The second, upper-case "LOVED" is only salvation's phrase: every occurrence, any case.
        QCOMPARE(spanAt(text.lastIndexOf("LOVED")).colour, std::optional<quint32>(2u));
        QCOMPARE(spanAt(text.indexOf("gave")).strength, 0.6);
        // "For" belongs to no phrase, so its span is there but has no colour.
        QCOMPARE(spanAt(0).colour, std::nullopt);
        // On a tie the phrase met first keeps it.
        const QList<TopicWeight> tied{topicOf("A", 50, {{"world", 0.5}}), topicOf("B", 50, {{"the world", 0.5}})};
        const QList<TopicSpan> tie = topicSpans([](const QString &n) { return n == "A" ? 1u : 2u; }, std::nullopt, text, tied);
        for (const TopicSpan &span : tie)
            if (span.start <= text.indexOf("world") && text.indexOf("world") < span.end)
                QCOMPARE(span.colour, std::optional<quint32>(1u));
        // A focus tints one topic only.
        for (const TopicSpan &span : topicSpans(colourOf, QStringLiteral("Salvation"), text, topics))
            QVERIFY(!span.colour || *span.colour == 2u);
        // An empty text gives one span and not an empty list, so code that takes the first span
        // has something to take.
        QCOMPARE(topicSpans(colourOf, std::nullopt, QString(), topics).size(), 1);
    }

    void noteBlocksAndActivity()
    {
        const TopicVerseWeight weight = john316Answer();
        const QList<NoteBlock> blocks =
            topicAnalysisBlocks({.ref = "John 3:16", .text = "For God so loved"}, kJohn316Topics, weight, "kjv");
        // The topics' blocks start at index 2, and the card is the last of the six.
        QCOMPARE(blocks.size(), 6);
        // The record closes with its card, which reads back as a topic analysis with a word map.
        const std::optional<StoredAnalysis> stored = StoredAnalysis::fromBlock(blocks.last());
        QVERIFY(stored);
        QCOMPARE(stored->kind, StoredAnalysisKind::topic);
        QCOMPARE(stored->topicIds.size(), kJohn316Topics.size());
        QCOMPARE(blocks.last().label, QStringLiteral("Topic analysis \u00B7 John 3:16"));
        QVERIFY(stored->spec());
        QCOMPARE(stored->spec()->dimensions.size(), weight.topics.size());
        QCOMPARE(blocks.first(), NoteBlock::textBlock(QStringLiteral("Topic analysis \u2014 John 3:16")));
        // The name is written as the answer gives it, with its capitals and outer spaces;
        // normalising serves matching and does not change the stored text.
        QCOMPARE(blocks.at(2), NoteBlock::textBlock(QStringLiteral(" LOVE  \u00B7 55%\nThe verse's first word of motive.")));
        const AnalysisActivityEntry entry =
            topicActivity({.bookId = "john", .chapter = 3, .referenceLabel = "John 3:16", .verse = 16}, weight, {});
        QCOMPARE(entry.kind, QStringLiteral("topic"));
        QCOMPARE(entry.shares.size(), 3);
        QCOMPARE(entry.refs.first().b, QStringLiteral("John"));
        // A request without verseEnd is recorded as a single verse, with no end. The book's name
        // comes from its id, john.
        QCOMPARE(entry.refs.first().e, std::nullopt);
        // A range is recorded whole, so the recent and saved lists name it so.
        const AnalysisActivityEntry range = topicActivity(
            {.bookId = "romans", .chapter = 10, .referenceLabel = "Romans 10:9-10", .verse = 9, .verseEnd = 10}, weight, {});
        QCOMPARE(range.refs.first().v, 9);
        QCOMPARE(range.refs.first().e, std::optional<int>(10));
    }

    void cachedResultInTheHost()
    {
        AnalysisRig rig({420, 860});
        // The service is one shared instance, so it is cleared before the view is made and again
        // at the end; results must not pass from one test to another.
        TopicVerseWeightService::instance().clear();
        // A result on the device opens without a stream.
        const QList<TopicWeightInput> used = TopicVerseWeightService::usedTopics(kJohn316Topics);
        // The key has to be the one the view's request leads to, built from the used topics, the
        // reference and the translation. The write is run to its end before the view exists, so
        // the view's first lookup can find it.
        runToEnd(analysis_device_cache::writeObject(
            QStringLiteral("tvw_cache_v1:") + TopicVerseWeightService::cacheKey("John 3:16", used, "kjv"),
            john316Answer().toJson()));
        auto *view = new TopicVerseWeightView({.bookId = "john", .chapter = 3, .referenceLabel = "John 3:16",
                                               .topics = kJohn316Topics, .translationId = "kjv", .verse = 16},
                                              {.text = &BibleJsonService::instance(), .actions = rig.services()}, [] {});
        rig.window.column->addWidget(view, 1);
        rig.show();
        QTRY_VERIFY_WITH_TIMEOUT(view->result(), 10000);
        QVERIFY(!view->error());
        TopicVerseCard *card = view->verseCard();
        QVERIFY(card);
        // All comes first and the three topics follow, so topic n of the answer, counted from 0,
        // has its chip at n + 1.
        QCOMPARE(card->chips().size(), 4);
        QCOMPARE(card->chips().first()->label(), QStringLiteral("All"));
        QVERIFY(card->chips().first()->isSelected());
        // Counts the runs with a background anew at each call, so it shows the tint after the
        // latest focus change.
        const auto tinted = [card] {
            int count = 0;
            for (const AnalysisTextRun &run : card->textView()->runs())
                count += run.background ? 1 : 0;
            return count;
        };
        const int all = tinted();
        // At least one run for each of "so loved the world", "gave", "should not perish" and
        // "everlasting life".
        QVERIFY(all >= 4);
        QTRY_VERIFY(card->isVisible() && card->chips().last()->isVisible());
        QVERIFY(saveSettledShot(rig.window, QStringLiteral("topic-verse-weight-john-3-16-420x860.png")));
        // Chip 3 is Eternal Life, whose one phrase occurs once in the verse; that is why a single
        // tinted run is expected.
        tap(card->chips().at(3));
        QTRY_COMPARE(card->focusTopic(), std::optional<QString>(QStringLiteral("eternal life")));
        QCOMPARE(tinted(), 1);
        QTRY_VERIFY(card->chips().at(3)->isSelected());
        // A tap needs a chip that is on screen, so the test waits for All to be shown again before
        // pressing it.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(card->chips().first()), 15000);
        tap(card->chips().first());
        QTRY_COMPARE(card->focusTopic(), std::nullopt);
        // Clearing the focus has to bring back the same number of runs as before, not just some
        // tint.
        QCOMPARE(tinted(), all);

        // Save twice quickly: one save.
        auto *save = qobject_cast<AnalysisSaveButton *>(view->saveButton());
        QVERIFY(save);
        // Both calls come before the event loop runs again. The six blocks checked in the stored
        // note show that the second call added no second record.
        view->save();
        view->save();
        QTRY_VERIFY_WITH_TIMEOUT(view->isSaved(), 10000);
        // A single verse is looked up as a range with equal ends, 16 to 16.
        const std::optional<QString> passage = rig.study.passageIdForRange("john", 3, 16, 16);
        QVERIFY(passage);
        const std::optional<StudyNote> note = rig.study.getNoteForPassage(*passage);
        QVERIFY(note);
        QCOMPARE(note->title, QStringLiteral("Topic Analysis \u00B7 John 3:16"));
        QCOMPARE(NoteDocument::decode(note->content).blocks.first(),
                 NoteBlock::textBlock(QStringLiteral("Topic analysis \u2014 John 3:16")));
        QCOMPARE(NoteDocument::decode(note->content).blocks.size(), 6);

        // Opened again, the same result reads Saved and saves nothing more.
        auto *again = new TopicVerseWeightView({.bookId = "john", .chapter = 3, .referenceLabel = "John 3:16",
                                                .topics = kJohn316Topics, .translationId = "kjv", .verse = 16},
                                               {.text = &BibleJsonService::instance(), .actions = rig.services()}, [] {});
        rig.window.column->addWidget(again, 1);
        QTRY_VERIFY_WITH_TIMEOUT(again->result(), 10000);
        // Checked without a wait: by the time the result is there, the saved state has to be known
        // too, or the button would offer to save the same analysis again.
        QVERIFY(again->isSaved());
        QCOMPARE(qobject_cast<AnalysisSaveButton *>(again->saveButton())->label(), QStringLiteral("Saved"));
        TopicVerseWeightService::instance().clear();
    }
};

LECTORIO_TEST(TopicVerseWeightViewTest)
#include "topic_verse_weight_view_test.moc"
