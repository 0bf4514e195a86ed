/*
 * Checks the state behind the lexicon view: depth and measure, which are stored per user, and the
 * filters, pinned words and number of concordance rows, which belong to the word on display.
 * Changes are announced through the changed signal, and a QSignalSpy counts them, because a call
 * that changes nothing must stay silent. Depth also governs other state: it decides which measure
 * is shown and whether the cell filter may stay. resetForNewLemma() clears the choices made for a
 * word and keeps depth and measure.
 */
#include "features/lexicon/application/lexicon_view_state.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class LexiconViewStateTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An invalid QVariant means the key is left out of the preferences altogether, which is not
    // the same as storing an empty text.
    void restoresDepthAndMeasurePerUser_data()
    {
        QTest::addColumn<QVariant>("storedDepth");
        QTest::addColumn<QVariant>("storedMeasure");
        QTest::addColumn<LexiconDepth>("depth");
        QTest::addColumn<LexemeMeasure>("measure");
        QTest::newRow("nothing stored") << QVariant() << QVariant() << LexiconDepth::scholar
                                        << LexemeMeasure::ratePerThousand;
        QTest::newRow("both stored") << QVariant("reader") << QVariant("raw") << LexiconDepth::reader
                                     << LexemeMeasure::raw;
        // An unknown name falls back to the default, scholar or ratePerThousand, and raises no
        // error.
        QTest::newRow("names from a newer version") << QVariant("xyz") << QVariant("perWord") << LexiconDepth::scholar
                                                    << LexemeMeasure::ratePerThousand;
        QTest::newRow("names are exact") << QVariant("Reader") << QVariant("RAW") << LexiconDepth::scholar
                                         << LexemeMeasure::ratePerThousand;
    }
    void restoresDepthAndMeasurePerUser()
    {
        QFETCH(QVariant, storedDepth);
        QFETCH(QVariant, storedMeasure);
        QFETCH(LexiconDepth, depth);
        QFETCH(LexemeMeasure, measure);
        TempPreferences preferences;
        // The key carries the user as a suffix. The literal keys written below rely on user 1
        // being the current one.
        QCOMPARE(UserSession::key(LexiconViewState::kDepthKey), QStringLiteral("lexicon_depth_user_1"));
        if (storedDepth.isValid())
            preferences.store().setString("lexicon_depth_user_1", storedDepth.toString());
        if (storedMeasure.isValid())
            preferences.store().setString("lexicon_measure_user_1", storedMeasure.toString());
        // Another user's choice is not this one's.
        preferences.store().setString("lexicon_depth_user_2", "reader");

        LexiconViewState state(&preferences.store());
        QSignalSpy notified(&state, &LexiconViewState::changed);
        runToEnd(state.initialize());
        // The signal comes once even when nothing was stored and the values remain the defaults.
        QCOMPARE(notified.size(), 1);
        QCOMPARE(state.depth(), depth);
        // Compares the chosen measure, not the shown one: in the row with reader and raw,
        // measure() would give ratePerThousand.
        QCOMPARE(state.chosenMeasure(), measure);
    }

    // The user's choice and the measure on screen are kept apart. Reader depth shows
    // ratePerThousand whatever was chosen, and the choice returns with scholar depth.
    void depthDecidesTheMeasureShown()
    {
        TempPreferences preferences;
        LexiconViewState state(&preferences.store());
        QSignalSpy notified(&state, &LexiconViewState::changed);
        runToEnd(state.setMeasure(LexemeMeasure::raw));
        QCOMPARE(state.measure(), LexemeMeasure::raw);
        state.toggleCellFilter("Genitive|Singular");
        state.toggleBookFilter("john");
        state.setRenderingFilter(QStringLiteral("love"));
        QVERIFY(state.showMoreConcordance(100));
        // Drops the signals of the preparation, so the counts that follow belong to the depth
        // change alone.
        notified.clear();

        runToEnd(state.setDepth(LexiconDepth::reader));
        // The new depth and the dropped cell filter are announced together, in one signal.
        QCOMPARE(notified.size(), 1);
        QCOMPARE(state.measure(), LexemeMeasure::ratePerThousand);
        QCOMPARE(state.chosenMeasure(), LexemeMeasure::raw);
        // Reader depth has no parsing matrix: its filter goes, the others and the rows stay.
        QCOMPARE(state.cellFilter(), std::nullopt);
        QCOMPARE(state.bookFilter(), std::optional<QString>("john"));
        QCOMPARE(state.renderingFilter(), std::optional<QString>("love"));
        // The limit began at 15 and one showMoreConcordance() made it 30; losing the cell filter
        // here does not set it back.
        QCOMPARE(state.concordanceLimit(), 30);

        // Setting the values already in force sends no signal, so the count stays at one.
        runToEnd(state.setDepth(LexiconDepth::reader));
        runToEnd(state.setMeasure(LexemeMeasure::raw));
        QCOMPARE(notified.size(), 1);

        runToEnd(state.setDepth(LexiconDepth::scholar));
        QCOMPARE(state.measure(), LexemeMeasure::raw);
        QCOMPARE(preferences.store().getString("lexicon_depth_user_1"), std::optional<QString>("scholar"));
        QCOMPARE(preferences.store().getString("lexicon_measure_user_1"), std::optional<QString>("raw"));

        // What was stored comes back in the next run.
        runToEnd(state.setDepth(LexiconDepth::reader));
        // A second state over the same preferences plays the part of the next run.
        LexiconViewState next(&preferences.store());
        runToEnd(next.initialize());
        QCOMPARE(next.depth(), LexiconDepth::reader);
        QCOMPARE(next.chosenMeasure(), LexemeMeasure::raw);
    }

    // Toggling a filter that is already set removes it, and toggling another value replaces it. A
    // book filter change also returns the rows to 15, since the longer list belonged to the
    // earlier selection.
    void filtersToggleAndResetTheRows()
    {
        LexiconViewState state;
        QSignalSpy notified(&state, &LexiconViewState::changed);
        QVERIFY(state.showMoreConcordance(100));
        state.toggleBookFilter("john");
        QCOMPARE(state.bookFilter(), std::optional<QString>("john"));
        QCOMPARE(state.concordanceLimit(), 15);
        QVERIFY(state.showMoreConcordance(100));
        state.toggleBookFilter("acts");
        QCOMPARE(state.bookFilter(), std::optional<QString>("acts"));
        state.toggleBookFilter("acts");
        QCOMPARE(state.bookFilter(), std::nullopt);
        QCOMPARE(state.concordanceLimit(), 15);

        state.toggleCellFilter("Genitive|Singular");
        state.toggleCellFilter("Genitive|Singular");
        QCOMPARE(state.cellFilter(), std::nullopt);
        state.setRenderingFilter(QStringLiteral("love"));
        state.setRenderingFilter(std::nullopt);
        QCOMPARE(state.renderingFilter(), std::nullopt);
        // Nine calls, nine signals: two for more rows, three for the book, two for the cell and
        // two for the rendering filter.
        QCOMPARE(notified.size(), 9);

        // Clearing what is not set changes nothing and tells nobody.
        notified.clear();
        state.clearBookFilter();
        state.clearCellFilter();
        state.clearRenderingFilter();
        QCOMPARE(notified.size(), 0);

        state.toggleCellFilter("Genitive|Singular");
        QVERIFY(state.showMoreConcordance(100));
        notified.clear();
        // Unlike the calls above, this one has a filter to clear. The rows drop from 30 to 15 as
        // well, still with a single signal.
        state.clearCellFilter();
        QCOMPARE(notified.size(), 1);
        QCOMPARE(state.cellFilter(), std::nullopt);
        QCOMPARE(state.concordanceLimit(), 15);
    }

    // Each step adds 15 rows. With a total of 40 the limit goes 15, 30, 45: it may pass the total
    // once, and from then on the call returns false and sends nothing.
    void showMoreStopsAtTheTotal()
    {
        LexiconViewState state;
        QSignalSpy notified(&state, &LexiconViewState::changed);
        QVERIFY(state.showMoreConcordance(40));
        QCOMPARE(state.concordanceLimit(), 30);
        QVERIFY(state.showMoreConcordance(40));
        QCOMPARE(state.concordanceLimit(), 45);
        QVERIFY(!state.showMoreConcordance(40));
        QCOMPARE(state.concordanceLimit(), 45);
        QCOMPARE(notified.size(), 2);
    }

    void pinsHoldFourAndMarkTheComparisonEdited()
    {
        LexiconViewState state;
        QSignalSpy notified(&state, &LexiconViewState::changed);
        // Pins keep the order in which they were added.
        for (const char *strong : {"G0025", "G5368", "G2133", "G5360"})
            state.togglePinned(strong);
        QCOMPARE(state.pinned(), (QStringList{"G0025", "G5368", "G2133", "G5360"}));
        QCOMPARE(notified.size(), 4);

        // A fifth pin is refused without a word, though it counts as editing.
        state.togglePinned("G0026");
        QCOMPARE(notified.size(), 4);
        QVERIFY(!state.isPinned("G0026"));
        QCOMPARE(state.pinned().size(), 4);
        QVERIFY(state.comparisonEdited());

        // With four pinned, toggling one of them still works, as it removes the word; the others
        // keep their order.
        state.togglePinned("G5368");
        QCOMPARE(state.pinned(), (QStringList{"G0025", "G2133", "G5360"}));
        QCOMPARE(notified.size(), 5);
    }

    void adoptingAComparisonPinsItsOtherWords()
    {
        LexiconViewState state;
        QSignalSpy notified(&state, &LexiconViewState::changed);
        // G0026 is the word on display and occurs twice in the list. Both are left out, which
        // leaves four pins in list order, announced by one signal.
        state.adoptComparison({"G0026", "G0025", "G5368", "G2133", "G5360", "G0026"}, "G0026");
        QCOMPARE(state.pinned(), (QStringList{"G0025", "G5368", "G2133", "G5360"}));
        QVERIFY(state.comparisonEdited());
        QCOMPARE(notified.size(), 1);
        state.adoptComparison({"G0025", "G5368", "G2133", "G5360", "G1656"}, "G0026");
        // None of these five words is G0026, so all are pinned. The limit of four applies to
        // togglePinned(), not to an adopted comparison.
        QCOMPARE(state.pinned().size(), 5);
    }

    void anotherLexemeClearsChoicesSilently()
    {
        TempPreferences preferences;
        LexiconViewState state(&preferences.store());
        // The depth is set before the cell filter, because changing to reader depth would remove
        // that filter again.
        runToEnd(state.setDepth(LexiconDepth::reader));
        runToEnd(state.setMeasure(LexemeMeasure::raw));
        state.toggleBookFilter("john");
        state.toggleCellFilter("Genitive|Singular");
        state.setRenderingFilter(QStringLiteral("love"));
        state.togglePinned("G0025");
        QVERIFY(state.showMoreConcordance(100));
        // The spy is created only now, so the changes above are not counted.
        QSignalSpy notified(&state, &LexiconViewState::changed);

        // Sends no signal, so a caller that needs the view to follow must see to that itself.
        state.resetForNewLemma();
        QCOMPARE(notified.size(), 0);
        QCOMPARE(state.bookFilter(), std::nullopt);
        QCOMPARE(state.cellFilter(), std::nullopt);
        QCOMPARE(state.renderingFilter(), std::nullopt);
        QVERIFY(state.pinned().isEmpty());
        QVERIFY(!state.comparisonEdited());
        QCOMPARE(state.concordanceLimit(), 15);
        // Depth and measure are the user's settings, not choices about one word, so they outlast
        // the reset.
        QCOMPARE(state.depth(), LexiconDepth::reader);
        QCOMPARE(state.chosenMeasure(), LexemeMeasure::raw);
        QCOMPARE(lexiconDepthLabel(LexiconDepth::reader), QStringLiteral("Reader"));
    }
};

LECTORIO_TEST(LexiconViewStateTest)
#include "lexicon_view_state_test.moc"
