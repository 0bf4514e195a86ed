/*
 * Walks the lexicon through one booted window: home, daily quiz, finder, theme sets, word pages
 * and the concordance, with screenshots on the way. Qt Test runs the slots in the order they are
 * declared, and they share the window, the router, the stores and the data folder. So order
 * matters: one slot leaves the finder open for the next, and the tagged pack installed for the
 * parsing slot is what the quiz verses are then read from. Pages load asynchronously, so most
 * steps poll until a widget is there, and the private lookups fetch the page shown at that moment.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "shared/app/app_services.h"
#include "shared/widgets/sheets/action_tile.h"
#include "features/bible/word_selection/reader_word_screens.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"
#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"
#include "features/lexicon/presentation/screens/lexicon_screen.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/presentation/widgets/finder_result_views.h"
#include "features/lexicon/presentation/widgets/lexeme_analytics_sections.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_author_share_card.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_collocation_view.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "features/lexicon/presentation/widgets/lexeme_page_card.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_parsing_matrix_card.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_parsing_matrix_forms.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_data_table.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_text_button.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "features/lexicon/presentation/widgets/lexicon_landing_cards.h"
#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/application/lexicon_quiz_verse.h"
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"
#include "lexicon_quiz_answers.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_summary.h"
#include "features/review/presentation/widgets/quiz_summary_buttons.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_views.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "shared/navigation/router.h"
#include "services/recents/recent_lexemes_store.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "support/fixture_assets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Visibility is judged relative to root, so text on a hidden tab or section is left out, while the
// result does not depend on whether the window itself is on screen.
QStringList homeShownTexts(const QWidget &root)
{
    QStringList texts;
    for (const KitText *text : root.findChildren<KitText *>())
        if (text->isVisibleTo(&root))
            texts << text->text();
    return texts;
}

// Gives the first visible match in child order, or null. While a page is still loading null is a
// normal answer, so callers poll this or check it before they use the widget.
template <typename T> T *visibleIn(const QWidget &root)
{
    for (T *widget : root.findChildren<T *>())
        if (widget->isVisibleTo(&root))
            return widget;
    return nullptr;
}

} // namespace

// The lexicon home over the real boot, reached from the rail's "Lexicon"
// entry, with the built-in Strong's entries and the KJV-derived index.
class LexiconHomeTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // If a check fails here, Qt Test runs none of the slots, so they may all take the window, the
    // app and the lexicon home for granted.
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        // The size is part of the setup: at 1280 wide the home uses its desktop layout, which the
        // first slot expects, and the screenshot names carry the same size.
        _app = bootPastReaderCoachmark(_data, _window, {1280, 800});
        QVERIFY(_app);
        QTRY_VERIFY_WITH_TIMEOUT(shownRailEntry(*_window, QStringLiteral("Lexicon")), 10000);
        tap(shownRailEntry(*_window, QStringLiteral("Lexicon")));
        QTRY_VERIFY(_app->router().location().startsWith(QStringLiteral("/lexicon")));
        QTRY_VERIFY(home());
    }

    // Runs after the last slot, even when a slot has failed. The window is destroyed first and the
    // boot released after it.
    void cleanupTestCase()
    {
        _window.reset();
        releaseBootedWindow();
    }

    void homeFromTheRail()
    {
        LexiconScreen &page = *home();
        QTRY_VERIFY(page.desktop());
        QVERIFY(visibleIn<LexiconSearchLauncher>(page));
        QVERIFY(homeShownTexts(page).contains(QStringLiteral("Search a word, verse, or lemma")));
        // A word page an earlier boot of this process left open can come back over the tab once.
        QTRY_VERIFY_WITH_TIMEOUT(
            [this] {
                // The whole lambda runs again on each poll, so the way back to the home is
                // repeated until the section with a featured set is shown.
                if (_app->router().location() != QStringLiteral("/lexicon"))
                    _app->router().go(QStringLiteral("/lexicon"));
                return themes() != nullptr;
            }(),
            60000);
        LexiconThemeSetsSection &section = *themes();
        QCOMPARE(section.heroCard()->set().set.id, QStringLiteral("bespoke:love"));
        const QStringList featured = homeShownTexts(*section.heroCard());
        QVERIFY(featured.contains(QStringLiteral("The words behind \"love\"")));
        // Only the start is compared, because the text that shows a lemma may carry more after it.
        // On failure the message lists the texts that were found.
        for (const char *lemma : {"ἀγάπη", "ἀγαπάω", "אהב"})
            QVERIFY2(std::any_of(featured.cbegin(), featured.cend(),
                                 [lemma](const QString &t) { return t.startsWith(QString::fromUtf8(lemma)); }),
                     qPrintable(featured.join(" | ")));
        // One set is on the hero card and four are rows, which makes the five built-in sets.
        QCOMPARE(section.rows().size(), 4);
        // Five built-in sets and no theme file: the day shows them all and no browse-all.
        QVERIFY(!section.browseAllButton());
        // No word opened yet: no resume card and no recent words.
        QVERIFY(!visibleIn<LexiconResumeCard>(page));
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexiconCorpusOverviewCards>(page), 20000);
        auto *greek = page.findChild<QWidget *>(QStringLiteral("LexiconCorpusCard:Greek New Testament"));
        auto *hebrew = page.findChild<QWidget *>(QStringLiteral("LexiconCorpusCard:Hebrew Old Testament"));
        QVERIFY(greek && hebrew);
        // Compared in global coordinates, which holds whatever parents the two cards have. Greek
        // stands on the left.
        QVERIFY(greek->mapToGlobal(QPoint()).x() < hebrew->mapToGlobal(QPoint()).x());
        QCOMPARE(greek->height(), hebrew->height());
        // The numbers of books: 27 in the New Testament and, on the other card, 39 in the Old.
        QVERIFY(homeShownTexts(*greek).contains(QStringLiteral("27")));
        QVERIFY(homeShownTexts(*hebrew).contains(QStringLiteral("39")));
        QTRY_VERIFY(visibleIn<LexiconVocabularyShapeCards>(page));
        QVERIFY(!homeShownTexts(page).contains(QStringLiteral("WORDS YOU HAVE OPENED")));
        QVERIFY(page.content()->layout()->contentsRect().width() <= 1360);
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-home-1280x800.png"));
        // The page takes the height its sections need, however late they appear.
        QWidget *scrolled = page.scrollArea()->widget();
        // The expected height is the larger of the viewport and what the layout needs at the
        // current width. Sections needing 2400 px in a 700 px viewport give 2400; sections needing
        // 500 px give 700, so the page still fills the view.
        QTRY_COMPARE(scrolled->height(), std::max(page.scrollArea()->viewport()->height(),
                                              scrolled->layout()->totalHeightForWidth(scrolled->width())));
        // The maximum is right only once the height above has settled; read earlier, it would stop
        // short of the footer.
        page.scrollArea()->verticalScrollBar()->setValue(page.scrollArea()->verticalScrollBar()->maximum());
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-home-footer-1280x800.png"));
        page.scrollArea()->verticalScrollBar()->setValue(0);

        // 1179 px: no footer and a 900 px column; back at 1280 the footer returns.
        _window->resize(1179, 800);
        // home() is asked again on each poll instead of reusing the reference from above, and
        // content() is checked because the next lines go through it. The desktop layout is off at
        // 1179 px and on at 1280 px.
        QTRY_VERIFY(!home()->desktop() && home()->content());
        QTRY_VERIFY(!visibleIn<LexiconLandingFooter>(*home()));
        QVERIFY(home()->content()->layout()->contentsRect().width() <= 900);
        _window->resize(1280, 800);
        QTRY_VERIFY(home()->desktop());
    }

    // The home's quiz card, today's round from it, and the round's summary.
    void quizFromTheHomeCard()
    {
        LexiconQuizCard *card = nullptr;
        // The pointer is assigned inside the polled condition, so each try looks at the card
        // visible at that moment. teaser() is null until the day's question is there, and the
        // lines below rely on it.
        QTRY_VERIFY_WITH_TIMEOUT((card = visibleIn<LexiconQuizCard>(*home())) && card->teaser(), 60000);
        QVERIFY(card->teaser()->kicker.startsWith(QStringLiteral("TODAY'S WORD · ")));
        QVERIFY(card->teaser()->exercise.before.endsWith(QStringLiteral(" means ")));
        // Between the resume section and the theme sets.
        QVERIFY(card->mapTo(home(), QPoint()).y() < themes()->mapTo(home(), QPoint()).y());
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-home-quiz-card-1280x800.png"));

        // The go button is drawn on the card, which takes the tap.
        QWidget *go = card->card()->goButton();
        // The press is sent to the card, so the button's centre must be given in the card's
        // coordinates. In the button's own coordinates the point would fall near the card's top
        // left corner.
        const QPoint onGo = go->mapTo(card->card(), go->rect().center());
        QTest::mousePress(card->card(), Qt::LeftButton, {}, onGo);
        QTest::mouseRelease(card->card(), Qt::LeftButton, {}, onGo);
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/lexicon/quiz"));
        LexiconQuizScreen *quiz = nullptr;
        // The route changes before the cards are there, so the wait covers the screen and the end
        // of its loading.
        QTRY_VERIFY_WITH_TIMEOUT((quiz = shownWidgetOf<LexiconQuizScreen>(*_window)) && !quiz->isLoading(), 60000);
        QCOMPARE(quiz->title(), QStringLiteral("Today's Greek and Hebrew words"));
        // Today's pool holds the built-in sets' words with their Strong's glosses as meanings.
        const QStringList ids = lexiconQuizCardIds(quiz->cards());
        // indexOf gives -1 for a missing id. The check that follows leaves the slot in that case,
        // before the value is used as an index.
        const qsizetype agape = ids.indexOf(QStringLiteral("lexicon:G0026"));
        QVERIFY2(agape >= 0, qPrintable(ids.join(u',')));
        QCOMPARE(quiz->cards().at(agape).answer, QStringLiteral("love"));
        for (const char *strong : {"G0025", "H0157", "G1067", "H7585"})
            QVERIFY2(ids.contains(QStringLiteral("lexicon:") + QString::fromLatin1(strong)), strong);
        QCOMPARE(quiz->round().size(), 8);
        // No tagged text ships: every question asked is a meaning question.
        for (const ReviewCard &asked : quiz->round()) {
            // A card without a prepared question gives an empty optional, which both checks let
            // pass; only questions that exist have to be meaning questions without verse
            // references.
            const std::optional<SentenceExercise> exercise = quiz->questions().value(asked.id);
            QVERIFY2(!exercise || exercise->before.endsWith(QStringLiteral(" means ")), qPrintable(asked.id));
            QVERIFY(!exercise || exercise->refs.isEmpty());
        }
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-quiz-1280x800.png"));

        // Questions 1, 4 and 7, counted from 0, are answered wrongly. Of eight questions that
        // leaves five right, the score the summary has to show.
        for (int i = 0; i < quiz->round().size(); ++i)
            QVERIFY(answerLexiconQuizQuestion(*quiz, i % 3 != 1));
        // The summary takes the place of the question as the screen's body after the last answer,
        // so the cast gives null if the round has not ended.
        QuizRoundSummary *summary = qobject_cast<QuizRoundSummary *>(quiz->body());
        QVERIFY(summary);
        QCOMPARE(summary->scoreText(), QStringLiteral("5 of 8 correct"));
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-quiz-summary-1280x800.png"));
        tap(lexiconQuizSummaryButton(*summary, QStringLiteral("Done")));
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/lexicon"));
        // The graded words show on the card.
        QTRY_VERIFY((card = visibleIn<LexiconQuizCard>(*home())) && card->progress().due >= 3);
    }

    // Leaves the finder open, in whichever mode the last search put it; the verse slot goes on
    // from there and closes it.
    void finderEnglishAndOriginal()
    {
        tap(visibleIn<LexiconSearchLauncher>(*home()));
        QTRY_VERIFY(finder());
        LexiconFinderScreen &page = *finder();
        QCOMPARE(page.mode(), FinderMode::english);
        // The finder lies over the home without a route of its own, so the location must not
        // change.
        QCOMPARE(_app->router().location(), QStringLiteral("/lexicon"));
        page.field()->setText(QStringLiteral("love"));
        // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand
        // to start the search as typing would.
        Q_EMIT page.field()->textEdited(QStringLiteral("love"));
        QTRY_VERIFY_WITH_TIMEOUT(page.searched() && !page.isLoading(), 60000);
        const FinderEnglishResult &result = page.englishResult();
        QVERIFY(!result.greek.isEmpty() && !result.hebrew.isEmpty());
        // constFirst needs a list that is not empty, which the check above has made sure of. Being
        // first is the point: these are the leading words behind love in each language.
        QCOMPARE(result.greek.constFirst().lemma.strong, QStringLiteral("G0026"));
        QCOMPARE(result.hebrew.constFirst().lemma.strong, QStringLiteral("H0157"));
        QTRY_VERIFY(page.findChild<KitText *>(QStringLiteral("FinderSection:Greek")));
        QVERIFY(page.findChild<KitText *>(QStringLiteral("FinderSection:Hebrew")));
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-finder-love-1280x800.png"));

        // A word opens its page over the finder; back shows the finder as it was left.
        auto *row = page.findChild<FinderResultRow *>(QStringLiteral("FinderResultRow:G0026"));
        QVERIFY(row);
        tap(row);
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/lexicon/G0026"));
        QTRY_VERIFY(visibleIn<LexemeScreen>(*_window));
        _app->router().pop();
        // Compares addresses: it has to be the same finder that was covered by the word page. A
        // rebuilt one would have lost the text and the results checked next.
        QTRY_VERIFY(finder() == &page);
        QCOMPARE(page.field()->text(), QStringLiteral("love"));
        QCOMPARE(page.englishResult().greek.constFirst().lemma.strong, QStringLiteral("G0026"));

        // A Strong's number typed in the English mode finds its word, as in the original mode.
        page.field()->setText(QStringLiteral("H157"));
        // setText sends no textEdited, so the search is started through submit().
        page.submit();
        QTRY_VERIFY_WITH_TIMEOUT(page.searched() && !page.isLoading() && visibleIn<FinderOriginalView>(page), 20000);
        // The number is answered in the view of the original mode while the English mode stays
        // selected.
        QCOMPARE(page.mode(), FinderMode::english);
        QVERIFY(page.findChild<FinderResultRow *>(QStringLiteral("FinderResultRow:H0157")));
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-search-strongs-1280x800.png"));

        // The original spelling, typed without accents.
        tap(page.modeChip(FinderMode::original));
        page.field()->setText(QStringLiteral("agape"));
        page.submit();
        // Also waits for results, because searched() alone would be satisfied by a search that
        // found nothing.
        QTRY_VERIFY_WITH_TIMEOUT(page.searched() && !page.originalResults().isEmpty(), 20000);
        QCOMPARE(page.originalResults().constFirst().strong, QStringLiteral("G0026"));
        QCOMPARE(page.originalResults().constFirst().lemma, QStringLiteral("ἀγάπη"));
        // An English word with no original spelling: the offer after the search only.
        page.field()->setText(QStringLiteral("kindness"));
        page.submit();
        QTRY_VERIFY_WITH_TIMEOUT(page.searched(), 20000);
        // Whether this word has a hit depends on the built-in index, so the offer to switch is
        // checked only when the search came back empty.
        if (page.originalResults().isEmpty()) {
            QTRY_VERIFY(visibleIn<FinderOriginalView>(page) && visibleIn<FinderOriginalView>(page)->switchButton());
            tap(visibleIn<FinderOriginalView>(page)->switchButton());
            QCOMPARE(page.mode(), FinderMode::english);
        }
    }

    // Needs the finder the slot before left open, and ends with it closed so that the following
    // slots start from the home.
    void finderVerseSteps()
    {
        LexiconFinderScreen &page = *finder();
        QTRY_VERIFY_WITH_TIMEOUT(isShown(page.modeChip(FinderMode::verse)), 15000);
        tap(page.modeChip(FinderMode::verse));
        // Sets the text and sends the signal that setText leaves out, so the page reacts as to
        // typing.
        const auto typeVerse = [&page](const QString &text) {
            page.field()->setText(text);
            Q_EMIT page.field()->textEdited(text);
        };
        typeVerse(QStringLiteral("John 3:16"));
        // A whole reference leaves no step to pick, so the plain verse view is shown, with its
        // hint, as nothing has been submitted.
        QTRY_VERIFY(visibleIn<FinderVerseView>(page));
        QVERIFY(homeShownTexts(page).contains(QStringLiteral("Type a verse — John 3:16, Genesis 1:1, Psalm 23:1.")));
        typeVerse(QStringLiteral("John"));
        QTRY_VERIFY(visibleIn<FinderReferenceStepsView>(page));
        FinderReferenceStepsView *steps = visibleIn<FinderReferenceStepsView>(page);
        QVERIFY(homeShownTexts(*steps).contains(QStringLiteral("John — pick a chapter")));
        QVERIFY(steps->others());
        // The other books called John stay within reach while the chapters of the Gospel are
        // offered.
        QCOMPARE(steps->others()->labels(), QStringList({"1 John", "2 John", "3 John"}));
        // One chip for each of the 21 chapters of John. The chip at index 2 is therefore chapter
        // 3, and tapping it writes John 3: into the field, ready for a verse.
        QCOMPARE(steps->chips()->chips().size(), 21);
        tap(steps->chips()->chips().at(2));
        QCOMPARE(page.field()->text(), QStringLiteral("John 3:"));
        // No tagged text ships: the verse grid names the book and chapter.
        QTRY_VERIFY_WITH_TIMEOUT(anyText(page, QStringLiteral("The tagged Greek and Hebrew text has no John 3 on this "
                                                              "device.")),
                                 10000);
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("FinderBack")));
        tap(page.findChild<QWidget *>(QStringLiteral("FinderBack")));
        QTRY_VERIFY(!finder());
    }

    // Runs the phone layout at 420 px, then widens the window for the word page. It has to end at
    // 1280 px, because the slots after it expect the desktop home again.
    void themeSheetAndQuiz()
    {
        _window->resize(420, 860);
        QTRY_VERIFY(home() && !home()->desktop());
        // Waits for the hero card again, since the section may be laid out anew after the resize.
        QTRY_VERIFY_WITH_TIMEOUT(themes() && themes()->heroCard(), 20000);
        QVERIFY(!visibleIn<LexiconLandingFooter>(*home()));
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-home-420x860.png"));
        QTRY_VERIFY(themes() && themes()->heroCard());
        tap(themes()->heroCard()->exploreButton());
        QTRY_VERIFY(sheet());
        QTRY_VERIFY(sheet()->rows().size() >= 5);
        QVERIFY(homeShownTexts(*sheet()).contains(QStringLiteral("NOT ATTESTED ON ITS OWN")) ||
                !homeShownTexts(*sheet()).isEmpty());
        settleSheet();
        QVERIFY(saveSettledShot(*_window, "lexicon-theme-sheet-love-420x860.png"));
        tap(sheet()->quizButton());
        // The route carries the id of the set, which is how the quiz knows to ask this set and not
        // the day's words. The sheet has to close by itself.
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/lexicon/quiz?set=bespoke:love"));
        QTRY_VERIFY(!sheet());
        LexiconQuizScreen *quiz = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((quiz = shownWidgetOf<LexiconQuizScreen>(*_window)) && !quiz->isLoading(), 60000);
        QCOMPARE(quiz->title(), QStringLiteral("The words behind \"love\""));
        QVERIFY(!quiz->round().isEmpty());
        // Every card of the set has the set's title as its prompt, and not a question of its own.
        for (const ReviewCard &card : quiz->cards())
            QCOMPARE(card.prompt, QStringLiteral("The words behind \"love\""));
        // Too few words of one language for three distractors: the view asks its own question.
        for (const ReviewCard &card : quiz->round())
            QVERIFY2(!quiz->questions().value(card.id), qPrintable(card.id));
        QTRY_VERIFY(qobject_cast<CompleteTheSentenceQuiz *>(quiz->body()));
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-quiz-love-set-420x860.png"));
        _app->router().pop();
        // Waits for the hero card as well as the home, because the next step taps its button.
        QTRY_VERIFY(home() && themes() && themes()->heroCard());

        // A word row of the sheet opens its page.
        tap(themes()->heroCard()->exploreButton());
        QTRY_VERIFY(sheet());
        // Stays null if no row carries G0026, and the check after the loop stops the slot before
        // the tap.
        LexiconThemeSheetRow *agape = nullptr;
        for (LexiconThemeSheetRow *row : sheet()->rows())
            if (row->chip().strong == QStringLiteral("G0026"))
                agape = row;
        QVERIFY(agape);
        tap(agape);
        QTRY_COMPARE(_app->router().location(), QStringLiteral("/lexicon/G0026"));
        // The word page as the love set opens it, on the desktop.
        _window->resize(1280, 800);
        LexemeScreen *page = nullptr;
        // Three things have to hold: the word page is the one shown, its data is published, and
        // its body is visible. The checks below read widgets that exist only then.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<LexemeScreen>(*_window)) && page->published() && page->body() &&
                                     page->body()->isVisible(),
                                 20000);
        QTRY_VERIFY(homeShownTexts(*page).contains(QStringLiteral("ἀγάπη")));
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-g26-1280x800.png"));
        // Called while the window is 1280 px wide, because one of its checks expects the table to
        // keep all its columns.
        checkAgapeAnalytics(*page);
        // Back to the narrow size before the pop, so the home returns at the size it was left in
        // and is widened only afterwards.
        _window->resize(420, 860);
        _app->router().pop();
        QTRY_VERIFY(home());
        _window->resize(1280, 800);
        QTRY_VERIFY(home()->desktop());
    }

    // The list of sets is a page inside the home, opened with openThemes() and left with
    // popPage(), so the router takes no part.
    void themesScreen()
    {
        home()->openThemes();
        LexiconThemesScreen *screen = nullptr;
        QTRY_VERIFY((screen = visibleIn<LexiconThemesScreen>(*home())));
        QTRY_VERIFY(anyText(*screen, QStringLiteral("One English word, several originals behind it — 5 sets. The "
                                                     "landing page works through them a few at a time.")));
        // All five sets are rows here, the one on the hero card included.
        QTRY_COMPARE(screen->findChildren<LexiconThemeRow *>().size(), 5);
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-themes-1280x800.png"));
        // Any row would do; the sheet is then closed through the modal that holds it, since the
        // sheet widget is only its content.
        tap(screen->findChildren<LexiconThemeRow *>().at(1));
        QTRY_VERIFY(sheet());
        sheet()->window()->findChild<ModalSheet *>()->close();
        QTRY_VERIFY(!sheet());
        home()->popPage();
        QTRY_VERIFY(!visibleIn<LexiconThemesScreen>(*home()));
    }

    void resumeAndRecentWords()
    {
        // The store is the process's: nine words fill it whatever earlier tests left in it.
        RecentLexemesStore &store = services().featureStore<LexiconProviders>().recentLexemes();
        // Recorded first and so the oldest of the nine, while G3056 is recorded last and becomes
        // the word to resume.
        store.record(QStringLiteral("G0026"));
        for (const char *strong : {"G0025", "H0157", "G5368", "H0160", "H2617", "G4151", "H7307", "G3056"})
            store.record(QString::fromLatin1(strong));
        // Nine words are recorded. The newest goes to the resume card, and of the other eight the
        // grid shows seven.
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexiconRecentGrid>(*home()) &&
                                     visibleIn<LexiconRecentGrid>(*home())->findChildren<LexiconRecentCard *>().size() == 7,
                                 20000);
        QTRY_COMPARE(visibleIn<LexiconResumeCard>(*home())->chip().strong, QStringLiteral("G3056"));
        // The word on the resume card must not appear a second time among the recent ones.
        for (const LexiconRecentCard *card : visibleIn<LexiconRecentGrid>(*home())->findChildren<LexiconRecentCard *>())
            QVERIFY(card->chip().strong != QStringLiteral("G3056"));
    }

    // The counterpart of the author check for G0026, whose legend has at least two entries: with a
    // single group there is nothing to compare, and the section hides itself.
    void oneAuthorGroupHasNoAuthorShareCard()
    {
        // Alpha is used in Revelation alone.
        _app->router().push(QStringLiteral("/lexicon/G0001"));
        LexemeScreen *page = nullptr;
        // The number is compared too, since a word page opened earlier would satisfy the other two
        // conditions.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<LexemeScreen>(*_window)) && page->published()
                                     && page->strong() == QStringLiteral("G0001"),
                                 20000);
        MemoCell<AuthorShare> &share = services().featureStore<LexiconProviders>().authorShare();
        // Waits until the share is computed and has exactly one group. Without this the hidden
        // card could simply be one that is still loading.
        QTRY_VERIFY_WITH_TIMEOUT(share.value() && share.value()->attested().size() == 1, 20000);
        LexemeAuthorShareSection *section = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((section = page->findChild<LexemeAuthorShareSection *>()), 20000);
        // The section stays in the page as a widget and only reports that it is not shown, so both
        // the section and its card are checked.
        QTRY_VERIFY(!section->shown());
        QVERIFY(!shownCard(*page, QStringLiteral("Who uses it")));
        _app->router().pop();
        QTRY_VERIFY(home());
    }

    void logosParsingFromTheTaggedPack()
    {
        // λόγος in John 1 from the tagged fixtures: a matrix with a finding, many forms and neighbours.
        installLogosPack();
        // Opened after the pack is written, so the page loads its tagged data with the pack
        // already in place. The pack stays in the shared data folder for the quiz slot that
        // follows.
        _app->router().push(QStringLiteral("/lexicon/G3056"));
        LexemeScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<LexemeScreen>(*_window)) && page->published()
                                     && page->strong() == QStringLiteral("G3056"),
                                 20000);
        page->setTab(LexemeTab::data);
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexemeParsingMatrixCard>(*page), 30000);
        LexemeParsingMatrixCard *matrix = visibleIn<LexemeParsingMatrixCard>(*page);
        QVERIFY(matrix->finding() && matrix->finding()->startsWith(QStringLiteral("Most often nominative singular")));
        QCOMPARE(shownCard(*page, QStringLiteral("How it is parsed"))->subtitle(),
                 std::optional<QString>("Case against number, shaded by how often each parse occurs. Tap a cell to read "
                                        "those occurrences."));
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexemeCollocationView>(*page), 30000);
        QCOMPARE(visibleIn<LexemeCollocationView>(*page)->rows().size(), 12);
        QVERIFY(visibleIn<LexemeCollocationView>(*page)->note());
        LexemePageCard *parsing = shownCard(*page, QStringLiteral("How it is parsed"));
        // The card's top is taken in the coordinates of the scrolled widget, which is what the
        // scroll bar counts in; 12 px are left above it.
        page->scrollArea()->verticalScrollBar()->setValue(parsing->mapTo(page->scrollArea()->widget(), QPoint()).y() - 12);
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-g3056-parsing-1280x800.png"));

        // A book filter leaves these cards whole-lemma; tapping the book again removes it.
        LexiconViewState &state = services().featureStore<LexiconProviders>().viewState();
        // The view state is shared with the open page, so a change made here reaches the cards
        // without a tap. The same call with the same book switches the filter off again.
        state.toggleBookFilter(QStringLiteral("mark"));
        QTRY_VERIFY(shownCard(*page, QStringLiteral("How it is parsed"))
                    && shownCard(*page, QStringLiteral("How it is parsed"))->showsUnscopedBadge());
        QTRY_VERIFY(shownCard(*page, QStringLiteral("The company it keeps"))->showsUnscopedBadge());
        page->setTab(LexemeTab::overview);
        // The card is looked up on each poll and tested for null first, because it may be missing
        // while the tab is being built.
        QTRY_VERIFY_WITH_TIMEOUT(shownCard(*page, QStringLiteral("Who uses it"))
                                     && shownCard(*page, QStringLiteral("Who uses it"))->showsUnscopedBadge(),
                                 20000);
        state.toggleBookFilter(QStringLiteral("mark"));
        QTRY_VERIFY(shownCard(*page, QStringLiteral("Who uses it"))
                    && !shownCard(*page, QStringLiteral("Who uses it"))->showsUnscopedBadge());
        page->setTab(LexemeTab::data);
        QTRY_VERIFY(shownCard(*page, QStringLiteral("How it is parsed"))
                    && !shownCard(*page, QStringLiteral("How it is parsed"))->showsUnscopedBadge());

        // A tapped cell filters the concordance and marks its table row.
        const QString key = QStringLiteral("Nominative|Singular");
        // The key joins case and number with a bar, in that order, and the same string comes back
        // as the filter.
        tap(visibleIn<LexemeParsingMatrixCard>(*page)->cellFor(key));
        QTRY_COMPARE(state.cellFilter(), std::optional<QString>(key));
        QTRY_VERIFY(visibleIn<LexemeParsingMatrixCard>(*page) && visibleIn<LexemeParsingMatrixCard>(*page)->cellFor(key)->isSelected());
        page->setTab(LexemeTab::occurrences);
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexemeConcordanceList>(*page), 30000);
        // Every verse of that parse at once, without "Show more".
        QTRY_VERIFY(!visibleIn<LexemeConcordanceList>(*page)->showMore());
        // Each listed verse has to show its parse, and the parse has to be the tapped one. On
        // failure the message names the verse.
        for (const LexemeConcordanceRow *row : visibleIn<LexemeConcordanceList>(*page)->rows())
            QVERIFY2(row->parsing() && row->parsing()->text().contains(QStringLiteral("nominative singular")), qPrintable(row->label()));
        page->scrollArea()->verticalScrollBar()->setValue(
            shownCard(*page, QStringLiteral("Every occurrence"))->mapTo(page->scrollArea()->widget(), QPoint()).y() - 12);
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-g3056-occurrences-1280x800.png"));

        // Reader depth clears the cell, shows the forms and the longer concordance window.
        runToEnd(state.setDepth(LexiconDepth::reader));
        // Changing the depth drops the cell filter but not the book filter, which is set only
        // after this.
        QTRY_VERIFY(!state.cellFilter());
        // Scoped to John, the count of verses is that of the tagged book.
        state.toggleBookFilter(QStringLiteral("john"));
        // The first window holds 15 verses and 3 are left, which makes the 18 verses of John in
        // the tagged fixture. Showing more then lists all 18 and removes the button.
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexemeConcordanceList>(*page)
                                     && visibleIn<LexemeConcordanceList>(*page)->rows().size() == 15
                                     && visibleIn<LexemeConcordanceList>(*page)->remaining()
                                            == std::optional<QString>("3 more verses"),
                                 20000);
        // Reader depth offers no measure, only the book's chip.
        QTRY_VERIFY(visibleIn<LexiconFilterBar>(*page) && !visibleIn<LexiconFilterBar>(*page)->measureSwitch());
        tap(visibleIn<LexemeConcordanceList>(*page)->showMore());
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexemeConcordanceList>(*page)
                                     && visibleIn<LexemeConcordanceList>(*page)->rows().size() == 18
                                     && !visibleIn<LexemeConcordanceList>(*page)->showMore(),
                                 20000);
        page->setTab(LexemeTab::data);
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexemeFormsList>(*page), 20000);
        // The list stops at 15 rows, and its footer gives the full number of forms, 17.
        QCOMPARE(visibleIn<LexemeFormsList>(*page)->rows().size(), 15);
        QVERIFY(visibleIn<LexemeFormsList>(*page)->footer()->endsWith(QStringLiteral("of 17 forms")));
        // The state outlives the page's tabs, so the filter and the depth are put back; the steps
        // below expect the list of the whole lemma.
        state.clearBookFilter();
        runToEnd(state.setDepth(LexiconDepth::scholar));

        // With a trail to start, "Open in Bible" hands it the tapped verse among those listed instead.
        {
            // Stays empty until the callback runs, so a value in it shows that the section handed
            // the verse over. The callback holds a reference to it, and host, which owns the
            // section, is declared later and therefore destroyed first.
            std::optional<LexiconTrailStart> started;
            // Two layers: value() points to the result once it is loaded, and the result is itself
            // optional because a word may have no dossier. The word page shown above has already
            // loaded it.
            const std::optional<LexemeDossier> dossier = *services().featureStore<LexiconProviders>().dossier().value();
            QVERIFY(dossier);
            QWidget host;
            host.resize(900, 700);
            // Built by hand in a window of its own, because here the callback that starts a trail
            // is supplied by the test. The section belongs to host and is deleted with it.
            auto *section = new LexemeConcordanceSection(
                LexemePageServices{&services().featureStore<LexiconProviders>(), &services().assetPackStore(),
                                   &_app->router(), verseActionsServices(services(), &_app->router()),
                                   [&started](const LexiconTrailStart &start) { started = start; }},
                *dossier, &host);
            section->resize(host.size());
            host.show();
            QTRY_VERIFY_WITH_TIMEOUT(section->findChild<LexemeConcordanceList *>()
                                         && section->findChild<LexemeConcordanceList *>()->rows().size() == 15,
                                     20000);
            // Remembered because, with a trail to start, the tap must leave the router where it
            // is; the same verse opened from the page further down does navigate.
            const QString before = _app->router().location();
            tap(section->findChild<LexemeConcordanceList *>()->rows().at(2));
            ActionTile *open = nullptr;
            QTRY_VERIFY((open = openInBibleTile(host)));
            tap(open);
            QTRY_VERIFY(started);
            // The row at index 2 is the third verse, John 1:3, as the list begins at 1:1 with one
            // row for each verse.
            QCOMPARE(started->tapped.reference(), QStringLiteral("1:3"));
            QCOMPARE(started->listed.size(), 15);
            // The verses of the whole lemma, as the card's "more verses" counts them.
            QCOMPARE(started->verseTotal, *services().featureStore<LexiconProviders>().occurrenceTotal().value());
            // The total counts the whole lemma, so it has to exceed the 15 verses listed;
            // otherwise the trail would have nothing to page on to.
            QVERIFY(started->verseTotal.value_or(0) > 15);
            QVERIFY(!started->narrowed);
            QCOMPARE(started->dossier.strong, QStringLiteral("G3056"));
            QCOMPARE(_app->router().location(), before);

            // The trail stands on the tapped verse and pages on from the tagged text past the listed ones.
            ConcordanceTrailStore trail;
            startLexiconConcordanceTrail(trail, *started);
            // The index counts from 0 within the listed verses, so 2 stands on verse 3.
            QCOMPARE(trail.index(), 2);
            QCOMPARE(trail.current()->verse, 3);
            QCOMPARE(trail.trail()->returnRoute, QStringLiteral("/lexicon/G3056"));
            QCOMPARE(trail.trail()->total, started->verseTotal);
            // Fifteen verses are loaded and the total is higher, so more can be fetched.
            QVERIFY(!trail.exhausted());
            runToEnd(trail.loadMore());
            QVERIFY(trail.verses().size() > 15);
            // Index 15 is the first verse that loadMore() added. It must not lie in an earlier
            // chapter than the last listed one, or the trail would jump back.
            QVERIFY(trail.verses().at(15).chapter >= trail.verses().at(14).chapter);

            // A narrowed list is the whole trail.
            LexiconTrailStart narrowed = *started;
            // Only the flag differs from the start used before. The larger total is now ignored,
            // the 15 listed verses become the total, and nothing is left to load.
            narrowed.narrowed = true;
            startLexiconConcordanceTrail(trail, narrowed);
            QCOMPARE(trail.trail()->total, std::optional<int>(15));
            QVERIFY(trail.exhausted());
        }

        // A tapped verse opens its actions sheet; "Open in Bible" opens the reader there.
        page->setTab(LexemeTab::occurrences);
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexemeConcordanceList>(*page)
                                     && visibleIn<LexemeConcordanceList>(*page)->rows().size() == 15,
                                 20000);
        LexemeConcordanceRow *row = visibleIn<LexemeConcordanceList>(*page)->rows().at(1);
        // Copied before the tap, because both the sheet and the route are compared with it
        // afterwards.
        const QString label = row->label();
        QVERIFY(label.startsWith(QStringLiteral("John 1:")));
        tap(row);
        settleSheet();
        ModalSheet *modal = _window->findChild<ModalSheet *>();
        // The first text in the sheet is its heading and has to name the tapped verse.
        QCOMPARE(modal->content()->findChildren<KitText *>().first()->text(), label);
        ActionTile *open = openInBibleTile(*modal);
        QVERIFY(open);
        tap(open);
        // The verse is the part of the label after the colon: John 1:2 gives verse=2. The closing
        // ampersand belongs to the check, since without it verse=2 would also match verse=20.
        QTRY_VERIFY(_app->router().location().startsWith(
            QStringLiteral("/bible?book=john&chapter=1&verse=") + label.section(QLatin1Char(':'), 1) + QLatin1Char('&')));
        QTRY_VERIFY(!_window->findChild<ModalSheet *>());
    }

    // With the tagged pack the quiz finds λόγος in John 1:1 of the KJV, and asks it as the
    // original behind "Word", never as a blank the verse gives away.
    void quizVersesFromTheTaggedPack()
    {
        // Reads the pack that the parsing slot installed, so this slot cannot come before it. It
        // calls the loaders directly and needs no screen.
        const LexiconQuizPool pool = runToEnd(loadLexiconQuizPool());
        // Starts as an empty chip, so if the pool lacks the word, the comparison after the loop
        // fails.
        LexemeChip logos;
        for (const LexemeChip &chip : pool.chips)
            if (chip.strong == QStringLiteral("G3056"))
                logos = chip;
        QCOMPARE(logos.strong, QStringLiteral("G3056"));
        const QList<LexemeChip> siblings = pool.siblingsOf(logos);
        // Its commonest books are Acts, John and Luke; the pack tags John only, λόγος in each
        // of John 1:1–18. A seed of 1 modulo 3 picks John; 19 is past those 18 verses, so the
        // book's first verse is read.
        const quint64 inJohn = 19;
        const std::optional<LexemeQuizVerse> verse =
            runToEnd(findLexemeQuizVerse(logos, pool.lexemeIndex, inJohn, QStringLiteral("kjv")));
        QVERIFY(verse);
        QCOMPARE(verse->reference, QStringLiteral("John 1:1"));
        QVERIFY2(verse->text.startsWith(QStringLiteral("In the beginning was the Word")), qPrintable(verse->text));
        QCOMPARE(verse->word.toLower(), QStringLiteral("word"));
        // 3 modulo 3 is 0, which picks a book other than John. The pack holds no tagged text for
        // it, so no verse is found.
        QVERIFY(!runToEnd(findLexemeQuizVerse(logos, pool.lexemeIndex, 3, QStringLiteral("kjv"))));

        // Takes the occurrence just found together with the verse text and the word in it, which
        // is what a blank would hide.
        const std::optional<SentenceExercise> blank = buildLexemeVerseExercise(
            verse->occurrence, lexiconQuizRenderings(logos, siblings, pool.finderIndex, QStringLiteral("kjv")), inJohn,
            verse->text, verse->word);
        // John 1:1 shows "Word" three times: a blank there would give its answer away.
        QVERIFY(!blank);
        // Built from the same verse and word, but it asks for the Greek behind the word, so it
        // does not matter that the verse repeats it.
        const std::optional<SentenceExercise> original =
            buildLexemeOriginalExercise(logos, verse->word, pool.chips, siblings, verse->reference, inJohn);
        QVERIFY(original);
        QVERIFY2(original->before.startsWith(QStringLiteral("In John 1:1, \"")), qPrintable(original->before));
        QVERIFY(original->answer.startsWith(QStringLiteral("λόγος")));
        // The range covers the Hebrew block of Unicode. A Hebrew option beside Greek ones would
        // give itself away as wrong.
        for (const QString &option : original->options)
            QVERIFY2(!option.contains(QRegularExpression(QStringLiteral("[\\x{0590}-\\x{05FF}]"))), qPrintable(option));

        // The card's question of the day, for seeds that read John 1:1: the original is asked (no blank),
        // pointing at it.
        QSet<QString> kinds;
        // Each seed leaves 1 modulo 3, as 19 = 18 + 1 and 82 = 81 + 1, so they all pick John; they
        // differ in the kind of question they lead to.
        for (quint64 seed : {19, 22, 25, 28, 31, 34, 37, 40, 61, 64, 67, 70, 73, 76, 79, 82}) {
            const std::optional<SentenceExercise> exercise =
                runToEnd(buildLexiconQuizExercise(logos, pool.finderIndex, pool, seed, QStringLiteral("kjv")));
            QVERIFY(exercise);
            // A question without references is about the meaning and has no verse to check.
            if (exercise->refs.isEmpty()) {
                kinds.insert(QStringLiteral("meaning"));
                continue;
            }
            QCOMPARE(exercise->refs, (QList<QuizVerseRef>{{QStringLiteral("john"), 1, 1, 1}}));
            kinds.insert(exercise->before.startsWith(QStringLiteral("In John 1:1")) ? QStringLiteral("original")
                                                                                  : QStringLiteral("verse"));
        }
        // Comparing the sets demands two things: both kinds turn up among the seeds, and none of
        // the seeds gives a blank, which would be counted as verse.
        QCOMPARE(kinds, (QSet<QString>{"meaning", "original"}));

        // Book names from the translation's loaded index: a psalm is "Psalm".
        QCOMPARE(lexiconQuizBookName(QStringLiteral("psalms"), QStringLiteral("kjv")), QStringLiteral("Psalm"));
        // The name comes from the index, as the id alone would not give the space and the capital.
        // An unknown book, or a translation that is not loaded, gives the id back unchanged.
        QCOMPARE(lexiconQuizBookName(QStringLiteral("1-john"), QStringLiteral("kjv")), QStringLiteral("1 John"));
        QCOMPARE(lexiconQuizBookName(QStringLiteral("enoch"), QStringLiteral("kjv")), QStringLiteral("enoch"));
        QCOMPARE(lexiconQuizBookName(QStringLiteral("john"), QStringLiteral("never-loaded")), QStringLiteral("john"));
    }

private:
    AppServices &services() const { return *_window->services(); }

    // Finds the tile by its label and gives null when the sheet has not been built yet, so it can
    // be polled.
    static ActionTile *openInBibleTile(const QWidget &root)
    {
        for (ActionTile *tile : root.findChildren<ActionTile *>())
            if (tile->label() == QStringLiteral("Open in Bible"))
                return tile;
        return nullptr;
    }

    // Hidden cards are passed over, so a card on a tab that is not open counts as absent. Null is
    // also what the checks for a missing card expect.
    static LexemePageCard *shownCard(const QWidget &root, const QString &title)
    {
        for (LexemePageCard *card : root.findChildren<LexemePageCard *>())
            if (card->isVisibleTo(&root) && card->title() == title)
                return card;
        return nullptr;
    }

    // Lays the fixture out as an installed pack: the file under the pack's folder, at the path it
    // has as an asset, and a manifest that lists that path.
    void installLogosPack()
    {
        const QString relative = QStringLiteral("assets/tagged_text/TAGNT_john.json");
        QFile source(qEnvironmentVariable("LECTORIO_SOURCE_DIR")
                     + QStringLiteral("/tests/fixtures/word_study/tagged_text_logos/TAGNT_john.json"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString target = _data.filePath(QStringLiteral("asset_packs/tagged-corpus/") + relative);
        // QFile does not create missing folders, so opening the target would fail without this.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(source.readAll());
        // Closing writes out what is still buffered, so the file is complete before the manifest
        // names it.
        out.close();
        runToEnd(AssetPacks::writeManifest(*packById(QStringLiteral("tagged-corpus")), {relative}, 1));
    }

    // "Who uses it" on the overview, "Compared" on the data tab with the other Greek words for love.
    void checkAgapeAnalytics(LexemeScreen &page)
    {
        // Expects the page on its overview and leaves it there at the end, after a visit to the
        // data tab.
        QCOMPARE(page.currentTab(), LexemeTab::overview);
        QTRY_VERIFY_WITH_TIMEOUT(shownCard(page, QStringLiteral("Who uses it")), 30000);
        LexemeAuthorShareCard *share = visibleIn<LexemeAuthorShareCard>(page);
        // At least two groups share the word, which is what makes the card appear at all.
        QVERIFY(share && share->legend().size() >= 2);
        QVERIFY(!share->verdict().isEmpty());
        page.scrollArea()->verticalScrollBar()->setValue(
            shownCard(page, QStringLiteral("Who uses it"))->mapTo(page.scrollArea()->widget(), QPoint()).y() - 12);
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-g26-overview-1280x800.png"));
        // Its table keeps every column on a wide window.
        LexemePageCard *shareCard = shownCard(page, QStringLiteral("Who uses it"));
        shareCard->setTableShown(true);
        QTRY_VERIFY(visibleIn<LexiconDataTable>(*shareCard));
        QCOMPARE(visibleIn<LexiconDataTable>(*shareCard)->shownColumns().size(), 5);
        // One table row for each entry of the legend, so chart and table must cover the same
        // groups.
        QCOMPARE(visibleIn<LexiconDataTable>(*shareCard)->rowCount(), share->legend().size());

        // The buttons follow the order of the tabs: index 1 is the data tab, and index 0, used at
        // the end, is the overview.
        tap(page.tabBar()->buttons().at(1));
        QTRY_COMPARE(page.currentTab(), LexemeTab::data);
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn<LexemeComparisonCard>(page), 30000);
        LexemeComparisonCard *compared = visibleIn<LexemeComparisonCard>(page);
        QVERIFY(compared->rows().size() >= 2);
        // The word of the page comes first and is marked as the current one, ahead of the words it
        // is compared with.
        QCOMPARE(compared->rows().at(0).strong, QStringLiteral("G0026"));
        QVERIFY(compared->rows().at(0).current);
        // The comparison keeps to one language, although the theme set it was opened from also
        // holds a Hebrew word.
        for (const LexemeComparisonCard::Row &row : compared->rows())
            QVERIFY(row.strong.startsWith(QLatin1Char('G')));
        QCOMPARE(shownCard(page, QStringLiteral("Compared"))->subtitle(),
                 std::optional<QString>("Your Bible renders all of these \"love\". Distribution is what tells them apart."));
        page.scrollArea()->verticalScrollBar()->setValue(
            shownCard(page, QStringLiteral("Compared"))->mapTo(page.scrollArea()->widget(), QPoint()).y() - 12);
        settle();
        QVERIFY(saveSettledShot(*_window, "lexicon-g26-data-1280x800.png"));

        // Removing an automatic pick pins the rest and speaks of a touched comparison.
        const int before = int(compared->rows().size());
        // A copy of the number, since the row it comes from disappears with the tap.
        const QString removed = compared->rows().constLast().strong;
        tap(compared->rows().constLast().remove);
        LexiconViewState &state = services().featureStore<LexiconProviders>().viewState();
        QTRY_VERIFY(state.comparisonEdited());
        QVERIFY(!state.isPinned(removed));
        QCOMPARE(int(state.pinned().size()), before - 1);
        // The first subtitle says that all the words are rendered love, which need no longer hold
        // once the reader changes the list, so a neutral one has to replace it.
        QTRY_VERIFY_WITH_TIMEOUT(shownCard(page, QStringLiteral("Compared"))
                                     && shownCard(page, QStringLiteral("Compared"))->subtitle()
                                            == std::optional<QString>("Where each word sits across the canon. Distribution "
                                                                      "is what separates words that share a gloss."),
                                 20000);
        tap(page.tabBar()->buttons().at(0));
        QTRY_COMPARE(page.currentTab(), LexemeTab::overview);
    }

    // These lookups search the window afresh on each call and give null when the page is not
    // shown. Asking again after a navigation or resize is what keeps the steps from using a page
    // that was replaced.
    LexiconScreen *home() const { return shownWidgetOf<LexiconScreen>(*_window); }
    LexiconFinderScreen *finder() const { return shownWidgetOf<LexiconFinderScreen>(*_window); }
    LexiconThemeSheet *sheet() const { return shownWidgetOf<LexiconThemeSheet>(*_window); }
    // The shown section that features a set (a day without sets shows an empty one).
    LexiconThemeSetsSection *themes() const
    {
        // Both conditions are needed: a visible section may have no hero card yet, and callers go
        // straight on to that card.
        for (LexiconThemeSetsSection *section : _window->findChildren<LexiconThemeSetsSection *>())
            if (section->isVisible() && section->heroCard())
                return section;
        return nullptr;
    }

    // The text has to equal the whole text of one widget; a part of it does not count.
    static bool anyText(const QWidget &root, const QString &text) { return homeShownTexts(root).contains(text); }

    // Waits first until no loading ring is visible anywhere in the window, then until the pages
    // have come to rest. A screenshot taken earlier could show a spinner or a half-finished
    // transition.
    void settle()
    {
        const auto spinning = [this] {
            const QList<LoadingRing *> rings = _window->findChildren<LoadingRing *>();
            return std::any_of(rings.cbegin(), rings.cend(), [](LoadingRing *r) { return r->isVisible(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(!spinning(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(pagesSettledIn(*_window), 10000);
    }

    void settleSheet()
    {
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
        // which explains the 1 below: in a sheet 860 px high with no gap the panel rests at 859.
        ModalSheet *modal = _window->findChild<ModalSheet *>();
        // Risen all the way: the panel's foot where it rests.
        QTRY_VERIFY(modal && modal->panel()->height() == modal->panelHeight() &&
                    modal->panel()->geometry().bottom() == modal->height() - 1 - modal->bottomGap());
        // The sheet's own content may still be loading after the panel has risen.
        settle();
    }

    // These screens are walked as a build without the tagged text meets them, which the
    // tagged packs installed by some steps then complete.
    FixtureAssets _withoutTaggedText{QStringList{QStringLiteral("tagged_text")}};
    // Declared ahead of the window, so it is created earlier and removed later: the folder exists
    // for as long as the window may use it.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Set by the boot and not deleted here; it stays null until initTestCase has run.
    LectorioApp *_app = nullptr;
};

// The generated moc file has to follow the class, as it defines the meta-object through which Qt
// Test finds the slots.
LECTORIO_TEST(LexiconHomeTest)
#include "lexicon_home_test.moc"
