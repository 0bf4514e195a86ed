/*
 * Builds the dictionary and encyclopedia views over a local backend seeded with rows and checks
 * the texts, titles, labels and credits they show. Each test function, and each data row, gets its
 * own DictionaryBackend from init(), which must exist before a view is made because construction
 * already starts a lookup. Lookups finish on later event loop turns, so the tests wait on
 * isLoading() or card() before they read texts through shownStudyTexts(). Sections show a failure
 * message when nothing is found, while panels have no card and hide. The last tests place the same
 * views inside the word study sheet and the word actions and save screenshots.
 */
#include "features/verse_sheet/presentation/widgets/dictionary/dictionary_entries_body.h"
#include "features/verse_sheet/presentation/widgets/dictionary/dictionary_views.h"
#include "features/verse_sheet/presentation/widgets/dictionary/isbe_views.h"
#include "features/word_study/presentation/widgets/word_actions_body.h"
#include "features/word_study/presentation/widgets/word_study_result_view.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "support/booted_window.h"
#include "support/dictionary_backend.h"
#include "support/kit_pointer.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QPalette>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Builds one dictionary_entries row from the three columns used here to tell rows apart, then
// merges the others in. The merge overwrites equal keys, so an "id" inside fields would replace
// the id argument.
Json panelDictionaryRow(const char *id, const char *lang, const char *key, Json fields)
{
    // Optional columns such as "pos" or "syllables" are simply absent from a row that doesn't name
    // them, which is how the tests get entries with partial header lines.
    Json row{{"id", id}, {"lang", lang}, {"lookup_key", key}};
    row.update(fields);
    return row;
}

// Beside the shared hand-made rows: "dog" (reached from "dogs"), "angel",
// two Spanish entries of "perro", and an encyclopedia article without a body.
void seedPanelRows(DictionaryBackend &backend)
{
    // The rows differ on purpose in their optional fields: "dog" has a pronunciation but no
    // syllables, "angel" has syllables but no pronunciation, and only the first "perro" has a
    // "pos". Giving a row another field changes the header line that a test compares.
    backend.server().seedRows(
        QStringLiteral("dictionary_entries"),
        Json::array({panelDictionaryRow("en-dog-1", "en", "dog",
                                        {{"headword", "dog"}, {"pos", "noun"}, {"pronunciation", "/dɒɡ/"},
                                         {"body", "A domesticated carnivorous mammal."}, {"source", "webster1913"}}),
                     panelDictionaryRow("en-angel-1", "en", "angel",
                                        {{"headword", "angel"}, {"pos", "noun"}, {"syllables", "an·gel"},
                                         {"body", "A messenger; a spiritual being attendant upon God."},
                                         {"source", "webster1913"}}),
                     panelDictionaryRow("es-perro-1", "es", "perro",
                                        {{"headword", "perro"}, {"pos", "sustantivo masculino"},
                                         {"body", "Mamífero doméstico."}, {"source", "eswiktionary"}}),
                     panelDictionaryRow("es-perro-2", "es", "perro",
                                        {{"headword", "perro"}, {"body", "Persona despreciable."}, {"source", "eswiktionary"}})}));
    // The row exists but its body is empty, and the views must treat that like a word without an
    // article. The "ark" cases depend on it.
    backend.server().seedRows(QStringLiteral("isbe_entries"),
                              Json::array({Json{{"id", "isbe-ark"}, {"headword", "ARK"}, {"body", ""}}}));
}

// Gives a ready result the task type that the study sheet expects. The parameter is taken by value
// so that the coroutine frame holds its own copy and doesn't depend on the caller's object.
QCoro::Task<WordStudyResult> panelStudyReady(WordStudyResult result) { co_return result; }

// The section of the view that is shown, once its lookup has completed.
template <typename Section> Section *shownSection(const QWidget &view)
{
    // isVisibleTo() asks whether the section would be seen if the view were shown, so a section
    // inside a hidden page is passed over. A section still loading is passed over too, and the
    // null result lets callers retry with QTRY_VERIFY.
    for (Section *section : view.findChildren<Section *>())
        if (section->isVisibleTo(&view) && !section->isLoading())
            return section;
    return nullptr;
}

// A window of the size in the theme's background, for a screenshot: its column, padded by 20.
QVBoxLayout *screenshotColumn(QWidget &window, QSize size)
{
    window.resize(size);
    window.setAutoFillBackground(true);
    // palette() returns a const reference, so the colour is changed on a copy that is then set
    // back on the window.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, AppColors::background());
    window.setPalette(palette);
    // Constructing the layout with the window installs it there and gives the window ownership, so
    // callers only add widgets to the returned pointer.
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(20, 20, 20, 20);
    return column;
}

const QString kWebster = QStringLiteral("Webster\u2019s Unabridged Dictionary (1913)");
const QString kIsbeCredit = QStringLiteral("International Standard Bible Encyclopedia (1915)");

} // namespace

// The dictionary and encyclopedia sections and cards over the local backend's hand-made rows.
class DictionaryPanelsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first init(), when no DictionaryBackend exists yet. If a
    // check here fails, no test function of the class is run.
    void initTestCase()
    {
        // The icon fonts load once, from the built assets, before the backend points the assets elsewhere.
        for (const char *icon : {"spellcheck", "menu_book_outlined", "close_rounded"})
            QVERIFY(!iconGlyphFor(QString::fromLatin1(icon)).family.isEmpty());
    }

    // Runs before each test function and each data row, so a failure set up on the server by one
    // test can't reach the next.
    void init()
    {
        _backend = std::make_unique<DictionaryBackend>();
        seedPanelRows(*_backend);
    }

    // Destroys the backend before the next init() makes another, so two never exist at once. Views
    // that live on a test's stack are gone by then.
    void cleanup() { _backend.reset(); }

    // The "shown" column lists texts that must each appear as one whole text. For "carry" the
    // syllables and the pronunciation form a single line joined by " · ", so neither would be
    // found alone.
    void entriesShareOneCreditChosenByTheFirstSource_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("two English entries")
            << "carry" << "en" << kWebster
            << QStringList{"carry", "car·ry · /ˈkæɹi/", "verb", "To bear from one place to another.", "noun",
                           "The range of a gun."};
        QTest::newRow("two Spanish entries")
            << "perro" << "es" << QStringLiteral("Wikcionario (es.wiktionary.org), CC BY-SA")
            << QStringList{"perro", "sustantivo masculino", "Mamífero doméstico.", "Persona despreciable."};
    }

    void entriesShareOneCreditChosenByTheFirstSource()
    {
        QFETCH(QString, word);
        QFETCH(QString, language);
        QFETCH(QString, credit);
        QFETCH(QStringList, shown);
        DictionaryEntrySection section(word, language);
        // The section is already loading when its constructor returns. The result can only arrive
        // once the event loop runs, which the next wait does.
        QVERIFY(section.isLoading());
        QTRY_VERIFY(!section.isLoading());
        QVERIFY(section.findChild<DictionaryEntriesBody *>());
        const QStringList texts = shownStudyTexts(section);
        for (const QString &text : shown)
            QVERIFY2(texts.contains(text), qPrintable(text + " not in " + texts.join(" | ")));
        // Two entries are shown but the credit appears once, so it belongs to the body as a whole
        // and not to each entry.
        QCOMPARE(texts.count(credit), 1);
        // The word is counted twice because each of the two entries repeats its headword. count()
        // compares whole strings, so the line "car·ry · /ˈkæɹi/" adds nothing to the count for
        // "carry".
        QCOMPARE(texts.count(word), 2);
    }

    void headerLinesFollowTheFieldsPresent()
    {
        // "dog" has only a pronunciation; the second "perro" entry has no part of speech.
        DictionaryEntrySection dog(QStringLiteral("dog"), QStringLiteral("en"));
        QTRY_VERIFY(!dog.isLoading());
        // The pronunciation must be a text of its own, with no " · " before it, since there are no
        // syllables to join it to.
        QVERIFY(shownStudyTexts(dog).contains(QStringLiteral("/dɒɡ/")));
        DictionaryEntrySection perro(QStringLiteral("perro"), QStringLiteral("es"));
        QTRY_VERIFY(!perro.isLoading());
        // A count of 1 shows that the second entry neither repeats the first one's part of speech
        // nor borrows it.
        QCOMPARE(shownStudyTexts(perro).count(QStringLiteral("sustantivo masculino")), 1);
    }

    // The arrow appears only when the entry found is another form of the word asked for. "dogs"
    // finds "dog" and gives "dogs → dog", while "Dog," differs from "dog" only in case and a comma
    // and gives plain "dog". The label follows the language.
    void cardTitlesAndLabels_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::newRow("plural through its singular") << "dogs" << "en" << "DICTIONARY" << "dogs → dog";
        QTest::newRow("case and punctuation are no other form") << "Dog," << "en" << "DICTIONARY" << "dog";
        QTest::newRow("Spanish label") << "perro" << "es" << "DICCIONARIO" << "perro";
    }

    void cardTitlesAndLabels()
    {
        QFETCH(QString, word);
        QFETCH(QString, language);
        QFETCH(QString, label);
        QFETCH(QString, title);
        DictionaryPanel panel(word, language);
        // card() is null until a lookup has found something, so waiting on it covers both the end
        // of loading and the success of the lookup.
        QTRY_VERIFY(panel.card());
        QCOMPARE(panel.card()->title(), title);
        const QStringList texts = shownStudyTexts(panel);
        QVERIFY2(texts.contains(label) && texts.contains(title), qPrintable(texts.join(" | ")));
        QVERIFY(panel.card()->findChild<DictionaryEntriesBody *>());
    }

    // "Angel" is asked for in mixed case and titled "ANGEL". "jehovah" leads to the article on
    // LORD, and the title then names both ends of the redirect.
    void encyclopediaArticles_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::newRow("article") << "Angel" << "ANGEL" << "A messenger of God.";
        QTest::newRow("through a redirect") << "jehovah" << "JEHOVAH → LORD" << "The covenant name of God.";
    }

    void encyclopediaArticles()
    {
        QFETCH(QString, word);
        QFETCH(QString, title);
        QFETCH(QString, body);
        IsbeArticleSection section(word);
        IsbePanel panel(word);
        // The section and the panel each look the word up for themselves, so both must be waited
        // for before either is read.
        QTRY_VERIFY(!section.isLoading() && panel.card());
        QVERIFY(section.findChild<IsbeArticleBody *>());
        // The casts give both list elements the type const QWidget *. Without them the braced list
        // has two different pointer types and the loop doesn't compile.
        for (const QWidget *view : {static_cast<const QWidget *>(&section), static_cast<const QWidget *>(&panel)}) {
            const QStringList texts = shownStudyTexts(*view);
            QVERIFY2(texts.contains(title) && texts.contains(body) && texts.contains(kIsbeCredit),
                     qPrintable(texts.join(" | ")));
        }
        QVERIFY(shownStudyTexts(panel).contains(QStringLiteral("ENCYCLOPEDIA")));
    }

    // "ark" has a row whose body is empty and "unknowable" has no row, and both must end in the
    // same state.
    void nothingFoundShowsTheMessageAndNoPanel_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("article with an empty body") << "ark";
        QTest::newRow("no entry at all") << "unknowable";
    }

    void nothingFoundShowsTheMessageAndNoPanel()
    {
        QFETCH(QString, word);
        IsbeArticleSection isbeSection(word);
        DictionaryEntrySection dictionarySection(word, QStringLiteral("en"));
        IsbePanel isbe(word);
        DictionaryPanel dictionary(word, QStringLiteral("en"));
        // Here the wait must use isLoading(), because the cards never come when nothing is found
        // and waiting on card() would run into the timeout.
        QTRY_VERIFY(!isbeSection.isLoading() && !dictionarySection.isLoading() && !isbe.isLoading()
                    && !dictionary.isLoading());
        // The whole list is compared, so the message must be the only text in the section, with no
        // title or credit beside it.
        QCOMPARE(shownStudyTexts(isbeSection), QStringList{IsbeArticleSection::failureMessage()});
        // The wording is pinned separately, since the check above takes its expected text from
        // failureMessage() itself and would follow any change made there.
        QCOMPARE(IsbeArticleSection::failureMessage(),
                 QStringLiteral("The encyclopedia article could not be loaded. It is fetched online and is not "
                                "stored on this device."));
        QCOMPARE(shownStudyTexts(dictionarySection), QStringList{DictionaryEntrySection::failureMessage()});
        QVERIFY(isbe.isHidden() && dictionary.isHidden());
        QVERIFY(!isbe.card() && !dictionary.card());
    }

    void aFailedReadCountsAsNothingFound()
    {
        // The failure has to be in place before the views are constructed, as they begin reading
        // at once. "carry" does have English entries, so an empty outcome can only come from the
        // 500 answer.
        _backend->server().failTable(QStringLiteral("dictionary_entries"), "GET", 500);
        DictionaryEntrySection section(QStringLiteral("carry"), QStringLiteral("en"));
        DictionaryPanel panel(QStringLiteral("carry"), QStringLiteral("en"));
        QTRY_VERIFY(!section.isLoading() && !panel.isLoading());
        QCOMPARE(shownStudyTexts(section), QStringList{DictionaryEntrySection::failureMessage()});
        QVERIFY(panel.isHidden());
    }

    void aNewWordReexpandsAFoldedPanel()
    {
        QWidget window;
        window.resize(420, 900);
        auto *column = new QVBoxLayout(&window);
        // The window is the parent and deletes both panels, so the references stay valid until the
        // end of the test.
        auto &dictionary = *new DictionaryPanel(QStringLiteral("carry"), QStringLiteral("en"), &window);
        auto &isbe = *new IsbePanel(QStringLiteral("angel"), &window);
        column->addWidget(&dictionary);
        column->addWidget(&isbe);
        column->addStretch(1);
        window.show();
        // The cards must exist before their headers can be tapped on the lines below.
        QTRY_VERIFY(dictionary.card() && isbe.card());
        tap(dictionary.card()->header());
        tap(isbe.card()->header());
        QTRY_VERIFY(!dictionary.isExpanded() && !isbe.isExpanded());
        QVERIFY(!dictionary.card()->isExpanded());
        QVERIFY(!shownStudyTexts(dictionary).contains(QStringLiteral("To bear from one place to another.")));
        QVERIFY(!shownStudyTexts(isbe).contains(kIsbeCredit));

        dictionary.setInputs(QStringLiteral("dogs"), QStringLiteral("en"));
        isbe.setWord(QStringLiteral("jehovah"));
        // Checked with no event loop turn in between: setting a new word unfolds the panel right
        // away, before the lookup has answered.
        QVERIFY(dictionary.isExpanded() && isbe.isExpanded());
        // The previous card stays while the new word loads.
        QCOMPARE(dictionary.card()->title(), QStringLiteral("carry"));
        QCOMPARE(isbe.card()->title(), QStringLiteral("ANGEL"));
        // The macro evaluates card() again on each try, so the check holds whether the card is
        // updated in place or replaced by another one.
        QTRY_COMPARE(dictionary.card()->title(), QStringLiteral("dogs → dog"));
        QTRY_COMPARE(isbe.card()->title(), QStringLiteral("JEHOVAH → LORD"));
        QVERIFY(dictionary.card()->isExpanded());
        QVERIFY(shownStudyTexts(dictionary).contains(QStringLiteral("A domesticated carnivorous mammal.")));
        QVERIFY(shownStudyTexts(isbe).contains(kIsbeCredit));
    }

    void onlyAChangedInputLooksUpAgain()
    {
        DictionaryEntrySection section(QStringLiteral("carry"), QStringLiteral("en"));
        DictionaryPanel panel(QStringLiteral("carry"), QStringLiteral("en"));
        IsbeArticleSection isbeSection(QStringLiteral("angel"));
        IsbePanel isbe(QStringLiteral("angel"));
        QTRY_VERIFY(!section.isLoading() && panel.card() && !isbeSection.isLoading() && isbe.card());
        // These pointers are kept only to compare identity later. The same address after
        // setInputs() means that the widget wasn't rebuilt.
        QWidget *card = panel.card();
        QWidget *article = isbe.card();
        QWidget *body = section.content();
        QWidget *articleBody = isbeSection.content();

        // The same inputs again: nothing is looked up or redrawn.
        section.setInputs(QStringLiteral("carry"), QStringLiteral("en"));
        panel.setInputs(QStringLiteral("carry"), QStringLiteral("en"));
        isbeSection.setWord(QStringLiteral("angel"));
        isbe.setWord(QStringLiteral("angel"));
        // A lookup marks its view as loading immediately, so a false value here, with no turn run,
        // means that none was started.
        QVERIFY(!section.isLoading() && !isbe.isLoading());
        QVERIFY(panel.card() == card && isbe.card() == article && section.content() == body
                && isbeSection.content() == articleBody);

        // Another language only: the dictionary views look up again ("carry" has no Spanish entry).
        section.setInputs(QStringLiteral("carry"), QStringLiteral("es"));
        panel.setInputs(QStringLiteral("carry"), QStringLiteral("es"));
        // If the changed language started no lookup, this wait would pass at once and the message
        // check below would fail, because the English entries would still be on show.
        QTRY_VERIFY(!section.isLoading() && !panel.isLoading());
        QCOMPARE(shownStudyTexts(section), QStringList{DictionaryEntrySection::failureMessage()});
        QVERIFY(panel.isHidden());
    }

    void theStudyPillsShowTheSections()
    {
        // The definition differs from both the encyclopedia body and the dictionary body for
        // "angel", so the texts on show tell which of the three sources is being displayed.
        WordStudyResult fast{.word = "angel",
                             .lexiconEntry = LexiconEntryRecord{.sourceId = "kjv-literal", .definition = "A heavenly messenger."},
                             .language = "Literal",
                             .source = "kjv"};
        // The fast and the enriched task finish with the same result, so enrichment changes
        // nothing and the checks don't depend on which of them arrives first.
        WordStudySheetBody body({.fast = SharedTask<WordStudyResult>(panelStudyReady(fast)),
                                 .enriched = SharedTask<WordStudyResult>(panelStudyReady(fast)),
                                 .word = "angel",
                                 .translationId = "kjv",
                                 .onClose = [] {}});
        body.resize(420, 800);
        body.show();
        QTRY_VERIFY(body.resultView());
        WordStudyResultView *view = body.resultView();
        QTRY_COMPARE(view->pills().extraPills(), (QStringList{"Encyclopedia", "Dictionary"}));
        // Encyclopedia is selected without any press, and the lexicon definition must therefore be
        // out of sight further down.
        QTRY_COMPARE(view->pills().extraSelected(), std::optional<QString>("Encyclopedia"));
        QTRY_VERIFY(shownSection<IsbeArticleSection>(*view));
        QVERIFY(shownStudyTexts(*shownSection<IsbeArticleSection>(*view)).contains(QStringLiteral("A messenger of God.")));
        QVERIFY(!shownStudyTexts(*view).contains(QStringLiteral("A heavenly messenger.")));
        // Dictionary stands at index 1 in the list of extra pills compared above, after
        // Encyclopedia at 0.
        view->selectPill(1);
        QTRY_VERIFY(shownSection<DictionaryEntrySection>(*view));
        QVERIFY(!shownSection<IsbeArticleSection>(*view));
        const QStringList texts = shownStudyTexts(*shownSection<DictionaryEntrySection>(*view));
        // "angel" has no pronunciation, so its syllables stand alone as "an·gel".
        QVERIFY2(texts.contains(QStringLiteral("an·gel")) && texts.contains(kWebster), qPrintable(texts.join(" | ")));
    }

    void wordActionsShowBothCards()
    {
        QWidget window;
        QVBoxLayout *column = screenshotColumn(window, {420, 860});
        auto *actions = new WordActionsBody({.word = QStringLiteral("angel"), .onClose = [] {}, .onCopy = [] {}});
        // Adding the body to the column makes it a child of the window, which then owns it.
        column->addWidget(actions);
        column->addStretch(1);
        window.show();
        QTRY_VERIFY(actions->dictionaryPanel()->card() && actions->isbePanel()->card());
        QVERIFY(actions->dictionaryPanel()->isVisible() && actions->isbePanel()->isVisible());
        // The mark picker takes the place of the actions and the cards.
        actions->openMarkPicker();
        QVERIFY(!actions->dictionaryPanel()->isVisible());
        actions->closeMarkPicker();
        // After the picker closes, the cards must be back before the screenshot is taken, or the
        // image would lack them.
        QTRY_VERIFY(actions->dictionaryPanel()->isVisible() && actions->isbePanel()->isVisible());
        QVERIFY(saveSettledShot(window, "word-actions-dictionary-encyclopedia-420x860.png"));
    }

    void sectionsScreenshot()
    {
        QWidget window;
        QVBoxLayout *column = screenshotColumn(window, {420, 760});
        column->setSpacing(24);
        auto *dictionary = new DictionaryEntrySection(QStringLiteral("carry"), QStringLiteral("en"));
        auto *isbe = new IsbeArticleSection(QStringLiteral("jehovah"));
        // "ark" has no usable article, so the image also shows the failure message below two
        // filled sections.
        auto *missing = new IsbeArticleSection(QStringLiteral("ark"));
        column->addWidget(dictionary);
        column->addWidget(isbe);
        column->addWidget(missing);
        column->addStretch(1);
        window.show();
        // All three lookups must end first, or the image could catch a section that is still
        // loading.
        QTRY_VERIFY(!dictionary->isLoading() && !isbe->isLoading() && !missing->isLoading());
        QVERIFY(saveSettledShot(window, "word-study-dictionary-encyclopedia-sections-420x760.png"));
    }

private:
    std::unique_ptr<DictionaryBackend> _backend;
};

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included after it.
// Without that include the meta-object code would be missing at link time.
LECTORIO_TEST(DictionaryPanelsTest)
#include "dictionary_panels_test.moc"
