// The reader's derivation, summary, related documents, labels and the
// narration track ids.

#include "features/confessions/application/confession_reader_view.h"
#include "features/confessions/application/confession_track_ids.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Only these five fields are set; the rest keep their defaults. An empty title is what makes a
// section untitled in the label and copy text cases. The chapter number is stored in the section
// as well as in its chapter, so the two have to be kept equal by hand.
ConfessionSection readerSection(const QString &id, int chapter, const QString &label = {}, const QString &title = {},
                                const QString &text = QStringLiteral("Text."))
{
    ConfessionSection section;
    section.id = id;
    section.chapter = chapter;
    section.label = label;
    section.title = title;
    section.text = text;
    return section;
}

// Two chapters: 1 with a and b (untitled), 2 with c (titled).
ConfessionDocument twoChapterDocument(const QString &abbreviation = QStringLiteral("WCF"))
{
    ConfessionDocument document;
    document.meta.id = QStringLiteral("doc");
    document.meta.title = QStringLiteral("The Document");
    document.meta.abbreviation = abbreviation;
    ConfessionChapter first{1, QStringLiteral("Chapter 1"), QStringLiteral("Of Scripture"), {}};
    // The word "grace" stands in a and c but not in b, so one query can reach both chapters and
    // still skip a section. Labels are in lower case while the default abbreviation is in
    // capitals; the short label checks depend on that difference.
    first.sections = {readerSection(QStringLiteral("a"), 1, QStringLiteral("wcf 1.1"), {}, QStringLiteral("Alpha grace.")),
                      readerSection(QStringLiteral("b"), 1, QStringLiteral("wcf 1.2"), {}, QStringLiteral("Beta text."))};
    ConfessionChapter second{2, QStringLiteral("Chapter 2"), QStringLiteral("Of God"), {}};
    second.sections = {readerSection(QStringLiteral("c"), 2, QStringLiteral("wcf 2.1"), QStringLiteral("Of God"),
                                     QStringLiteral("Gamma grace."))};
    // The chapters are copied here, so their sections have to be filled in first.
    document.chapters = {first, second};
    return document;
}

// Keeps the order of the sections, so a comparison checks their sequence as well as which ones are
// there.
QStringList idsOf(const QList<ConfessionSection> &sections)
{
    QStringList ids;
    for (const ConfessionSection &section : sections)
        ids.append(section.id);
    return ids;
}

} // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data supplies rows to its
// namesake instead. Each test builds its own input, so none depends on another having run.
class ConfessionReaderViewTest final : public QObject {
    Q_OBJECT
private slots:
    void deriveFollowsSelectionFilterAndQuery()
    {
        const ConfessionDocument document = twoChapterDocument();
        // No section, no filter: continuous, every section, focus on the first chapter's first.
        ConfessionReaderView view = confessionReaderDerive(std::nullopt, document, {}, std::nullopt);
        QVERIFY(view.continuous);
        QCOMPARE(idsOf(view.visibleSections), (QStringList{"a", "b", "c"}));
        QCOMPARE(view.focusSection->id, QStringLiteral("a"));
        // A selected section opens its chapter.
        view = confessionReaderDerive(QStringLiteral("c"), document, {}, std::nullopt);
        // The section id leads to its chapter: c belongs to chapter 2, so the view narrows to that
        // chapter's sections, here c alone.
        QVERIFY(!view.continuous);
        QCOMPARE(view.currentChapter->number, 2);
        QCOMPARE(idsOf(view.visibleSections), QStringList{"c"});
        // An unknown section lists everything.
        view = confessionReaderDerive(QStringLiteral("zz"), document, {}, std::nullopt);
        QVERIFY(view.continuous);
        QCOMPARE(view.visibleSections.size(), 3);
        // Filter 0 overrides the selection; a query ignores chapters.
        view = confessionReaderDerive(QStringLiteral("c"), document, {}, 0);
        // Filter 0 stands for all chapters and differs from nullopt, which leaves the choice to
        // the selected section. The focus stays on c, so the reader's place survives the switch to
        // continuous text.
        QVERIFY(view.continuous);
        QCOMPARE(view.focusSection->id, QStringLiteral("c"));
        view = confessionReaderDerive(std::nullopt, document, QStringLiteral("grace"), 1);
        // The filter asks for chapter 1, yet c of chapter 2 is found; b is in chapter 1 but lacks
        // the word.
        QCOMPARE(idsOf(view.visibleSections), (QStringList{"a", "c"}));
        // A chapter number no chapter has falls back to the first.
        view = confessionReaderDerive(std::nullopt, document, {}, 9);
        QCOMPARE(view.currentChapter->number, 1);
        // Without chapters the derivation still answers.
        view = confessionReaderDerive(QStringLiteral("a"), ConfessionDocument{}, {}, std::nullopt);
        // The id "a" is given but nothing can match it. Both the chapter and the focus come back
        // unset, so code using the view has to test them before reading through them.
        QVERIFY(!view.currentChapter);
        QVERIFY(view.visibleSections.isEmpty());
        QVERIFY(!view.focusSection);
    }

    void summaryTexts()
    {
        // The query wins over the continuous flag: the title counts the 4 visible sections as
        // matches and ignores the 33 chapters.
        ConfessionReaderSummary summary = confessionReaderSummary(33, {}, {}, 4, QStringLiteral("faith"), true);
        QCOMPARE(summary.kicker, QStringLiteral("Search Results"));
        QCOMPARE(summary.title, QStringLiteral("4 matches"));
        // In continuous mode the chapter label and title are passed but not shown, and neither is
        // the visible count of 10.
        summary = confessionReaderSummary(33, QStringLiteral("Chapter 1"), QStringLiteral("Of Scripture"), 10, {}, true);
        QCOMPARE(summary.kicker, QStringLiteral("Full Text"));
        QCOMPARE(summary.title, QStringLiteral("33 chapters"));
        // Only the continuous flag differs from the call before, so it alone decides between the
        // whole text and the one chapter.
        summary = confessionReaderSummary(33, QStringLiteral("Chapter 1"), QStringLiteral("Of Scripture"), 10, {}, false);
        QCOMPARE(summary.kicker, QStringLiteral("Chapter 1"));
        QCOMPARE(summary.title, QStringLiteral("Of Scripture"));
        // One chapter or one match reads in the singular.
        QCOMPARE(confessionReaderSummary(1, {}, {}, 0, {}, true).title, QStringLiteral("1 chapter"));
        QCOMPARE(confessionReaderSummary(1, {}, {}, 1, QStringLiteral("grace"), true).title, QStringLiteral("1 match"));
    }

    void sectionCardsOfAllChaptersCountTheirEntries_data()
    {
        // Each row has to stream its values in this column order and with these types. A plain
        // string literal is stored as a QString, so it fits the text columns.
        QTest::addColumn<int>("visible");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("kicker");
        QTest::addColumn<QString>("title");
        QTest::newRow("one section") << 1 << QString() << true << "sections" << "Sections" << "1 section";
        // The number comes from the visible count, not from the 33 chapters passed by the test,
        // and the noun is capitalised only in the kicker.
        QTest::newRow("a catechism") << 107 << QString() << true << "questions" << "Questions" << "107 questions";
        // With one chapter open, its label and title take precedence, and neither the 8 nor the
        // noun appears.
        QTest::newRow("one chapter chosen") << 8 << QString() << false << "sections" << "Chapter 1" << "Of Scripture";
        QTest::newRow("a search") << 2 << "grace" << true << "sections" << "Search Results" << "2 matches";
    }
    void sectionCardsOfAllChaptersCountTheirEntries()
    {
        QFETCH(int, visible);
        QFETCH(QString, query);
        QFETCH(bool, continuous);
        QFETCH(QString, entries);
        // The seventh argument switches the continuous title from chapters to entries, and the
        // eighth names them. Without the two, the same kind of input gives "33 chapters", as in
        // summaryTexts.
        const ConfessionReaderSummary summary = confessionReaderSummary(
            33, QStringLiteral("Chapter 1"), QStringLiteral("Of Scripture"), visible, query, continuous, true, entries);
        // QTEST looks up the expected value in the column of this name, which is why kicker and
        // title have no QFETCH above.
        QTEST(summary.kicker, "kicker");
        QTEST(summary.title, "title");
    }

    void relatedPrefersSharedTraditionThenAnyOthers()
    {
        auto doc = [](const QString &id, const QString &tradition) {
            ConfessionDocument d;
            d.meta.id = id;
            d.meta.tradition = tradition;
            return d;
        };
        const ConfessionDocument self = doc(QStringLiteral("me"), QStringLiteral("Reformed"));
        // The list holds a document with the same id as self, one other Reformed document and four
        // Lutheran ones. Self is a separate object, so it has to be recognised by its id.
        const QList<ConfessionDocument> all{doc(QStringLiteral("me"), QStringLiteral("Reformed")),
                                            doc(QStringLiteral("l1"), QStringLiteral("Lutheran")),
                                            doc(QStringLiteral("r1"), QStringLiteral("Reformed")),
                                            doc(QStringLiteral("l2"), QStringLiteral("Lutheran")),
                                            doc(QStringLiteral("l3"), QStringLiteral("Lutheran")),
                                            doc(QStringLiteral("l4"), QStringLiteral("Lutheran"))};
        QList<ConfessionDocument> related = confessionRelatedDocuments(all, self);
        // One shared tradition is enough: the list is not filled up with Lutheran documents.
        QCOMPARE(related.size(), 1);
        QCOMPARE(related.first().meta.id, QStringLiteral("r1"));
        related = confessionRelatedDocuments(all, doc(QStringLiteral("x"), QStringLiteral("Baptist")));
        // No document is Baptist, so the others step in, cut from six to three in list order. "me"
        // may come first here because the document being read is now x.
        QCOMPARE(related.size(), 3);
        QCOMPARE(related[0].meta.id, QStringLiteral("me"));
        QVERIFY(confessionRelatedDocuments({}, self).isEmpty());
    }

    void labelsHintsAndCopyText()
    {
        ConfessionDocument document = twoChapterDocument();
        // Upper-cased abbreviations give the whole label in capitals.
        QCOMPARE(confessionShortLabel(document, document.chapters[0].sections[0]), QStringLiteral("WCF 1.1"));
        // In lower case the abbreviation equals the start of "wcf 1.1", and that prefix is
        // dropped.
        document.meta.abbreviation = QStringLiteral("wcf");
        QCOMPARE(confessionShortLabel(document, document.chapters[0].sections[0]), QStringLiteral("1.1"));
        // Capitals in the abbreviation are not enough to raise the label: HC leaves it as it is,
        // while WCF above and WSC below give "WCF 1.1".
        document.meta.abbreviation = QStringLiteral("HC");
        QCOMPARE(confessionShortLabel(document, document.chapters[0].sections[0]), QStringLiteral("wcf 1.1"));

        // First untitled section of a chapter: short label and chapter title; the next gets its incipit.
        document.meta.abbreviation = QStringLiteral("WSC");
        QCOMPARE(confessionAnchorLabel(document, document.chapters[0].sections[0], false),
                 QStringLiteral("WCF 1.1 · Of Scripture"));
        // "Beta text." is short enough to be its own incipit, so no ellipsis follows.
        QCOMPARE(confessionAnchorLabel(document, document.chapters[0].sections[1], false, false),
                 QStringLiteral("WCF 1.2 · Beta text."));

        QCOMPARE(confessionEntryLabel(document), QStringLiteral("sections"));
        QCOMPARE(confessionSearchHint(document), QStringLiteral("Search WSC by section, text, or proof"));
        // Changing the kind alone switches both the noun for entries and the wording of the hint.
        document.meta.kind = QStringLiteral("catechism");
        QCOMPARE(confessionEntryLabel(document), QStringLiteral("questions"));
        QCOMPARE(confessionSearchHint(document), QStringLiteral("Search WSC by question, answer, or number"));

        // A copy, so the changes to its modern text and title leave the document as it was for the
        // checks further down.
        ConfessionSection section = document.chapters[1].sections[0];
        section.modernText = QStringLiteral("Never copied.");
        // The copy text uses the stored label "wcf 2.1", not the capitalised short one, and takes
        // the original text even when a modern one exists.
        QCOMPARE(confessionSectionCopyText(document, section),
                 QStringLiteral("The Document\nwcf 2.1 — Of God\n\nGamma grace."));
        // The dash belongs to the title and has to go with it.
        section.title.clear();
        QCOMPARE(confessionSectionCopyText(document, section), QStringLiteral("The Document\nwcf 2.1\n\nGamma grace."));

        document.meta.id = QStringLiteral("scots-confession");
        QVERIFY(confessionSpellingNote(document).has_value());
        // No text yet: no word on a spelling that is not there to read.
        ConfessionDocument textless = document;
        // The copy keeps the id that earned a note a moment ago, so only the missing text can
        // explain its absence.
        textless.chapters.clear();
        QVERIFY(!textless.hasText());
        QVERIFY(!confessionSpellingNote(textless).has_value());
        document.meta.id = QStringLiteral("other");
        QVERIFY(!confessionSpellingNote(document).has_value());
    }

    void incipitCutsAtALateSpace()
    {
        // Outer blanks go and the inner run of blanks and line break becomes one space. Nothing
        // was cut, so there is no ellipsis.
        QCOMPARE(confessionSectionIncipit(QStringLiteral("  short \n text ")), QStringLiteral("short text"));
        // 200 characters of words: cut at the last space among the first 52 (after position 34).
        QString long200;
        while (long200.size() < 200)
            long200 += QStringLiteral("word ");
        long200 = long200.left(200);
        const QString incipit = confessionSectionIncipit(long200);
        QVERIFY(incipit.endsWith(QStringLiteral("…")));
        // Each "word " takes five characters, so spaces fall at positions 4, 9 and so on up to 49,
        // the last one within the first 52. Cutting there keeps 49 characters, ending on a whole
        // word.
        QCOMPARE(incipit, long200.left(49).trimmed() + QStringLiteral("…"));
        // No space after 34: the 52 characters stay.
        const QString solid = QString(60, QLatin1Char('x'));
        // The ellipsis comes on top of the limit, so the result is 53 characters long.
        QCOMPARE(confessionSectionIncipit(solid), QString(52, QLatin1Char('x')) + QStringLiteral("…"));
    }

    void trackIds()
    {
        QCOMPARE(confessionTrackId(QStringLiteral("abc"), true), QStringLiteral("confession:abc::modern"));
        // The modern suffix is stripped along with the prefix, so both tracks of a document lead
        // back to the same id.
        QCOMPARE(confessionDocIdFromTrackId(QStringLiteral("confession:abc::modern")), QStringLiteral("abc"));
        QCOMPARE(confessionDocIdFromTrackId(QStringLiteral("confession:abc")), QStringLiteral("abc"));
        QVERIFY(isConfessionTrack(QStringLiteral("confession:abc"), QStringLiteral("abc")));
        QVERIFY(isConfessionTrack(QStringLiteral("confession:abc::modern"), QStringLiteral("abc")));
        // "confession:abcd" starts with "confession:abc", so a bare prefix test would accept it;
        // the whole id has to match.
        QVERIFY(!isConfessionTrack(QStringLiteral("confession:abcd"), QStringLiteral("abc")));
        QVERIFY(!isConfessionTrack(std::nullopt, QStringLiteral("abc")));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so moc's output has to be included after it, under
// this file's own name. Renaming the file means changing that include too.
LECTORIO_TEST(ConfessionReaderViewTest)

#include "confession_reader_view_test.moc"
