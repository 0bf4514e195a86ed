// The topic quiz reads its verse questions from a text that is here, whatever
// the reader reads: a quiz of one topic has no other doctrine to ask about, so
// each of its questions is a word of its verse.

#include "features/review/application/review_store.h"
#include "features/topics/presentation/screens/topic_quiz_screen.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "support/analytics_study_fixture.h"
#include "support/kit_fixtures.h"
#include "support/reading_translation_rows.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// Runs the whole quiz screen against the Bible service, with a recorder placed in front of the
// verse lookup.
class TopicQuizTranslationTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row gives the translation being read, whether it is downloaded, and the one the questions
    // must come from.
    void eachQuestionBuildsItsVerseExercise_data() { addReadingTranslationRows(); }
    void eachQuestionBuildsItsVerseExercise()
    {
        QFETCH(QString, reading);
        QFETCH(bool, downloaded);
        QFETCH(QString, analysed);
        // Declared first and so destroyed last, after the stores and the screen.
        ReadingTranslationData data(reading, downloaded);
        EmptyAnalyticsStudy study;
        study.put([](BibleStudySnapshot &snapshot) {
            snapshot.topics = {Topic{
                .id = QStringLiteral("grace"), .name = QStringLiteral("Grace"), .color = QStringLiteral("#336699")}};
        });
        // A fixed clock keeps the due cards from changing with the day of the run.
        ReviewStore review(&study.prefs.store(), [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC); });
        runWithin(review.initialize(), 5s);
        TranslationStore translations;
        runWithin(translations.setTranslationId(reading), 5s);
        // The lookup below holds this list by reference, so it has to outlive the screen.
        QStringList asked;
        const std::unique_ptr<Router> router = makeKitRouter();
        TopicQuizScreen screen(
            *router, study.store, BibleJsonService::instance(), review, translations, QStringLiteral("grace"),
            {.verseText =
                 [&asked](TopicVerseRef ref, QString translationId) {
                     // Notes the translation asked for, then lets the service answer as usual.
                     asked.append(translationId);
                     return BibleJsonService::instance().getVerse(ref.bookId, ref.chapter, ref.verse, translationId);
                 },
             .freshSeed = [] { return quint64(7); }});
        // Loading needs the event loop, which this macro keeps running while it waits.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 30000);
        QVERIFY(!screen.hasFailed());
        QVERIFY(!screen.round().isEmpty());
        QVERIFY(!asked.isEmpty());
        // Comparing sets ignores how often the lookup ran, but a single request for another
        // translation fails.
        QCOMPARE(QSet<QString>(asked.cbegin(), asked.cend()), QSet<QString>{analysed});
        for (const ReviewCard &card : screen.round()) {
            // A card without an exercise, or with one that names no verse, fails and prints its
            // id.
            const std::optional<SentenceExercise> exercise = screen.questions().value(card.id);
            QVERIFY2(exercise && !exercise->refs.isEmpty(), qPrintable(card.id));
        }
    }
};

LECTORIO_TEST(TopicQuizTranslationTest)
#include "topic_quiz_translation_test.moc"
