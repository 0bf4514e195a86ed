// A card's shadow is the blurred shape of its card: its corners follow the
// card's radius, neither the card's own rectangle nor the widget holding it
// cuts it, and a card beside it covers it only where its face lies; at rest
// and once a hover has faded in, on the screen and in a grab.

#include "platform/motion_preference.h"
#include "shared/widgets/cards/card_pointer_feedback.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/cards/painted_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QColor kGround(246, 240, 232);
const QColor kFace(40, 120, 200);
constexpr double kRadius = 18;
const QSize kCardSize(150, 90);
constexpr int kGap = 12;
const QPoint kFirstCard(60, 50);

BoxDecoration faceDecoration(QList<BoxShadow> shadows = {})
{
    return {.color = kFace, .radii = CornerRadii::all(kRadius), .shadows = std::move(shadows)};
}

// A flat face, painted whole.
class FlatPaintedCard final : public PaintedCard {
public:
    explicit FlatPaintedCard(QWidget *parent) : PaintedCard([] {}, CornerRadii::all(kRadius), {}, parent) {}

protected:
    void paintFace(QPainter &painter, const QRectF &face) const override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedPath(face, CornerRadii::all(kRadius)), kFace);
    }
};

enum class Kind { interactive, painted, decorated };

// What a card shows now: where its face is, in the page, and its shadows.
struct ShownCard {
    QRectF face;
    QList<BoxShadow> shadows;
};

// A page ground holding two cards side by side, each held by a widget no
// larger than itself, as screens wrap their cards.
class ShadowPage final : public QWidget {
public:
    ShadowPage(Kind kind, const QList<BoxShadow> &boxShadows) : _kind(kind)
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, kGround);
        setPalette(palette);
        resize(kFirstCard.x() * 2 + kCardSize.width() * 2 + kGap, kFirstCard.y() + kCardSize.height() + 90);
        for (int i = 0; i < 2; ++i) {
            auto *holder = new QWidget(this);
            holder->setGeometry(QRect(kFirstCard + QPoint(i * (kCardSize.width() + kGap), 0), kCardSize));
            auto *layout = new QHBoxLayout(holder);
            layout->setContentsMargins(0, 0, 0, 0);
            QWidget *card = nullptr;
            if (kind == Kind::interactive)
                card = new InteractiveCard(new DecoratedBox([] { return faceDecoration(); }), [] {}, CornerRadii::all(kRadius));
            else if (kind == Kind::painted)
                card = new FlatPaintedCard(nullptr);
            else
                card = new DecoratedBox([boxShadows] { return faceDecoration(boxShadows); });
            layout->addWidget(card);
            _cards.append(card);
        }
    }

    [[nodiscard]] QWidget *card(int i) const { return _cards.at(i); }

    [[nodiscard]] ShownCard shown(int i, const QList<BoxShadow> &boxShadows) const
    {
        QWidget *card = _cards.at(i);
        const QRectF rect(card->mapTo(this, QPoint(0, 0)), QSizeF(card->size()));
        if (auto *interactive = qobject_cast<InteractiveCard *>(card))
            return {rect.translated(0, -interactive->lift()), interactive->shownShadows()};
        if (auto *painted = dynamic_cast<PaintedCard *>(card))
            return {rect.translated(0, -painted->feedback().lift()), painted->feedback().shownShadows()};
        return {rect, boxShadows};
    }

private:
    Kind _kind;
    QList<QWidget *> _cards;
};

// The page as it should look: the ground, both cards' whole shadows, then
// their faces; and the pixels to compare, those clear of the faces' edges.
struct Expected {
    QImage picture;
    QImage mask;
};

Expected expectedPage(const QSize &size, const QList<ShownCard> &cards)
{
    Expected expected{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    expected.picture.fill(kGround);
    expected.mask.fill(Qt::white);
    QPainter painter(&expected.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainter mask(&expected.mask);
    mask.setRenderHint(QPainter::Antialiasing);
    for (const ShownCard &card : cards)
        paintBoxShadows(painter, card.face, CornerRadii::all(kRadius), card.shadows);
    for (const ShownCard &card : cards) {
        const QPainterPath face = roundedPath(card.face, CornerRadii::all(kRadius));
        painter.fillPath(face, kFace);
        mask.fillPath(face, Qt::black);
        mask.strokePath(face, QPen(Qt::black, 4));
    }
    return expected;
}

// The largest channel difference outside the faces, and where.
std::pair<int, QPoint> worstOutsideFaces(const QImage &shown, const Expected &expected)
{
    const QImage image = shown.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    QPoint at;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(expected.mask.pixel(x, y)) < 255)
                continue;
            const QRgb p = image.pixel(x, y);
            const QRgb q = expected.picture.pixel(x, y);
            const int gap = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                      std::abs(qBlue(p) - qBlue(q))});
            if (gap > worst) {
                worst = gap;
                at = QPoint(x, y);
            }
        }
    return {worst, at};
}

QImage onScreen(QWidget &page) { return page.screen()->grabWindow(page.winId()).toImage(); }

QString describe(const std::pair<int, QPoint> &worst, const QImage &shown, const Expected &expected)
{
    return QStringLiteral("%1 apart at (%2, %3): shown %4, expected %5")
        .arg(worst.first)
        .arg(worst.second.x())
        .arg(worst.second.y())
        .arg(QColor(shown.pixel(worst.second)).name(), QColor(expected.picture.pixel(worst.second)).name());
}

bool hoverFaded(QWidget *card)
{
    if (auto *interactive = qobject_cast<InteractiveCard *>(card))
        return interactive->lift() == 3.0 && interactive->shownShadows() == interactive->_shadows();
    const CardPointerFeedback &feedback = dynamic_cast<PaintedCard *>(card)->feedback();
    return feedback.lift() == 3.0 && feedback.shownShadows() == feedback.targetShadows();
}

} // namespace

class CardShadowTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theShadowIsTheCardsBlurredShapeAndStaysWhole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("hovered");
        QTest::newRow("interactive card at rest") << int(Kind::interactive) << false;
        QTest::newRow("interactive card hovered") << int(Kind::interactive) << true;
        QTest::newRow("painted card at rest") << int(Kind::painted) << false;
        QTest::newRow("painted card hovered") << int(Kind::painted) << true;
        QTest::newRow("decorated box") << int(Kind::decorated) << false;
    }

    void theShadowIsTheCardsBlurredShapeAndStaysWhole()
    {
        QFETCH(int, kind);
        QFETCH(bool, hovered);
        // The card shadow of the kit's decorations.
        const QList<BoxShadow> boxShadows{{QColor(0, 0, 0, 0x59), QPointF(0, 5), 14, 0}};
        ShadowPage page(Kind(kind), boxShadows);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        if (hovered) {
            hoverIn(page.card(0));
            QTRY_VERIFY(hoverFaded(page.card(0)));
        }
        const Expected expected = expectedPage(page.size(), {page.shown(0, boxShadows), page.shown(1, boxShadows)});

        // The shadow is there, below the first card and in the gap beside it.
        const QRectF first = page.shown(0, boxShadows).face;
        const QImage grabbed = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(qRed(grabbed.pixel(first.center().toPoint().x(), int(first.bottom()) + 8)) < kGround.red() - 8);
        QCOMPARE(grabbed.pixelColor(first.center().toPoint()), kFace);

        const auto worst = worstOutsideFaces(grabbed, expected);
        QVERIFY2(worst.first <= 3, qPrintable(describe(worst, grabbed, expected)));
        // What the window painted, after every repaint the hover asked for.
        QTRY_VERIFY2(worstOutsideFaces(onScreen(page), expected).first <= 3,
                     qPrintable(describe(worstOutsideFaces(onScreen(page), expected), onScreen(page), expected)));
    }

    // A tight shadow leaves the ground untouched just outside a rounded
    // corner, where a square shadow would darken it.
    void outsideARoundedCornerBeyondTheBlurIsGround()
    {
        const QList<BoxShadow> tight{{QColor(0, 0, 0, 0x80), QPointF(0, 0), 2, 0}};
        ShadowPage page(Kind::decorated, tight);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage grabbed = page.grab().toImage();
        const QRect face = page.shown(0, tight).face.toRect();
        for (const QPoint corner : {face.topLeft() + QPoint(1, 1), face.topRight() + QPoint(-1, 1),
                                    face.bottomLeft() + QPoint(1, -1), face.bottomRight() + QPoint(-1, -1)})
            QCOMPARE(grabbed.pixelColor(corner), kGround);
        // Along a straight edge the same shadow shows.
        QVERIFY(qRed(grabbed.pixel(face.center().x(), face.bottom() + 2)) < kGround.red() - 20);
    }
};

LECTORIO_TEST(CardShadowTest)
#include "card_shadow_test.moc"
