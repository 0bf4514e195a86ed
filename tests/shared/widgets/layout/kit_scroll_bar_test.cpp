// The kit's scroll bar: all groove, with no arrow buttons; its thumb follows
// the value, pages and drags as a scroll bar does, and is the only thing it paints.

#include "shared/widgets/layout/kit_scroll_bar.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

using namespace lectorio;

namespace {

// A bar 14 × 400 over a range of 0..300 with pages of 100: a thumb a quarter of its length.
struct ScrolledBar {
    QScrollBar bar{Qt::Vertical};
    ScrolledBar()
    {
        installKitScrollBars();
        bar.setRange(0, 300);
        bar.setPageStep(100);
        bar.resize(14, 400);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
    }
    QRect part(QStyle::SubControl part)
    {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.pageStep = bar.pageStep();
        option.singleStep = bar.singleStep();
        option.upsideDown = bar.invertedAppearance();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    }
};

} // namespace

class KitScrollBarTest final : public QObject {
    Q_OBJECT
private slots:
    void theThumbRunsTheWholeLengthWithNoButtons()
    {
        ScrolledBar scrolled;
        QCOMPARE(scrolled.part(QStyle::SC_ScrollBarSubLine), QRect());
        QCOMPARE(scrolled.part(QStyle::SC_ScrollBarAddLine), QRect());
        QCOMPARE(scrolled.part(QStyle::SC_ScrollBarGroove), QRect(0, 0, 14, 400));
        QCOMPARE(scrolled.part(QStyle::SC_ScrollBarSlider), QRect(0, 0, 14, 100));
        QCOMPARE(scrolled.part(QStyle::SC_ScrollBarAddPage), QRect(0, 100, 14, 300));
        scrolled.bar.setValue(300);
        QCOMPARE(scrolled.part(QStyle::SC_ScrollBarSlider), QRect(0, 300, 14, 100));
        QCOMPARE(scrolled.part(QStyle::SC_ScrollBarSubPage), QRect(0, 0, 14, 300));
        // A long range keeps a thumb that can be caught.
        scrolled.bar.setRange(0, 1'000'000);
        QCOMPARE(scrolled.part(QStyle::SC_ScrollBarSlider).height(), 32);
    }

    void pagesAndDragsAsAScrollBarDoes()
    {
        ScrolledBar scrolled;
        // The ends page instead of stepping: there are no buttons there.
        QTest::mouseClick(&scrolled.bar, Qt::LeftButton, {}, QPoint(7, 395));
        QCOMPARE(scrolled.bar.value(), 100);
        QTest::mouseClick(&scrolled.bar, Qt::LeftButton, {}, QPoint(7, 2));
        QCOMPARE(scrolled.bar.value(), 0);
        // The thumb dragged by its length's worth of track goes to the end.
        QTest::mousePress(&scrolled.bar, Qt::LeftButton, {}, QPoint(7, 50));
        QTest::mouseMove(&scrolled.bar, QPoint(7, 200));
        QTest::mouseMove(&scrolled.bar, QPoint(7, 380));
        QTest::mouseRelease(&scrolled.bar, Qt::LeftButton, {}, QPoint(7, 380));
        QCOMPARE(scrolled.bar.value(), 300);
    }

    void paintsOnlyItsThumb()
    {
        ScrolledBar scrolled;
        scrolled.bar.setValue(150);
        QImage picture(scrolled.bar.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        scrolled.bar.render(&picture, {}, {}, QWidget::RenderFlags());
        const QRect thumb = scrolled.part(QStyle::SC_ScrollBarSlider);
        QCOMPARE(qAlpha(picture.pixel(thumb.center())), qAlpha(picture.pixel(thumb.center() + QPoint(0, 20))));
        QVERIFY(qAlpha(picture.pixel(thumb.center())) > 0);
        // Beside the thumb, above and below it: nothing.
        QCOMPARE(qAlpha(picture.pixel(0, thumb.center().y())), 0);
        QCOMPARE(qAlpha(picture.pixel(7, thumb.top() - 10)), 0);
        QCOMPARE(qAlpha(picture.pixel(7, thumb.bottom() + 10)), 0);
        // Rounded ends: the thumb's corners are all but clear.
        QVERIFY(qAlpha(picture.pixel(4, thumb.top() + 2)) < qAlpha(picture.pixel(thumb.center())) / 2);
    }

    // Installed for the application (as the program and these tests do), every bar takes it before it shows.
    void everyScrollBarTakesItOnceInstalled()
    {
        installKitScrollBars();
        QScrollArea area;
        auto *page = new QLabel(QStringLiteral("page"));
        page->setMinimumHeight(2000);
        area.setWidget(page);
        QPlainTextEdit editor;
        for (QWidget *widget : std::initializer_list<QWidget *>{&area, &editor}) {
            widget->resize(300, 400);
            widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(widget));
        }
        editor.setPlainText(QString(QStringLiteral("line\n")).repeated(200));
        for (QScrollBar *bar : {area.verticalScrollBar(), editor.verticalScrollBar()}) {
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = Qt::Vertical;
            option.maximum = bar->maximum();
            option.pageStep = bar->pageStep();
            QCOMPARE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar),
                     QRect());
            // As wide as the platform's bar: the page keeps its room.
            QTRY_COMPARE(bar->width(), QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        }
    }
};

LECTORIO_TEST(KitScrollBarTest)
#include "kit_scroll_bar_test.moc"
