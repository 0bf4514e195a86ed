/*
 * Drives the journal slide of the welcome carousel with clicks and reads back its mode, rows,
 * heights and painted pixels. A test builds and shows its own slide at 1280 by 800, so no selected
 * tab or pill carries over to the next test. Both the tab bodies and the reference lists change by
 * a cross-fade. Code that counts rows or measures heights therefore has to wait until the switch
 * has stopped, or move a manual clock until it has.
 */
#include "features/journal/application/journal_tab_controller.h"
#include "features/journal/presentation/widgets/journal_cited_rows.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_segmented_grid.h"
#include "features/onboarding/presentation/widgets/welcome_journal_slide.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/effects/press_bounce.h"
#include "support/kit_pointer.h"
#include "support/manual_animation_clock.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QImage>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The cast gives null while another tab's body is shown, so the result also tells whether
// References is on screen. Call it again after a tab change instead of keeping the pointer,
// because the switch then has different content.
JournalReferencesPreview *shownReferences(const JournalEntryPreview &preview)
{
    return qobject_cast<JournalReferencesPreview *>(preview.bodySwitch()->content());
}

// The colour under the circle's centre line, just above the row's bottom.
QColor belowTheCircle(_RefRow &row)
{
    QImage image(row.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the row's own background out, so a pixel
    // that nothing painted keeps alpha 0 from the fill above.
    row.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Pixel rows run from 0 to height - 1, so this is the last but one: in a row 60 high it reads
    // y = 58, where the connector still runs if there is one.
    return image.pixelColor(11, row.height() - 2);
}

} // namespace

class WelcomeJournalSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itOpensOnReferencesWithTheFourRowTimeline()
    {
        WelcomeJournalSlide slide;
        slide.resize(1280, 800);
        slide.show();
        JournalEntryPreview *preview = slide.preview();
        QCOMPARE(preview->tabs().index(), 2);
        JournalReferencesPreview *references = shownReferences(*preview);
        QVERIFY(references);
        QCOMPARE(references->mode(), JournalRefsMode::passages);
        const QList<JournalRefButton *> pills = references->pills()->pills();
        QCOMPARE(pills.size(), 4);
        QCOMPARE(pills[0]->look(), JournalRefButton::Look::modeCurrent);
        // A pill without a count goes in as -1, which matches none of the expected numbers, so a
        // missing count fails the comparison below.
        QList<int> counts;
        for (JournalRefButton *pill : pills)
            counts << pill->count().value_or(-1);
        QCOMPARE(counts, (QList<int>{4, 3, 2, 3}));
        // findChildren walks the whole subtree, so rows are counted only after the fade, when no
        // outgoing body can add its own.
        QTRY_VERIFY(!references->body()->switching());
        const QList<_RefRow *> rows = references->findChildren<_RefRow *>();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0]->headline(), QStringLiteral("Speaker referenced Genesis 50:20  \u00B7  2:55"));
        QCOMPARE(rows[1]->headline(), QStringLiteral("Speaker quoted Genesis 1:1\u20132  \u00B7  10:07"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(rows[i]->drawsConnector());
        QVERIFY(!rows[3]->drawsConnector());
        // The line runs on below the first circle and not below the last.
        QCOMPARE(belowTheCircle(*rows[0]), AppColors::border());
        // Only the alpha is compared: where no line is drawn the pixel is still the transparent
        // fill, and its colour says nothing.
        QVERIFY(belowTheCircle(*rows[3]).alpha() == 0);
        const QStringList texts = visibleKitTexts(slide);
        QVERIFY2(texts.contains(QStringLiteral("Take the sermon home")), qPrintable(texts.join(" | ")));
    }

    void thePillsShowEachListWithItsCount_data()
    {
        // The mode travels as an int, so the enum needs no metatype of its own for the data table.
        // The row counts 3, 2 and 3 are the numbers that the opening test reads from pills 1, 2
        // and 3.
        QTest::addColumn<int>("pill");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rows");
        QTest::newRow("theologians") << 1 << int(JournalRefsMode::theologians) << 3;
        QTest::newRow("words") << 2 << int(JournalRefsMode::words) << 2;
        QTest::newRow("topics") << 3 << int(JournalRefsMode::topics) << 3;
    }
    void thePillsShowEachListWithItsCount()
    {
        QFETCH(int, pill);
        QFETCH(int, mode);
        QFETCH(int, rows);
        WelcomeJournalSlide slide;
        slide.resize(1280, 800);
        slide.show();
        JournalReferencesPreview *references = shownReferences(*slide.preview());
        QTest::mouseClick(references->pills()->pills()[pill], Qt::LeftButton);
        QTRY_COMPARE(int(references->mode()), mode);
        // The mode changes when the fade begins, so the switch must still be running here. The
        // wait that follows lets it end before the rows are counted.
        QVERIFY(references->body()->switching());
        QTRY_VERIFY(!references->body()->switching());
        const QList<JournalListRow *> shown = references->body()->content()->findChildren<JournalListRow *>();
        QCOMPARE(shown.size(), rows);
        QCOMPARE(references->pills()->pills()[pill]->look(), JournalRefButton::Look::modeCurrent);
        // Chevron rows that do nothing: a tap changes nothing.
        for (JournalListRow *row : shown) {
            QVERIFY(row->isActive());
            QVERIFY(!row->isTappable());
        }
        QTest::mouseClick(shown.first(), Qt::LeftButton);
        QCOMPARE(int(references->mode()), mode);
        // The content is fetched anew, so a body that had been replaced by the tap would be the
        // one counted.
        QCOMPARE(references->body()->content()->findChildren<JournalListRow *>().size(), rows);
    }

    void theTabsCrossFadeWhileTheHeightEases_data()
    {
        // Index 2 is absent because the slide opens on it, so a tap there has no change of body or
        // height to measure. The body column holds the object name of the widget expected after
        // the tap.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("body");
        QTest::newRow("summary") << 0 << "JournalSummaryPreview";
        QTest::newRow("transcript") << 1 << "JournalTranscriptPreview";
        QTest::newRow("quiz") << 3 << "JournalQuizPreview";
    }
    void theTabsCrossFadeWhileTheHeightEases()
    {
        QFETCH(int, tab);
        QFETCH(QString, body);
        WelcomeJournalSlide slide;
        slide.resize(1280, 800);
        slide.show();
        JournalEntryPreview *preview = slide.preview();
        // The height is taken at rest, since a value read midway through the opening animation
        // would make the later comparison meaningless. This wait needs real time to pass, so it
        // has to come before the manual clock is created.
        QTRY_VERIFY(!preview->bodySwitch()->switching() && !preview->heightBox()->isAnimating());
        const int before = preview->heightBox()->height();
        // The clock is moved by hand, so the easing is seen however slow the machine.
        ManualAnimationClock clock;
        tap(preview->grid()->tile(tab)->bounce());
        QCOMPARE(preview->tabs().index(), tab);
        QCOMPARE(preview->bodySwitch()->content()->objectName(), body);
        QCOMPARE(preview->bodySwitch()->duration(), std::chrono::milliseconds(180));
        QVERIFY(preview->bodySwitch()->switching());
        // Ten steps of 50 ms allow 500 ms in all, and the 180 ms fade is passed by the fourth step
        // at 200 ms. The bound keeps an animation that does not end from hanging the test; the
        // check after the loop then fails instead.
        for (int step = 0; step < 10 && (preview->bodySwitch()->switching() || preview->heightBox()->isAnimating());
             ++step)
            clock.advance(std::chrono::milliseconds(50));
        QVERIFY(!preview->bodySwitch()->switching() && !preview->heightBox()->isAnimating());
        const int after = preview->heightBox()->height();
        QVERIFY(after != before);
        // Being different from before is not enough: the box has to stop at exactly the height the
        // new body asks for at the box's width.
        QCOMPARE(after, preview->bodySwitch()->heightForWidth(preview->heightBox()->width()));
    }

    void theQuizAlwaysShowsTheSecondAnswerRight()
    {
        WelcomeJournalSlide slide;
        slide.resize(1280, 800);
        slide.show();
        JournalEntryPreview *preview = slide.preview();
        tap(preview->grid()->tile(3)->bounce());
        QTRY_VERIFY(!preview->bodySwitch()->switching());
        QWidget *quiz = preview->bodySwitch()->content();
        QWidget *first = quiz->findChild<QWidget *>(QStringLiteral("JournalQuizOption:1"));
        QVERIFY(first);
        // The first answer is tapped because it is not the right one, so a quiz that marked the
        // reader's own choice would show its check mark here and fail below.
        QTest::mouseClick(first, Qt::LeftButton);
        const QStringList texts = visibleKitTexts(*quiz);
        QVERIFY2(texts.contains(QStringLiteral("2.  God sovereignly means it for good.")), qPrintable(texts.join(" | ")));
        // One check mark, beside the second answer, whatever was tapped.
        QWidget *second = quiz->findChild<QWidget *>(QStringLiteral("JournalQuizOption:2"));
        // The search starts from the option widget, so an icon found here belongs to that answer
        // and not to another part of the quiz.
        QVERIFY(second && second->findChild<KitIcon *>());
        QVERIFY(!first->findChild<KitIcon *>());
        QVERIFY(!quiz->findChild<QWidget *>(QStringLiteral("JournalQuizOption:3"))->findChild<KitIcon *>());
    }

    void returningToReferencesStartsAtPassagesAgain()
    {
        WelcomeJournalSlide slide;
        slide.resize(1280, 800);
        slide.show();
        JournalEntryPreview *preview = slide.preview();
        // Leaves the default mode first; without this step a body that kept its mode would also
        // pass the last check.
        QTest::mouseClick(shownReferences(*preview)->pills()->pills()[2], Qt::LeftButton);
        QTRY_COMPARE(shownReferences(*preview)->mode(), JournalRefsMode::words);
        // The way out and back is made without waiting between the taps, so the second tab change
        // may arrive while the first fade is still running.
        tap(preview->grid()->tile(0)->bounce());
        tap(preview->grid()->tile(2)->bounce());
        // The helper gives null until the References body is the content again, so this wait has
        // to come before its mode is read.
        QTRY_VERIFY(shownReferences(*preview));
        QCOMPARE(shownReferences(*preview)->mode(), JournalRefsMode::passages);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// below the full class definition.
LECTORIO_TEST(WelcomeJournalSlideTest)
#include "welcome_journal_slide_test.moc"
