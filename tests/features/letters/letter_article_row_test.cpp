// The painted article row: its texts, its topic pills, its size, its shadow
// in the gap below it, and its tap, which opens the letter from its mark.

#include "features/letters/letters_env.h"
#include "features/letters/presentation/widgets/letter_article_row.h"
#include "shared/widgets/cards/interactive_card_feedback.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The author, tradition and year are the same for each letter built here, so two rows made from it
// can differ in size only through the title or the topics.
Letter articleLetter(const QString &title)
{
    Letter letter;
    letter.id = QStringLiteral("ref-1540");
    letter.title = title;
    letter.author = QStringLiteral("John Calvin");
    letter.tradition = QStringLiteral("Reformed");
    letter.yearWritten = 1540;
    return letter;
}

// Topics are filed under the letter's id and passed on unfiltered, so duplicates and unknown names
// reach the row, which has to sort them out itself.
LetterLibrary articleLibrary(const Letter &letter, const QStringList &topics)
{
    LetterLibrary library;
    library.letters.append(letter);
    library.topics.insert(letter.id, topics);
    return library;
}

} // namespace

class LetterArticleRowTest final : public QObject {
    Q_OBJECT
private slots:
    void showsTheLettersTextsAndItsFirstTopics()
    {
        LettersEnv env;
        const Letter letter = articleLetter(QStringLiteral("Of Grace and the Sacraments"));
        // Five entries leave three labels: the second "grace" is dropped as a duplicate and
        // "not-a-topic" as unknown. What remains keeps the list's order: Grace, Prayer, Love.
        const LetterLibrary library = articleLibrary(letter, {"grace", "prayer", "grace", "not-a-topic", "love"});
        // The fourth argument caps the pills and the fifth asks for a count of the rest. With 2
        // and false, "Love" is left out without a trace.
        LetterArticleRow row(letter, library, {}, 2, false);
        QCOMPARE(row.texts(), (QStringList{"REFORMED", "Of Grace and the Sacraments", "John Calvin  ·  1540"}));
        QCOMPARE(row.topicLabels(), (QStringList{"Grace", "Prayer"}));
        QCOMPARE(row.objectName(), QStringLiteral("LetterArticleRow"));
        QCOMPARE(row.accessibleName(), letter.title);
        // The timeline's rows show three and count the rest.
        QCOMPARE(LetterArticleRow(letter, library, {}, 3, true).topicLabels(), (QStringList{"Grace", "Prayer", "Love"}));
        // The count is taken after filtering: one pill shown out of three gives "+2", where the
        // raw list of five would have given "+4".
        QCOMPARE(LetterArticleRow(letter, library, {}, 1, true).topicLabels(), (QStringList{"Grace", "+2"}));
    }

    void growsWithItsTitleAndPillsAndCutsTheTitleAtTwoLines()
    {
        LettersEnv env;
        const Letter shortLetter = articleLetter(QStringLiteral("Grace"));
        const Letter longLetter = articleLetter(QStringLiteral(
            "A very long letter title about grace, peace, the sacraments, the church and the comfort of the gospel"));
        const LetterArticleRow bare(shortLetter, articleLibrary(shortLetter, {}), {}, 2, false);
        const LetterArticleRow pills(shortLetter, articleLibrary(shortLetter, {"grace"}), {}, 2, false);
        LetterArticleRow wrapped(longLetter, articleLibrary(longLetter, {}), {}, 2, false);
        // Both rows have the same title and are measured at the same width, so the extra height
        // can only come from the pill.
        QVERIFY(pills.heightForWidth(400) > bare.heightForWidth(400));
        QVERIFY(wrapped.heightForWidth(300) > bare.heightForWidth(300));
        // No narrower than its mark and insets allow.
        QCOMPARE(bare.minimumSizeHint(), QSize(12 + 54 + 12 + 12, 12 + 54 + 12));
        // The title is broken to fit the row's width, so the row gets its size before its lines
        // are read. 300 is the width at which the height was compared above.
        wrapped.resize(300, wrapped.heightForWidth(300));
        const QStringList lines = wrapped.titleLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
    }

    void paintsItsCardWithTheShadowFallingBelowIt()
    {
        LettersEnv env;
        const Letter letter = articleLetter(QStringLiteral("Of Grace"));
        QWidget page;
        QPalette palette = page.palette();
        // White has lightness 255, so a shadow falling on the page shows up as a measurable drop.
        palette.setColor(QPalette::Window, Qt::white);
        page.setPalette(palette);
        page.setAutoFillBackground(true);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(20, 0, 20, 40);
        auto *row = new LetterArticleRow(letter, articleLibrary(letter, {"grace"}), {}, 2, false);
        column->addWidget(row);
        // The stretch takes up the spare height. Without it the row could grow down the page and
        // leave no bare ground to sample below the card.
        column->addStretch(1);
        page.resize(420, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage shot = page.grab().toImage();
        // The geometry is read once the window is exposed and the layout has placed the row. It is
        // in page coordinates, used directly as pixels of the grabbed image, which fits a device
        // pixel ratio of 1.
        const QRect card = row->geometry();
        // The card's own ground inside, a darkened ground in the gap below it, the plain ground far off.
        QCOMPARE(shot.pixelColor(card.center().x(), card.bottom() - 4), AppColors::surface());
        // A lightness under 250 means at least 6 levels darker than the white page, more than
        // rounding would give.
        QVERIFY(shot.pixelColor(card.center().x(), card.bottom() + 6).lightness() < 250);
        QCOMPARE(shot.pixelColor(card.center().x(), card.bottom() + 80), QColor(Qt::white));
        // The initial's mark is painted where the unseen mark lies.
        QVERIFY(row->mark()->isHidden());
        // The mark's rectangle is relative to the row, so the card's corner is added. With the
        // mark at (12, 12), 54 wide, and the card at (20, 0), the sampled point is (58, 38).
        const QPoint markCentre = row->mark()->geometry().translated(card.topLeft()).center();
        QVERIFY(shot.pixelColor(markCentre) != AppColors::surface());
    }

    void aTapOpensTheLetterFromItsMarkAndTheMouseLiftsIt()
    {
        LettersEnv env;
        const Letter letter = articleLetter(QStringLiteral("Of Grace"));
        // The tap handler writes to these two by reference. They are declared before the page, so
        // they outlive the row that the page owns.
        QString opened;
        const LetterMark *source = nullptr;
        QWidget page;
        auto *row = new LetterArticleRow(letter, articleLibrary(letter, {}), [&](const QString &id, const LetterMark *mark) {
            opened = id;
            source = mark;
        }, 2, false, &page);
        row->setGeometry(10, 10, 400, 120);
        page.resize(420, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(row->cursor().shape(), Qt::PointingHandCursor);
        hoverIn(row);
        QVERIFY(row->feedback().isHovered());
        // The lift is animated, so it is polled until it reaches 3 rather than read once after the
        // hover.
        QTRY_COMPARE(row->feedback().lift(), 3.0);
        // Lifted, its picture reaches above its rectangle.
        QVERIFY(row->paintedRect().top() < -3);
        tap(row);
        QCOMPARE(opened, letter.id);
        QCOMPARE(source, row->mark());
        // These are the 12 inset and 54 side that the smallest size is built from, in the row's
        // own coordinates.
        QCOMPARE(row->mark()->geometry(), QRect(12, 12, 54, 54));
    }
};

// The class has Q_OBJECT inside a source file, so its moc output must be included here, after the
// class.
LECTORIO_TEST(LetterArticleRowTest)
#include "letter_article_row_test.moc"
