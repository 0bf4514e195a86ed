/*
 * Saves pictures of the commentary card and the gloss sheet once they have settled. Each test
 * first brings its window to a fixed state, such as scrolled to the end or fully slid in, because
 * a picture taken earlier would vary between runs.
 */
#include "commentary_card_rig.h"
#include "features/commentaries/application/commentary_gloss_marks.h"
#include "features/commentaries/presentation/widgets/commentary_gloss_sheet.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/booted_window.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class CommentaryScreensTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spurgeonOnPsalm23()
    {
        // The `test::` prefix is required: this slot has the same name as the fixture and would
        // otherwise hide it.
        CardRig rig(test::spurgeonOnPsalm23());
        QCOMPARE(rig.card->captionText(), QStringLiteral("PURITANS \u00B7 2 sources"));
        QVERIFY(saveSettledShot(rig.window, QStringLiteral("commentary-card-psalm-23-1-452x700.png")));
    }

    void henryOnGenesis126()
    {
        CardRig rig(test::henryOnGenesis126());
        QScrollArea *scroll = rig.cardBody()->scrollArea();
        // The footer in view, as after reading to the end.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(saveSettledShot(rig.window, QStringLiteral("commentary-card-genesis-1-26-452x700.png")));
    }

    void glossSheet()
    {
        // Applied before the window is built, so its first painting already uses the dark palette.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")), false);
        ThemedWindow window;
        window.resize(420, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Started without waiting for its result, as the sheet stays open until it is closed
        // further down.
        startDetached(showCommentaryGlossSheet(&window, QStringLiteral("viz.")));
        QTRY_VERIFY(window.findChild<ModalSheet *>());
        auto *sheet = window.findChild<ModalSheet *>();
        // Waits for the sheet to finish sliding in. `QRect::bottom()` is the last row inside the
        // rectangle, so a panel resting on the lower edge of an 860 px window ends at 859.
        QTRY_COMPARE(sheet->panel()->geometry().bottom(), window.height() - 1);
        QVERIFY(saveSettledShot(window, QStringLiteral("commentary-gloss-sheet-420x860.png")));
        sheet->close();
        QTRY_VERIFY(!window.findChild<ModalSheet *>());
    }
};

LECTORIO_TEST(CommentaryScreensTest)
#include "commentary_screens_test.moc"
