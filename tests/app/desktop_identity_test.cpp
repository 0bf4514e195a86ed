#include "app/desktop_identity.h"
#include "app/main_window.h"
#include "support/test_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QTest>
#include <QWindow>

#include <cstdlib>

using namespace lectorio;

namespace {

// The keys of the [Desktop Entry] group of the menu entry the build writes.
QMap<QString, QString> desktopEntry()
{
    QMap<QString, QString> keys;
    QFile file(QStringLiteral(LECTORIO_DESKTOP_ENTRY));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inEntry = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); inEntry && eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

// The mean difference per channel of two pictures of one size, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage right = b.convertToFormat(QImage::Format_RGBA8888);
    qint64 total = 0;
    for (int y = 0; y < left.height(); ++y) {
        const uchar *l = left.constScanLine(y);
        const uchar *r = right.constScanLine(y);
        for (int x = 0; x < left.width() * 4; ++x)
            total += std::abs(int(l[x]) - int(r[x]));
    }
    return double(total) / (double(left.width()) * left.height() * 4);
}

} // namespace

// The running program names itself to the desktop as its menu entry does, so
// that a launcher matches its window to the entry and shows the entry's icon.
class DesktopIdentityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        _name = QGuiApplication::applicationName();
        _displayName = QGuiApplication::applicationDisplayName();
        _desktopFileName = QGuiApplication::desktopFileName();
        _icon = QGuiApplication::windowIcon();
    }

    void cleanup()
    {
        QGuiApplication::setApplicationName(_name);
        QGuiApplication::setApplicationDisplayName(_displayName);
        QGuiApplication::setDesktopFileName(_desktopFileName);
        QGuiApplication::setWindowIcon(_icon);
    }

    void windowCarriesTheMenuEntrysIdAndIcon()
    {
        const QMap<QString, QString> entry = desktopEntry();
        QVERIFY2(!entry.isEmpty(), LECTORIO_DESKTOP_ENTRY);
        const QString entryName = QFileInfo(QStringLiteral(LECTORIO_DESKTOP_ENTRY)).completeBaseName();

        applyDesktopIdentity();
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Wayland's application id, and X11's window class (the application name).
        QCOMPARE(QGuiApplication::desktopFileName(), entryName);
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QGuiApplication::applicationName());
        QCOMPARE(entry.value(QStringLiteral("Icon")), entryName);

        // The window shows the icon the entry names, as the build drew it for the theme.
        const QIcon icon = window.windowHandle()->icon();
        QVERIFY(!icon.isNull());
        const QImage themed(QStringLiteral(LECTORIO_ICON_THEME_DIR "/64x64/apps/") + entryName
                            + QStringLiteral(".png"));
        QCOMPARE(themed.size(), QSize(64, 64));
        const QImage shown = icon.pixmap(QSize(64, 64), 1.0).toImage();
        QCOMPARE(shown.size(), themed.size());
        const double difference = meanDifference(shown, themed);
        QVERIFY2(difference < 4, qPrintable(QString::number(difference)));
        // Against nothing drawn, the difference is far above what scaling makes.
        QImage blank(64, 64, QImage::Format_RGBA8888);
        blank.fill(Qt::transparent);
        QVERIFY(meanDifference(themed, blank) > 40);
    }

private:
    QString _name;
    QString _displayName;
    QString _desktopFileName;
    QIcon _icon;
};

LECTORIO_TEST(DesktopIdentityTest)
#include "desktop_identity_test.moc"
