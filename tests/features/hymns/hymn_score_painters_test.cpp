/*
 * Paints the score cursor and the note roll into images in memory and checks single pixels, areas
 * of ink and repaint decisions. The helpers build a known painter, a test changes a few fields on
 * it, and rendered or renderedRoll turns it into an image that starts transparent, so alpha tells
 * whether something was drawn. The expected coordinates follow from the numbers in cursorPainter
 * and tenNoteRoll, so a change there moves the pixels the tests read. Some roll tests also use the
 * size of the text cache to tell which texts were drawn.
 */
#include "features/hymns/presentation/widgets/hymn_note_roll_painter.h"
#include "features/hymns/presentation/widgets/hymn_score_cursor_painter.h"
#include "features/hymns/presentation/widgets/note_roll_text_cache.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

const QColor kAccent(0x20, 0x60, 0xC0);
const QColor kPaper(Qt::white);

// An empty n does not suppress the verse number: the tests find ink beside such a row, and verse 2
// tints the second of them.
VerseRow lyricRow(double y, double x = 80, double h = 30, std::optional<int> n = std::nullopt)
{
    return VerseRow{.y = y, .h = h, .x = x, .n = n};
}

// One system of four unnumbered rows and a shared refrain system under it.
HymnScoreCursorPainter cursorPainter()
{
    // The rows follow without gaps: 200, 230, 260 and 290, each 30 high, end at 320, the bottom of
    // a system that starts at 20 and is 300 high. The shared system spans 330 to 390 and its row
    // 350 to 380.
    HymnScoreCursorPainter painter;
    painter.systems = {
        ScoreSystem{.y = 20, .h = 300, .x = 50, .w = 500,
                    .rows = {lyricRow(200), lyricRow(230), lyricRow(260), lyricRow(290)}, .shared = false},
        ScoreSystem{.y = 330, .h = 60, .x = 50, .w = 500, .rows = {lyricRow(350)}, .shared = true}};
    // The needle's line lands on the middle of pixel column 330.
    painter.bar = CursorBar{.x = 300, .width = 60, .systemTop = 20, .systemHeight = 300, .systemIndex = 0,
                            .progress = 0.5, .needleX = 324.6, .heads = {{300, 100}, {300, 160}}};
    // Scale 1 keeps score units equal to pixels, so the tests can take pixel positions straight
    // from the rows and the bar.
    painter.scale = 1;
    painter.space = 10;
    painter.accent = kAccent;
    painter.diamondColor = kAccent;
    painter.maskColor = kPaper;
    return painter;
}

QImage rendered(const HymnScoreCursorPainter &painter, QSize size = {600, 400})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without the fill the alpha checks would read
    // garbage.
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(size));
    return image;
}

// Whether anything is drawn in the box.
bool inked(const QImage &image, const QRect &box)
{
    // QRect's bottom and right are the last row and column inside the box, hence the inclusive
    // loops: numberBox(200) covers x 52 to 73 and y 202 to 227.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Compares the whole colour with its alpha, so one translucent or antialiased pixel in the box is
// enough to fail.
bool uniform(const QImage &image, const QRect &box, QRgb colour)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

// Left of a row's text, where its verse number stands.
QRect numberBox(double rowY) { return QRect(52, int(rowY) + 2, 22, 26); }

// Ten notes over two seconds: melody on 60..64 and a lower voice on 53..57, ten pitch names.
std::shared_ptr<const HymnNoteRoll> tenNoteRoll()
{
    HymnNoteRoll roll;
    for (int i = 0; i < 5; ++i) {
        roll.notes.push_back(RollNote{i * 400, (i + 1) * 400, 60 + i, 0});
        roll.notes.push_back(RollNote{i * 400, (i + 1) * 400, 53 + i, 1});
    }
    // Both notes of a step start together, and the stable sort keeps melody before lower voice.
    // Even indexes are therefore melody: index 2 is pitch 61 at 400 ms. The syllables below and
    // the label places in the tests are keyed by these indexes.
    std::ranges::stable_sort(roll.notes, {}, &RollNote::startMs);
    // Derived from the notes, so the pitches are 53 to 57 and 60 to 64. The unused 58 and 59 get
    // no row.
    roll.pitches = HymnNoteRoll::_distinctPitches(roll.notes);
    roll.syllables = {{{0, "All"}, {2, "peo"}, {4, "ple"}}};
    return std::make_shared<const HymnNoteRoll>(roll);
}

// Each call makes a new object with equal colours, which the repaint test relies on.
std::shared_ptr<const NoteRollColors> rollColours()
{
    return std::make_shared<const NoteRollColors>(NoteRollColors{
        .backgroundTop = QColor(20, 20, 30), .backgroundBottom = QColor(10, 10, 20), .grid = QColor(255, 255, 255, 26),
        .pitchLabel = QColor(255, 255, 255, 140), .melodyTop = QColor(250, 250, 250), .melodyBottom = QColor(200, 190, 180),
        .tileInk = QColor(0x2A, 0x26, 0x22), .otherVoices = QColor(120, 150, 220, 107), .gold = QColor(0xF0, 0xC2, 0x4D),
        .marker = QColor(0x20, 0x60, 0xC0), .lyric = QColor(255, 255, 255, 219)});
}

// At 0.2 px per ms a 400 ms note is 80 px wide. The syllable map starts empty, so the pitch labels
// are the texts drawn until a test supplies words. The cache is a plain pointer that stays with
// the caller, who must keep it alive while the painter draws.
HymnNoteRollPainter rollPainter(NoteRollTextCache *texts, double playheadMs = 600)
{
    return HymnNoteRollPainter{.roll = tenNoteRoll(),
                               .playheadMs = playheadMs,
                               .pxPerMs = 0.2,
                               .beatMs = 400,
                               .verseSyllables = std::make_shared<const QMap<int, QString>>(),
                               .labelPlaces = std::make_shared<const QHash<int, LyricLabelPlace>>(),
                               .lanes = 1,
                               .colors = rollColours(),
                               .texts = texts};
}

QImage renderedRoll(const HymnNoteRollPainter &painter, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(size));
    return image;
}

} // namespace

class HymnScorePaintersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cursorNeedleIsGoldAndTheDiamondSitsOnTheTopHead()
    {
        const QImage image = rendered(cursorPainter());
        // At y 150 the needle is clear of the diamond on the head at y 100 and of the first lyric
        // row at y 200.
        QCOMPARE(image.pixel(330, 150), QRgb(0xFFE8B84B));
        // The diamond is opaque; without heads the same spot shows the translucent column.
        QCOMPARE(qAlpha(image.pixel(326, 100)), 255);
        HymnScoreCursorPainter headless = cursorPainter();
        headless.bar->heads.clear();
        const QImage bare = rendered(headless);
        QVERIFY(qAlpha(bare.pixel(326, 100)) < 255);
        QCOMPARE(bare.pixel(330, 150), QRgb(0xFFE8B84B));
    }

    void reducedMotionShowsTheColumnWithoutFlash()
    {
        HymnScoreCursorPainter settled = cursorPainter(); // progress 0.5: the flash is over
        HymnScoreCursorPainter reached = cursorPainter();
        // needleX is a field of its own and stays at 324.6 when progress changes, so the two
        // images can match pixel for pixel once the flash is suppressed.
        reached.bar->progress = 0;
        reached.reduceMotion = true;
        QCOMPARE(rendered(reached), rendered(settled));
        reached.reduceMotion = false;
        QVERIFY(rendered(reached) != rendered(settled));
    }

    void aColumnOfNoWidthLeavesNumbersAndTint()
    {
        HymnScoreCursorPainter painter = cursorPainter();
        // The bar is still present here, but with width 0 it must paint exactly like no bar at
        // all, which the comparison after the reset checks.
        painter.bar->width = 0;
        painter.activeVerse = 2;
        const QImage image = rendered(painter);
        QVERIFY(!inked(image, QRect(310, 40, 40, 140))); // no column, no needle
        QVERIFY(inked(image, numberBox(200)));
        // y 245 is the middle of the second row, 230 to 260. An opacity of 0.17 gives 0.17 * 255 =
        // 43.35, rounded to an alpha of 43.
        QCOMPARE(qAlpha(image.pixel(500, 245)), qRound(0.17 * 255));
        painter.bar.reset();
        QCOMPARE(rendered(painter), image);
    }

    void verseNumbersNeedRoomAndAPlace()
    {
        HymnScoreCursorPainter painter = cursorPainter();
        painter.bar.reset();
        // One row for each case: room and a place, no place, too little height. The gaps of 10 px
        // keep one row's ink out of the box of the next.
        painter.systems[0].rows = {lyricRow(200, 80, 30, 3), lyricRow(240, 0), lyricRow(280, 80, 9)};
        const QImage image = rendered(painter);
        QVERIFY(inked(image, numberBox(200)));
        QVERIFY(!inked(image, numberBox(240))); // its x is 0
        QVERIFY(!inked(image, QRect(52, 280, 22, 9))); // 9 px high: a 3.8 px number is left out
        // The shared system shows no number.
        QVERIFY(!inked(image, numberBox(350)));
    }

    void theSungVerseIsTinted_data()
    {
        QTest::addColumn<int>("verse");
        QTest::addColumn<int>("tintedRow");
        QTest::newRow("verse 2") << 2 << 1;
        // Verse 5 lies past the last row, so no numbered row may be tinted, yet the shared row
        // still is. The -1 equals no row index and so expects alpha 0 in all four rows.
        QTest::newRow("verse 5 of four rows") << 5 << -1;
        QTest::newRow("no verse") << 0 << -1;
    }
    void theSungVerseIsTinted()
    {
        QFETCH(int, verse);
        QFETCH(int, tintedRow);
        HymnScoreCursorPainter painter = cursorPainter();
        painter.bar.reset();
        painter.activeVerse = verse;
        const QImage image = rendered(painter);
        // The sampled points are the row centres 215, 245, 275 and 305.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(qAlpha(image.pixel(500, 215 + row * 30)), row == tintedRow ? qRound(0.17 * 255) : 0);
        // The shared refrain row is tinted for any verse.
        QCOMPARE(qAlpha(image.pixel(500, 365)), verse > 0 ? qRound(0.17 * 255) : 0);
    }

    void hiddenLyricsArePaintedOverButTheCursorStays()
    {
        HymnScoreCursorPainter painter = cursorPainter();
        painter.lyricsHidden = true;
        // With verse 2 active the rows at 230 and 350 would carry a tint, so the mask has to cover
        // tint and numbers as well as the lyrics.
        painter.activeVerse = 2;
        const QImage image = rendered(painter);
        // Each box leaves out the first and last pixel line of its 30 px row: for 200 it covers y
        // 201 to 228.
        for (const double rowY : {200.0, 230.0, 260.0, 290.0, 350.0})
            QVERIFY(uniform(image, QRect(52, int(rowY) + 1, 200, 28), kPaper.rgba()));
        QCOMPARE(image.pixel(330, 150), QRgb(0xFFE8B84B));
    }

    void cursorRepaintsOnlyForWhatItDraws()
    {
        const HymnScoreCursorPainter base = cursorPainter();
        QVERIFY(!base.shouldRepaint(base));
        HymnScoreCursorPainter other = base;
        // shouldRepaint does not look at the heads, the system height, the space, the systems or
        // the font family, so all five can differ at once without asking for a repaint.
        other.bar->heads.clear();
        other.bar->systemHeight = 10;
        other.space = 99;
        other.systems.clear();
        other.fontFamily = QStringLiteral("Serif");
        QVERIFY(!other.shouldRepaint(base));
        // Starting again from base leaves a single difference to decide each check.
        other = base;
        other.bar->needleX += 1;
        QVERIFY(other.shouldRepaint(base));
        other = base;
        other.bar.reset();
        QVERIFY(other.shouldRepaint(base));
        other = base;
        other.maskColor = Qt::black;
        QVERIFY(other.shouldRepaint(base));
    }

    void rollLayoutLeavesRoomForTheLyrics()
    {
        NoteRollTextCache texts;
        HymnNoteRollPainter painter = rollPainter(&texts);
        // Without syllables 8 px stay free under the plot, 300 - 8 = 292. Syllables in two lanes
        // take 50 px more, which leaves 242.
        QCOMPARE(painter._layout(QSizeF(600, 300))->plot.bottom(), 292.0);
        painter.verseSyllables = std::make_shared<const QMap<int, QString>>(painter.roll->syllablesFor(1));
        painter.lanes = 2;
        QCOMPARE(painter._layout(QSizeF(600, 300))->plot.bottom(), 300.0 - 50 - 8);
        const _RollLayout layout = *painter._layout(QSizeF(600, 300));
        QCOMPARE(layout.rowTop(64), layout.rowsTop);  // the highest pitch on top
        // Rows are counted over the pitches present, not over semitones: 53 is eleven semitones
        // below 64 but only nine rows down.
        QCOMPARE(layout.rowTop(53), layout.rowsTop + 9 * layout.rowHeight);
        QCOMPARE(layout.playheadX, 30 + 0.3 * layout.plot.width());
    }

    void aNarrowRollShowsOnlyItsBackground()
    {
        NoteRollTextCache texts;
        HymnNoteRollPainter empty = rollPainter(&texts);
        // The roll is shared and const, so the pitches are cleared on a copy. Without pitches the
        // painter draws just the background, which serves as the reference image.
        auto noPitches = std::make_shared<HymnNoteRoll>(*empty.roll);
        noPitches->pitches.clear();
        empty.roll = noPitches;
        const QImage background = renderedRoll(empty, QSize(78, 200));
        // The limit lies between these widths: at 78 px a full roll looks like the empty one, at
        // 79 px its content appears.
        QCOMPARE(renderedRoll(rollPainter(&texts), QSize(78, 200)), background);
        QVERIFY(renderedRoll(rollPainter(&texts), QSize(79, 200)) != renderedRoll(empty, QSize(79, 200)));
        QCOMPARE(qAlpha(background.pixel(0, 0)), 0); // rounded corners
    }

    void narrowRowsLabelEveryOtherPitch_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("labels");
        // Sixteen pixels of the height do not go to rows. The other 80 over ten pitches give rows
        // of 8 px, where every second pitch is labelled; 100 give rows of 10 px, where all ten
        // are.
        QTest::newRow("8 px rows") << 16 + 80 << 5;
        QTest::newRow("10 px rows") << 16 + 100 << 10;
    }
    void narrowRowsLabelEveryOtherPitch()
    {
        NoteRollTextCache texts;
        HymnNoteRollPainter painter = rollPainter(&texts, -100000); // every tile far to the right
        QFETCH(int, height);
        QFETCH(int, labels);
        // The notes start 100000 * 0.2 = 20000 px right of the playhead and there are no
        // syllables, so each cache entry counted below is one pitch label.
        renderedRoll(painter, QSize(600, height));
        QCOMPARE(int(texts.size()), labels);
    }

    void notesAtThePlayheadArePastOrCurrent()
    {
        NoteRollTextCache texts;
        // The melody note 400..800 ends where note 800..1200 starts.
        const HymnNoteRollPainter painter = rollPainter(&texts, 800);
        const QImage image = renderedRoll(painter, QSize(600, 300));
        const _RollLayout layout = *painter._layout(QSizeF(600, 300));
        const auto tileCentre = [&](const RollNote &note) {
            // A tile spans its times scaled around the playhead. The note 400..800 has its middle
            // at (600 - 800) * 0.2 = -40 px, so the sample lies at -28, inside -80 to 0. The note
            // 800..1200 is sampled at 52, inside 0 to 80.
            return QPoint(int(layout.playheadX + ((note.startMs + note.endMs) / 2.0 - 800) * 0.2 + 12),
                          int(layout.rowTop(note.pitch) + layout.rowHeight / 2));
        };
        const QColor past = QColor::fromRgba(image.pixel(tileCentre(RollNote{400, 800, 61, 0})));
        const QColor current = QColor::fromRgba(image.pixel(tileCentre(RollNote{800, 1200, 62, 0})));
        QVERIFY2(current.red() > 240 && current.green() > 220, qPrintable(current.name()));
        QVERIFY2(past.red() < 160, qPrintable(past.name()));
        // A note includes its start and excludes its end, so exactly one melody note is current at
        // 800 ms. The lower voice's note that starts at the same moment is not returned, and at -1
        // ms nothing has begun.
        QCOMPARE(painter._markedMelody(), std::optional(RollNote{800, 1200, 62, 0}));
        QVERIFY(!rollPainter(&texts, -1)._markedMelody());
    }

    void syllablesFarLeftOfThePlotAreNotDrawn()
    {
        NoteRollTextCache texts;
        HymnNoteRollPainter painter = rollPainter(&texts);
        const QSizeF size(600, 300);
        const _RollLayout layout = *painter._layout(size);
        // Shift the labels of notes 0 (at 0 ms) and 2 (at 400 ms) to start 210 and 150 px left of the plot.
        painter.playheadMs = 0;
        const double x0 = layout.playheadX + 2;
        const double x2 = layout.playheadX + 400 * 0.2 + 2;
        auto places = std::make_shared<QHash<int, LyricLabelPlace>>();
        // The shift is added to the label's normal start: x0 + shift comes to 210 px left of the
        // plot. The limit for drawing thus lies somewhere between 150 and 210 px.
        places->insert(0, {.lane = 0, .shift = layout.plot.left() - 210 - x0});
        places->insert(2, {.lane = 0, .shift = layout.plot.left() - 150 - x2});
        painter.labelPlaces = places;
        painter.verseSyllables = std::make_shared<const QMap<int, QString>>(QMap<int, QString>{{0, "far"}, {2, "near"}});
        renderedRoll(painter, size.toSize());
        // A miss makes get add an entry, so an unchanged size means the painter had already asked
        // for this text. Colour, weight and size must equal the painter's, or even a drawn text
        // would count as missing. A probe leaves its text in the cache, so each text can be asked
        // for once.
        const auto cached = [&texts](const QString &text) {
            const qsizetype before = texts.size();
            (void)texts.get(text, QColor(255, 255, 255, 255), 500, 12.5);
            return texts.size() == before;
        };
        QVERIFY(!cached(QStringLiteral("far")));
        QVERIFY(cached(QStringLiteral("near")));
    }

    void rollRepaintsOnlyForWhatItDraws()
    {
        NoteRollTextCache texts;
        const HymnNoteRollPainter base = rollPainter(&texts);
        HymnNoteRollPainter other = base;
        // Neither the beat length nor the cache pointer counts as a change of the picture.
        other.beatMs = 123;
        other.texts = nullptr;
        QVERIFY(!other.shouldRepaint(base));
        other = base;
        other.playheadMs += 1;
        QVERIFY(other.shouldRepaint(base));
        other = base;
        // Colours are compared by object, not by value. A caller that builds a new palette for
        // each frame would therefore repaint each time.
        other.colors = rollColours(); // equal colours, another object
        QVERIFY(other.shouldRepaint(base));
        other = base;
        other.lanes = 2;
        QVERIFY(other.shouldRepaint(base));
    }

    void theTextCacheFlushesPastFourHundred()
    {
        NoteRollTextCache texts;
        // The limit is tested when a new text comes in, before it is added: the 401st still finds
        // 400 entries and stays.
        for (int i = 0; i < 401; ++i)
            (void)texts.get(QString::number(i), Qt::white, 500, 12);
        QCOMPARE(texts.size(), 401);
        // A hit leaves the full cache alone. The next new text finds 401 entries, clears them all
        // and remains as the single one.
        const auto again = texts.get(QStringLiteral("7"), Qt::white, 500, 12);
        QCOMPARE(texts.size(), 401);
        QVERIFY(again->size.width() > 0);
        (void)texts.get(QStringLiteral("the 402nd"), Qt::white, 500, 12);
        QCOMPARE(texts.size(), 1);
        // The key holds the colour, size and weight.
        (void)texts.get(QStringLiteral("the 402nd"), Qt::black, 500, 12);
        (void)texts.get(QStringLiteral("the 402nd"), Qt::white, 700, 12);
        (void)texts.get(QStringLiteral("the 402nd"), Qt::white, 500, 14);
        QCOMPARE(texts.size(), 4);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the .moc has to be included after it; otherwise
// its meta-object code would be missing.
LECTORIO_TEST(HymnScorePaintersTest)
#include "hymn_score_painters_test.moc"
