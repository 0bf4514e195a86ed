// The topics hero decodes its picture for its first paint, lets it go when
// hidden, and shows the same picture again without decoding it anew; a new
// size decodes it again.

#include "features/topics/presentation/widgets/topics_hero.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class TopicsHeroTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aHiddenHeroKeepsWhatItPaintedButNotThePicture()
    {
        QWidget page;
        page.resize(900, TopicsHero::kHeight);
        auto *hero = new TopicsHero(nullptr, true, 0, &page);
        hero->setGeometry(0, 0, 900, TopicsHero::kHeight);
        QVERIFY(hero->hasPicture());
        QVERIFY(!hero->holdsDecodedPicture()); // built, not yet painted
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage first = hero->grab().toImage();
        QVERIFY(hero->holdsDecodedPicture());

        page.hide();
        QVERIFY(!hero->holdsDecodedPicture());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage again = hero->grab().toImage();
        QVERIFY(!hero->holdsDecodedPicture()); // the kept painting served the return
        QCOMPARE(again, first);

        hero->setGeometry(0, 0, 700, TopicsHero::kHeight);
        const QImage narrower = hero->grab().toImage();
        QVERIFY(hero->holdsDecodedPicture());
        QCOMPARE(narrower.width(), 700 * int(narrower.devicePixelRatio()));
    }
};

LECTORIO_TEST(TopicsHeroTest)

#include "topics_hero_test.moc"
