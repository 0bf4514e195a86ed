/*
 * Checks that three floating reader controls stay opaque once text has been scrolled beneath them.
 * The slot boots the app, finds the controls, sends wheel events to the window and then takes two
 * pictures: the screen's copy and a fresh widget grab. For each face in each picture,
 * seeThroughPixels walks the pixels and offFaceDistance measures them against that face's fill and
 * ink. A single stray pixel fails the stage. The wheel turns come before the pictures, because the
 * screen copy has to show a window that has already scrolled.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/lexicon_text/presentation/widgets/reader_control_colors.h"
#include "support/booted_window.h"
#include "theme/app_colors.h"
#include "support/test_registry.h"

#include <QImage>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// How far a colour lies from every blend of `ground` and `ink`, the only colours
// an opaque control face is painted in (its fill, its glyph and their antialiased edge).
double offFaceDistance(const QColor &pixel, const QColor &ground, const QColor &ink)
{
    const double d[3] = {double(ink.red() - ground.red()), double(ink.green() - ground.green()),
                         double(ink.blue() - ground.blue())};
    const double p[3] = {double(pixel.red() - ground.red()), double(pixel.green() - ground.green()),
                         double(pixel.blue() - ground.blue())};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // t is the pixel's projection onto the line from ground to ink, held to 0..1 so colours past
    // either end are measured from that end. Equal ground and ink make the squared length 0, and t
    // then stays 0 instead of dividing by it. With white ground and black ink, grey 128 gives t =
    // 127/255 and distance 0; pure red gives t = 2/3 and channel gaps 170, 85 and 85, so 170.
    const double t = length > 0 ? std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length, 0.0, 1.0) : 0.0;
    double distance = 0;
    for (int i = 0; i < 3; ++i)
        distance = std::max(distance, std::abs(p[i] - t * d[i]));
    return distance;
}

// The pixels of a control's face, a square well inside its round edge, that show
// anything but its fill and its glyph: text showing through.
int seeThroughPixels(const QImage &picture, QWidget &window, QWidget *control, const QColor &fill, const QColor &ink)
{
    const QPoint origin = control->mapTo(&window, QPoint(0, 0));
    // At least 8 px come off each side, or a fifth of the height once that is more: a 60 px tall
    // control loses 12. Both sides of the control must exceed twice the inset for any pixel to be
    // examined.
    const int inset = std::max(8, control->height() / 5);
    const QRect face = QRect(origin, control->size()).adjusted(inset, inset, -inset, -inset);
    // Widget positions are logical while the picture is indexed in device pixels. At ratio 2,
    // logical x 10 reads device column 20, so one device pixel is sampled per logical position.
    const double ratio = picture.devicePixelRatio();
    int leaking = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive bounds.
    for (int y = face.top(); y <= face.bottom(); ++y)
        for (int x = face.left(); x <= face.right(); ++x)
            if (offFaceDistance(picture.pixelColor(int(x * ratio), int(y * ratio)), fill, ink) > 12)
                ++leaking;
    return leaking;
}

} // namespace

// The floating controls over the text hide what lies beneath them.
class ReaderControlsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsAreOpaqueOverTheText()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleScreen *reader = nullptr;
        // The assignment sits inside the polled condition, so reader holds the screen found by the
        // last poll. John 3:16 is tried first, and Genesis 1:1 is accepted as well.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)) ||
                                     (reader = readerShowing(window, QStringLiteral("genesis"), 1, 1)),
                                 30000);
        QWidget *bar = reader->controlBar();
        QVERIFY(bar);
        QWidget *next = bar->findChild<QWidget *>(QStringLiteral("next-chapter"));
        QWidget *insights = bar->findChild<QWidget *>(QStringLiteral("insights"));
        QWidget *lexicon = bar->findChild<QWidget *>(QStringLiteral("lexicon-pill"));
        QVERIFY(next && insights && lexicon);
        QTRY_VERIFY_WITH_TIMEOUT(drawnAtRest(next) && drawnAtRest(insights) && drawnAtRest(lexicon), 10000);
        QVERIFY(drawnAtRest(reader->scrollView()));

        // The text moved under the controls by the wheel, as a reader scrolls, then the window as the
        // screen shows it: what the backing store holds, not a fresh painting of the widgets.
        QWidget *viewport = reader->scrollView()->viewport();
        const QPoint centre = viewport->rect().center();
        for (int turn = 0; turn < 3; ++turn) {
            // The event goes to the native window, so its first position is in window coordinates
            // and Qt routes it to the widget there. An angle delta of -120 is one standard notch
            // towards the end of the text.
            QWheelEvent wheel(viewport->mapTo(&window, centre), viewport->mapToGlobal(centre), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Marks the event as coming from the window system, as a real wheel turn would be.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(window.windowHandle(), &wheel);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY_WITH_TIMEOUT(drawnAtRest(next) && drawnAtRest(insights) && drawnAtRest(lexicon), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-controls-opaque-1280x800.png")));
        const QImage shown = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
        QVERIFY(!shown.isNull());
        // Saved before the pixels are judged, so a failed check still leaves the picture to look
        // at.
        shown.save(screenShotPath(QStringLiteral("reader-controls-as-shown-1280x800.png")));

        struct Face {
            const char *name;
            QWidget *control;
            QColor fill;
            QColor ink;
        };
        // Each face carries its own fill and ink, because a control judged against another's
        // colours would count its own paint as leaking.
        const Face faces[] = {
            {"next chapter", next, readerControlFill(false), AppColors::primary()},
            {"insights", insights, readerControlFill(false), AppColors::primary()},
            {"lexicon underlines", lexicon, AppColors::surface(), AppColors::textSecondary()},
        };
        for (const QImage &picture : {window.grab().toImage(), shown})
            for (const Face &face : faces) {
                const int leaking = seeThroughPixels(picture, window, face.control, face.fill, face.ink);
                QVERIFY2(leaking == 0, qPrintable(QStringLiteral("%1: %2 pixels show what lies beneath")
                                                      .arg(QLatin1String(face.name)).arg(leaking)));
            }
        QVERIFY(journey->saveScreen(QStringLiteral("reader-controls")));
    }
};

LECTORIO_JOURNEY_STAGE("reader-controls", ReaderControlsJourney)
namespace {
// Initialising this constant runs the registration during static initialisation, before main; the
// value itself is not read here.
const bool kReaderControlsJourney = registerJourney("reader-controls", {QStringLiteral("reader-controls")});
}
#include "reader_controls_journey_test.moc"
