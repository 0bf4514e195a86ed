// The sideways strips of shadowed cards in the libraries: each strip leaves
// its cards' shadows room inside its viewport, so that they fade out as they
// do elsewhere instead of ending in a hard edge, and its first card still
// starts at the page's column.

#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "features/hymns/presentation/widgets/tab/hymns_explore_band.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "features/topics/presentation/widgets/topics_your_topics.h"
#include "platform/motion_preference.h"
#include "platform/audio_queue_player.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/navigation/router.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/cards/card_pointer_feedback.h"
#include "shared/widgets/cards/hymn_card_hooks.h"
#include "shared/widgets/cards/interactive_card.h"
#include "support/booted_window.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Shared by the sections that take a side margin and by the checks, so both sides measure from the
// same column.
constexpr int kColumn = 20;

// Each strip's section as its page places it: given the page's whole width, its
// cards starting at the page's column, 20 px in.

QWidget *creedsStrip()
{
    QList<ConfessionDocument> featured;
    for (const char *title : {"Nicene Creed", "Apostles' Creed", "Athanasian Creed"}) {
        ConfessionDocument document;
        // Makes an id out of the title: "Nicene Creed" becomes "nicene-creed".
        document.meta.id = QString::fromLatin1(title).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
        document.meta.title = QString::fromLatin1(title);
        document.meta.kind = QStringLiteral("creed");
        featured.append(document);
    }
    // 380 is the test page's width of 420 less the 20 px column on both sides.
    return new ConfessionsDiscoverView({.featured = featured, .desktop = false, .availableWidth = 380, .side = kColumn});
}

// Even letters are Lutheran and odd ones Reformed, so each of the two rows gets four of the eight.
QWidget *lettersStrip()
{
    LetterLibrary library;
    for (int i = 0; i < 8; ++i) {
        Letter letter;
        letter.id = QStringLiteral("letter-%1").arg(i);
        letter.title = QStringLiteral("Letter %1").arg(i);
        letter.author = i % 2 ? QStringLiteral("John Calvin") : QStringLiteral("Martin Luther");
        letter.tradition = i % 2 ? QStringLiteral("Reformed") : QStringLiteral("Lutheran");
        library.letters.append(letter);
    }
    return lettersTraditionRows(library.letters, {QStringLiteral("Reformed"), QStringLiteral("Lutheran")}, library,
                                [](const QString &, const LetterMark *) {}, [](const QString &) {});
}

// The player takes a pointer to the preferences and the artwork folder's path, so both are
// declared before it. The strip is handed references to the player and the connectivity store, so
// a rig has to outlive the strip built from it.
struct HymnsRig {
    TempPreferences prefs;
    QTemporaryDir artwork;
    HymnAudioPlaybackStore player{{}, &prefs.store(), artwork.path()};
    ConnectivityStore connectivity;
};

QWidget *hymnsStrip(HymnsRig &rig)
{
    HymnsExploreBandInputs inputs;
    for (int i = 0; i < 6; ++i) {
        Hymn hymn;
        hymn.id = QStringLiteral("hymn-%1").arg(i);
        hymn.title = QStringLiteral("Hymn %1").arg(i);
        inputs.playable.append(hymn);
    }
    // Two traditions: the band shows a row for each.
    inputs.traditionsOf = [](const Hymn &hymn) {
        // The last digit of the id decides: "hymn-3" is Reformed, "hymn-4" Lutheran. Six hymns
        // make three a row, just the number of cards the test waits for.
        return QStringList{hymn.id.back().digitValue() % 2 ? QStringLiteral("Reformed") : QStringLiteral("Lutheran")};
    };
    inputs.play = [](const Hymn &) {};
    return hymnsExploreBand(inputs, {rig.player, rig.connectivity, nullptr});
}

QWidget *topicsStrip()
{
    QList<Topic> own;
    for (int i = 0; i < 4; ++i)
        own.append({.id = QStringLiteral("mine-%1").arg(i), .name = QStringLiteral("Topic %1").arg(i),
                    .color = QStringLiteral("#3366AA"), .isCustom = true});
    return new TopicsYourTopics(own, false, [](const Topic &) {}, [] {}, kColumn);
}

// The strip holding the section's cards: the sideways scroll area an InteractiveCard is in.
QScrollArea *stripOf(QWidget &section)
{
    // Takes the first scroll area that holds a card, or null if none does. Where a section has a
    // row for each tradition, that one row stands for the section. A scroll area may have no
    // widget yet, hence the check.
    for (QScrollArea *scroll : section.findChildren<QScrollArea *>())
        if (scroll->widget() && !scroll->widget()->findChildren<InteractiveCard *>().isEmpty())
            return scroll;
    return nullptr;
}

QList<InteractiveCard *> cardsOf(QScrollArea &strip)
{
    QList<InteractiveCard *> cards = strip.widget()->findChildren<InteractiveCard *>();
    // findChildren returns cards in the order of the object tree, not by position; the test needs
    // the leftmost first and the rightmost last.
    std::sort(cards.begin(), cards.end(), [&strip](InteractiveCard *a, InteractiveCard *b) {
        return a->mapTo(strip.widget(), QPoint()).x() < b->mapTo(strip.widget(), QPoint()).x();
    });
    return cards;
}

// Where a resting card's shadows reach above and below it, and the page's margin beside it.
QRect shadowOf(InteractiveCard &card, QWidget &in)
{
    const QMarginsF resting = CardPointerFeedback::restingReach();
    // Fractions are rounded up, so a shadow reaching 7.2 px would ask for 8. The sides take the
    // page's 20 px margin instead of the shadow's own reach.
    const QMargins room(kColumn, int(std::ceil(resting.top())), kColumn, int(std::ceil(resting.bottom())));
    return QRect(card.mapTo(&in, QPoint()), card.size()).marginsAdded(room);
}

} // namespace

class CardStripShadowTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { MotionPreference::instance().setAnimationsDisabled(true); }
    // Both the motion preference and the palette are shared by the whole process, so tests that
    // run later would otherwise inherit them.
    void cleanupTestCase()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    void everyCardsShadowHasRoomInItsStrip_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("palette");
        // Four strips in two palettes make eight rows, named like "creeds-featured light".
        for (const char *strip : {"creeds-featured", "letters-tradition", "hymns-tradition", "topics-yours"})
            for (const char *palette : {"light", "dark"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(strip), QLatin1String(palette))))
                    << QString::fromLatin1(strip) << QString::fromLatin1(palette);
    }
    void everyCardsShadowHasRoomInItsStrip()
    {
        QFETCH(QString, strip);
        QFETCH(QString, palette);
        // Comes before any widget is made, because the page's ground colour is read from the
        // palette a few lines down.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // Declared before the page, so it is destroyed after the page and the hymn strip in it.
        HymnsRig hymns;
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette ground = page.palette();
        ground.setColor(QPalette::Window, AppColors::background());
        page.setPalette(ground);
        auto *column = new QVBoxLayout(&page);
        // No side margins: the strip itself has to provide the 20 px column, and its viewport must
        // reach the page's edges.
        column->setContentsMargins(0, 24, 0, 24);
        // The last choice has no test of its own, so any name but the first three builds the
        // topics strip.
        QWidget *section = strip == QStringLiteral("creeds-featured")    ? creedsStrip()
                           : strip == QStringLiteral("letters-tradition") ? lettersStrip()
                           : strip == QStringLiteral("hymns-tradition")   ? hymnsStrip(hymns)
                                                                          : topicsStrip();
        // The layout makes the section a child of the page, which then deletes it.
        column->addWidget(section);
        column->addStretch(1);
        page.resize(420, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QScrollArea *scroll = stripOf(*section);
        QVERIFY(scroll);
        // The cards may be built or laid out only after the page is shown, so they are waited for;
        // the list is read afresh after the events below, once positions have settled.
        QTRY_VERIFY(cardsOf(*scroll).size() >= 3);
        QCoreApplication::processEvents();
        const QList<InteractiveCard *> cards = cardsOf(*scroll);
        // The first card starts at the page's column.
        QCOMPARE(cards.first()->mapTo(&page, QPoint()).x(), kColumn);
        QWidget *viewport = scroll->viewport();
        // The content's place in viewport coordinates. It shifts with scrolling, so this value
        // holds only until the scroll bar moves.
        const QRect content(scroll->widget()->mapTo(viewport, QPoint()), scroll->widget()->size());
        // Above and below every card, within the viewport and the strip's content.
        const auto roomAboveAndBelow = [&](InteractiveCard *card) {
            const QRect shadow = shadowOf(*card, *viewport);
            // Two things can cut a shadow: the viewport, and the content widget the cards stand
            // in. The shadow has to fit within both, touching edges included.
            return viewport->rect().top() <= shadow.top() && viewport->rect().bottom() >= shadow.bottom()
                   && content.top() <= shadow.top() && content.bottom() >= shadow.bottom();
        };
        for (InteractiveCard *card : cards)
            QVERIFY2(roomAboveAndBelow(card),
                     qPrintable(QStringLiteral("%1's shadow %2 to %3 is cut by the strip 0 to %4")
                                    .arg(card->objectName())
                                    .arg(shadowOf(*card, *viewport).top())
                                    .arg(shadowOf(*card, *viewport).bottom())
                                    .arg(viewport->height() - 1)));
        // The strip reaches the page's edges, and the page's margin left of the first card is the strip's.
        QCOMPARE(viewport->mapTo(&page, QPoint()).x(), 0);
        QCOMPARE(viewport->width(), page.width());
        const QRect firstShadow = shadowOf(*cards.first(), *viewport);
        QVERIFY2(firstShadow.left() >= 0 && firstShadow.left() >= content.left(),
                 qPrintable(QStringLiteral("the first card's shadow starts at %1").arg(firstShadow.left())));
        // Taken before scrolling, so the picture shows the strip at its start.
        QVERIFY(saveSettledShot(page, QStringLiteral("card-strip-%1-%2-420x900.png").arg(strip, palette)));
        // At the strip's end, the last card's shadow has room on its right.
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // Measured again, because scrolling has moved the cards within the viewport.
        const QRect lastShadow = shadowOf(*cards.last(), *viewport);
        QVERIFY2(lastShadow.right() <= viewport->rect().right(),
                 qPrintable(QStringLiteral("the last card's shadow ends at %1 of %2")
                                .arg(lastShadow.right()).arg(viewport->width())));
        // Room in the viewport is not enough: the content has to extend 20 px past the last card
        // as well, or it would end beneath the shadow.
        const QRect scrolledContent(scroll->widget()->mapTo(viewport, QPoint()), scroll->widget()->size());
        QVERIFY2(lastShadow.right() <= scrolledContent.right(), "the strip's content ends under the last card's shadow");
    }
};

LECTORIO_TEST(CardStripShadowTest)

#include "card_strip_shadow_test.moc"
