#include "shared/widgets/effects/direct_frames.h"
#include "shared/widgets/effects/surface_effect.h"
#include "support/channel_difference.h"
#include "support/test_registry.h"

#include <QBackingStore>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <array>

using namespace lectorio;

namespace {

// A backdrop whose pixels differ everywhere, counting its paints.
class Ground final : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, QColor(20, 120, 200));
        gradient.setColorAt(1, QColor(240, 200, 40));
        painter.fillRect(rect(), gradient);
    }
};

// A translucent square whose tint is its frame: drawn ordinarily or straight into the window.
class Ticker final : public QWidget {
public:
    using QWidget::QWidget;
    int frame = 0;
    int paints = 0;
    DirectFrames frames{*this};

    QRegion tick()
    {
        ++frame;
        return frames.paint(rect(), [this](QPainter &painter, const QRect &) { draw(painter); });
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QPainter painter(this);
        frames.keepBeneath(painter, event->region());
        draw(painter);
    }

private:
    void draw(QPainter &painter)
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv((frame * 40) % 360, 200, 230, 150));
        painter.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
};

// A translucent badge drawn over part of the ticker, counting its paints.
class Badge final : public QWidget {
public:
    using QWidget::QWidget;
    QColor colour{0, 0, 0, 90};
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), colour);
    }
};

// Two boxes of one fill, each faded to a weight of its own: fading straight
// into the window, counting its paints and each time it draws the fill in full.
class Fader final : public QWidget {
public:
    using QWidget::QWidget;
    std::array<double, 2> weights{0.2, 0.7};
    int paints = 0;
    int fullDraws = 0;
    DirectFrames frames{*this};

    QRegion fade()
    {
        const std::vector<DirectFrames::Fade> fades{{box(0), weights[0]}, {box(1), weights[1]}};
        return frames.paintFades(
            fades,
            [this](QPainter &painter, const QRect &within) {
                ++fullDraws;
                draw(painter, within, {1.0, 1.0});
            },
            [this](QPainter &painter, const QRect &within) { draw(painter, within, weights); });
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QPainter painter(this);
        frames.keepBeneath(painter, event->region());
        draw(painter, event->rect(), weights);
    }

private:
    [[nodiscard]] QRect box(int index) const
    {
        const int half = width() / 2;
        return index == 0 ? QRect(0, 0, half, height()) : QRect(half, 0, width() - half, height());
    }

    void draw(QPainter &painter, const QRect &within, std::array<double, 2> at) const
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int index = 0; index < 2; ++index) {
            painter.save();
            painter.setClipRect(box(index) & within);
            painter.setOpacity(at[size_t(index)]);
            painter.setBrush(QColor(200, 40, 90, 220));
            painter.drawRoundedRect(QRectF(box(index)).adjusted(3, 3, -3, -3), 8, 8);
            painter.restore();
        }
    }
};

// A frame that is one premultiplied picture, every alpha in it from clear to
// opaque, laid over the window by the frames' own pass or by a painter.
class Slide final : public QWidget {
public:
    using QWidget::QWidget;
    QImage picture;
    DirectFrames frames{*this};

    void showFrame(int frame)
    {
        picture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                const int alpha = (x * 7 + y * 13 + frame * 31) % 256;
                picture.setPixelColor(x, y, QColor((x * 5) % 256, (y * 3) % 256, (x + y + frame) % 256, alpha));
            }
    }
    QRegion tickByPass() { return frames.paintPicture(rect(), picture); }
    QRegion tickByPainter()
    {
        return frames.paint(rect(), [this](QPainter &painter, const QRect &) { painter.drawImage(QPointF(0, 0), picture); });
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        frames.keepBeneath(painter, event->region());
        painter.drawImage(QPointF(0, 0), picture);
    }
};

// A window with a backdrop, to stand tickers and badges on.
struct Stage {
    QWidget window;
    Ground *ground = new Ground(&window);

    Stage()
    {
        window.resize(260, 200);
        ground->setGeometry(window.rect());
    }

    template <typename Part> Part *add(const QRect &geometry)
    {
        auto *part = new Part(ground);
        part->setGeometry(geometry);
        return part;
    }

    // Shown and painted through once, so that each loop has kept what is beneath it.
    [[nodiscard]] bool showPainted()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.repaint();
        return true;
    }
};

// What the window shows now: its own picture, not a fresh render.
QImage shown(QWidget &window)
{
    const auto *picture = static_cast<const QImage *>(window.backingStore()->paintDevice());
    return picture->copy();
}

// The largest difference of a channel between the two pictures within `area`.
int largestDifference(const QImage &a, const QImage &b, const QRect &area)
{
    return test::largestChannelDifference(a.copy(area), b.copy(area));
}

enum class Setting { plain, underABadge, withAChild, partlyScrolledAway };

} // namespace

class DirectFramesTest final : public QObject {
    Q_OBJECT

private slots:
    // A frame painted straight into the window shows what an ordinary repaint
    // of the whole window would, without painting anything beneath it again.
    void aFrameShowsWhatARepaintWould_data()
    {
        QTest::addColumn<Setting>("setting");
        QTest::newRow("alone on its backdrop") << Setting::plain;
        QTest::newRow("under a translucent badge") << Setting::underABadge;
        QTest::newRow("with a child of its own") << Setting::withAChild;
        QTest::newRow("partly scrolled out of its view") << Setting::partlyScrolledAway;
    }

    void aFrameShowsWhatARepaintWould()
    {
        QFETCH(Setting, setting);
        QWidget window;
        window.resize(260, 200);
        auto *ground = new Ground(&window);
        ground->setGeometry(window.rect());
        Ticker *ticker = nullptr;
        if (setting == Setting::partlyScrolledAway) {
            auto *scroll = new QScrollArea(ground);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setGeometry(20, 20, 200, 120);
            scroll->viewport()->setAutoFillBackground(false);
            auto *content = new QWidget;
            content->setFixedSize(200, 400);
            ticker = new Ticker(content);
            ticker->setGeometry(40, 60, 100, 100);
            scroll->setWidget(content);
            scroll->verticalScrollBar()->setValue(100);
        } else {
            ticker = new Ticker(ground);
            ticker->setGeometry(40, 30, 120, 120);
        }
        Badge *above = nullptr;
        if (setting == Setting::underABadge) {
            above = new Badge(ground);
            above->setGeometry(120, 100, 80, 40);
        }
        if (setting == Setting::withAChild) {
            above = new Badge(ticker);
            above->setGeometry(10, 10, 40, 30);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(ticker->paints > 0);
        window.repaint();
        const int groundPaints = ground->paints;
        const int tickerPaints = ticker->paints;

        const QRegion painted = ticker->tick();
        QCOMPARE(painted, ticker->visibleRegion());
        QVERIFY(!painted.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(ground->paints, groundPaints);
        QCOMPARE(ticker->paints, tickerPaints);

        const QImage direct = shown(window);
        const QImage repainted = window.grab().toImage();
        const QRect area = QRect(ticker->mapTo(&window, QPoint(0, 0)), ticker->size()) & window.rect();
        QVERIFY2(largestDifference(direct, repainted, area) <= 1, "the frame differs from a repaint");
        // The tint did change: the frame is not the old picture.
        const int abovePaints = above ? above->paints : 0;
        QVERIFY(ticker->tick() == painted);
        QVERIFY(largestDifference(direct, shown(window), area) > 10);
        // What stands above was drawn once, at the first frame, and is shown again.
        if (above)
            QCOMPARE(above->paints, abovePaints);
        QVERIFY2(largestDifference(shown(window), window.grab().toImage(), area) <= 1, "a later frame differs from a repaint");
    }

    // A frame of one picture, laid over what is beneath in one pass, shows
    // exactly what drawing it with a painter would, clipped to the window.
    void aPictureFrameShowsWhatAPainterWould_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("underABadge");
        QTest::newRow("alone on its backdrop") << QRect(30, 20, 150, 110) << false;
        QTest::newRow("under a translucent badge") << QRect(30, 20, 150, 110) << true;
        QTest::newRow("running past the window's edges") << QRect(170, 130, 150, 110) << false;
    }

    void aPictureFrameShowsWhatAPainterWould()
    {
        QFETCH(QRect, geometry);
        QFETCH(bool, underABadge);
        Stage stage;
        auto *slide = stage.add<Slide>(geometry);
        slide->showFrame(0);
        if (underABadge)
            stage.add<Badge>({100, 90, 120, 60});
        QVERIFY(stage.showPainted());
        const QRect area = QRect(slide->mapTo(&stage.window, QPoint(0, 0)), slide->size()) & stage.window.rect();
        for (int frame = 1; frame <= 2; ++frame) {
            slide->showFrame(frame);
            QVERIFY(!slide->tickByPainter().isEmpty());
            const QImage painted = shown(stage.window).copy(area);
            QVERIFY(slide->tickByPass() == slide->visibleRegion());
            QCOMPARE(shown(stage.window).copy(area), painted);
        }
    }

    // What a frame knows of where it stands and what of it shows is worked
    // out again after a change: the next frame, before the window is painted
    // again, draws nothing at its old place or over what now covers it.
    void theFrameAfterAChangeSeesIt_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("its card moved") << QStringLiteral("moved");
        QTest::newRow("covered by a sibling shown over it") << QStringLiteral("covered");
        QTest::newRow("its card's surface scaled") << QStringLiteral("scaled");
    }

    void theFrameAfterAChangeSeesIt()
    {
        QFETCH(QString, change);
        Stage stage;
        auto *card = stage.add<QWidget>({20, 20, 200, 150});
        auto *ticker = new Ticker(card);
        ticker->setGeometry(10, 10, 120, 120);
        auto *surface = new SurfaceEffect(card);
        card->setGraphicsEffect(surface);
        auto *cover = stage.add<Badge>({60, 60, 50, 50});
        cover->colour = QColor(30, 30, 30);
        cover->setAttribute(Qt::WA_OpaquePaintEvent);
        cover->hide();
        QVERIFY(stage.showPainted());
        QCOMPARE(ticker->tick(), QRegion(ticker->rect()));

        if (change == QStringLiteral("moved"))
            card->move(30, 40);
        else if (change == QStringLiteral("covered"))
            cover->show();
        else
            surface->setScale(0.95);
        const int paints = ticker->paints;
        const QRegion painted = ticker->tick();
        if (change == QStringLiteral("covered")) {
            QCOMPARE(painted, ticker->visibleRegion());
            QVERIFY(!painted.contains(ticker->mapFrom(stage.ground, QPoint(80, 80))));
        } else {
            QVERIFY(painted.isEmpty());
        }
        // Moved or scaled, it is painted again as usual; covered, only what covers it is.
        if (change == QStringLiteral("covered"))
            QTRY_VERIFY(cover->paints > 0);
        else
            QTRY_VERIFY(ticker->paints > paints);
        if (change == QStringLiteral("scaled"))
            return;
        QCOMPARE(ticker->tick(), ticker->visibleRegion());
        const QRect area = QRect(ticker->mapTo(&stage.window, QPoint(0, 0)), ticker->size());
        QVERIFY2(largestDifference(shown(stage.window), stage.window.grab().toImage(), area) <= 1,
                 "the frame differs from a repaint");
    }

    // What stands above a frame is drawn again once it changes: its repaint
    // paints the window beneath it too, which leaves nothing kept of it.
    void whatStandsAboveIsDrawnAgainOnceItChanges()
    {
        Stage stage;
        auto *ticker = stage.add<Ticker>({40, 30, 120, 120});
        auto *badge = stage.add<Badge>({120, 100, 80, 40});
        QVERIFY(stage.showPainted());
        QVERIFY(!ticker->tick().isEmpty());

        const int paints = ticker->paints;
        badge->colour = QColor(200, 0, 120, 160);
        badge->update();
        QTRY_VERIFY(ticker->paints > paints);
        QVERIFY(!ticker->tick().isEmpty());
        QVERIFY(!ticker->tick().isEmpty());
        QVERIFY2(largestDifference(shown(stage.window), stage.window.grab().toImage(), ticker->geometry()) <= 1,
                 "the frame shows the old badge");
    }

    // A loop standing above another's frame is drawn as its own frames draw
    // it, and what it keeps beneath follows the frame below: its own next
    // frame shows the frame below as it now is.
    void aLoopAboveAnotherFollowsItsFrames()
    {
        Stage stage;
        auto *below = stage.add<Ticker>({40, 30, 120, 120});
        auto *upper = stage.add<Ticker>({100, 80, 100, 90});
        QVERIFY(stage.showPainted());
        const QRect area = below->geometry() | upper->geometry();
        // Neither is painted as Qt paints (a grab paints them too, so counted before it).
        const auto tickAlone = [](Ticker &ticker, const Ticker &other) {
            const int paints = ticker.paints + other.paints;
            const bool painted = !ticker.tick().isEmpty();
            QCoreApplication::processEvents();
            return painted && ticker.paints + other.paints == paints;
        };
        for (int frame = 0; frame < 3; ++frame) {
            QVERIFY(tickAlone(*upper, *below));
            QVERIFY(tickAlone(*below, *upper));
            QVERIFY2(largestDifference(shown(stage.window), stage.window.grab().toImage(), area) <= 1,
                     "the frame below is not drawn as a repaint would");
            QVERIFY(tickAlone(*upper, *below));
            QVERIFY2(largestDifference(shown(stage.window), stage.window.grab().toImage(), area) <= 1,
                     "the loop above shows the frame below as it was");
        }
    }

    // A frame that only fades shows what a repaint would at each weight. Under
    // pictures that hold, its two ends are composed once and then only mixed;
    // under another loop, each frame is drawn in full.
    void aFadeShowsWhatARepaintWould_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("under a translucent badge") << QStringLiteral("badge");
        QTest::newRow("under another loop") << QStringLiteral("under");
        QTest::newRow("over another loop") << QStringLiteral("over");
    }

    void aFadeShowsWhatARepaintWould()
    {
        QFETCH(QString, setting);
        const bool underALoop = setting == QStringLiteral("under");
        Stage stage;
        Ticker *below = setting == QStringLiteral("over") ? stage.add<Ticker>({90, 50, 60, 60}) : nullptr;
        auto *fader = stage.add<Fader>({30, 30, 180, 80});
        auto *badge = stage.add<Badge>({60, 60, 120, 40});
        if (setting != QStringLiteral("badge"))
            badge->hide();
        if (underALoop)
            stage.add<Ticker>({90, 50, 60, 60});
        QVERIFY(stage.showPainted());
        // Until its first frame, the loop beneath draws the fader as Qt paints it.
        if (below)
            QVERIFY(!fader->fade().isEmpty());
        const QRect area = fader->geometry();
        int fullDraws = -1;
        int badgePaints = -1;
        for (const auto &weights : {std::array{0.2, 0.7}, std::array{0.95, 0.05}, std::array{0.5, 0.5}, std::array{0.0, 1.0}}) {
            // The fader is not painted as Qt paints (a grab paints it too, so counted before it).
            const int paints = fader->paints;
            fader->weights = weights;
            // The loop beneath moves on: what the fade keeps beneath follows it.
            if (below)
                QVERIFY(!below->tick().isEmpty());
            QCOMPARE(fader->fade(), QRegion(fader->rect()));
            QCoreApplication::processEvents();
            QCOMPARE(fader->paints, paints);
            // The badge is drawn once, at the first frame.
            if (badgePaints >= 0)
                QCOMPARE(badge->paints, badgePaints);
            const QImage direct = shown(stage.window);
            // The mix rounds once more than Qt's faded fill does.
            QVERIFY2(largestDifference(direct, stage.window.grab().toImage(), area) <= 2,
                     qPrintable(QStringLiteral("at %1 and %2 the frame differs from a repaint by %3")
                                    .arg(weights[0])
                                    .arg(weights[1])
                                    .arg(largestDifference(direct, stage.window.grab().toImage(), area))));
            if (fullDraws < 0)
                fullDraws = fader->fullDraws;
            if (!below)
                QCOMPARE(fader->fullDraws, fullDraws);
            badgePaints = badge->paints;
        }
        QCOMPARE(fullDraws > 0, !underALoop);
        if (setting != QStringLiteral("badge"))
            return;
        // Painted again, the window beneath may have changed: the ends are composed anew.
        const int paints = fader->paints;
        fader->update();
        QTRY_VERIFY(fader->paints > paints);
        QVERIFY(!fader->fade().isEmpty());
        QVERIFY(fader->fullDraws > fullDraws);
    }

    // What cannot be painted straight away is left to an ordinary repaint,
    // which keeps what is beneath again.
    void whatCannotBePaintedNowIsRepainted_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing kept beneath yet") << QStringLiteral("unpainted");
        QTest::newRow("moved since it was kept") << QStringLiteral("moved");
        QTest::newRow("hidden") << QStringLiteral("hidden");
        QTest::newRow("moved by its parent's effect") << QStringLiteral("lifted");
        QTest::newRow("drawn through its parent's picture") << QStringLiteral("nested");
    }

    void whatCannotBePaintedNowIsRepainted()
    {
        QFETCH(QString, change);
        QWidget window;
        window.resize(200, 160);
        auto *ground = new Ground(&window);
        ground->setGeometry(window.rect());
        auto *ticker = new Ticker(ground);
        ticker->setGeometry(20, 20, 80, 80);
        if (change != QStringLiteral("unpainted")) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(ticker->paints > 0);
        }
        if (change == QStringLiteral("moved"))
            ticker->move(60, 40);
        if (change == QStringLiteral("hidden"))
            ticker->hide();
        SurfaceEffect *lift = nullptr;
        if (change == QStringLiteral("lifted") || change == QStringLiteral("nested")) {
            lift = new SurfaceEffect(ground);
            ground->setGraphicsEffect(lift);
            const int paintsBefore = ticker->paints;
            if (change == QStringLiteral("lifted")) {
                lift->setTranslation({0, -4});
            } else {
                // Qt draws a widget holding an effect of its own through a picture of it.
                lift->setShadows({BoxShadow{.color = QColor(0, 0, 0, 60), .offset = {0, 2}, .blurRadius = 6}});
                auto *badge = new Badge(ground);
                badge->setGeometry(120, 100, 60, 40);
                auto *badgeLift = new SurfaceEffect(badge);
                badgeLift->setShadows({BoxShadow{.color = QColor(0, 0, 0, 60), .offset = {0, 2}, .blurRadius = 6}});
                badge->setGraphicsEffect(badgeLift);
                badge->show();
            }
            QTRY_VERIFY(ticker->paints > paintsBefore);
        }
        const int paints = ticker->paints;
        QVERIFY(ticker->tick().isEmpty());
        if (lift) {
            // Drawn through its parent's moved picture, nothing is painted straight away until it is set down.
            QTRY_VERIFY(ticker->paints > paints);
            QVERIFY(ticker->tick().isEmpty());
            if (change == QStringLiteral("lifted")) {
                lift->setTranslation({});
                QTRY_VERIFY(!ticker->tick().isEmpty());
            }
            return;
        }
        if (change == QStringLiteral("unpainted")) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        if (change != QStringLiteral("hidden")) {
            QTRY_VERIFY(ticker->paints > paints);
            // Kept again: the next frame is painted straight away.
            QCOMPARE(ticker->tick(), QRegion(ticker->rect()));
        }
    }
};

LECTORIO_TEST(DirectFramesTest)
#include "direct_frames_test.moc"
