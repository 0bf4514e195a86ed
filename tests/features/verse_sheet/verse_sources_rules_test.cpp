/*
 * Checks the rules behind a verse's hymn and letter sources: how references and titles are worded,
 * how hymn appearances are grouped, which recordings and links are offered, and which letters
 * cover a verse. The small builders at the top make records that go either straight into the rule
 * functions or into real widgets, whose pills, buttons and tooltips are then read back. A group's
 * results feed the choice of recordings, which answers with indexes into that same list. The link
 * test swaps the shared link opener and has to put it back before it ends.
 */
#include "features/verse_sheet/application/verse_hymn_lookup.h"
#include "features/verse_sheet/application/verse_letter_matches.h"
#include "features/verse_sheet/application/verse_link_texts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_hymn_cards.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/links/external_link.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Makes the type known to Qt's meta-type system, so that scriptureRanges_data can use it as a
// table column and QFETCH can read it back.
Q_DECLARE_METATYPE(lectorio::HymnScriptureRef)

namespace {

// An empty hymnal leaves result.hymnal unset and drops the tradition too; the tests use this for
// an appearance whose hymnal is unknown. Otherwise one code serves for the hymnal's first two
// fields and its name, so "PSA" is shown as "PSA Hymnal".
HymnLookupResult lookup(const QString &hymnId, const QString &hymnal, const QString &tradition)
{
    HymnLookupResult result;
    result.hymn.id = hymnId;
    result.hymn.title = hymnId + QStringLiteral(" title");
    if (!hymnal.isEmpty())
        result.hymnal = HymnalSource{hymnal, hymnal, hymnal + QStringLiteral(" Hymnal"), tradition};
    return result;
}

// The arguments follow reading order, start before end: ("john", 3, 16, 4, 2) means 3:16 to 4:2.
// Leaving out lastChapter keeps the range in the starting chapter, and leaving out both verses
// means the whole chapter.
HymnScriptureRef scripture(const QString &book, int chapter, std::optional<int> first, std::optional<int> lastChapter,
                           std::optional<int> last, const QString &type)
{
    return {.id = {}, .hymnId = {}, .bookId = book, .chapterStart = chapter, .verseStart = first,
            .chapterEnd = lastChapter, .verseEnd = last, .refType = type};
}

HymnExternalLink listening(HymnPlatform platform, const QString &url, std::optional<QString> performer = std::nullopt)
{
    return {.hymnId = QStringLiteral("h"), .platform = platform, .url = url, .performer = std::move(performer)};
}

// Sets no end chapter, so these references are meant to stay within one chapter. Without verses
// the reference stands for the whole chapter, which lettersOfAVerse relies on.
LetterScriptureRef letterRef(const QString &letterId, int chapter, std::optional<int> first, std::optional<int> last,
                             std::optional<QString> section = std::nullopt)
{
    LetterScriptureRef ref;
    ref.letterId = letterId;
    ref.sectionId = std::move(section);
    ref.bookId = QStringLiteral("philippians");
    ref.chapterStart = chapter;
    ref.verseStart = first;
    ref.verseEnd = last;
    return ref;
}

// Each link sits on Philippians 1:1; the tests tell links apart by id and letterId alone.
PersonalLetterRef letterLink(const QString &id, const QString &letterId)
{
    PersonalLetterRef ref;
    ref.id = id;
    ref.letterId = letterId;
    ref.bookId = QStringLiteral("philippians");
    ref.chapterStart = ref.chapterEnd = 1;
    ref.verseStart = ref.verseEnd = 1;
    return ref;
}

// Writes a match as "letter@section", with "-" for no section, so that one list comparison checks
// order, letter and chosen section together.
QStringList letterIdsOf(const QList<OnlineLetterMatch> &matches)
{
    QStringList ids;
    for (const OnlineLetterMatch &match : matches)
        ids << match.letter.id + QLatin1Char('@') + match.sectionId.value_or(QStringLiteral("-"));
    return ids;
}

} // namespace

class VerseSourcesRulesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptureRanges_data()
    {
        QTest::addColumn<HymnScriptureRef>("ref");
        QTest::addColumn<QString>("line");
        QTest::newRow("verses of a chapter") << scripture("psalms", 23, 1, std::nullopt, 6, "primary")
                                             << QStringLiteral("Psalms 23:1\u20136 \u00B7 primary");
        // When the range ends in another chapter, the book name is repeated after the dash; within
        // one chapter just the last verse follows, as in 23:1–6.
        QTest::newRow("across chapters") << scripture("john", 3, 16, 4, 2, "allusion")
                                         << QStringLiteral("John 3:16 \u2013 John 4:2 \u00B7 allusion");
        // An end equal to the start in both chapter and verse collapses to a single verse, so no
        // "90:1–1" appears.
        QTest::newRow("one verse given twice") << scripture("psalms", 90, 1, 90, 1, "primary")
                                               << QStringLiteral("Psalms 90:1 \u00B7 primary");
        // The book name is made readable from its hyphenated id, with "of" kept in lower case.
        // With no verses there is no colon either.
        QTest::newRow("a whole chapter") << scripture("song-of-solomon", 2, std::nullopt, std::nullopt, std::nullopt, "theme")
                                         << QStringLiteral("Song of Solomon 2 \u00B7 theme");
        QTest::newRow("first verse only") << scripture("1-corinthians", 13, 4, std::nullopt, std::nullopt, "primary")
                                          << QStringLiteral("1 Corinthians 13:4 \u00B7 primary");
    }

    void scriptureRanges()
    {
        QFETCH(HymnScriptureRef, ref);
        QFETCH(QString, line);
        QCOMPARE(formatHymnScriptureRange(ref), line);
    }

    void groupsTraditionsAndRecordings()
    {
        HymnLookupResult first = lookup("our-help", "PSA", "Reformed");
        HymnLookupResult second = lookup("our-help", "REF", "Reformed");
        second.tune = Tune{"ST-ANNE", "St. Anne"};
        second.audioUrlPiano = QStringLiteral("https://example.org/piano.mp3");
        HymnLookupResult third = lookup("our-help", "LUT", "Lutheran");
        third.audioUrlOrgan = QStringLiteral("https://example.org/organ.mp3");
        HymnLookupResult unknown = lookup("our-help", QString(), QString());
        const HymnLookupResult other = lookup("old-hundredth", "PSA", "");

        // The other hymn stands between two appearances of "our-help", so grouping has to go by
        // hymn id and not by neighbours. Groups come in the order their hymn is first met, and
        // results keep their order inside a group.
        const QList<HymnLookupGroup> groups = groupHymnLookups({first, other, second, third, unknown});
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].hymnId, QStringLiteral("our-help"));
        QCOMPARE(groups[0].results.size(), 4);
        QCOMPARE(groups[1].hymnId, QStringLiteral("old-hundredth"));
        // "Reformed" comes from two hymnals but is listed once, in order of first appearance. The
        // result without a hymnal adds nothing.
        QCOMPARE(uniqueHymnTraditions(groups[0].results), QStringList({"Reformed", "Lutheran"}));
        // This result has a hymnal, but its tradition is an empty string, which must not become a
        // blank entry.
        QVERIFY(uniqueHymnTraditions(groups[1].results).isEmpty());

        // Only the second appearance has a piano: its recording and its subtitle.
        const HymnCardRecordings recordings = hymnCardRecordings(groups[0].results);
        QVERIFY(!recordings.hasChoir());
        QVERIFY(recordings.hasInstrument());
        // The source indexes count within the group, not within the list passed to
        // groupHymnLookups: "second" was at position 2 there but is at 1 here, because the other
        // hymn has its own group.
        QCOMPARE(recordings.pianoSource, 1);
        QCOMPARE(recordings.organSource, 2);
        QCOMPARE(hymnTrackSubtitle(groups[0].results[recordings.pianoSource]),
                 std::optional<QString>("REF Hymnal \u00B7 St. Anne"));
        // With neither hymnal nor tune there is nothing to join, so the subtitle is absent and not
        // an empty string.
        QCOMPARE(hymnTrackSubtitle(unknown), std::nullopt);

        const HymnTrack both = hymnInstrumentTrack("our-help", "O God", hymnInstrumentsOf(recordings.pianoUrl, recordings.organUrl),
                                                   std::nullopt, std::nullopt);
        // The suffix keeps the instrument track's id apart from the choir track's, which is the
        // plain hymn id, as lookupCardPieces checks.
        QCOMPARE(both.id, QStringLiteral("our-help#inst"));
        // With both instruments on offer the piano is the one loaded first, while both addresses
        // stay in instrumentUrls. The organ leads when the piano address is empty, as the next
        // track shows.
        QCOMPARE(both.audioUri, recordings.pianoUrl);
        QCOMPARE(both.instrument, std::optional<QString>("Piano"));
        QCOMPARE(both.instrumentUrls.size(), 2);
        QVERIFY(!both.isAiChoir);
        const HymnTrack organ = hymnInstrumentTrack("our-help", "O God", hymnInstrumentsOf(QString(), recordings.organUrl),
                                                    std::nullopt, std::nullopt);
        QCOMPARE(organ.audioUri, recordings.organUrl);
        QCOMPARE(organ.instrument, std::optional<QString>("Organ"));
        QVERIFY(hymnInstrumentsOf(QString(), QString()).isEmpty());
    }

    void listeningLinks()
    {
        const QList<HymnExternalLink> links = {listening(HymnPlatform::youtube, "https://youtube.com/x", "The Choir"),
                                               listening(HymnPlatform::hymnary, "https://hymnary.org/x"),
                                               listening(HymnPlatform::spotify, "https://spotify.com/x"),
                                               listening(HymnPlatform::other, "https://example.org/x")};
        QCOMPARE(shownHymnLinks(links, false).size(), 4);
        // The second argument says that the hymn has an instrument recording of its own. The
        // Hymnary link is then left out, so four links become three; the others are unaffected.
        const QList<HymnExternalLink> withInstrument = shownHymnLinks(links, true);
        QCOMPARE(withInstrument.size(), 3);
        for (const HymnExternalLink &link : withInstrument)
            QVERIFY(link.platform != HymnPlatform::hymnary);

        HymnLinkButton youtube(links[0]);
        QCOMPARE(youtube.toolTip(), QStringLiteral("Listen on YouTube \u2014 The Choir"));
        HymnLinkButton other(links[3]);
        QCOMPARE(other.label(), QStringLiteral("Listen"));
        QCOMPARE(other.toolTip(), QStringLiteral("Listen on Listen"));
    }

    void onlyWebLinksOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QStringLiteral("https://hymnary.org/text/o_god_our_help") << true;
        QTest::newRow("http") << QStringLiteral("http://example.org/listen") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("an app's scheme") << QStringLiteral("spotify:track:123") << false;
        QTest::newRow("not a link") << QStringLiteral("::") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void onlyWebLinksOpen()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        QList<QUrl> opened;
        // The opener is shared state and this lambda holds a reference to a local list. It records
        // each address and reports success, so no browser is started.
        setExternalLinkOpenerForTesting([&opened](const QUrl &address) {
            opened << address;
            return true;
        });
        HymnLinkButton button(listening(HymnPlatform::other, url));
        tap(&button);
        // Reset before the comparison, because a failing QCOMPARE returns at once and would leave
        // an opener that refers to a list already gone.
        setExternalLinkOpenerForTesting({});
        // A refused address must not reach the opener at all, so the count is zero for file,
        // javascript, spotify, malformed and empty addresses, and one for http and https.
        QCOMPARE(opened.size(), opens ? 1 : 0);
    }

    void linkLines()
    {
        // Equal ends give the singular "v."; different ends give "vv." and an en dash.
        QCOMPARE(personalLinkSpanLine(16, 16), QStringLiteral("You linked v.16"));
        QCOMPARE(personalLinkSpanLine(16, 18), QStringLiteral("You linked vv.16\u201318"));
        QCOMPARE(hymnMatchCountLine(1), QStringLiteral("1 hymn matched for this verse"));
        QCOMPARE(hymnMatchCountLine(2), QStringLiteral("2 hymns matched for this verse"));
        // The flag tells whether the link was newly made; false gives the message for a link that
        // already exists.
        QCOMPARE(verseLinkMessage("Old Hundredth", true), QStringLiteral("Linked to Old Hundredth"));
        QCOMPARE(verseLinkMessage("Old Hundredth", false), QStringLiteral("Old Hundredth is already linked to this verse"));
        Letter letter{.id = "pol-phil", .title = "The Epistle of Polycarp to the Philippians"};
        QCOMPARE(letterLinkTitle(letter, QStringLiteral("Greeting")),
                 QStringLiteral("The Epistle of Polycarp to the Philippians \u00B7 Greeting"));
        QCOMPARE(letterLinkTitle(letter, std::nullopt), letter.title);
        // Without a short title the full title stands in, so a caller gets a usable name either
        // way.
        QCOMPARE(letterShortTitle(letter), letter.title);
        letter.shortTitle = QStringLiteral("To the Philippians");
        QCOMPARE(letterShortTitle(letter), QStringLiteral("To the Philippians"));
    }

    void lettersOfAVerse()
    {
        LetterLibrary library;
        library.letters = {Letter{.id = "a", .title = "A"}, Letter{.id = "b", .title = "B"}, Letter{.id = "c", .title = "C"}};
        // b's first covering reference comes first, a's second one names a section; d is not in the library.
        library.scriptureRefs = {letterRef("b", 1, 1, 2, "b-3"), letterRef("a", 2, 1, 3), letterRef("a", 1, std::nullopt, std::nullopt),
                                 letterRef("a", 1, 1, 1, "a-9"), letterRef("d", 1, 1, 1), letterRef("b", 1, 1, 1, "b-4")};
        library.portraits.insert("a", "/portraits/a.png");
        // Five references cover 1:1, but each letter is matched once, through its first covering
        // reference. For a that is the whole chapter, which names no section, so the later "a-9"
        // is passed over. For b it is "b-3". The result lists a before b although b's reference
        // comes first, so reference order does not decide the order of letters.
        const QList<OnlineLetterMatch> online = onlineLettersForVerse(library, "philippians", 1, 1);
        QCOMPARE(letterIdsOf(online), QStringList({"a@-", "b@b-3"}));
        QCOMPARE(online[0].portrait, std::optional<QString>("/portraits/a.png"));
        QVERIFY(onlineLettersForVerse(library, "philippians", 3, 1).isEmpty());
        // Citations are counted per reference, not per letter: two for a and two for b make 4. The
        // one for d is left out because that letter is not in the library.
        QCOMPARE(installedLetterCitations(library, "philippians", 1, 1), 4);
        // In 2:2 the whole-chapter reference to chapter 1 no longer counts; just a's 2:1–3 covers
        // the verse.
        QCOMPARE(installedLetterCitations(library, "philippians", 2, 2), 1);

        // Links to letters not installed are not shown; the rest keep link order.
        const QList<PersonalLetterMatch> personal =
            personalLetterMatches({letterLink("l1", "c"), letterLink("l2", "gone"), letterLink("l3", "a")}, library);
        QCOMPARE(personal.size(), 2);
        QCOMPARE(personal[0].letter.id, QStringLiteral("c"));
        QCOMPARE(personal[1].ref.id, QStringLiteral("l3"));
    }

    void lookupCardPieces()
    {
        TempPreferences prefs;
        QTemporaryDir artwork;
        // The player is given a pointer to the preferences and the path of the artwork folder, so
        // both are declared before it and outlive it. The fake queue player takes the place of
        // real audio output.
        HymnAudioPlaybackStore player{std::make_unique<FakeAudioQueuePlayer>(), &prefs.store(), artwork.path()};
        HymnLookupResult result = lookup("our-help", "PSA", "Reformed");
        result.hymn.kind = HymnKind::psalm;
        result.hymn.psalmNumber = 90;
        result.hymnNumber = QStringLiteral("90");
        result.tune = Tune{"ST-ANNE", "St. Anne"};
        result.audioUrl = QStringLiteral("https://example.org/choir.mp3");
        result.audioUrlPiano = QStringLiteral("https://example.org/piano.mp3");
        result.externalLinks = {listening(HymnPlatform::hymnary, "https://hymnary.org/x"),
                                listening(HymnPlatform::youtube, "https://youtube.com/x")};
        result.scriptureRef = scripture("psalms", 90, 1, std::nullopt, 2, "primary");
        // Same hymn, but no hymnal, tune or recording: this second appearance should add a pill
        // and nothing else.
        HymnLookupResult unknown;
        unknown.hymn = result.hymn;
        unknown.hymnNumber = QStringLiteral("12");
        HymnLookupCard card({result, unknown}, player);
        QCOMPARE(card.appearancePills().size(), 2);
        QCOMPARE(card.appearancePills()[0]->hymnalText(), QStringLiteral("PSA Hymnal #90"));
        QCOMPARE(card.appearancePills()[0]->toolTip(), QStringLiteral("PSA Hymnal #90 \u00B7 St. Anne"));
        // An unknown hymnal is shown as "?", and its number is still given. With no tune to add,
        // the tooltip equals the pill's text.
        QCOMPARE(card.appearancePills()[1]->hymnalText(), QStringLiteral("? #12"));
        QCOMPARE(card.appearancePills()[1]->toolTip(), QStringLiteral("? #12"));
        QVERIFY(card.psalmPill());
        QCOMPARE(card.traditionPills().size(), 1);
        QVERIFY(card.choirButton());
        QCOMPARE(card.choirButton()->toolTip(), QStringLiteral("Play hymn (A.I. - rendered choir)"));
        QCOMPARE(card.choirButton()->track().id, QStringLiteral("our-help"));
        QVERIFY(card.choirButton()->track().isAiChoir);
        QVERIFY(card.instrumentButton());
        QCOMPARE(card.instrumentButton()->toolTip(), QStringLiteral("Play hymn"));
        // The subtitle of the appearance that supplies the recording becomes the track's author.
        QCOMPARE(card.instrumentButton()->track().author, std::optional<QString>("PSA Hymnal \u00B7 St. Anne"));
        // Two links went in. The piano recording makes the Hymnary one drop out, which leaves
        // YouTube.
        QCOMPARE(card.linkButtons().size(), 1);
        QCOMPARE(card.linkButtons()[0]->label(), QStringLiteral("YouTube"));
        QCOMPARE(card.scriptureLine(), QStringLiteral("Psalms 90:1\u20132 \u00B7 primary"));

        // A hymn with no appearance: one "?" pill, no play button, its links, no pill block.
        HymnLookupResult bare;
        bare.hymn.id = QStringLiteral("bare");
        bare.hymn.title = QStringLiteral("Bare");
        bare.externalLinks = {listening(HymnPlatform::hymnary, "https://hymnary.org/y")};
        HymnLookupCard plain({bare}, player);
        QCOMPARE(plain.appearancePills().size(), 1);
        QCOMPARE(plain.appearancePills()[0]->hymnalText(), QStringLiteral("?"));
        QVERIFY(!plain.choirButton() && !plain.instrumentButton() && !plain.psalmPill());
        QVERIFY(!plain.findChild<QWidget *>(QStringLiteral("HymnLookupPills")));
        // The same kind of Hymnary link stays here, since this hymn has no instrument recording to
        // replace it.
        QCOMPARE(plain.linkButtons().size(), 1);
    }
};

LECTORIO_TEST(VerseSourcesRulesTest)
#include "verse_sources_rules_test.moc"
