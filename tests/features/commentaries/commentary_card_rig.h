/*
 * Loads commentaries from JSON files, picks the voice at a verse and sets it in a real card that
 * tests can tap and drag. CardRig owns the window, the hand-driven timers and a clock of its own,
 * and it records the card's callbacks in toggles, expanded and opened. Every pointer event goes
 * through send, stamped with that clock, so the length of a press or the speed of a pull does not
 * depend on how fast the machine runs.
 */
#pragma once

// Commentator cards over the imported commentaries (and the hand-made
// Homilies fixture), in a 452 × 700 window on the dark theme, with a sheet
// flag the cards expand and collapse.

#include "services/commentators/commentary_voice.h"
#include "features/commentaries/presentation/widgets/commentary_card_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_body.h"
#include "features/commentaries/presentation/widgets/commentary_voice_card.h"
#include "features/commentaries/presentation/widgets/commentary_text_view.h"
#include "models/commentary/commentary.h"
#include "support/manual_timers.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"
#include "utils/json.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace lectorio::test {

inline CommentaryCompactIndex commentaryFixture(const QString &path)
{
    QFile file(path);
    // qFatal ends the whole test program, so a missing file cannot pass for an empty commentary.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("commentary fixture %s is missing", qPrintable(path));
    return CommentaryCompactIndex::fromJson(json::parseObject(file.readAll()));
}

// The "mhcc" path comes whole from its own environment variable. Any other id is a file name in
// the shared folder: "tdavid" becomes tdavid.compact.json there.
inline CommentaryCompactIndex importedCommentary(const QString &id)
{
    if (id == QLatin1String("mhcc"))
        return commentaryFixture(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
    return commentaryFixture(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR") + QLatin1Char('/') + id
                             + QStringLiteral(".compact.json"));
}

// The verse must have at least one entry, because first() needs a list that is not empty. The
// voice is copied out before the temporary list goes away.
inline CommentaryVoice voiceAt(const CommentaryCompactIndex &index, const QString &book, int chapter, int verse)
{
    return groupCommentaryVoices(index.entriesAt(book, chapter, verse)).first();
}

inline CommentaryVoice spurgeonOnPsalm23() { return voiceAt(importedCommentary(QStringLiteral("tdavid")), "Psalms", 23, 1); }
inline CommentaryVoice henryOnGenesis126() { return voiceAt(importedCommentary(QStringLiteral("mhcc")), "Genesis", 1, 26); }
inline CommentaryVoice origenOnGenesis126()
{
    return voiceAt(commentaryFixture(qEnvironmentVariable("LECTORIO_SOURCE_DIR")
                                     + QStringLiteral("/tests/fixtures/commentary/homilies_on_genesis.compact.json")),
                   "Genesis", 1, 26);
}

// A window in the theme's background colour.
class ThemedWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

struct CardRig {
    explicit CardRig(CommentaryVoice voice, QSize size = {452, 700})
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")), false);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        // The callbacks hold a pointer to this rig, so it has to stay where it was built. The
        // layout makes the card a child of the window, which deletes it.
        card = new CommentaryVoiceCard(std::move(voice), {.bookId = QStringLiteral("psalms"),
                                                          .onToggleExpanded = [this] { toggle(); },
                                                          .openLocation = [this](const QString &to) { opened.append(to); },
                                                          .timers = timers.factory()});
        column->addWidget(card);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Plays the part of the sheet: the card only asks for the change, and its new state comes back
    // through setExpanded.
    void toggle()
    {
        ++toggles;
        expanded = !expanded;
        card->setExpanded(expanded);
    }

    [[nodiscard]] CommentaryVoiceBody *body() const { return card->body(); }
    [[nodiscard]] CommentaryCardBody *cardBody() const { return card->body()->cardBody(); }
    [[nodiscard]] CommentaryTextView *text() const { return cardBody()->text(); }
    [[nodiscard]] QWidget *textViewport() const { return text()->viewport(); }

    // A pointer event on a widget at a time of our own (milliseconds), from the mouse or a touch screen.
    void send(QWidget *target, QEvent::Type type, QPoint at, bool touch = false)
    {
        // Static, so one touch device is made on first use and shared by all rigs.
        static QPointingDevice *touchScreen = QTest::createTouchDevice();
        const QPointingDevice *device = touch ? touchScreen : QPointingDevice::primaryPointingDevice();
        // Follows Qt's rules for mouse events: a move names no button but still holds the left
        // one, while a release names the left button and holds none.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier, device);
        event.setTimestamp(ulong(clock));
        QApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
    }
    void tap(QWidget *target, QPoint at, qint64 holdMs = 40, bool touch = false)
    {
        // Puts a full second between one gesture and the next. From 10000, the first tap presses
        // at 11000 and releases at 11040.
        clock += 1000;
        send(target, QEvent::MouseButtonPress, at, touch);
        clock += holdMs;
        send(target, QEvent::MouseButtonRelease, at, touch);
    }
    // Drags the collapsed text upwards by `pixels` in steps of 4.
    void pullUp(double pixels)
    {
        QWidget *target = textViewport();
        QPoint at(100, 400);
        clock += 1000;
        send(target, QEvent::MouseButtonPress, at);
        // A pull of 10 moves by 4, 4 and 2, from y = 400 to 390, with 8 ms for each step. The
        // button stays down until release() is called, so a test can look at the card halfway
        // through.
        for (double moved = 0; moved < pixels;) {
            const int step = int(std::min(4.0, pixels - moved));
            at.ry() -= step;
            moved += step;
            clock += 8;
            send(target, QEvent::MouseMove, at);
        }
    }
    // Lets go at y = 300, which is where a pull of 100 ends.
    void release()
    {
        clock += 8;
        send(textViewport(), QEvent::MouseButtonRelease, QPoint(100, 300));
    }

    // Declared before the window, so the timers outlive the card that uses them.
    ManualTimers timers;
    ThemedWindow window;
    CommentaryVoiceCard *card = nullptr;
    bool expanded = false;
    int toggles = 0;
    QStringList opened;
    qint64 clock = 10'000;
};

} // namespace lectorio::test
