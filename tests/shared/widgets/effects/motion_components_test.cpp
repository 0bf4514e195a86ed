/*
 * Checks widgets that move or fit themselves to their space: chip marquee, shrinking heading,
 * scroll hint, topic ribbon, reveal, height box and scale switch. Their sums are tested through
 * static functions with tables of numbers, the widgets by showing them and waiting. QTRY checks
 * stand where a result needs the event loop, for measuring, layout, a running animation or a
 * deferred delete; plain checks right after a call demand that the result is there at once.
 * Several tests disable animations for the whole process, and cleanup() enables them again.
 */
#include "platform/motion_preference.h"
#include "shared/widgets/cards/topic_ribbon.h"
#include "shared/widgets/controls/scale_switch.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/animated_reveal.h"
#include "shared/widgets/effects/scroll_more_hint.h"
#include "shared/widgets/effects/two_row_chip_marquee.h"
#include "shared/widgets/text/shrink_to_fit_text.h"
#include "support/test_registry.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// Names count from 1, so a chip's name tells its position in the list.
QList<MarqueeChip> chipsNamed(int count)
{
    QList<MarqueeChip> chips;
    for (int i = 1; i <= count; ++i)
        chips.append({QStringLiteral("Topic %1").arg(i), QColor(Qt::darkGreen), {}});
    return chips;
}

// The text goes in unchecked, so a test can pass one that is no colour.
Topic topicColoured(const QString &colour)
{
    Topic topic;
    topic.id = colour;
    topic.name = colour;
    topic.color = colour;
    return topic;
}

// A scroll area over a column of a given height, in a 200 px viewport.
QScrollArea *listOf(int contentHeight)
{
    auto *area = new QScrollArea;
    auto *content = new QWidget;
    content->setFixedSize(180, contentHeight);
    area->setWidget(content);
    area->setFixedSize(200, 200);
    return area;
}

} // namespace

class MotionComponentsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void marqueeCopiesAndPeriod_data()
    {
        QTest::addColumn<double>("band");
        QTest::addColumn<double>("copy");
        QTest::addColumn<int>("copies");
        // Three copies of 220 cover 500, and a fourth keeps the band covered while the row moves
        // by up to one copy.
        QTest::newRow("220 in 500") << 500.0 << 220.0 << 4;
        // A copy not measured yet has width 0 and cannot be divided by; the count is then 2.
        QTest::newRow("unmeasured") << 500.0 << 0.0 << 2;
        QTest::newRow("wide copy") << 300.0 << 900.0 << 2;
        // Covering 2000 with copies of 10 would take 200 and more; the count stops at 16.
        QTest::newRow("tiny copy") << 2000.0 << 10.0 << 16;
    }
    void marqueeCopiesAndPeriod()
    {
        QFETCH(double, band);
        QFETCH(double, copy);
        QFETCH(int, copies);
        QCOMPARE(MarqueeRow::copyCountFor(band, copy), copies);
    }

    void marqueeMeasuresThenGlides()
    {
        // 220 px in 10 s is 22 px a second.
        QCOMPARE(MarqueeRow::periodFor(220), 10000ms);
        TwoRowChipMarquee marquee(chipsNamed(7));
        // Not shown yet, so nothing is measured and the count is that of the "unmeasured" row
        // above.
        QCOMPARE(marquee.topRow()->copyCount(), 2);
        // A band narrower than either row's chips.
        marquee.resize(200, 84);
        marquee.show();
        MarqueeRow *top = marquee.topRow();
        // The checks below compare with the copy's width and mean nothing while it is 0.
        QTRY_VERIFY(top->copyWidth() > 0);
        QCOMPARE(top->copyCount(), MarqueeRow::copyCountFor(top->width(), top->copyWidth()));
        QCOMPARE(top->controller().duration(), MarqueeRow::periodFor(top->copyWidth()));
        QVERIFY(top->controller().isRepeating());
        // Rightward rows start a copy to the left; leftward ones at 0.
        QVERIFY(top->shift() <= 0 && top->shift() >= -top->copyWidth());
        // This row starts at 0 and runs left, so any value below 0 proves that it moves.
        QTRY_VERIFY(marquee.bottomRow()->shift() < 0);
    }

    // Three topics in a wide band: each shown once, still; narrowed, they glide again.
    void marqueeChipsThatFitStandStill()
    {
        TwoRowChipMarquee marquee(chipsNamed(3));
        marquee.resize(1000, 84);
        marquee.show();
        MarqueeRow *top = marquee.topRow();
        // The loop below reads both rows, so both must be measured first.
        QTRY_VERIFY(top->copyWidth() > 0 && marquee.bottomRow()->copyWidth() > 0);
        for (MarqueeRow *row : {top, marquee.bottomRow()}) {
            QVERIFY(row->fits());
            QCOMPARE(row->copyCount(), 1);
            QCOMPARE(row->shift(), 0.0);
            QVERIFY(!row->controller().isRepeating());
        }
        // 20 px less than one copy, so the chips cannot fit however they are placed.
        marquee.resize(int(top->copyWidth()) - 20, 84);
        QTRY_VERIFY(!top->fits());
        QCOMPARE(top->copyCount(), MarqueeRow::copyCountFor(top->width(), top->copyWidth()));
        QVERIFY(top->controller().isRepeating());
    }

    // Chips standing still line up with the content beside the band; a band
    // that holds them only without that inset glides.
    void marqueeChipsAtRestKeepTheInset()
    {
        TwoRowChipMarquee marquee(chipsNamed(3), 20);
        marquee.resize(1000, 84);
        marquee.show();
        MarqueeRow *top = marquee.topRow();
        QTRY_VERIFY(top->copyWidth() > 0);
        // Direct children are the copies; the search must not go down into what they hold.
        const QList<QWidget *> copies = top->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first()->x(), 20);
        // Wide enough for the chips with 20 px to spare, which still does not count as fitting
        // with an inset of 20.
        marquee.resize(int(top->copyWidth()) + 20, 84);
        QTRY_VERIFY(!top->fits());
        marquee.resize(1000, 84);
        QTRY_VERIFY(top->fits());
        // The copy no longer needed is gone from the band at once, not when it is deleted.
        int shownCopies = 0;
        for (const QWidget *copy : top->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            shownCopies += copy->isVisible() ? 1 : 0;
        QCOMPARE(shownCopies, 1);
        // Narrowed a second time: a row that has come to rest must be able to start again.
        marquee.resize(int(top->copyWidth()) + 20, 84);
        QTRY_VERIFY(!top->fits());
        QVERIFY(top->controller().isRepeating());
    }

    void marqueeSplitsChipsByPosition()
    {
        TwoRowChipMarquee seven(chipsNamed(7));
        QCOMPARE(seven.topRow()->labels(), (QStringList{QStringLiteral("Topic 1"), QStringLiteral("Topic 3"),
                                                        QStringLiteral("Topic 5"), QStringLiteral("Topic 7")}));
        QCOMPARE(seven.bottomRow()->labels(),
                 (QStringList{QStringLiteral("Topic 2"), QStringLiteral("Topic 4"), QStringLiteral("Topic 6")}));
        TwoRowChipMarquee one(chipsNamed(1));
        // One chip fills the top row alone. There is no bottom row then, and bottomRow() gives
        // null.
        QVERIFY(!one.bottomRow());
    }

    void shrinkSearch_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("oneLineAtBase");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QList<double>>("measured");
        QTest::newRow("fits") << 30.0 << 380.0 << 400.0 << 30.0 << false << QList<double>{30};
        // The guess is 30 * 400 / 520 = 23.08, taken down to the half point 23, where the text is
        // about 399 wide and fits.
        QTest::newRow("520 in 400") << 30.0 << 520.0 << 400.0 << 23.0 << false << QList<double>{30, 23};
        // The guess is 30 * 400 / 600 = 20, the floor itself, so the text wraps there with no
        // second measuring.
        QTest::newRow("600 in 400") << 30.0 << 600.0 << 400.0 << 20.0 << true << QList<double>{30};
        // With the base already at the floor there is nothing to search, so nothing is measured.
        QTest::newRow("base at floor") << 20.0 << 900.0 << 400.0 << 20.0 << true << QList<double>{};
        // A negative width stands for no limit: the base size is kept, unmeasured, with wrapping
        // allowed.
        QTest::newRow("unbounded") << 30.0 << 900.0 << -1.0 << 30.0 << true << QList<double>{};
    }
    void shrinkSearch()
    {
        QFETCH(double, base);
        QFETCH(double, oneLineAtBase);
        QFETCH(double, width);
        QFETCH(double, size);
        QFETCH(bool, wrap);
        QFETCH(QList<double>, measured);
        // The floor is 20 in every row. The width grows in step with the size, so the first guess
        // is right.
        const ShrinkFit fit = ShrinkToFitText::fit(base, 20, width, [&](double s) { return oneLineAtBase * s / base; });
        QCOMPARE(fit.fontSize, size);
        QCOMPARE(fit.wrap, wrap);
        QCOMPARE(fit.measured, measured);
    }

    void shrinkStepsByHalfPoints()
    {
        // A text whose width grows faster than its size: the proportional guess is too big.
        const ShrinkFit fit = ShrinkToFitText::fit(30, 20, 400, [](double s) { return 520 * std::pow(s / 30, 0.8); });
        // The text is about 420 wide at 23, 413 at 22.5 and 406 at 22; 21.5 gives about 398, the
        // first below 400.
        QCOMPARE(fit.measured, (QList<double>{30, 23, 22.5, 22, 21.5}));
        QCOMPARE(fit.fontSize, 21.5);
        QVERIFY(!fit.wrap);
    }

    void headingShrinksInAColumn()
    {
        ShrinkToFitText heading(QStringLiteral("Justification by faith alone"), {.font = kitFont(30, 700)}, 20);
        const ShrinkFit wide = heading.fitAt(2000);
        QCOMPARE(wide.fontSize, 30.0);
        // Too long for 150 px even at the floor of 20, so it stays at that size and wraps.
        const ShrinkFit narrow = heading.fitAt(150);
        QCOMPARE(narrow.fontSize, 20.0);
        QVERIFY(narrow.wrap);
        heading.resize(150, heading.heightForWidth(150));
        QVERIFY(heading.label()->lineCountAt(150) > 1);
    }

    void scrollHintFadesTheEdgesWithMore()
    {
        QCOMPARE(ScrollMoreHint::fadeFraction(440), 0.1);
        // A tenth of 440 is 44 px, but 44 of 60 would be over 0.7. The fraction stops at 0.45, so
        // the fades at both ends leave a clear middle.
        QCOMPARE(ScrollMoreHint::fadeFraction(60), 0.45);

        ScrollMoreHint hint(listOf(800));
        hint.resize(200, 200);
        hint.show();
        QTRY_VERIFY(hint.moreBelow());
        QVERIFY(!hint.moreAbove());
        // Opacities run from the top edge to the bottom one; 0 marks the side where more is
        // hidden.
        QCOMPARE(hint.edgeOpacities(), (QList<double>{1, 1, 1, 0}));
        QTRY_COMPARE(hint.arrowOpacity(), 1.0);

        auto *area = hint.findChild<QScrollArea *>();
        // Moving the scroll bar must update the edges at once, with no wait; the arrow alone may
        // take time to fade.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QVERIFY(!hint.moreBelow());
        QVERIFY(hint.moreAbove());
        QCOMPARE(hint.edgeOpacities(), (QList<double>{0, 1, 1, 1}));
        QTRY_COMPARE(hint.arrowOpacity(), 0.0);

        ScrollMoreHint shortList(listOf(100));
        shortList.resize(200, 200);
        shortList.show();
        QVERIFY(!shortList.moreBelow() && !shortList.moreAbove());
        QCOMPARE(shortList.arrowOpacity(), 0.0);
    }

    void ribbonColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("colour");
        QTest::newRow("hash and six digits") << QStringLiteral("#1E7A4D") << 0xFF1E7A4Du;
        // Eight digits carry the alpha first, so 80 is the alpha and 1E7A4D the colour.
        QTest::newRow("hash and eight digits") << QStringLiteral("#801E7A4D") << 0x801E7A4Du;
        // Qt knows "green" as a colour name, but here it gets the same grey as an empty text.
        QTest::newRow("not hexadecimal") << QStringLiteral("green") << 0xFF7F8C8Du;
        QTest::newRow("empty") << QString() << 0xFF7F8C8Du;
    }
    void ribbonColours()
    {
        QFETCH(QString, text);
        QFETCH(uint, colour);
        QCOMPARE(TopicRibbon::_topicColor(text).rgba(), QRgb(colour));
    }

    void ribbonDrawsEqualSegments()
    {
        TopicRibbon ribbon({topicColoured(QStringLiteral("#1E7A4D")), topicColoured(QStringLiteral("zz"))}, 6);
        QCOMPARE(ribbon.segmentColours(),
                 (QList<QColor>{withAlpha(QColor::fromRgba(0xFF1E7A4D), 0.85), withAlpha(QColor::fromRgba(0xFF7F8C8D), 0.85)}));
        ribbon.resize(100, 6);
        QImage image(100, 6, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        ribbon.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Two segments share 100 px, so x = 25 and x = 75 are their middles.
        const QColor first = image.pixelColor(25, 3);
        // 0.85 * 255 = 216.75, rounded to 217.
        QCOMPARE(first.alpha(), 217);
        QVERIFY(std::abs(first.green() - 0x7A) <= 1);
        QVERIFY(std::abs(image.pixelColor(75, 3).red() - 0x7F) <= 1);
        // Round ends: the corner stays clear.
        QVERIFY(image.pixelColor(0, 0).alpha() < 100);
        QWidget host;
        auto *empty = new TopicRibbon({}, 6, &host);
        host.show();
        // The host is shown, so the ribbon without topics must have hidden itself.
        QVERIFY(!empty->isVisible());
        QCOMPARE(empty->sizeHint(), QSize(0, 0));
    }

    void revealUnfoldsAfterItsDelay()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *label = new QLabel(QStringLiteral("A row that fades in"));
        label->setFixedHeight(40);
        auto *reveal = new AnimatedReveal(label, 70ms, 340ms);
        layout->addWidget(reveal);
        host.show();
        // The 70 ms delay has not passed, so the row is unrevealed and takes no height.
        QCOMPARE(reveal->revealed(), 0.0);
        QCOMPARE(reveal->heightForWidth(200), 0);
        QTRY_VERIFY(reveal->hasStarted());
        QTRY_COMPARE(reveal->revealed(), 1.0);
        QCOMPARE(reveal->heightForWidth(200), 40);

        MotionPreference::instance().setAnimationsDisabled(true);
        AnimatedReveal at(new QLabel(QStringLiteral("at once")), 0ms, 340ms);
        at.show();
        // With no delay and no animation the child is there as soon as show() returns.
        QCOMPARE(at.revealed(), 1.0);
    }

    // The box eases from the height it showed to the new child's; a child taken
    // away stays drawn while the box closes, and an empty box takes no room.
    void heightBoxEasesBetweenChildren()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        QWidget host;
        host.resize(200, 300);
        auto *layout = new QVBoxLayout(&host);
        auto *box = new AnimatedHeightBox(280ms);
        layout->addWidget(box);
        layout->addStretch(1);
        host.show();
        // isHidden() is about the box itself, not its parent: while empty it hides, so that the
        // layout gives it no space.
        QVERIFY(box->isHidden());

        auto fixedLabel = [](int height) {
            auto *label = new QLabel(QStringLiteral("header"));
            label->setFixedHeight(height);
            return label;
        };
        // The box deletes children it no longer needs; the QPointers show when.
        QPointer<QLabel> first = fixedLabel(40);
        box->setChild(first);
        QVERIFY(box->isAnimating());
        QVERIFY(box->heightForWidth(200) < 40);
        QTRY_VERIFY(!box->isAnimating());
        QCOMPARE(box->heightForWidth(200), 40);

        // The same height: no run, the old child goes.
        QPointer<QLabel> second = fixedLabel(40);
        box->setChild(second);
        QVERIFY(!box->isAnimating());
        QTRY_VERIFY(!first);

        box->setChild(nullptr);
        QVERIFY(box->isAnimating());
        // The child must live on until the box has closed, since it is still drawn meanwhile.
        QVERIFY(second && second->isVisibleTo(box));
        QTRY_VERIFY(box->isHidden());
        QCOMPARE(box->heightForWidth(200), 0);
        QTRY_VERIFY(!second);

        MotionPreference::instance().setAnimationsDisabled(true);
        box->setChild(fixedLabel(60));
        QVERIFY(!box->isAnimating());
        QCOMPARE(box->heightForWidth(200), 60);
        box->setChild(nullptr);
        QVERIFY(box->isHidden());
    }

    // Narrowed, the box takes its wrapping child's taller height, top-aligned in its layout.
    void heightBoxFollowsItsWidth()
    {
        // With no run to wait for, the box's height is the final one after each layout.
        MotionPreference::instance().setAnimationsDisabled(true);
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        // Without margins and spacing the box is as wide as the host and starts right below the 30
        // px widget.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *above = new QWidget;
        above->setFixedHeight(30);
        layout->addWidget(above);
        auto *box = new AnimatedHeightBox(280ms);
        layout->addWidget(box);
        // The stretch takes the spare height; without it the layout might share that out to the
        // box.
        layout->addStretch(1);
        host.resize(600, 400);
        host.show();
        auto *text = new QLabel(QStringLiteral("words that wrap onto more lines as the box narrows, and more, and more "
                                               "again, until the label is much taller than one line"));
        text->setWordWrap(true);
        box->setChild(text);
        QTRY_COMPARE(box->height(), text->heightForWidth(600));
        // Narrow first, then wide again: the box must shrink back as well as grow.
        for (int width : {160, 600}) {
            host.resize(width, 400);
            QTRY_COMPARE(box->height(), text->heightForWidth(width));
            QCOMPARE(box->y(), 30);
        }
    }

    // A view that grows after it was handed over gets its new width in the row holding the switch.
    void switchFollowsItsViewsSize()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        QWidget host;
        host.resize(600, 60);
        auto *row = new QHBoxLayout(&host);
        auto *slot = new ScaleSwitch;
        // The stretches on both sides take the spare width, so the switch gets the width it asks
        // for.
        row->addStretch(1);
        row->addWidget(slot);
        row->addStretch(1);
        host.show();
        auto *view = new QLabel(QStringLiteral("a"));
        slot->setView(view, QStringLiteral("label"));
        QTRY_COMPARE(slot->width(), view->sizeHint().width());
        // The view is already in the switch, which must notice the new size hint with no second
        // setView().
        view->setText(QStringLiteral("a label many times longer than the first"));
        QTRY_COMPARE(slot->width(), view->sizeHint().width());
        QCOMPARE(view->geometry(), slot->rect());
    }
};

LECTORIO_TEST(MotionComponentsTest)
#include "motion_components_test.moc"
