/*
 * Tests how an analysis is stored in a note and found again. A StoredAnalysis becomes an embed
 * block through toBlock and comes back through fromBlock, or through inNote for a whole encoded
 * note. Its identity decides which saved records count as the same analysis, and the functions
 * that fold duplicates or add to a note are checked against records written with differing
 * reference forms. The block builders are tested too, since their text blocks and closing card are
 * what those functions compare.
 */
#include "analysis_samples.h"
#include "features/analysis/application/stored_analysis.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Lists the keys in the order the payload yields them. The expected lists are not alphabetical, so
// the comparison also fails if Json stops keeping insertion order.
QStringList payloadKeys(const NoteBlock &block)
{
    QStringList keys;
    for (auto it = block.ref.begin(); it != block.ref.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// Wraps a payload without going through toBlock, so a test can hand fromBlock a payload that
// toBlock would not write.
NoteBlock embedWith(Json payload)
{
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::analysis;
    block.ref = std::move(payload);
    block.label = "x";
    return block;
}

// A valid payload to damage one key at a time. It comes back by value, so erasing or overwriting a
// key leaves the next call's payload whole.
Json storedPayload()
{
    return StoredAnalysis{StoredAnalysisKind::reference, "kjv", john314(), {numbers219()}, serpentWeight().toJson(), {}}
        .toBlock("label", "snap")
        .ref;
}

// Gives the reference as text alone, with the optional fields empty, so an identity built from
// this passage has nothing but the written form to go by.
AnalysisPassageInput passageCalled(const QString &ref)
{
    return {ref, "text", "", std::nullopt, std::nullopt, std::nullopt};
}

// Translation and result are the same for every pair made here; two pairs differ in their
// references alone until a test changes another field.
StoredAnalysis pairCalled(const QString &source, const QString &target)
{
    return {StoredAnalysisKind::reference, "kjv", passageCalled(source), {passageCalled(target)},
            serpentWeight().toJson(),      {}};
}

} // namespace

// QTest::addColumn and QFETCH need the type known to Qt's meta-type system. The macro specialises
// a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(lectorio::StoredAnalysis)

class StoredAnalysisTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blockWritesTheTableOrderAndReadsBack()
    {
        const StoredAnalysis reference{StoredAnalysisKind::reference, "kjv", john314(), {numbers219()}, serpentWeight().toJson(), {}};
        const NoteBlock block = reference.toBlock("Reference weight · John 3:14 ⋯ Num 21:9", "snapshot");
        QVERIFY(block.isEmbed);
        QCOMPARE(block.source, NoteEmbedSource::analysis);
        // There is no mode key here, because this analysis has an empty mode; the synthesis below
        // has one, placed after translationId.
        QCOMPARE(payloadKeys(block), (QStringList{"kind", "v", "translation", "bookId", "chapter", "verseStart", "verseEnd",
                                                  "translationId", "source", "references", "result"}));
        // John 3:14 is a single verse, yet the end is written out and equals the start.
        QCOMPARE(block.ref.at("verseEnd").get<int>(), 14);
        QCOMPARE(StoredAnalysis::fromBlock(block), std::optional<StoredAnalysis>(reference));

        const StoredAnalysis synthesis{StoredAnalysisKind::synthesis, "", AnalysisPassageInput{"Acts 2:1", "", "", std::nullopt, 2, 1}, {john314(), romans58()},
                                       serpentSynthesis().toJson(), "deep"};
        const NoteBlock withMode = synthesis.toBlock("Synthesis", "");
        // The translation key is written even though its value is empty, while bookId is left out
        // for a passage that has no book id.
        QCOMPARE(payloadKeys(withMode), (QStringList{"kind", "v", "translation", "chapter", "verseStart", "verseEnd",
                                                     "translationId", "mode", "source", "references", "result"}));
        QCOMPARE(StoredAnalysis::fromBlock(withMode), std::optional<StoredAnalysis>(synthesis));
        // The same block taken through the text form of a whole note, which shows that encoding
        // and decoding lose nothing the analysis needs.
        QCOMPARE(StoredAnalysis::fromBlock(NoteDocument::decode(NoteDocument{{withMode}}.encode()).blocks.at(0)),
                 std::optional<StoredAnalysis>(synthesis));
    }

    // Pairs of analyses and whether they are one and the same. Spelling of a reference must not
    // matter, while the verses covered, the kind, the mode, the translation and the topics must.
    void oneIdentityWhateverTheReferenceForm_data()
    {
        QTest::addColumn<StoredAnalysis>("one");
        QTest::addColumn<StoredAnalysis>("other");
        QTest::addColumn<bool>("same");
        const QString hyphen = "Romans 10:9-10", dash = "Romans 10:9\u201310";
        QTest::newRow("hyphen and en dash")
            << pairCalled(hyphen, "Ephesians 2:8-9") << pairCalled(dash, "Ephesians 2:8\u20139") << true;
        QTest::newRow("abbreviated") << pairCalled(hyphen, "Ephesians 2:8-9")
                                     << pairCalled("Rom 10:9\u201310", "Eph 2:8-9") << true;
        // Lower case, doubled spaces, spaces around the colon and an em dash all at once.
        QTest::newRow("any spacing") << pairCalled(hyphen, "Ephesians 2:8-9")
                                     << pairCalled("romans  10 : 9 \u2014 10", " Ephesians 2:8 - 9") << true;
        // Even a book the abbreviation lookup may not hold has to match across case and dash, so
        // an unknown name can't make the comparison give up.
        QTest::newRow("a book unknown") << pairCalled("Wisdom 3:1-2", "Ephesians 2:8-9")
                                        << pairCalled("wisdom 3:1\u20132", "Eph 2:8-9") << true;
        // A bare chapter covers more than its first verse, so it must not be read as verse 1.
        QTest::newRow("a chapter and its first verse")
            << pairCalled("Romans 10", "Ephesians 2:8-9") << pairCalled("Romans 10:1", "Ephesians 2:8-9") << false;
        QTest::newRow("one verse of the range")
            << pairCalled(hyphen, "Ephesians 2:8-9") << pairCalled("Romans 10:9", "Ephesians 2:8-9") << false;
        // In a reference weight the source and target have different roles, so swapping them makes
        // another analysis. The synthesis rows below differ in this: there the order of the
        // references is free.
        QTest::newRow("the pair reversed")
            << pairCalled(hyphen, "Ephesians 2:8-9") << pairCalled("Ephesians 2:8-9", hyphen) << false;
        StoredAnalysis interpretive = pairCalled(hyphen, "Ephesians 2:8-9");
        interpretive.kind = StoredAnalysisKind::interpretive;
        // An interpretive analysis has one passage and no targets, so the source alone has to tell
        // it apart; the second copy differs just in its dash.
        interpretive.references.clear();
        StoredAnalysis alone = interpretive;
        alone.source.ref = dash;
        QTest::newRow("an interpretive analysis") << interpretive << alone << true;
        QTest::newRow("another kind") << interpretive << pairCalled(hyphen, "Ephesians 2:8-9") << false;
        StoredAnalysis synthesis = pairCalled(hyphen, "Ephesians 2:8-9");
        synthesis.kind = StoredAnalysisKind::synthesis;
        synthesis.references.append(passageCalled("Acts 16:31"));
        StoredAnalysis reordered = synthesis;
        // The order is turned round and Ephesians is also abbreviated and given an en dash, so
        // references have to be brought to one form before their order is evened out.
        reordered.references = {passageCalled("Acts 16:31"), passageCalled("Eph 2:8\u20139")};
        QTest::newRow("a synthesis's passages in any order") << synthesis << reordered << true;
        StoredAnalysis quick = synthesis;
        quick.mode = "quick";
        // The row added earlier holds its own copy of synthesis with an empty mode, so setting the
        // mode here does not reach back into it. The copy in quick was also taken before this,
        // which leaves deep against quick.
        synthesis.mode = "deep";
        QTest::newRow("a synthesis of another depth") << synthesis << quick << false;
        StoredAnalysis web = pairCalled(hyphen, "Ephesians 2:8-9");
        web.translation = "web";
        QTest::newRow("read in another translation") << pairCalled(hyphen, "Ephesians 2:8-9") << web << false;
        StoredAnalysis topic = interpretive;
        // Copied from the interpretive analysis, so it has no references; passage and translation
        // are equal in the topic rows, and the topic ids alone decide the outcome.
        topic.kind = StoredAnalysisKind::topic;
        topic.topicIds = {"t-faith", "t-salvation"};
        StoredAnalysis shuffled = topic;
        shuffled.topicIds = {"t-salvation", "t-faith"};
        StoredAnalysis otherTopics = topic;
        otherTopics.topicIds = {"t-faith", "t-grace"};
        QTest::newRow("a topic analysis's topics in any order") << topic << shuffled << true;
        QTest::newRow("a topic analysis of other topics") << topic << otherTopics << false;
    }

    void oneIdentityWhateverTheReferenceForm()
    {
        QFETCH(StoredAnalysis, one);
        QFETCH(StoredAnalysis, other);
        QFETCH(bool, same);
        // Compares the two truth values, so a row marked false fails when the identities are
        // equal, just as a row marked true fails when they differ.
        QCOMPARE(one.identity() == other.identity(), same);
    }

    void duplicatesFromEarlierBuildsFoldIntoTheNewest()
    {
        // Three saves of one pair by an earlier build, a hyphen or an en dash apart, around another analysis.
        ReferenceWeight newer = serpentWeight();
        // The changed summary marks the third save, so the test can tell which of the equal
        // records was kept.
        newer.summary = "The newest reading.";
        const QList<NoteBlock> first = referenceAnalysisBlocks(serpentWeight(), passageCalled("Romans 10:9-10"),
                                                               passageCalled("Ephesians 2:8-9"), "kjv");
        const QList<NoteBlock> second = referenceAnalysisBlocks(serpentWeight(), passageCalled("Romans 10:9\u201310"),
                                                                passageCalled("Ephesians 2:8-9"), "kjv");
        const QList<NoteBlock> other = referenceAnalysisBlocks(serpentWeight(), john314(), numbers219(), "kjv");
        const QList<NoteBlock> third = referenceAnalysisBlocks(newer, passageCalled("Romans 10:9\u201310"),
                                                               passageCalled("Ephesians 2:8\u20139"), "kjv");
        // The unrelated record stands between the second and third save, so folding has to work
        // across other content and not just between neighbours.
        const QList<NoteBlock> note = first + second + other + third;
        const QList<NoteBlock> kept = newestAnalysisBlocks(note);
        // The result holds the closing cards without their text blocks, in note order. The pair
        // appears where its last save stood, after the other analysis.
        QCOMPARE(kept, (QList<NoteBlock>{other.last(), third.last()}));
        // Reading an encoded note folds in the same way: four records give two analyses.
        const QList<StoredAnalysis> read = StoredAnalysis::inNote(NoteDocument{note}.encode());
        QCOMPARE(read.size(), 2);
        QCOMPARE(ReferenceWeight::fromJson(read.last().result).summary, QString("The newest reading."));

        // Saving the pair again leaves one record, where the newest stood, and the other analysis untouched.
        const QList<NoteBlock> again =
            referenceAnalysisBlocks(serpentWeight(), passageCalled("Rom 10:9-10"), passageCalled("Eph 2:8-9"), "kjv");
        const std::optional<QList<NoteBlock>> saved = analysisNoteWithRecord(note, again);
        QVERIFY(saved);
        // The text blocks of all three older saves go together with their cards. A leftover
        // heading or summary would make this comparison fail.
        QCOMPARE(*saved, other + again);
        // Saving the same record a second time gives no new content, which tells a caller that
        // there is nothing to write.
        QCOMPARE(analysisNoteWithRecord(*saved, again), std::nullopt);
    }

    void malformedBlocksReadAsNoneWhileTheirNeighboursRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // JSON text, or "-" to remove the key
        QTest::newRow("kind missing") << "kind" << "-";
        QTest::newRow("kind summary") << "kind" << "\"summary\"";
        QTest::newRow("result string") << "result" << "\"done\"";
        QTest::newRow("source missing") << "source" << "-";
        QTest::newRow("translation number") << "translation" << "3";
        // The base payload has no mode key, so this row adds one of the wrong type, while the
        // other rows change or remove a key that is there.
        QTest::newRow("mode number") << "mode" << "1";
        QTest::newRow("references object") << "references" << "{}";
    }

    void malformedBlocksReadAsNoneWhileTheirNeighboursRead()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        Json broken = storedPayload();
        // A lone dash is not valid JSON, so it can't clash with a value meant for parsing.
        if (value == "-")
            broken.erase(key.toStdString());
        else
            broken[key.toStdString()] = json::parse(value);
        // A wrong type or a missing key gives an empty optional and no exception.
        QVERIFY(!StoredAnalysis::fromBlock(embedWith(broken)));

        // Two analyses of other pairs around it.
        const NoteDocument note{
            {NoteBlock::textBlock("before"), embedWith(storedPayload()), embedWith(broken),
             StoredAnalysis{StoredAnalysisKind::reference, "kjv", john314(), {romans58()}, serpentWeight().toJson(), {}}
                 .toBlock("label", "snap")}};
        // The two good records target Numbers and Romans, so they have separate identities. With
        // equal pairs they would fold into one, and the count could not show that both were read.
        QCOMPARE(StoredAnalysis::inNote(note.encode()).size(), 2);
    }

    // A missing references key is accepted, unlike references of the wrong type, which make the
    // whole block unreadable. The analysis then loads, but without a target there is no orbit to
    // describe.
    void absentReferencesReadAsNoneAndGiveNoReferenceSpec()
    {
        Json payload = storedPayload();
        payload.erase("references");
        const std::optional<StoredAnalysis> stored = StoredAnalysis::fromBlock(embedWith(payload));
        QVERIFY(stored);
        QVERIFY(stored->references.isEmpty());
        QVERIFY(!stored->spec());
        // A number among the references is skipped and the valid passage beside it kept: two
        // entries in, one out, which is enough for a spec again.
        payload["references"] = Json::array({3, storedPayload()["source"]});
        QCOMPARE(StoredAnalysis::fromBlock(embedWith(payload))->references.size(), 1);
        QVERIFY(StoredAnalysis::fromBlock(embedWith(payload))->spec());

        // No note, a blank note and plain text that was never encoded as blocks each give an empty
        // list.
        QVERIFY(StoredAnalysis::inNote(std::nullopt).isEmpty());
        QVERIFY(StoredAnalysis::inNote(QString("  ")).isEmpty());
        QVERIFY(StoredAnalysis::inNote(QString("a plain legacy note")).isEmpty());
    }

    void specsOfEachKind()
    {
        const StoredAnalysis interpretive{StoredAnalysisKind::interpretive, "kjv", john314(), {}, creationWeight().toJson(), {}};
        QVERIFY(interpretive.interpretive());
        const std::optional<AnalysisOrbitSpec> sense = interpretive.spec();
        QVERIFY(sense);
        QCOMPARE(sense->dimensionKind, QString("Sense"));
        StoredAnalysis noSenses = interpretive;
        // The result parses but holds no senses, so it counts neither as an interpretive reading
        // nor as something to draw.
        noSenses.result = InterpretiveWeight{}.toJson();
        QVERIFY(!noSenses.interpretive());
        QVERIFY(!noSenses.spec());
        StoredAnalysis wrongKind = interpretive;
        // The result still holds its senses; the kind alone makes interpretive() answer false.
        wrongKind.kind = StoredAnalysisKind::reference;
        QVERIFY(!wrongKind.interpretive());

        const StoredAnalysis synthesis{StoredAnalysisKind::synthesis, "kjv", john314(), {numbers219(), romans58()},
                                       serpentSynthesis().toJson(), "deep"};
        QCOMPARE(synthesis.spec()->references.size(), 2);
        StoredAnalysis unreadable = synthesis;
        // Text where a list is expected makes the spec empty. The kind and both references are
        // still valid, so the result alone causes it.
        unreadable.result = Json{{"dimensions", "many"}};
        QVERIFY(!unreadable.spec());
    }

    void builtRecordsReadAsTheirText()
    {
        // Six blocks: the heading comes first, the dimensions stand at 2 to 4 and the card closes
        // the record.
        const QList<NoteBlock> reference = referenceAnalysisBlocks(serpentWeight(), john314(), numbers219(), "kjv");
        QCOMPARE(reference.size(), 6);
        QCOMPARE(reference[0].text, QString("Reference weight — John 3:14 \u22EF Numbers 21:9"));
        QCOMPARE(reference[2].text, QString("Typology · 55%\nThe lifted serpent is a type of the cross."));
        // A dimension without an explanation gives one line, with no trailing line break. The
        // first dimension above has one and gives two lines.
        QCOMPARE(reference[4].text, QString("Shared theme · 15%"));
        // The card's label shortens the target's book to Num, while the heading at index 0 spells
        // it out.
        QCOMPARE(reference[5].label, QString("Reference weight · John 3:14 \u22EF Num 21:9"));

        const QList<NoteBlock> interpretive = interpretiveAnalysisBlocks(john314(), creationWeight(), "kjv");
        QCOMPARE(interpretive[1].text, QString("Primary reading: A literal account of creation"));
        QCOMPARE(interpretive.last().label, QString("Interpretive analysis · John 3:14"));
        QCOMPARE(interpretive.last().snapshot,
                 QString("A literal account of creation. The verse opens the whole of Scripture. It names God as the maker."));

        const QList<NoteBlock> one = synthesisAnalysisBlocks("quick", {numbers219()}, serpentSynthesis(false), john314(), "kjv");
        QCOMPARE(one.size(), 3);
        // The count takes in the references and not the source passage, and the noun follows it:
        // one reference, two references.
        QCOMPARE(one.last().label, QString("Synthesis · John 3:14 + 1 reference"));
        const QList<NoteBlock> deep = synthesisAnalysisBlocks("deep", {numbers219(), romans58()}, serpentSynthesis(), john314(), "kjv");
        QCOMPARE(deep[2].text, QString("Numbers 21:9 · Typology\nThe serpent of brass."));
        QCOMPARE(deep.last().label, QString("Synthesis · John 3:14 + 2 references"));

        // Runs of spaces, tabs and line breaks become one space and the ends are trimmed. The next
        // check shows the length limit: 300 characters come back as 241.
        QCOMPARE(storedAnalysisSummary("  many\n\n  words\there "), QString("many words here"));
        QCOMPARE(storedAnalysisSummary(QString(300, 'a')).size(), 241);
    }

    void blocksToAppendFollowWhatTheNoteHolds()
    {
        const QList<NoteBlock> record = referenceAnalysisBlocks(serpentWeight(), john314(), numbers219(), "kjv");
        QVERIFY(analysisBlocksToAppend({}, {}).isEmpty());
        QCOMPARE(analysisBlocksToAppend({}, record), record);
        // A record already in the note adds nothing, even when the reader's own text stands before
        // it.
        QVERIFY(analysisBlocksToAppend(QList<NoteBlock>{NoteBlock::textBlock("mine")} + record, record).isEmpty());

        QList<NoteBlock> textOnly = record;
        // A note that has the text blocks but not the card. Just the card is added, so the text is
        // not repeated.
        textOnly.removeLast();
        QCOMPARE(analysisBlocksToAppend(textOnly, record), QList<NoteBlock>{record.last()});
        NoteBlock otherEmbed = record.last();
        // Another label is enough for the card to count as a different one, so the missing card is
        // still added.
        otherEmbed.label = "another";
        QCOMPARE(analysisBlocksToAppend(textOnly + QList<NoteBlock>{otherEmbed}, record), QList<NoteBlock>{record.last()});

        ReferenceWeight changed = serpentWeight();
        // The first share goes from 55 to 50. Heading and other dimensions stay equal, but the new
        // record is appended whole and not as a patch of the changed blocks.
        changed.dimensions[0].percent = 50;
        const QList<NoteBlock> newer = referenceAnalysisBlocks(changed, john314(), numbers219(), "kjv");
        QCOMPARE(analysisBlocksToAppend(record, newer), newer);
    }
};

LECTORIO_TEST(StoredAnalysisTest)

#include "stored_analysis_test.moc"
