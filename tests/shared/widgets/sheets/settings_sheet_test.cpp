/*
 * Checks that SettingsSheetRows gathers several rebuild requests into one later rebuild.
 * CountingRows draws a caller's number and counts its builds, and shownValues reads back what is
 * on show, so the test sees both how often and with what the rows were built.
 */
#include "shared/widgets/sheets/settings_sheet.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;

namespace {

// Rows that show a counter; each build is counted.
class CountingRows final : public SettingsSheetRows {
public:
    // Runs in the constructor body, once _value is bound and builds is 0; buildRows reads both.
    explicit CountingRows(const int &value) : _value(value) { rebuild(); }
    int builds = 0;

protected:
    void buildRows(QVBoxLayout &rows) override
    {
        ++builds;
        auto *label = new QLabel(QString::number(_value));
        label->setObjectName(QStringLiteral("value"));
        rows.addWidget(label);
    }

private:
    // A reference, so a build shows the number as it is then: 3 below, though 2 was set at the
    // first request.
    const int &_value;
};

QStringList shownValues(const QWidget &rows)
{
    QStringList values;
    for (const QLabel *label : rows.findChildren<QLabel *>(QStringLiteral("value")))
        values.append(label->text());
    return values;
}

} // namespace

class SettingsSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void changesInOneTurnRebuildTheRowsOnceOnTheNext()
    {
        int value = 1;
        CountingRows rows(value);
        QCOMPARE(rows.builds, 1);
        QCOMPARE(shownValues(rows), QStringList{QStringLiteral("1")});
        value = 2;
        rows.scheduleRebuild();
        value = 3;
        rows.scheduleRebuild();
        // Nothing moves before the turn ends.
        QCOMPARE(rows.builds, 1);
        QTRY_COMPARE(rows.builds, 2);
        // Gives a second queued rebuild, had there been one, its chance to run before the count is
        // compared again.
        QCoreApplication::processEvents();
        QCOMPARE(rows.builds, 2);
        // The old rows are gone, not stacked under the new ones.
        QCOMPARE(shownValues(rows), QStringList{QStringLiteral("3")});
        rows.scheduleRebuild();
        QTRY_COMPARE(rows.builds, 3);
    }
};

LECTORIO_TEST(SettingsSheetTest)
#include "settings_sheet_test.moc"
