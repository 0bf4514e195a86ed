#pragma once

// The mark picker for one verse, a range of verses or words of them, shown
// by a sheet in place of its content. It reaches the mounted reader for the
// words, the marks on the text and the store, and is an empty box without
// one. Saving closes at once and runs on; removing waits for the store,
// then offers "Undo".

#include "features/reader_core/application/reader_marks/mark_draft.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class MarkPickerPanel;

struct VerseMarkPickerSpec {
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    // The last verse; none for one verse.
    std::optional<int> verseEnd;
    std::optional<int> startWordIndex;
    std::optional<int> endWordIndex;
    QString translationId;
    std::optional<Markup> initialMark;
    std::function<void()> onClose;
};

class VerseMarkPicker final : public QWidget {
    Q_OBJECT
public:
    explicit VerseMarkPicker(VerseMarkPickerSpec spec, QWidget *parent = nullptr);
    // A mounted reader stops showing a tried motion.
    ~VerseMarkPicker() override;

    [[nodiscard]] const VerseMarkPickerSpec &spec() const { return _spec; }
    [[nodiscard]] int verseStart() const { return _spec.verse; }
    [[nodiscard]] int _verseEnd() const { return _spec.verseEnd.value_or(_spec.verse); }
    [[nodiscard]] QString _reference() const;
    [[nodiscard]] const std::optional<Markup> &current() const { return _current; }
    // None without a reader.
    [[nodiscard]] MarkPickerPanel *panel() const { return _panel; }

    // The host built the picker again: another mark (or none for a mark) starts over.
    void setInitialMark(const std::optional<Markup> &mark);

    // After a removal: on to a new mark while others remain, else close.
    void _afterRemoval();

    [[nodiscard]] QSize sizeHint() const override;

private:
    void _buildPanel();
    void _setCurrent(const std::optional<Markup> &mark);
    void _onSave(const MarkDraft &draft);
    void _onSelectMark(const std::optional<Markup> &mark);
    void _confirmRemove();
    void _previewMotion(MarkupAnimation motion);

    VerseMarkPickerSpec _spec;
    std::optional<Markup> _current;
    QVBoxLayout *_column;
    MarkPickerPanel *_panel = nullptr;
};

// The picker for the words of one verse that the word sheets act on; an
// empty box without a reader.
[[nodiscard]] QWidget *_wordMarkPicker(const WordMarkContext &context, std::function<void()> onClose,
                                       QWidget *parent = nullptr);

} // namespace lectorio
