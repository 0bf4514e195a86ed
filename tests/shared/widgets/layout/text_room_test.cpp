// Text is cut only when there is no room for it: a settings row's choice
// takes all the room its title leaves, and a title beside a badge moves the
// badge under it before it would be cut.

#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/layout/title_and_badge.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QTest>

using namespace lectorio;

namespace {

const QString kCatechism = QStringLiteral("Westminster Shorter Catechism");
const QString kHymn = QStringLiteral("Alas! and Did My Saviour Bleed");

// A text counts as cut when its last shown line ends in an ellipsis (U+2026). A text with no lines
// counts as not cut, so the tests also compare the words themselves.
bool cut(const QStringList &lines) { return !lines.isEmpty() && lines.constLast().endsWith(QChar(0x2026)); }

} // namespace

class TextRoomTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aChoiceTakesTheRoomItsTitleLeaves_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole");
        // At 520 px the title and the value both fit; at 220 px the value has to end in an
        // ellipsis while the title stays whole.
        QTest::newRow("a settings sheet") << 520 << true;
        QTest::newRow("a narrow sheet") << 220 << false;
    }

    void aChoiceTakesTheRoomItsTitleLeaves()
    {
        QFETCH(int, width);
        QFETCH(bool, whole);
        SettingsChoiceRow row(QStringLiteral("Catechism"), kCatechism, [] {});
        // Only the width is varied; the height is the one the row asks for itself.
        row.resize(width, row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        auto *value = row.findChild<KitText *>(QStringLiteral("SettingsChoiceValue"));
        QVERIFY(value);
        // The two are opposites: whole at 520 px means not cut, and not whole at 220 px means cut.
        QCOMPARE(cut(value->shownLines()), !whole);
        // A list of exactly one entry also shows that the value was not wrapped onto a second
        // line.
        if (whole)
            QCOMPARE(value->shownLines(), QStringList{kCatechism});
        // The title is never the one cut.
        for (KitText *text : row.findChildren<KitText *>())
            if (text != value)
                QCOMPARE(text->shownLines(), QStringList{QStringLiteral("Catechism")});
    }

    void aBadgeMakesRoomForItsTitle_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("beside");
        QTest::newRow("a wide card") << 420 << true;
        QTest::newRow("a grid cell") << 170 << false;
    }

    void aBadgeMakesRoomForItsTitle()
    {
        QFETCH(int, width);
        QFETCH(bool, beside);
        // Two lines are allowed, so the title can wrap in the narrow cell without being cut.
        auto *title = new KitText(kHymn, {.font = kitFont(15, 700), .maxLines = 2});
        auto *badge = new QLabel(QStringLiteral("Reformed"));
        // A fixed badge keeps its label's font out of the result, which then depends on the title
        // and the width.
        badge->setFixedSize(72, 22);
        TitleAndBadge line(title, badge);
        // The height must be asked for at this same width, because the line needs more of it once
        // the badge goes under the title.
        line.resize(width, line.heightForWidth(width));
        line.show();
        QVERIFY(QTest::qWaitForWindowExposed(&line));
        QCOMPARE(line.badgeBesideAt(width), beside);
        QVERIFY2(!cut(title->shownLines()), qPrintable(title->shownLines().join(QLatin1Char('|'))));
        // Joining with a space puts back the break between two words, so a wrapped title must
        // still give the full text.
        QCOMPARE(title->shownLines().join(QLatin1Char(' ')), kHymn);
        const QRect badgeBox = badge->geometry();
        // Beside means at the top and starting to the right of the title; under means below it,
        // with the title given the full width.
        if (beside) {
            QCOMPARE(badgeBox.top(), 0);
            QVERIFY(badgeBox.left() > title->geometry().right());
        } else {
            QVERIFY(badgeBox.top() > title->geometry().bottom());
            QCOMPARE(title->width(), width);
        }
        // QRect::bottom() is top + height - 1, so a 22 px badge at the top has its bottom at 21
        // and needs a line of 22 px.
        QVERIFY(line.height() >= badgeBox.bottom() + 1);
    }
};

LECTORIO_TEST(TextRoomTest)
#include "text_room_test.moc"
