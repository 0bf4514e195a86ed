#pragma once

// The scripture step's passage inside the session card: the step header
// with the translation pill and "Expand", the control row (listen button,
// lexicon-underline pill, reading progress) and the focus verses of the
// chapter in the devotional translation. "Expand" opens the same verses in a
// full-screen reader. The view owns the listening coordinator of its
// chapter, so listening plays this chapter only.

#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "models/bible/bible_verse_data.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleListenCoordinator;
class DevotionalVerseList;
class LexiconUnderlinePill;
class TranslationPill;

// The rounded 5-pixel reading-progress bar.
class DevotionalReadingProgressBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 5;
    explicit DevotionalReadingProgressBar(QWidget *parent = nullptr);
    void setProgress(double progress);
    [[nodiscard]] double progress() const { return _progress; }
    [[nodiscard]] QSize sizeHint() const override { return {60, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _progress = 0;
};

// Follows a verse list's scrolling into a progress bar, redrawn only for
// changes above 0.005; a list that cannot scroll reads as fully read.
class DevotionalProgressTracker final : public QObject {
    Q_OBJECT
public:
    DevotionalProgressTracker(DevotionalVerseList *list, DevotionalReadingProgressBar *bar, QObject *parent);
    void measure();
    // Measures once after the frame in which the list was first laid out.
    void measureAfterFirstFrame();
    [[nodiscard]] bool measured() const { return _measured; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<DevotionalVerseList> _list;
    QPointer<DevotionalReadingProgressBar> _bar;
    QObject *_watched = nullptr;
    bool _measured = false;
};

// "α" for a New Testament book, "א" for any other.
[[nodiscard]] QString devotionalUnderlineGlyph(const QString &bookId);

struct DevotionalPassageOptions {
    QString bookId;
    int chapter = 0;
    std::optional<int> firstVerse;
    std::optional<int> lastVerse;
    QString headerLabel;
};

class DevotionalPassageView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kUnavailable = QStringLiteral("Passage unavailable.");

    DevotionalPassageView(DevotionalScriptureServices services, DevotionalPassageOptions options,
                          QWidget *parent = nullptr);
    ~DevotionalPassageView() override;

    [[nodiscard]] const QString &translationId() const { return _translationId; }
    // "loading", "unavailable" or "passage".
    [[nodiscard]] QString state() const { return _state; }
    [[nodiscard]] DevotionalVerseList *verseList() const { return _list; }
    [[nodiscard]] DevotionalReadingProgressBar *progressBar() const { return _bar; }
    [[nodiscard]] TranslationPill *translationPill() const { return _pill; }
    [[nodiscard]] LexiconUnderlinePill *underlinePill() const { return _underline; }
    [[nodiscard]] const QList<BibleVerseData> &shownVerses() const { return _shown; }

    // Opens the dropdown at the pill and applies the choice.
    QCoro::Task<> pickTranslation();
    void openReader();
    // What a dropdown choice does: "::copyrights" opens "/about", any other id becomes the reading translation.
    QCoro::Task<> applyChoice(QString choice);

private:
    void _syncTranslation();
    void _startLoad();
    static QCoro::Task<> _load(QPointer<DevotionalPassageView> self, QString translation, int generation);
    void _showPassage(const QList<BibleVerseData> &verses);
    void _showMessage(QWidget *content, const QString &state);
    void _clear();

    DevotionalScriptureServices _services;
    DevotionalPassageOptions _options;
    std::unique_ptr<BibleListenCoordinator> _coordinator;
    QString _translationId;
    int _generation = 0;
    QString _state = QStringLiteral("loading");
    QList<BibleVerseData> _shown;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    DevotionalVerseList *_list = nullptr;
    DevotionalReadingProgressBar *_bar = nullptr;
    TranslationPill *_pill = nullptr;
    LexiconUnderlinePill *_underline = nullptr;
    DevotionalProgressTracker *_tracker = nullptr;
};

// The reader over the window: the same verses at a larger size, in the
// translation of the moment it opened; completes when it is closed.
QCoro::Task<> showDevotionalPassageReader(QPointer<QWidget> context, DevotionalScriptureServices services,
                                          DevotionalPassageOptions options);

} // namespace lectorio
