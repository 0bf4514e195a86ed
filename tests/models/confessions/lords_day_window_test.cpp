/*
 * These tests pin a weekly time window: how it is stored as JSON text, whether a moment falls
 * inside it, and whether a moment falls in the preparation time before it. Decoding never fails in
 * these cases; damaged text gives the default window, Sunday from 0:00 to 24:00. Windows are given
 * as weekday 1 to 7 plus minutes from midnight, where 1440 is the end of the day. The table tests
 * pass windows as encoded text, so each row goes through decode as well.
 */
#include "models/confessions/lords_day_window.h"
#include "support/test_registry.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

using namespace lectorio;

namespace {

// 2026-12-14 is a Monday; day 1..7 is Monday..Sunday of that week.
QDateTime at(int isoDay, int hour, int minute)
{
    // Day 7 gives 20 December, so the whole week stays inside one month and needs no carry.
    return QDateTime(QDate(2026, 12, 13 + isoDay), QTime(hour, minute), Qt::LocalTime);
}

} // namespace

class LordsDayWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedStoredTextGivesTheDefault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("null") << QStringLiteral("null");
        QTest::newRow("array") << QStringLiteral("[]");
        // One bad field discards the whole object. The result is the complete default, not a mix
        // of good and default fields.
        QTest::newRow("string flag") << QStringLiteral(R"({"enabled":"yes"})");
        QTest::newRow("malformed") << QStringLiteral("{\"enabled\":");
        // The weekday is a whole number but too large for an int, so it is treated as damage and
        // not wrapped.
        QTest::newRow("huge weekday") << QStringLiteral(R"({"startWeekday":99999999999999})");
        QTest::newRow("real minutes") << QStringLiteral(R"({"startMinutes":10.5})");
    }
    void damagedStoredTextGivesTheDefault()
    {
        QFETCH(QString, text);
        QCOMPARE(LordsDayWindow::decode(text), LordsDayWindow{});
        QVERIFY(LordsDayWindow::decode(std::nullopt) == LordsDayWindow{});
    }

    void partialObjectKeepsOtherDefaults()
    {
        // Missing keys, unlike damaged ones, are filled in singly. 1080 minutes is 18:00, so this
        // window runs from Saturday 18:00 to the end of Sunday.
        const auto w = LordsDayWindow::decode(QStringLiteral(R"({"startWeekday":6,"startMinutes":1080})"));
        QCOMPARE(w.startWeekday, 6);
        QCOMPARE(w.startMinutes, 1080);
        QCOMPARE(w.endWeekday, 7);
        QCOMPARE(w.endMinutes, 1440);
        QVERIFY(w.enabled);
        QVERIFY(!w.eveningToEvening);
        QVERIFY(!w.contains(at(6, 17, 59)));
        QVERIFY(w.contains(at(6, 18, 0)));
        QVERIFY(w.contains(at(7, 23, 59)));
        // The end is exclusive: Sunday 1440 is the same instant as Monday 0:00, which is already
        // outside.
        QVERIFY(!w.contains(at(1, 0, 0)));
    }

    void encodesSixKeysInOrderAndRoundTrips()
    {
        const auto w = LordsDayWindow::eveningWindow();
        // Comparing the exact text fixes the key order as well as the values.
        QCOMPARE(w.encode(), QStringLiteral(R"({"enabled":true,"startWeekday":6,"startMinutes":1080,)"
                                            R"("endWeekday":7,"endMinutes":1080,"eveningToEvening":true})"));
        QCOMPARE(LordsDayWindow::decode(w.encode()), w);
    }

    void containsAndPreparation_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("preparation");
        const QString sunday = LordsDayWindow{}.encode();
        const QString evening = LordsDayWindow::eveningWindow().encode();
        QTest::newRow("default sunday start") << sunday << at(7, 0, 0) << true << false;
        QTest::newRow("default sunday end") << sunday << at(7, 23, 59) << true << false;
        QTest::newRow("default monday") << sunday << at(1, 0, 0) << false << false;
        // Preparation is the 24 hours before the start. For a window that opens on Sunday at 0:00
        // it covers all of Saturday, and Friday 23:59 is one minute too early.
        QTest::newRow("default saturday start") << sunday << at(6, 0, 0) << false << true;
        QTest::newRow("default saturday end") << sunday << at(6, 23, 59) << false << true;
        QTest::newRow("default friday late") << sunday << at(5, 23, 59) << false << false;
        QTest::newRow("evening saturday 18") << evening << at(6, 18, 0) << true << false;
        QTest::newRow("evening sunday 17:59") << evening << at(7, 17, 59) << true << false;
        QTest::newRow("evening sunday 18") << evening << at(7, 18, 0) << false << false;
        // The same 24 hours move with the start: the window opens on Saturday at 18:00, so
        // preparation begins on Friday at 18:00.
        QTest::newRow("evening friday 18") << evening << at(5, 18, 0) << false << true;
        QTest::newRow("evening friday 17:59") << evening << at(5, 17, 59) << false << false;
        // A disabled window has neither an inside nor a preparation time, whatever its hours say.
        const QString disabled = LordsDayWindow{}.copyWith(false).encode();
        QTest::newRow("disabled sunday") << disabled << at(7, 12, 0) << false << false;
        QTest::newRow("disabled saturday") << disabled << at(6, 12, 0) << false << false;
        // Equal start and end mean the full week, not an empty window. Preparation is then false
        // throughout these rows, even on Saturday just before the start, because that moment is
        // already inside.
        const QString whole = QStringLiteral(R"({"startWeekday":7,"startMinutes":0,"endWeekday":7,"endMinutes":0})");
        QTest::newRow("whole week wednesday") << whole << at(3, 9, 0) << true << false;
        QTest::newRow("whole week saturday") << whole << at(6, 23, 59) << true << false;
        // 1440 on day 6 and 0 on day 7 are the same minute of the week: 5 * 1440 + 1440 = 6 *
        // 1440. Saturday itself is thus preparation.
        const QString lateSaturday = QStringLiteral(R"({"startWeekday":6,"startMinutes":1440})");
        QTest::newRow("saturday 1440 is sunday start") << lateSaturday << at(7, 0, 0) << true << false;
        QTest::newRow("saturday 1440 saturday") << lateSaturday << at(6, 23, 59) << false << true;
    }
    void containsAndPreparation()
    {
        QFETCH(QString, window);
        QFETCH(QDateTime, moment);
        QFETCH(bool, inside);
        QFETCH(bool, preparation);
        const auto w = LordsDayWindow::decode(window);
        QCOMPARE(w.contains(moment), inside);
        QCOMPARE(w.isPreparation(moment), preparation);
    }

    void judgedInLocalTime()
    {
        // Sunday 01:00 at UTC+3 is Saturday 22:00 UTC.
        const QDateTime moment(QDate(2026, 12, 20), QTime(1, 0), QTimeZone(3 * 3600));
        const QDateTime local = moment.toLocalTime();
        // The expected value is worked out from the machine's own zone, because the answer
        // differs: it is false where local time is UTC, and true at UTC+2, where the moment is
        // Sunday 0:00.
        QCOMPARE(LordsDayWindow{}.contains(moment), local.date().dayOfWeek() == 7);
    }

    void copyWithReplacesOnlyWhatIsGiven()
    {
        const auto w = LordsDayWindow::eveningWindow();
        const auto off = w.copyWith(false);
        QVERIFY(!off.enabled);
        // Switching off keeps the hours, so switching on again restores an equal window.
        QCOMPARE(off.copyWith(true), w);
        QVERIFY(w.enabled);
    }
};

LECTORIO_TEST(LordsDayWindowTest)
#include "lords_day_window_test.moc"
