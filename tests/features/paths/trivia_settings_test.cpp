/*
 * Checks that the trivia settings and the paths mode survive in preferences, fall back to defaults
 * on values they do not know, and can be edited from the settings sheet. Each test works over its
 * own temporary preference file and compares both the live object and the stored key. The sheet
 * test opens the real sheet over a plain host, clicks its chips and switches, and follows each
 * click to the store and back to the control. The stores have to outlive the sheet, and the task
 * that opened it is awaited after it closes.
 */
#include "support/booted_window.h"
#include "features/living_scene/application/living_scene_settings.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/application/trivia_settings.h"
#include "features/paths/presentation/widgets/trivia_settings_sheet.h"
#include "services/audio/quiz_sfx.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/controls/settings_switch_row.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QStringList pillLabels(const TriviaChoiceChipsBase *chips)
{
    QStringList labels;
    for (const TriviaChoicePill *pill : chips->pills())
        labels.append(pill->text());
    return labels;
}

// A negative index means that nothing is selected and gives an empty string, so a comparison fails
// with a readable value where at() would assert.
QString selectedLabel(const TriviaChoiceChipsBase *chips)
{
    const int index = chips->selectedIndex();
    return index < 0 ? QString() : chips->pills().at(index)->text();
}

// The app's background under a sheet.
class TriviaSheetHost final : public QWidget {
public:
    // The size matches the one in the saved picture's file name, and the sheet's height is
    // measured against it: half of it is 500.
    TriviaSheetHost() { resize(820, 1000); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

// The three stores the sheet edits, over one temporary preference file.
struct TriviaSheetStores {
    // Declared first because the three stores keep a pointer to it; it is therefore also destroyed
    // last.
    TempPreferences prefs;
    TriviaSettings settings{&prefs.store()};
    QuizSfx sounds{&prefs.store()};
    LivingSceneSettings scenes{&prefs.store()};

    // Hands out plain pointers to the members, so this struct must stay alive for as long as a
    // sheet uses them.
    [[nodiscard]] TriviaSettingsControls::Sources sources() { return {&settings, &sounds, &scenes}; }
};

} // namespace

class TriviaSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingsReadOnceAndKeepAllowedValues()
    {
        TempPreferences prefs;
        using Stored = std::tuple<std::optional<QString>, std::optional<qint64>, TriviaLevel, int>;
        // Only exact stored values count: "Hard" with a capital and a count of 4 are treated like
        // missing ones and give the defaults, ramp and 0.
        for (const auto &[level, count, wantLevel, wantCount] :
             QList<Stored>{{std::nullopt, std::nullopt, TriviaLevel::ramp, 0},
                           {QStringLiteral("hard"), 5, TriviaLevel::hard, 5},
                           {QStringLiteral("Hard"), 4, TriviaLevel::ramp, 0},
                           {QStringLiteral("any"), 3, TriviaLevel::any, 3}}) {
            // Both keys are cleared first, so a row without a value really tests a missing key and
            // not what the row before it left.
            prefs.store().remove(TriviaSettings::kLevelKey);
            prefs.store().remove(TriviaSettings::kCountKey);
            if (level)
                prefs.store().setString(TriviaSettings::kLevelKey, *level);
            if (count)
                prefs.store().setInt(TriviaSettings::kCountKey, *count);
            // A new object for every row, since each must start unloaded for its first read to be
            // tested.
            TriviaSettings settings(&prefs.store());
            QVERIFY(!settings.loaded());
            settings.load();
            QVERIFY(settings.loaded());
            QCOMPARE(settings.level(), wantLevel);
            QCOMPARE(settings.count(), wantCount);
        }

        // A choice made before the first read stands.
        TriviaSettings early(&prefs.store());
        // The last row left "any" in the file. If load() overwrote the earlier choice, the level
        // would come out as any and not easy.
        early.setLevel(TriviaLevel::easy);
        early.load();
        QCOMPARE(early.level(), TriviaLevel::easy);
        QCOMPARE(prefs.store().getString(TriviaSettings::kLevelKey), std::optional<QString>("easy"));
        // 4 is not one of the offered counts, so it becomes 0, which is also what gets stored and
        // is labelled "All".
        early.setCount(4);
        QCOMPARE(early.count(), 0);
        QCOMPARE(prefs.store().getInt(TriviaSettings::kCountKey), std::optional<qint64>(0));
        QCOMPARE(triviaChapterCountLabel(0), QStringLiteral("All"));
        QCOMPARE(triviaChapterCountLabel(5), QStringLiteral("5"));
    }

    void pathsModeIsReadWhenTheProviderIsMade()
    {
        TempPreferences prefs;
        QCOMPARE(PathsModeProvider(&prefs.store()).mode(), PathsMode::trivia);
        rememberPathsMode(PathsMode::catechism, &prefs.store());
        QCOMPARE(prefs.store().getString(PathsModeProvider::kModeKey), std::optional<QString>("catechism"));
        PathsModeProvider provider(&prefs.store());
        QCOMPARE(provider.mode(), PathsMode::catechism);
        // The user's switch stands: nothing read later can undo it.
        provider.setMode(PathsMode::trivia);
        QCOMPARE(provider.mode(), PathsMode::trivia);
        // A stored mode with an unknown name gives trivia, the same as an empty file does at the
        // top of this test.
        prefs.store().setString(PathsModeProvider::kModeKey, QStringLiteral("other"));
        QCOMPARE(PathsModeProvider(&prefs.store()).mode(), PathsMode::trivia);
    }

    void theSheetEditsEveryChapterRoundSetting()
    {
        TriviaSheetStores stores;
        // Stored before the sheet opens, and load() is not called in this test, so the selected
        // "5" below shows that opening the sheet leads to the saved value being read.
        stores.prefs.store().setInt(TriviaSettings::kCountKey, 5);
        TriviaSheetHost host;
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The returned task is kept, not awaited, because the test must go on to use the open
        // sheet; it is awaited at the end.
        auto opening = showTriviaSettingsSheet(&host, stores.sources());
        ModalSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = host.findChild<ModalSheet *>()) != nullptr);
        auto *controls = sheet->findChild<TriviaSettingsControls *>();
        QVERIFY(controls);
        QCOMPARE(sheet->findChild<KitText *>(QStringLiteral("TriviaSettingsHeading"))->text(),
                 QStringLiteral("Bible trivia settings"));
        QStringList texts;
        for (const KitText *text : controls->findChildren<KitText *>())
            texts.append(text->text());
        for (const QString &expected : {"Difficulty", "Questions per chapter", "Applies to every chapter round on the map.",
                                        "Sound effects", "Animate scene backgrounds"})
            QVERIFY2(texts.contains(expected), qPrintable(expected));
        QCOMPARE(pillLabels(controls->levelChips()), (QStringList{"Easy", "Medium", "Hard", "Any", "Easy to hard"}));
        QCOMPARE(pillLabels(controls->countChips()), (QStringList{"3", "5", "All"}));
        QCOMPARE(selectedLabel(controls->levelChips()), QStringLiteral("Easy to hard"));
        QCOMPARE(selectedLabel(controls->countChips()), QStringLiteral("5"));
        // The sheet is as tall as its content and stands just above the window's bottom edge.
        QTRY_COMPARE(sheet->panel()->geometry().bottom(), host.height() - 1 - ModalSheet::kFloatGap);
        QVERIFY(sheet->panel()->height() < host.height() / 2);
        QTRY_VERIFY(controls->levelChips()->pills().at(0)->isVisible());
        QVERIFY(saveSettledShot(host, QStringLiteral("trivia-settings-sheet-820x1000.png")));

        // Index 2 is "Hard" in the label list above. The store changes within the click, so it is
        // compared directly, while the chips may be redrawn a turn later and are polled.
        QTest::mouseClick(controls->levelChips()->pills().at(2), Qt::LeftButton);
        QCOMPARE(stores.settings.level(), TriviaLevel::hard);
        QCOMPARE(stores.prefs.store().getString(TriviaSettings::kLevelKey), std::optional<QString>("hard"));
        QTRY_COMPARE(selectedLabel(controls->levelChips()), QStringLiteral("Hard"));
        QTest::mouseClick(controls->countChips()->pills().at(2), Qt::LeftButton);
        QCOMPARE(stores.prefs.store().getInt(TriviaSettings::kCountKey), std::optional<qint64>(0));
        QTRY_COMPARE(selectedLabel(controls->countChips()), QStringLiteral("All"));

        // With nothing stored the sounds start switched on, so a single click must turn them off
        // and write false.
        QVERIFY(stores.sounds.enabled());
        QTest::mouseClick(controls->soundRow()->toggle(), Qt::LeftButton);
        QVERIFY(!stores.sounds.enabled());
        QCOMPARE(stores.prefs.store().getBool(QStringLiteral("quiz_sfx_enabled")), std::optional<bool>(false));
        QTRY_VERIFY(!controls->soundRow()->toggle()->value());
        QTest::mouseClick(controls->motionRow()->toggle(), Qt::LeftButton);
        QVERIFY(!stores.scenes.motionEnabled());
        QCOMPARE(stores.prefs.store().getBool(QStringLiteral("living_scene_motion_enabled")), std::optional<bool>(false));
        // A change elsewhere shows in the open sheet.
        stores.settings.setCount(3);
        QTRY_COMPARE(selectedLabel(controls->countChips()), QStringLiteral("3"));

        // The host is still alive while the sheet closes, and waiting for the task lets its
        // remaining work finish before the stores are destroyed.
        sheet->close();
        runWithin(std::move(opening), 5s);
    }
};

LECTORIO_TEST(TriviaSettingsTest)

#include "trivia_settings_test.moc"
