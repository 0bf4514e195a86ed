// The topics hero decodes its picture for a paint and lets it go once painted,
// keeping what it painted: shown again it shows the same picture, and a new
// size is painted from the picture decoded for that paint alone.

#include "features/topics/presentation/widgets/topics_hero.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class TopicsHeroTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aHeroKeepsWhatItPaintedButNotThePicture()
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
        QVERIFY(!hero->holdsDecodedPicture());

        page.hide();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(hero->grab().toImage(), first);
        QVERIFY(!hero->holdsDecodedPicture());

        hero->setGeometry(0, 0, 700, TopicsHero::kHeight);
        const QImage narrower = hero->grab().toImage();
        QVERIFY(!hero->holdsDecodedPicture());
        QCOMPARE(narrower.width(), 700 * int(narrower.devicePixelRatio()));
        // The picture let go is decoded again: the new size paints as a hero built at that size.
        auto *fresh = new TopicsHero(nullptr, true, 0, &page);
        fresh->setGeometry(0, 0, 700, TopicsHero::kHeight);
        QCOMPARE(fresh->grab().toImage(), narrower);
    }
};

LECTORIO_TEST(TopicsHeroTest)

#include "topics_hero_test.moc"
