#pragma once

// The reader's side of the word-and-verse coachmark: the first time Genesis 1
// is open without a target verse, verse 1 is measured after the build (and
// jumped into view when it is off its place) and the coachmark is laid over
// the window; it leaves at the first interaction and is then seen for good.

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

namespace lectorio {

class BibleScreen;
class BibleWordVerseCoachmark;

class ReaderCoachmark final : public QObject {
    Q_OBJECT
public:
    // A retry gives up once 12 were made before it: 13 measures at most.
    static constexpr int kRetries = 12;
    static constexpr double kAnchorBand = 0.55;

    // `interactionStarted`: a word is selected, a verse is pressed or a
    // sources or word-study surface is open.
    ReaderCoachmark(BibleScreen &screen, std::function<bool()> interactionStarted);
    ~ReaderCoachmark() override;

    struct Shown {
        std::optional<QString> bookId;
        std::optional<int> chapter;
        std::optional<int> targetVerse;
        // The chapter's rows are in the list.
        bool versesReady = false;
    };
    // At the end of every reader build.
    void tick(const Shown &shown);

    [[nodiscard]] bool isEligible() const { return _eligible; }
    [[nodiscard]] bool isShown() const { return !_entry.isNull(); }
    [[nodiscard]] int attempts() const { return _attempts; }
    [[nodiscard]] BibleWordVerseCoachmark *overlay() const { return _entry; }
    // Where the coachmark lies: the reader's window top layer, or the window.
    [[nodiscard]] QWidget *host() const;
    // The hole around verse 1 now, in the host's coordinates; none without
    // a laid-out verse 1.
    [[nodiscard]] std::optional<QRectF> holeRect() const;
    // The host's y under which the hole stays: the verses section's top.
    [[nodiscard]] double ceiling() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Anchor {
        QWidget *box = nullptr;
        // Inside a prose flow: the anchor item's index.
        std::optional<int> item;
    };
    [[nodiscard]] std::optional<Anchor> _anchor(int verse) const;
    [[nodiscard]] QRectF _inHost(const QWidget *widget) const;
    void _afterFrame(std::function<void()> step);
    void _measureAndShow();
    void _retry();
    bool _scrollAnchorIntoView(const QSizeF &screen, double ceiling);
    void _dismissIfInteracted();
    void _remeasure();
    void _dismiss();
    void _tapThrough(QPointF point);

    BibleScreen &_screen;
    std::function<bool()> _interactionStarted;
    bool _eligible = false;
    bool _pending = false;
    int _attempts = 0;
    // A tap went through the hole to verse 1: an interaction of its own.
    bool _tapped = false;
    QPointer<BibleWordVerseCoachmark> _entry;
};

} // namespace lectorio
