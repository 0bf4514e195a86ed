/*
 * Checks the list of translators' notes at three levels: the formatted text of one row, the whole
 * view with its order, limit, title and credits, and the card body that swaps it for the map. The
 * notes are made by hand, so the expected rows and counts can be worked out from each test's
 * setup. Helpers read the result back through the rows' spoken labels and text documents. Clicks
 * are followed from a row through the callbacks, which report a verse from the view and book,
 * chapter and verse from the body. The colour test changes the palette of the whole process and
 * sets it back to dark at its end.
 */
#include "features/insights/application/edition_witnesses.h"
#include "features/insights/presentation/widgets/edition_text_basis_notes_view.h"
#include "features/insights/presentation/widgets/editions_card.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "shared/widgets/controls/pressable_row.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace lectorio;

namespace {

// Leaves the followed witness and the English wording unset; a test that needs them fills them in
// afterwards. By default the note is a variant from the BSB.
TextBasisNote noteOf(QString text, TextBasisKind kind = TextBasisKind::variant,
                     TextBasisSource source = TextBasisSource::bsb)
{
    TextBasisNote note;
    note.kind = kind;
    note.source = source;
    note.note = std::move(text);
    return note;
}

// One hand-made note on each verse given, all from the BSB unless said.
ChapterTextBasis basisOn(const QList<int> &verses, TextBasisSource source = TextBasisSource::bsb)
{
    // Each verse gets an entry of its own with a single note, so the number of verses is also the
    // number of possible rows. The text names both MT and LXX, which is what the witness line is
    // later expected to explain.
    ChapterTextBasis basis;
    for (int verse : verses)
        basis.notes.append({verse, {noteOf(QStringLiteral("MT; LXX adds a phrase at ") + QString::number(verse),
                                           TextBasisKind::variant, source)}});
    return basis;
}

// Reads the verse numbers back in the order of the rows, from what a screen reader would say. In
// "Translators’ note on 3:7. Open…" the colon is at index 22 and the first full stop at 24, so one
// character is cut out and gives 7. A label without a colon, as in a one-verse scope, yields 0.
QList<int> versesOf(const EditionTextBasisNotesView &view)
{
    QList<int> verses;
    for (const EditionTextBasisNoteRow *row : view.rows()) {
        const QString spoken = row->spokenLabel();
        const qsizetype colon = spoken.indexOf(QLatin1Char(':'));
        verses.push_back(colon < 0 ? 0 : spoken.mid(colon + 1, spoken.indexOf(QLatin1Char('.')) - colon - 1).toInt());
    }
    return verses;
}

// The character format of the run of the row's text that reads `text`.
std::optional<QTextCharFormat> runFormat(const EditionTextBasisNoteRow &row, const QString &text)
{
    // Compares whole fragments, so the caller must give a run exactly as it was inserted, with its
    // trailing spaces and dashes: "Hebrew reads " is found, "Hebrew reads" is not. The first match
    // in document order wins, and a text split over two formats gives nullopt.
    for (QTextBlock block = row.text()->document().begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == text)
                return it.fragment().charFormat();
    return std::nullopt;
}

} // namespace

// The translators' notes block of the Editions card, over hand-made notes:
// which notes it lists in which order, how it titles and credits them, and
// where a row leads.
class EditionNotesViewTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aChapterListsItsContestedVersesFirstUpToTheLimit()
    {
        // Nine notes on nine verses; verses 7 and 2 are contested.
        EditionTextBasisNotesView view({.basis = basisOn({1, 2, 3, 4, 5, 6, 7, 8, 9}),
                                        .bookId = QStringLiteral("genesis"),
                                        .chapter = 3,
                                        .verses = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                        .firstVerses = {7, 2, 10},
                                        .maxRows = 6},
                                       {});
        QCOMPARE(view.title(), QStringLiteral("Translators’ notes"));
        // The contested verses lead in the order given, 7 before 2, and verse 10 takes no row
        // because it has no note. The others follow in verse order until six rows are filled: 7,
        // 2, 1, 3, 4, 5.
        QCOMPARE(versesOf(view), (QList<int>{7, 2, 1, 3, 4, 5}));
        // Nine notes less six rows leaves those on verses 6, 8 and 9.
        QCOMPARE(view.moreLine(), QStringLiteral("+ 3 more in this chapter"));
        QCOMPARE(view.rows().first()->spokenLabel(),
                 QStringLiteral("Translators’ note on 3:7. Open the verse in the reader."));
        QCOMPARE(view.sources(), QStringLiteral("BSB footnotes · public domain"));
        // One source: no row names it.
        for (const EditionTextBasisNoteRow *row : view.rows())
            QVERIFY2(!row->shownText().contains(QStringLiteral("  · ")), qPrintable(row->shownText()));
        // All nine notes are of the same kind, so the key has one entry and can name the BSB
        // itself. With two sources, tested further down, it says "the translator" instead.
        QCOMPARE(view.keys(), QStringList{QStringLiteral("the BSB reads with the MT")});
        QCOMPARE(view.witnessLine(), QStringLiteral("MT Masoretic Text · LXX Septuagint"));
    }

    void aOneVerseScopeTitlesTheVerseAndLabelsNoRow()
    {
        ChapterTextBasis basis;
        QList<TextBasisNote> notes;
        // Fourteen notes on a single verse show that the limit counts notes, not verses: twelve
        // become rows and two go into the "more" line.
        for (int i = 0; i < 14; ++i)
            notes.push_back(noteOf(QStringLiteral("Note ") + QString::number(i)));
        basis.notes.append({16, notes});
        EditionTextBasisNotesView view(
            {.basis = basis, .bookId = QStringLiteral("john"), .chapter = 3, .verses = {16}, .firstVerses = {16},
             .maxRows = 12},
            {});
        // The reference moves into the title because all rows share it, so the rows' spoken labels
        // leave it out.
        QCOMPARE(view.title(), QStringLiteral("Translators’ notes · 3:16"));
        QCOMPARE(view.rows().size(), 12);
        QCOMPARE(view.moreLine(), QStringLiteral("+ 2 more in this chapter"));
        for (const EditionTextBasisNoteRow *row : view.rows())
            QCOMPARE(row->spokenLabel(), QStringLiteral("Translators’ note. Open the verse in the reader."));
        // "Note 0" to "Note 13" name no witness, so there is no abbreviation to explain.
        QVERIFY(view.witnessLine().isEmpty());
    }

    void bothSourcesAreCreditedAndEveryRowNamesItsOwn()
    {
        ChapterTextBasis basis;
        TextBasisNote departs = noteOf(QStringLiteral("Hebrew reads <i>his</i>; DSS and LXX read <i>their</i>"),
                                       TextBasisKind::departs);
        // A note that departs names the witness the translator followed, and it carries the
        // English wording that will lead its row.
        departs.follows = QStringLiteral("DSS");
        departs.english = QStringLiteral("their hands");
        basis.notes.append({2, {departs}});
        basis.notes.append({5, {noteOf(QStringLiteral("Septuagint: and it was so"), TextBasisKind::variant,
                                       TextBasisSource::rotherham)}});
        EditionTextBasisNotesView view({.basis = basis, .bookId = QStringLiteral("genesis"), .chapter = 1,
                                        .verses = {1, 2, 3, 4, 5}, .firstVerses = {5}, .maxRows = 6},
                                       {});
        // With two sources the credit shortens to their names, and the word "footnotes" seen with
        // the BSB alone is gone.
        QCOMPARE(view.sources(), QStringLiteral("BSB · Rotherham 1902 · public domain"));
        QCOMPARE(view.rows().size(), 2);
        // Verse 5 is contested, so its Rotherham note comes first although verse 2 stands earlier
        // in the basis.
        QVERIFY(view.rows().at(0)->shownText().endsWith(QStringLiteral("  · Rotherham 1902")));
        // The English leads, the italics lose their tags, the source ends the row.
        QCOMPARE(view.rows().at(1)->shownText(),
                 QStringLiteral("their hands — Hebrew reads his; DSS and LXX read their  · BSB"));
        // The key does not follow the rows: departing comes first, although that note is in the
        // second row.
        QCOMPARE(view.keys(), (QStringList{QStringLiteral("the translator follows that witness, not the MT"),
                                           QStringLiteral("the translator reads with the MT")}));
        // The line has a fixed order too: LXX stands before DSS although the first note names DSS
        // first. MT is left out because neither note mentions it.
        QCOMPARE(view.witnessLine(), QStringLiteral("LXX Septuagint · DSS Dead Sea Scrolls"));
        QVERIFY(view.moreLine().isEmpty());
        // The two notes both cite the Septuagint, one as LXX and one by its full name, and sit on
        // different verses: 2 of the 5 in scope.
        QVERIFY(view.summary().startsWith(QStringLiteral("The Septuagint reads against the Masoretic Text in 2 of 5")));
    }

    void aNotesRunsTakeTheirOwnColourAndSize()
    {
        // Set before the row is built, because the expected colours are read from the palette in
        // force at that moment.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        TextBasisNote note = noteOf(QStringLiteral("Hebrew reads <i>his</i>; LXX reads <i>their</i>"),
                                    TextBasisKind::departs);
        note.english = QStringLiteral("their hands");
        EditionTextBasisNoteRow row(note, QStringLiteral("1:2"), {}, true);
        QVERIFY(row.text());
        const QColor darkText = AppColors::text();
        // Guards the checks below: if both colours were the same, a run in the main colour could
        // not be told from one in the secondary colour.
        QVERIFY(darkText != AppColors::textSecondary());
        // The English lead: bold, in the main text colour, at the row's size.
        const std::optional<QTextCharFormat> english = runFormat(row, QStringLiteral("their hands — "));
        QVERIFY(english);
        QCOMPARE(english->fontWeight(), int(QFont::Bold));
        QCOMPARE(english->foreground().color(), darkText);
        QCOMPARE(fontPixelSize(english->font()), 12.0);
        // The italic quotations in the main text colour; the plain text keeps the row's own.
        for (const QString &italic : {QStringLiteral("his"), QStringLiteral("their")}) {
            const std::optional<QTextCharFormat> run = runFormat(row, italic);
            QVERIFY2(run && run->fontItalic(), qPrintable(italic));
            QCOMPARE(run->foreground().color(), darkText);
        }
        const std::optional<QTextCharFormat> plain = runFormat(row, QStringLiteral("Hebrew reads "));
        QVERIFY(plain && !plain->fontItalic());
        // Asks whether a colour is set at all. Reading foreground() would return a default brush
        // for a run without one and hide the difference between "no colour of its own" and
        // "black".
        QVERIFY(!plain->hasProperty(QTextFormat::ForegroundBrush));
        // The source, smaller and muted.
        const std::optional<QTextCharFormat> source = runFormat(row, QStringLiteral("  · BSB"));
        QVERIFY(source);
        QCOMPARE(fontPixelSize(source->font()), 10.5);
        QCOMPARE(source->foreground().color(), AppColors::textMuted());

        // Another theme: the runs take its colours when the row paints next.
        row.resize(480, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        // The light theme must differ in its text colour, or the checks after the repaint would
        // also pass on stale formats.
        QVERIFY(AppColors::text() != darkText);
        // An empty widget gets no paint event, and the formats are expected to change during
        // painting.
        QVERIFY(!row.text()->size().isEmpty());
        // Paints at once, so the two reads that follow see the formats of the new theme without
        // waiting for the event loop.
        row.text()->repaint();
        QCOMPARE(runFormat(row, QStringLiteral("his"))->foreground().color(), AppColors::text());
        QCOMPARE(runFormat(row, QStringLiteral("  · BSB"))->foreground().color(), AppColors::textMuted());
        // The palette outlives this test, so later tests find the dark one again.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    void aRowOpensItsVerse()
    {
        QList<int> opened;
        EditionTextBasisNotesView view({.basis = basisOn({4, 9}), .bookId = QStringLiteral("genesis"), .chapter = 1,
                                        .verses = {4, 9}, .firstVerses = {}, .maxRows = 6},
                                       [&opened](int verse) { opened.push_back(verse); });
        // The view must have a size and be on screen before the click, since the click is aimed at
        // the middle of a laid-out row.
        view.resize(500, view.sizeHint().height());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The second row is used on purpose: a callback tied to the first note would report 4
        // instead of 9. With no contested verses the rows keep verse order, so index 1 is verse 9.
        QWidget *second = view.rows().at(1)->pressable();
        QCOMPARE(second->accessibleName(), QStringLiteral("Translators’ note on 1:9. Open the verse in the reader."));
        QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
        QCOMPARE(opened, QList<int>{9});
    }

    void noNotesShowNothing()
    {
        // Verse 1 is in scope and contested but has no note. Being contested does not make a row
        // by itself.
        EditionTextBasisNotesView view({.basis = {}, .bookId = QStringLiteral("genesis"), .chapter = 1,
                                        .verses = {1}, .firstVerses = {1}, .maxRows = 12},
                                       {});
        QVERIFY(view.isHidden());
        QVERIFY(view.rows().isEmpty());
    }

    void theEditionsBodyShowsTheNotesUnderTheMatrixOnly()
    {
        EditionWitnesses comparison;
        comparison.bookId = QStringLiteral("genesis");
        comparison.chapter = 1;
        comparison.verses = {1, 2, 3};
        comparison.baseEdition = QStringLiteral("wlc");
        const QMap<int, WitnessReading> agree{{1, WitnessReading::agrees}, {2, WitnessReading::agrees},
                                              {3, WitnessReading::agrees}};
        QMap<int, WitnessReading> differs = agree;
        // This one departure of the second edition makes verse 2 the contested verse. The copy
        // above leaves the shared map of agreements untouched for the other two rows.
        differs[2] = WitnessReading::differs;
        // The three editions share these texts. The readings above are set by hand, so the
        // disagreement does not come from comparing the letters.
        const QMap<int, QString> texts{{1, QStringLiteral("א")}, {2, QStringLiteral("ב")}, {3, QStringLiteral("ג")}};
        comparison.witnesses = {{QStringLiteral("wlc"), QStringLiteral("WLC"), QStringLiteral("Leningrad"), agree, texts},
                                {QStringLiteral("miqra"), QStringLiteral("MIQRA"), QStringLiteral("Miqra"), differs, texts},
                                {QStringLiteral("aleppo"), QStringLiteral("ALEP"), QStringLiteral("Aleppo"), agree, texts}};
        comparison.textBasis = basisOn({2, 3});
        QList<std::tuple<QString, int, int>> opened;
        EditionsBody body(std::make_shared<const EditionWitnesses>(comparison), 1, {1, 2, 3}, {},
                          [&opened](const QString &book, int chapter, int verse) {
                              opened.push_back({book, chapter, verse});
                          });
        // The notes reach the body inside the comparison, not as an argument of their own.
        QVERIFY(body.notes());
        // The contested verse leads.
        QCOMPARE(versesOf(*body.notes()), (QList<int>{2, 3}));
        body.resize(600, body.sizeHint().height());
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        QWidget *row = body.notes()->rows().first()->pressable();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        // The row knows its verse, and the body's callback receives book and chapter along with
        // it, so a reader can be opened from these three values alone.
        QCOMPARE(opened, (QList<std::tuple<QString, int, int>>{{QStringLiteral("genesis"), 1, 2}}));
        QVERIFY(body.mapOffered());
        body.setShowMap(true);
        // notes() is null while the map is shown, so code that switches views must ask for it
        // again and not keep an earlier pointer.
        QVERIFY(!body.notes());
        body.setShowMap(false);
        QVERIFY(body.notes());
    }
};

LECTORIO_TEST(EditionNotesViewTest)
#include "edition_notes_view_test.moc"
