/*
 * Declares the state and parts of a three-step passage picker and the contract between it and its
 * caller. The caller hands in a config of callbacks and labels, a text service and a close
 * callback. The sheet keeps the pick as optional fields plus a verse selection, and hands a
 * finished one to the save callback as a PassagePick. Slow work sits in static coroutines that
 * hold the sheet through a QPointer, so they can outlast the widget.
 */
#pragma once

// The study passage picker's sheet content: book, chapter and verses in
// three steps under a header with the pick so far, and the primary action
// pinned at the bottom that saves the pick through the caller.

#include "services/study/passage_pick.h"
#include "features/study/presentation/screens/new_note_passage_picker_verse_step.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QVBoxLayout;

namespace lectorio {

class BibleJsonService;
class KitText;
class PassagePickerTopics;

// Book id, book name, chapter and verses; last == first for one verse.
struct PassagePick {
    QString bookId;
    QString bookName;
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;
};

// Turns the pick into the sheet's result (a null value: nothing); may throw.
using PassagePickerSave = std::function<QCoro::Task<QVariant>(PassagePick pick)>;
// The id of a stored passage of exactly that range, or none.
using PassagePickerResolve =
    std::function<std::optional<QString>(const QString &bookId, int chapter, int firstVerse, int lastVerse)>;

// The two labels have defaults while both callbacks start empty. An empty std::function throws
// when called, so a caller that leaves one unset relies on it being tested first.
struct PassagePickerConfig {
    PassagePickerSave save;
    PassagePickerResolve resolveExisting;
    // Shared with the verse step, which shows its topics row only when this pointer is set; null
    // leaves the row out.
    std::shared_ptr<PassagePickerTopics> topics;
    QString primaryLabel = QStringLiteral("Save");
    QString translationId = QStringLiteral("kjv");
};

// A tap surface that paints its own label, fill and busy state. The four values arrive together
// through present, so the owner describes the whole look at once instead of changing single
// properties.
class NewNotePickerPrimaryButton final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 52;

    explicit NewNotePickerPrimaryButton(std::function<void()> onPress, QWidget *parent = nullptr);

    void present(QString label, bool filled, bool enabled, bool busy);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isFilled() const { return _filled; }
    [[nodiscard]] bool isBusy() const { return _busy; }
    // Busy overrides enabled: with enabled true and busy true this is false, so a press during a
    // running save does not count as available.
    [[nodiscard]] bool isActionEnabled() const { return _enabled && !_busy; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _filled = true;
    bool _enabled = true;
    bool _busy = false;
    double _spin = 0;
    // Has no initialiser, unlike the fields above it, so the constructor must set it.
    QTimer *_spinner;
};

class PassagePickerSheet final : public QWidget {
    Q_OBJECT
public:
    using Close = std::function<void(std::optional<QVariant> result)>;

    PassagePickerSheet(PassagePickerConfig config, BibleJsonService &text, Close close, QWidget *parent = nullptr);

    [[nodiscard]] PassagePickerStep step() const { return _step; }
    [[nodiscard]] const VerseSelection &selection() const { return _selection; }
    [[nodiscard]] std::optional<int> chapter() const { return _chapter; }
    // The pick so far: "Genesis 1:3–5".
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString crumb() const;
    [[nodiscard]] QWidget *backButton() const { return _back; }
    [[nodiscard]] QWidget *closeButton() const { return _closeButton; }
    [[nodiscard]] NewNotePickerPrimaryButton *primaryButton() const { return _primary; }
    [[nodiscard]] QWidget *body() const { return _body; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onPickBook(const QString &id, const QString &name, int chapterCount);
    void onPickChapter(int chapter);
    void onTapVerse(int verse);
    void onBack();
    void onPrimary();
    [[nodiscard]] std::optional<QString> existingValue() const;
    void buildHeader();
    void buildBody();
    void buildPrimaryAction();
    void placePrimary();
    // The coroutines are static and take their arguments by value because the sheet can be deleted
    // while they wait. After each wait self has to be tested before it is used.
    static QCoro::Task<> ensureBibleLoaded(QPointer<PassagePickerSheet> self, QString translationId);
    static QCoro::Task<> loadChapter(QPointer<PassagePickerSheet> self, quint64 generation, QString bookId, int chapter,
                                     QString translationId);
    static QCoro::Task<> save(QPointer<PassagePickerSheet> self);

    PassagePickerConfig _config;
    // Held by reference, so the service must outlive the sheet.
    BibleJsonService &_text;
    Close _close;
    PassagePickerStep _step = PassagePickerStep::book;
    // These four stay without a value until something is picked, which keeps "not chosen yet"
    // apart from an empty name or a zero.
    std::optional<QString> _bookId;
    std::optional<QString> _bookName;
    std::optional<int> _chapterCount;
    std::optional<int> _chapter;
    VerseSelection _selection;
    ChapterVersesLoad _verses;
    // Passed to loadChapter by value, so a load carries the number it began with and can be told
    // from one begun later.
    quint64 _chapterGeneration = 0;
    enum class IndexState { loading, ready, failed } _index = IndexState::loading;
    bool _busy = false;

    QVBoxLayout *_column = nullptr;
    QWidget *_header = nullptr;
    QWidget *_back = nullptr;
    QWidget *_closeButton = nullptr;
    KitText *_title = nullptr;
    KitText *_crumb = nullptr;
    QWidget *_body = nullptr;
    NewNotePickerPrimaryButton *_primary = nullptr;
};

} // namespace lectorio
