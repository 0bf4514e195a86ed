#pragma once

// The verse step of the study passage picker: the chapter's verse grid with
// range selection, the chosen verses' text and, for a new study, its topics.

#include "services/study/passage_pick.h"
#include "models/bible/bible_verse_data.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace lectorio {

class AspectCellGrid;
class KitText;
class PassagePickerTopics;
class PickerChip;

struct ChapterVersesLoad {
    enum class State { pending, failed, loaded };
    State state = State::pending;
    QList<BibleVerseData> verses;
};

class NewNotePickerVerseGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeHeight = 24;

    NewNotePickerVerseGrid(int verseCount, VerseSelection selection, std::function<void(int)> onTap,
                           QWidget *parent = nullptr);

    void setSelection(const VerseSelection &selection);
    [[nodiscard]] QString hintText() const;
    [[nodiscard]] QList<PickerChip *> cells() const;
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    // Its height showing that many whole rows above the fade, the fade over the next row's edge.
    [[nodiscard]] int heightShowingRows(int rows) const;
    [[nodiscard]] int rowCount() const;
    // The whole rows it shows in that height (at least one).
    [[nodiscard]] int rowsShownIn(int height) const;
    // Its cells changed their size: the rows it shows are reckoned again.
    std::function<void()> onCellsResized;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KitText *_hint;
    QScrollArea *_scroll;
    AspectCellGrid *_grid;
};

class VersePreview final : public QWidget {
    Q_OBJECT
public:
    explicit VersePreview(QList<BibleVerseData> verses, QWidget *parent = nullptr);

    void setSelection(const VerseSelection &selection);
    // What it shows, as plain text.
    [[nodiscard]] QString shownText() const;

private:
    QList<BibleVerseData> _verses;
    QStackedLayout *_pages;
    KitText *_empty;
    QLabel *_text;
};

class NewNotePickerVerseStep final : public QWidget {
    Q_OBJECT
public:
    NewNotePickerVerseStep(ChapterVersesLoad load, VerseSelection selection, std::function<void(int)> onTap,
                           std::shared_ptr<PassagePickerTopics> topics, QWidget *parent = nullptr);

    void setSelection(const VerseSelection &selection);
    // "Could not load chapter data." after a failed load, else empty.
    [[nodiscard]] QString messageText() const;
    [[nodiscard]] NewNotePickerVerseGrid *grid() const { return _grid; }
    [[nodiscard]] VersePreview *preview() const { return _preview; }
    [[nodiscard]] QWidget *topicsRow() const { return _topicsRow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The grid shows whole rows above its fade, and three where the preview keeps its room.
    void fitGridToWholeRows();

    KitText *_message = nullptr;
    NewNotePickerVerseGrid *_grid = nullptr;
    VersePreview *_preview = nullptr;
    QWidget *_topicsRow = nullptr;
};

} // namespace lectorio
