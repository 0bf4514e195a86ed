// The vocabulary quiz's question builders: meanings, keys, distractors and
// the verse blank.

#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "support/test_registry.h"
#include "utils/seeded_random.h"

#include <QSet>
#include <QTest>

using namespace lectorio;

namespace {

// Only the gloss has to be given: an empty lemma or transliteration is built from it, so "grace"
// yields the label "lemma of grace · word for grace". An empty string therefore cannot produce a
// chip without a transliteration; a test that needs one has to set the field afterwards.
LexemeChip quizChip(const QString &strong, const QString &gloss, const QString &translit = QString(),
                    const QString &lemma = QString(), std::optional<QString> label = std::nullopt)
{
    // Labels that fold apart: keys keep letters only.
    return LexemeChip{.strong = strong,
                      .lemma = lemma.isEmpty() ? QStringLiteral("lemma of ") + gloss : lemma,
                      .translit = translit.isEmpty() ? QStringLiteral("word for ") + gloss : translit,
                      .gloss = gloss,
                      .label = std::move(label)};
}

// Greek chips of distinct meanings.
QList<LexemeChip> greekPool()
{
    // An exercise takes three distractors beside its answer, so six words leave the seed a real
    // choice. None of the six folds to a key that clashes with "love", the answer most tests ask
    // for.
    return {quizChip("G0001", "grace"),  quizChip("G0002", "peace"), quizChip("G0003", "faith"),
            quizChip("G0004", "hope"),   quizChip("G0005", "joy"),   quizChip("G0006", "truth")};
}

// The set is as large as the option list only when no two options fold to the same key. This is
// stricter than comparing the strings, since "to love" and "love" would count once.
QSet<QString> keysOf(const QStringList &options)
{
    QSet<QString> keys;
    for (const QString &option : options)
        keys.insert(foldQuizKey(option));
    return keys;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot it is named after. The builders are called with fixed seeds, and where the draw
// could matter a range of seeds is tried, so that a result does not hang on one lucky order.
class LexiconQuizExercisesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void meanings_data()
    {
        QTest::addColumn<QString>("gloss");
        QTest::addColumn<QString>("translit");
        QTest::addColumn<QString>("lemma");
        // The dash stands for an absent label, so that a row can also give a label that is present
        // but blank. The two cases take different paths to the gloss.
        QTest::addColumn<QString>("label"); // "-" for none
        QTest::addColumn<QString>("meaning");
        // The label also comes back trimmed, and its own text is not cut at a comma the way a
        // gloss is.
        QTest::newRow("curated label wins over the gloss") << "love, benevolence" << "agape" << "ἀγάπη"
                                                           << " self-giving love " << "self-giving love";
        QTest::newRow("first clause of the gloss") << "to love, to cherish (of God)" << "ahav" << "אהב" << "-"
                                                   << "to love";
        QTest::newRow("clause ends at a bracket") << "grace (favour)" << "charis" << "χάρις" << "-" << "grace";
        QTest::newRow("clause ends at a colon") << "word: a saying" << "logos" << "λόγος" << "-" << "word";
        // The first clause "amen" equals the transliteration and would give the answer away, as
        // the question shows that spelling. The later clause "truly" is not tried in its place;
        // the result is empty.
        QTest::newRow("a gloss that repeats the transliteration") << "amen; truly" << "amen" << "אָמֵן" << "-" << "";
        // Here the lemma is what matches: the clause "Amen" differs from "amen" only in case,
        // while the transliteration carries a long mark.
        QTest::newRow("a gloss that repeats the lemma") << "Amen, so be it" << "amēn" << "amen" << "-" << "";
        QTest::newRow("no English letter") << "—; 12" << "x" << "y" << "-" << "";
        QTest::newRow("no gloss") << "" << "x" << "y" << "-" << "";
        QTest::newRow("blank label falls back to the gloss") << "peace" << "eirēnē" << "εἰρήνη" << "  " << "peace";
        // "properly" is dropped as a note and the next clause is taken, so the cut at the comma
        // has to come after the note is recognised.
        QTest::newRow("a usage note is not the meaning") << "properly, to jump for joy, i.e. exult" << "agalliaō"
                                                          << "ἀγαλλιάω" << "-" << "to jump for joy";
        QTest::newRow("two usage notes in a row") << "by implication, figuratively, to try, condemn" << "krinō"
                                                   << "κρίνω" << "-" << "to try";
        // The imported glosses lost many of the commas after their notes.
        QTest::newRow("a usage note without its comma") << "properly to wander away, that is lose oneself" << "abad"
                                                         << "אבד" << "-" << "to wander away";
        // Once the note is gone nothing is left, and the note itself must not be offered as a
        // meaning.
        QTest::newRow("a usage note alone") << "literally" << "x" << "y" << "-" << "";
        // "property" and "properly" share their first six letters, so a note has to be matched as
        // a whole word and not by its beginning.
        QTest::newRow("a word that starts like a note") << "property, goods" << "ktēma" << "κτῆμα" << "-" << "property";
        QTest::newRow("a root note before the meaning") << "A primitive root, to be wise" << "chakam" << "חָכַם" << "-"
                                                       << "to be wise";
        // What follows "root meaning" is kept here because the word is itself the root. The later
        // row that begins "from an unused root meaning" has the same words but describes another
        // word, so it gives nothing.
        QTest::newRow("a root note running into the meaning")
                << "A primitive root meaning to turn, that is, be perplexed" << "puwk" << "פּוּק" << "-" << "to turn";
        QTest::newRow("a root note alone") << "a primitive root" << "halak" << "הָלַךְ" << "-" << "";
        QTest::newRow("a word-class note alone") << "a primary verb" << "pherō" << "φέρω" << "-" << "";
        QTest::newRow("a number's note alone") << "a primitive cardinal number" << "sheba" << "שֶׁבַע" << "-" << "";
        QTest::newRow("the meaning of the word's root") << "from an unused root meaning to be lofty" << "shamayim"
                                                         << "שָׁמַיִם" << "-" << "";
        QTest::newRow("an origin alone") << "of foreign origin" << "x" << "y" << "-" << "";
        // A leading "from" is not enough to make a note of origin; it has to be followed by the
        // root wording.
        QTest::newRow("a meaning that starts with from") << "from above" << "anōthen" << "ἄνωθεν" << "-" << "from above";
    }
    void meanings()
    {
        QFETCH(QString, gloss);
        QFETCH(QString, translit);
        QFETCH(QString, lemma);
        QFETCH(QString, label);
        QFETCH(QString, meaning);
        // A dash becomes an empty optional, while every other text, blank ones included, is passed
        // on as a label that is set.
        const LexemeChip chip{.strong = QStringLiteral("G0001"),
                              .lemma = lemma,
                              .translit = translit,
                              .gloss = gloss,
                              .label = label == QLatin1String("-") ? std::nullopt : std::optional<QString>(label)};
        QCOMPARE(lexemeQuizMeaning(chip), meaning);
    }

    void labelsAndKeys()
    {
        QCOMPARE(lexemeQuizLabel(quizChip("G0026", "love", "agapē", "ἀγάπη")), QStringLiteral("ἀγάπη · agapē"));
        // "Amen" repeats the lemma "amen" apart from case, so the label shows the lemma alone
        // instead of the same word twice.
        QCOMPARE(lexemeQuizLabel(quizChip("G0026", "love", "Amen", "amen")), QStringLiteral("amen"));
        // The blank transliteration is set by hand, because quizChip would replace an empty
        // argument with a made-up one. White space alone must count as missing, or the label would
        // end in a dangling dot.
        LexemeChip bare = quizChip("G0026", "love", QString(), "ἀγάπη");
        bare.translit = QStringLiteral("  ");
        QCOMPARE(lexemeQuizLabel(bare), QStringLiteral("ἀγάπη"));

        // Keys decide whether two options would look alike to the reader, so a verb and its noun
        // have to meet: "to love" and "love" both fold to "love".
        QCOMPARE(foldQuizKey(QStringLiteral("to love")), QStringLiteral("love"));
        QCOMPARE(foldQuizKey(QStringLiteral("love")), QStringLiteral("love"));
        QCOMPARE(foldQuizKey(QStringLiteral("The Word")), QStringLiteral("word"));
        QCOMPARE(foldQuizKey(QStringLiteral("an oath")), QStringLiteral("oath"));
        // Only one leading word goes, and only before white space.
        QCOMPARE(foldQuizKey(QStringLiteral("to the end")), QStringLiteral("theend"));
        // The first two letters are "to", but no white space follows them, so nothing is cut off
        // and the key is not "morrow".
        QCOMPARE(foldQuizKey(QStringLiteral("tomorrow")), QStringLiteral("tomorrow"));
        QCOMPARE(foldQuizKey(QStringLiteral("loving-kindness")), QStringLiteral("lovingkindness"));
        // Spaces and the middle dot go, and so does the Latin letter with the long mark, which
        // turns "agapē" into "agap". The accented Greek letters stay, so labels in the original
        // script still differ by them.
        QCOMPARE(foldQuizKey(QStringLiteral("ἀγάπη · agapē")), QStringLiteral("ἀγάπηagap"));
        // The vowel points survive folding, so two Hebrew words that differ only in their points
        // keep different keys.
        QCOMPARE(foldQuizKey(QStringLiteral("חֶסֶד")), QStringLiteral("חֶסֶד"));
    }

    // The answer's key against candidates: long keys clash when one holds the
    // other, short ones only when equal.
    void distractorClashes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("offered");
        QTest::newRow("same key after the article") << "to love" << "love" << false;
        // The answer folds to "lovingkindness", which contains "kindness"; offering both would
        // leave two defensible answers. The next row swaps the roles, as the test for containment
        // has to work both ways.
        QTest::newRow("long key inside another") << "loving-kindness" << "kindness" << false;
        QTest::newRow("answer inside a longer key") << "kindness" << "loving-kindness" << false;
        // "sins" contains "sin", yet it is offered: short keys turn up inside unrelated words too
        // easily for containment to mean anything.
        QTest::newRow("short answer: only equal keys clash") << "sin" << "sins" << true;
        QTest::newRow("unrelated") << "grace" << "peace" << true;
    }
    void distractorClashes()
    {
        QFETCH(QString, answer);
        QFETCH(QString, candidate);
        QFETCH(bool, offered);
        const LexemeChip chip = quizChip("G0100", answer);
        // Two others: the exercise stands only when the candidate is the third.
        QList<LexemeChip> pool{quizChip("G0201", "mercy"), quizChip("G0202", "wisdom"), quizChip("G0101", candidate)};
        // "mercy" and "wisdom" fill two of the three places. A candidate that clashes leaves the
        // exercise one short and the builder returns nothing, so has_value shows whether the
        // candidate was accepted. Several seeds make sure that this does not depend on the order
        // of drawing.
        for (quint64 seed = 0; seed < 8; ++seed) {
            const std::optional<SentenceExercise> exercise = buildLexemeMeaningExercise(chip, pool, {}, seed);
            QCOMPARE(exercise.has_value(), offered);
            if (exercise)
                QVERIFY(exercise->options.contains(candidate));
        }
    }

    void meaningExercise()
    {
        LexemeChip chip = quizChip("G0026", "love, goodwill", "agapē", "ἀγάπη");
        // The padding checks that the usage note is trimmed before it becomes the answer's gloss.
        chip.usage = QStringLiteral("  116 times, mostly in John  ");
        const std::optional<SentenceExercise> exercise = buildLexemeMeaningExercise(chip, greekPool(), {}, 7);
        QVERIFY(exercise);
        // The text before the blank ends in a space and the text after it is just the full stop,
        // so the three parts join into a sentence without any spacing added.
        QCOMPARE(exercise->before, QStringLiteral("ἀγάπη · agapē means "));
        QCOMPARE(exercise->after, QStringLiteral("."));
        QCOMPARE(exercise->answer, QStringLiteral("love"));
        QCOMPARE(exercise->options.size(), 4);
        QVERIFY(exercise->options.contains(QStringLiteral("love")));
        // Four different strings would not be enough: two options that fold to one key would read
        // as the same answer.
        QCOMPARE(keysOf(exercise->options).size(), 4);
        // This question quotes no verse, so there is no reference to open.
        QVERIFY(exercise->refs.isEmpty());
        QCOMPARE(exercise->glosses.value(QStringLiteral("love")), QStringLiteral("116 times, mostly in John"));
        for (const QString &option : exercise->options)
            if (option != exercise->answer)
                QVERIFY2(exercise->glosses.value(option).startsWith(QStringLiteral("the meaning of ")),
                         qPrintable(option));
        // One seed and input, one exercise.
        QCOMPARE(buildLexemeMeaningExercise(chip, greekPool(), {}, 7), exercise);
        // One other seed could draw the same options in the same order by chance, so up to 32
        // seeds are tried and the loop stops at the first list that differs. The lists are
        // compared as lists, so a new order counts as well as a new choice of words.
        bool anotherOrder = false;
        for (quint64 seed = 8; seed < 40 && !anotherOrder; ++seed)
            anotherOrder = buildLexemeMeaningExercise(chip, greekPool(), {}, seed)->options != exercise->options;
        QVERIFY(anotherOrder);
        // No meaning of its own: nothing to ask.
        QVERIFY(!buildLexemeMeaningExercise(quizChip("H0543", "amen; truly", "amen"), greekPool(), {}, 7));
    }

    void tooFewCandidatesGiveNone()
    {
        const LexemeChip chip = quizChip("G0026", "love");
        // Two usable ones, one among the siblings and one in the pool; the rest are the chip
        // itself, Hebrew, or already taken.
        const QList<LexemeChip> siblings{quizChip("G0001", "grace"), quizChip("G0026", "love again")};
        // The two Hebrew chips are shut out by their number's first letter. The last chip has the
        // same number as the first sibling, so counting it again would wrongly make three out of
        // "grace", "peace" and "grace".
        const QList<LexemeChip> pool{quizChip("G0002", "peace"), quizChip("H0001", "hope"), quizChip("H0002", "joy"),
                                     quizChip("G0001", "grace")};
        QVERIFY(!buildLexemeMeaningExercise(chip, pool, siblings, 3));
        // The word and the reference are both valid here, so that the shortage of distractors is
        // the only reason left for an empty result.
        QVERIFY(!buildLexemeOriginalExercise(chip, QStringLiteral("love"), pool, siblings, QStringLiteral("John 3:16"), 3));
        SeededRandom random(3);
        // The picker gives all three or an empty list, never a short one, so callers need only
        // check for emptiness.
        QVERIFY(pickLexemeDistractors(chip, lexemeQuizMeaning, pool, siblings, random).isEmpty());
        // Meanings that clash with the answer or say nothing do not count either.
        const QList<LexemeChip> clashing{quizChip("G0002", "peace"), quizChip("G0003", "to love"),
                                         quizChip("G0004", "amen", "amen")};
        // "to love" folds to the answer's own key, and "amen" repeats its transliteration and so
        // has no meaning. That leaves "peace" and the sibling "grace", again one too few.
        QVERIFY(!buildLexemeMeaningExercise(chip, clashing, siblings, 3));
    }

    void aHebrewChipGetsOnlyHebrewDistractors()
    {
        const LexemeChip chip = quizChip("H0157", "to love", "ahav", "אהב");
        // The six Greek chips come first in the pool, so a picker that took words without looking
        // at the language would soon choose one of them.
        QList<LexemeChip> pool = greekPool();
        pool += {quizChip("H0001", "father"), quizChip("H0002", "mother"), quizChip("H0003", "son"),
                 quizChip("H0004", "daughter")};
        for (quint64 seed = 0; seed < 20; ++seed) {
            SeededRandom random(seed);
            // The function passed in decides which text of a chip is used as the option. With
            // lexemeQuizLabel the original words are compared, with lexemeQuizMeaning the English
            // ones.
            const QList<LexemeChip> chosen = pickLexemeDistractors(chip, lexemeQuizLabel, pool, {}, random);
            QCOMPARE(chosen.size(), 3);
            for (const LexemeChip &other : chosen)
                QVERIFY2(other.isHebrew(), qPrintable(other.strong));
        }
        // Greek ones alone are not enough.
        QVERIFY(!buildLexemeMeaningExercise(chip, greekPool(), {}, 1));
    }

    void siblingsComeFirst()
    {
        const LexemeChip chip = quizChip("G0026", "love");
        // Three usable siblings fill all three places, so no word of the pool may appear for any
        // seed. The pool is drawn on only for places the siblings leave open.
        const QList<LexemeChip> siblings{quizChip("G0040", "friendship"), quizChip("G0041", "affection"),
                                         quizChip("G0042", "devotion")};
        for (quint64 seed = 0; seed < 10; ++seed) {
            const std::optional<SentenceExercise> exercise = buildLexemeMeaningExercise(chip, greekPool(), siblings, seed);
            QVERIFY(exercise);
            // Sets are compared because the seed shuffles the options. The extra parentheses keep
            // the commas inside the braces from splitting the macro's arguments.
            QCOMPARE(QSet<QString>(exercise->options.cbegin(), exercise->options.cend()),
                     (QSet<QString>{"love", "friendship", "affection", "devotion"}));
        }
    }

    void originalExercise()
    {
        const LexemeChip chip = quizChip("G0026", "love", "agapē", "ἀγάπη");
        const std::optional<SentenceExercise> exercise =
            buildLexemeOriginalExercise(chip, QStringLiteral("love"), greekPool(), {}, QStringLiteral("Psalm 23:1"), 5);
        QVERIFY(exercise);
        QCOMPARE(exercise->before, QStringLiteral("In Psalm 23:1, \"love\" translates "));
        QCOMPARE(exercise->after, QStringLiteral("."));
        // The options are labels in the original script here, not meanings, so the answer is the
        // chip's own label.
        QCOMPARE(exercise->answer, QStringLiteral("ἀγάπη · agapē"));
        QCOMPARE(exercise->options.size(), 4);
        QCOMPARE(exercise->glosses.value(exercise->answer), QStringLiteral("love"));
        for (const QString &option : exercise->options)
            QVERIFY(!exercise->glosses.value(option).isEmpty());
        // The sentence needs both the word from the verse and the reference. If either is blank
        // there is no question, instead of one with a hole in it.
        QVERIFY(!buildLexemeOriginalExercise(chip, QStringLiteral(" "), greekPool(), {}, QStringLiteral("Psalm 23:1"), 5));
        QVERIFY(!buildLexemeOriginalExercise(chip, QStringLiteral("love"), greekPool(), {}, QString(), 5));
    }

    void verseBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        // The index counts whole-word matches from zero, in reading order.
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("after");
        // The search ignores case, but the answer is cut from the verse, so "lord" finds and
        // returns "Lord". Joined together, before, answer and after give the trimmed verse back.
        QTest::newRow("case kept from the verse") << "And the Lord said unto Moses" << "lord" << 0 << "And the "
                                                  << "Lord" << " said unto Moses";
        QTest::newRow("an index past the matches takes the last") << "And the Lord said unto Moses" << "lord" << 5
                                                                  << "And the " << "Lord" << " said unto Moses";
        // "Lordship" is not a match, so index 0 already means the final "Lord" and the blank does
        // not fall inside the longer word.
        QTest::newRow("not inside a longer word") << "the Lordship of the Lord" << "Lord" << 0 << "the Lordship of the "
                                                  << "Lord" << "";
        // The possessive is passed over in the same way. It is also not counted as a second
        // showing of the word, which would have ruled the verse out.
        QTest::newRow("not before an apostrophe") << "the Lord’s house, O Lord" << "Lord" << 0
                                                  << "the Lord’s house, O " << "Lord" << "";
        QTest::newRow("text trimmed") << "  Jesus wept.  " << "wept" << 0 << "Jesus " << "wept" << ".";
    }
    void verseBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(int, occurrence);
        QFETCH(QString, before);
        QFETCH(QString, answer);
        QFETCH(QString, after);
        // No renderings are passed, so the three wrong options must come from the builder's own
        // words.
        const std::optional<SentenceExercise> exercise = buildLexemeVerseExercise(occurrence, {}, 3, text, word);
        QVERIFY(exercise);
        QCOMPARE(exercise->before, before);
        QCOMPARE(exercise->answer, answer);
        QCOMPARE(exercise->after, after);
        QCOMPARE(exercise->options.size(), 4);
        QVERIFY(exercise->options.contains(answer));
    }

    // An option the verse shows is no guess: "kind" and "Charity" stand in the verse.
    void noOptionIsAWordTheVerseShows()
    {
        const LexemeChip sibling = quizChip("G0025", "to love", "agapaō", "ἀγαπάω");
        // Two of the three renderings stand in the verse, which leaves "beloved". Four options are
        // still required, so at least two have to be filled in from the builder's own words, and
        // those must obey the same rule.
        const QMap<QString, LexemeChip> renderings{{"beloved", sibling}, {"charity", sibling}, {"kind", sibling}};
        const QString verse = QStringLiteral("Charity suffereth long, and is kind; and love envieth not.");
        for (quint64 seed = 0; seed < 30; ++seed) {
            const std::optional<SentenceExercise> exercise =
                buildLexemeVerseExercise(0, renderings, seed, verse, QStringLiteral("love"));
            QVERIFY(exercise);
            QCOMPARE(exercise->options.size(), 4);
            // The check looks for the option anywhere in the verse, even inside a longer word and
            // in any case, so it is stricter than a comparison word by word.
            for (const QString &option : exercise->options)
                QVERIFY2(option == exercise->answer || !verse.contains(option, Qt::CaseInsensitive),
                         qPrintable(option));
        }
    }

    void noWholeWordMatchGivesNone()
    {
        // The first two verses contain the letters but no whole word that may be blanked, and the
        // next two have a blank verse or a blank word.
        QVERIFY(!buildLexemeVerseExercise(0, {}, 1, QStringLiteral("the Lordship of Christ"), QStringLiteral("Lord")));
        QVERIFY(!buildLexemeVerseExercise(0, {}, 1, QStringLiteral("the Lord’s day"), QStringLiteral("Lord")));
        QVERIFY(!buildLexemeVerseExercise(0, {}, 1, QStringLiteral("  "), QStringLiteral("Lord")));
        QVERIFY(!buildLexemeVerseExercise(0, {}, 1, QStringLiteral("the Lord"), QStringLiteral(" ")));
        // The verse shows the word again beside the blank: its answer would be given away.
        QVERIFY(!buildLexemeVerseExercise(1, {}, 1, QStringLiteral("God is love, and love is of God"),
                                          QStringLiteral("love")));
        // The two showings are spelt "Word" while the search is for "word", so the test for a
        // repeated word must ignore case too.
        QVERIFY(!buildLexemeVerseExercise(0, {}, 1, QStringLiteral("the Word, and the Word was with God"),
                                          QStringLiteral("word")));
    }

    void verseDistractorsFromRenderings()
    {
        const LexemeChip sibling = quizChip("G0025", "to love", "agapaō", "ἀγαπάω");
        const QMap<QString, LexemeChip> renderings{{"loved", sibling},   {"lovely", sibling}, {"beloved", sibling},
                                                   {"charity", sibling}, {"unto", sibling},   {"kind", sibling}};
        // The first argument is the candidate and the second the answer. Sharing the answer's
        // beginning rules a word out, so "loved" fails, while "beloved" passes although it holds
        // "love" further in.
        QVERIFY(!plausibleVerseDistractor(QStringLiteral("loved"), QStringLiteral("love")));
        QVERIFY(!plausibleVerseDistractor(QStringLiteral("lovely"), QStringLiteral("love")));
        QVERIFY(plausibleVerseDistractor(QStringLiteral("beloved"), QStringLiteral("love")));
        QVERIFY(!plausibleVerseDistractor(QStringLiteral("unto"), QStringLiteral("love")));
        QVERIFY(!plausibleVerseDistractor(QStringLiteral("joy"), QStringLiteral("love")));
        QVERIFY(!plausibleVerseDistractor(QStringLiteral("well-being"), QStringLiteral("love")));
        // Three of the six renderings are refused, which leaves exactly three. The options are
        // thus the same set for each seed and only their order may vary; a rendering that fits is
        // used before a filler word.
        for (quint64 seed = 0; seed < 10; ++seed) {
            const std::optional<SentenceExercise> exercise =
                buildLexemeVerseExercise(0, renderings, seed, QStringLiteral("God is love."), QStringLiteral("love"));
            QVERIFY(exercise);
            const QSet<QString> options(exercise->options.cbegin(), exercise->options.cend());
            // "loved" and "lovely" share the answer's stem, "unto" is too common.
            QCOMPARE(options, (QSet<QString>{"love", "beloved", "charity", "kind"}));
            // The gloss of a rendering names the chip the map holds for it, using that chip's
            // label, so the reader learns which word it normally stands for.
            QCOMPARE(exercise->glosses.value(QStringLiteral("beloved")), QStringLiteral("usually renders ἀγαπάω · agapaō"));
        }
    }

    void fallbackWordsFillTheOptions()
    {
        for (quint64 seed = 0; seed < 30; ++seed) {
            const std::optional<SentenceExercise> exercise =
                buildLexemeVerseExercise(0, {}, seed, QStringLiteral("In the beginning God created"), QStringLiteral("god"));
            QVERIFY(exercise);
            QCOMPARE(exercise->answer, QStringLiteral("God"));
            QCOMPARE(exercise->options.size(), 4);
            // The search word is "god" and the answer "God"; the answer must not come in a second
            // time from the filler words.
            QCOMPARE(exercise->options.count(QStringLiteral("God")), 1);
            // Compared in lower case, because two options that differ only in a capital would be
            // the same word to the reader.
            QSet<QString> lower;
            for (const QString &option : exercise->options)
                lower.insert(option.toLower());
            QCOMPARE(lower.size(), 4);
            // Filler words belong to no chip, so there is nothing to explain about them and the
            // map stays empty.
            QVERIFY(exercise->glosses.isEmpty());
            QCOMPARE(buildLexemeVerseExercise(0, {}, seed, QStringLiteral("In the beginning God created"),
                                              QStringLiteral("god")),
                     exercise);
        }
    }
};

// The class is declared in a source file, so the code moc generates for Q_OBJECT has to be
// included at the end of the same file; without it the program does not link.
LECTORIO_TEST(LexiconQuizExercisesTest)
#include "lexicon_quiz_exercises_test.moc"
