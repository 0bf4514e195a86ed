/*
 * Pins how a card choice survives storage and change. A config is one string of the form
 * style|swatch|font|variant, kept under a key that ends in the current user's id. Decoding accepts
 * damaged or foreign parts, and the lookups for swatch, font and variant turn them into something
 * that can be shown without altering the stored values. The tests use temporary preferences, and
 * the tables of styles, swatches and fonts are checked for the order that other code counts on.
 */
#include "features/share_card/application/share_card_config.h"
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/application/share_card_prefs.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "share_card_test_types.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;


namespace {

// Keys whose preference store cannot be reached at all.
UserKeys unreachableShareCardKeys()
{
    // Only the access to the store throws. The user id and the key name still work, so a failure
    // can come from nothing but the store.
    return UserKeys{[]() -> PreferenceStore & { throw PreferenceError("the database is gone"); },
                    [] { return QStringLiteral("user_1"); },
                    [](const QString &base) { return base + QStringLiteral("_user_1"); }};
}

} // namespace

class ShareCardConfigTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The session is shared by the whole process. Signing out here returns to the key ending in
    // user_1 even when a test stops halfway.
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Each part is judged by itself, so one bad part does not discard the others. The column
    // "variant" is the number as stored, "safe" the one that can be shown for that style.
    void loadingIsTolerant_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<ShareCardStyle>("style");
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("safe");
        QTest::newRow("nothing stored") << QString() << ShareCardStyle::studio << "navy" << "EB Garamond" << 0 << 0;
        QTest::newRow("three parts") << "studio|navy|EB Garamond" << ShareCardStyle::studio << "navy" << "EB Garamond"
                                     << 0 << 0;
        // The style falls back to studio, but the font after it is still taken.
        QTest::newRow("unknown style") << "glass|navy|Inter|0" << ShareCardStyle::studio << "navy" << "Inter" << 0
                                       << 0;
        // Unknown ids and a variant beyond the range are kept as they are. Only safeVariant brings
        // 7 into the two variants of minimal: 7 mod 2 = 1.
        QTest::newRow("foreign ids kept") << "minimal|teal|Comic|7" << ShareCardStyle::minimal << "teal" << "Comic"
                                          << 7 << 1;
        QTest::newRow("unreadable variant") << "stained|ink|Lora|x" << ShareCardStyle::stained << "ink" << "Lora" << 0
                                            << 0;
        // A negative number is readable and stays -1. Shown, it wraps round to 4 and not to 0.
        QTest::newRow("negative variant") << "illuminated|plum|Lora|-1" << ShareCardStyle::illuminated << "plum"
                                          << "Lora" << -1 << 4;
        QTest::newRow("extra part ignored") << "stained|navy|Lora|3|extra" << ShareCardStyle::stained << "navy"
                                            << "Lora" << 3 << 3;
        // An empty part differs from a missing one: it is kept empty and does not become the
        // default id.
        QTest::newRow("empty ids stay empty") << "parchment|||2" << ShareCardStyle::parchment << "" << "" << 2 << 0;
    }
    void loadingIsTolerant()
    {
        QFETCH(QString, stored);
        QFETCH(ShareCardStyle, style);
        QFETCH(QString, swatch);
        QFETCH(QString, font);
        QFETCH(int, variant);
        QFETCH(int, safe);
        TempPreferences prefs;
        // A null string stands for a key that was never written, as opposed to one that holds an
        // empty text.
        if (!stored.isNull())
            prefs.store().setString(QStringLiteral("share_card_config_user_1"), stored);
        const ShareCardConfig config = runToEnd(loadShareCardConfig());
        QCOMPARE(config.style, style);
        QCOMPARE(config.swatchId, swatch);
        QCOMPARE(config.fontId, font);
        QCOMPARE(config.variant, variant);
        QCOMPARE(config.safeVariant(), safe);
    }

    // The lookups answer with a fallback row and leave the config alone, so encoding gives back
    // the very string that was decoded.
    void foreignIdsShowAsTheFallbackRows()
    {
        const ShareCardConfig config = ShareCardConfig::decode(QStringLiteral("minimal|teal|Comic|7"));
        QCOMPARE(shareCardSwatch(config.swatchId).name, QStringLiteral("Navy"));
        QCOMPARE(shareCardFont(config.fontId).family, QStringLiteral("EB Garamond"));
        // 7 wraps to 1 over the two variants, and the second one is "Centre".
        QCOMPARE(shareCardSpec(config.style).variants.at(config.safeVariant()), QStringLiteral("Centre"));
        QCOMPARE(config.encode(), QStringLiteral("minimal|teal|Comic|7"));
        // The lookup ignores case but answers with the id as the table spells it.
        QCOMPARE(shareCardSwatch(QStringLiteral("NAVY")).id, QStringLiteral("navy"));
        QCOMPARE(shareCardSwatch(QStringLiteral("blossom")).background, 0xFFF6DCE3u);
        // Colours are written with the alpha first. The ground above is opaque (FF), the wordmark
        // partly transparent: B8 is 184 of 255.
        QCOMPARE(shareCardSwatch(QStringLiteral("navy")).wordmark(), 0xB8E7B84Bu);
        QCOMPARE(shareCardFont(QStringLiteral("UnifrakturMaguntia")).label, QStringLiteral("1611"));
        QVERIFY(isBlackletter(QStringLiteral("UnifrakturCook")));
        QVERIFY(!isBlackletter(QStringLiteral("Lora")));
    }

    // Neither a value of the wrong type nor a store that cannot be reached may get as far as the
    // caller; both load as the default.
    void aStoreThatFailsGivesTheDefault()
    {
        TempPreferences prefs;
        // A number under a key that is read as text.
        prefs.store().setInt(QStringLiteral("share_card_config_user_1"), 7);
        QCOMPARE(runToEnd(loadShareCardConfig()), ShareCardConfig{});
        QCOMPARE(runToEnd(loadShareCardConfig(unreachableShareCardKeys())), ShareCardConfig{});
        // A failed write is swallowed.
        runToEnd(saveShareCardConfig(ShareCardConfig{.style = ShareCardStyle::margin}, unreachableShareCardKeys()));
    }

    // Walks through two users on one store. Without a signed-in user the key ends in user_1, with
    // the id "abc" it ends in user_abc, and neither choice touches the other.
    void savingWritesUnderTheUsersOwnKey()
    {
        TempPreferences prefs;
        const ShareCardConfig chosen{.style = ShareCardStyle::stained, .swatchId = "oxblood", .fontId = "Lora", .variant = 3};
        runToEnd(saveShareCardConfig(chosen));
        QCOMPARE(prefs.store().getString(QStringLiteral("share_card_config_user_1")),
                 QStringLiteral("stained|oxblood|Lora|3"));

        UserSession::setFromSupabaseUserId(QStringLiteral("abc"));
        // The new user starts with the default although the store already holds a choice under the
        // other key.
        QCOMPARE(runToEnd(loadShareCardConfig()), ShareCardConfig{});
        const ShareCardConfig mine{.style = ShareCardStyle::minimal, .swatchId = "sage", .fontId = "Inter", .variant = 1};
        runToEnd(saveShareCardConfig(mine));
        QCOMPARE(runToEnd(loadShareCardConfig()), mine);
        QCOMPARE(prefs.store().getString(QStringLiteral("share_card_config_user_abc")),
                 QStringLiteral("minimal|sage|Inter|1"));

        UserSession::setFromSupabaseUserId(std::nullopt);
        // The first choice is still there after the second user's save.
        QCOMPARE(runToEnd(loadShareCardConfig()), chosen);
    }

    // A style with fewer variants shows another one but does not overwrite the number, so a user
    // who returns to the earlier style finds the pattern chosen there.
    void changingTheStyleKeepsTheVariant()
    {
        const ShareCardConfig stained{.style = ShareCardStyle::stained, .variant = 3};
        QCOMPARE(shareCardSpec(stained.style).variants.at(stained.safeVariant()), QStringLiteral("Chevron"));
        const ShareCardConfig minimal = stained.copyWith({.style = ShareCardStyle::minimal});
        // 3 mod 2 = 1 for minimal, while the encoded string below still says 3.
        QCOMPARE(minimal.safeVariant(), 1);
        QCOMPARE(minimal.encode(), QStringLiteral("minimal|navy|EB Garamond|3"));
        const ShareCardConfig back = minimal.copyWith({.style = ShareCardStyle::stained});
        QCOMPARE(back, stained);
        QCOMPARE(stained.copyWith({.style = ShareCardStyle::margin}).safeVariant(), 0);
        // Stained has five patterns, so 7 wraps to 7 - 5 = 2.
        QCOMPARE(stained.copyWith({.swatchId = "moss", .variant = 7}).safeVariant(), 2);
        QCOMPARE(stained.copyWith({.swatchId = "moss"}).fontId, QStringLiteral("EB Garamond"));
    }

    // Positions in these tables are used as numbers elsewhere: the composer's tiles and its style
    // counter follow them, so a reordering changes what a tap selects.
    void theTablesKeepTheirOrder()
    {
        QStringList labels;
        for (const ShareCardStyleSpec &spec : shareCardStyles())
            labels << spec.label;
        QCOMPARE(labels, (QStringList{"Studio", "Parchment", "Margin", "Stained", "Illuminated", "Minimal"}));
        QCOMPARE(shareCardStyleIndex(ShareCardStyle::illuminated), 4);
        QCOMPARE(shareCardSpec(ShareCardStyle::illuminated).extraLabel, QStringLiteral("Ornament"));
        QCOMPARE(shareCardSpec(ShareCardStyle::studio).extra, ShareCardExtra::none);
        QCOMPARE(shareCardSwatches().size(), 12);
        QCOMPARE(shareCardSwatches().last().id, QStringLiteral("blossom"));
        QCOMPARE(shareCardFonts().size(), 4);
    }
};

LECTORIO_TEST(ShareCardConfigTest)
#include "share_card_config_test.moc"
