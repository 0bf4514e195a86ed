/*
 * Checks two small widgets of a chapter's text through the values they report, not through pixels.
 * The divider reads a preferences store, and each store write is run to its end before the next
 * check, so the test shows that an already built divider follows a later change. The
 * superscription takes its style and a flag when it is made, and two instances that differ in the
 * flag alone are compared.
 */
#include "features/bible/presentation/widgets/bible_chapter_divider.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"
#include "features/bible/presentation/widgets/bible_verse_superscription.h"
#include "services/settings/reading_preferences_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const VerseTextStyle kWidgetStyle{.family = "DejaVu Serif", .size = 17, .weight = 400, .color = QColor(20, 30, 40)};

} // namespace

class ChapterTextWidgetsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dividerFollowsTheDropCapPreference()
    {
        // Declared first so that it outlives the store and the divider, as locals are destroyed in
        // reverse order.
        TempPreferences preferences;
        ReadingPreferencesStore store;
        runToEnd(store.initialize());
        runToEnd(store.setChapterDropCap(true));
        BibleChapterDivider divider(QStringLiteral("John"), 4, store);
        QCOMPARE(divider.height(), 28);
        QVERIFY(divider.shownText().isEmpty());
        runToEnd(store.setChapterDropCap(false));
        QCOMPARE(divider.shownText(), QStringLiteral("JOHN 4"));
        QCOMPARE(divider.shownFont().weight(), QFont::Bold);
        // Letter spacing is kept in 1/64 of a pixel.
        QVERIFY(qAbs(divider.shownFont().letterSpacing() - 1.2) < 1.0 / 64);
        QVERIFY(divider.height() > 36 + 10);
    }

    void superscriptionStandsInCapitals()
    {
        BibleVerseSuperscription top(QStringLiteral("A Psalm of David."), kWidgetStyle, false);
        QCOMPARE(top.shownText(), QStringLiteral("A PSALM OF DAVID."));
        QCOMPARE(top.shownFont().weight(), QFont::DemiBold);
        QVERIFY(qAbs(top.shownColour().alphaF() - 0.68) < 0.001);
        // rgb() leaves the alpha out, so this compares the colour channels while the line above
        // checks the opacity.
        QCOMPARE(top.shownColour().rgb(), kWidgetStyle.color.rgb());
        BibleVerseSuperscription mid(QStringLiteral("A Psalm of David."), kWidgetStyle, true);
        // Text, style and width are equal, so they cancel out and the 12 pixels left come from the
        // flag.
        QCOMPARE(mid.heightForWidth(400) - top.heightForWidth(400), 12);
    }
};

LECTORIO_TEST(ChapterTextWidgetsTest)
#include "chapter_text_widgets_test.moc"
