#pragma once

// The range sheet's own pieces: its action row, its two-row tab bar with
// the Notes/Studies strip, the chip of one of the range's topics and the row
// of one note on its verses.

#include "features/verse_sheet/application/range_sheet_state.h"
#include "models/study/bible_passage.h"
#include "models/study/study_note.h"
#include "models/study/topic.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AskAssistantButton;
class SelectableChip;

struct RangeSheetActions {
    // Empty: the assistant button is hidden.
    std::function<void()> ask;
    std::function<void()> mark;
    // Empty: "Share" is hidden.
    std::function<void()> share;
    std::function<void()> copy;
    std::function<void()> close;
};

// The assistant on the left; "Mark", "Share", "Copy" and close on the right.
class RangeSheetActionRow final : public QWidget {
    Q_OBJECT
public:
    explicit RangeSheetActionRow(const RangeSheetActions &actions, QWidget *parent = nullptr);
};

class RangeSheetTabBar final : public QWidget {
    Q_OBJECT
public:
    RangeSheetTabBar(RangeTab current, std::function<void(RangeTab)> onSelect, QWidget *parent = nullptr);
    [[nodiscard]] SelectableChip *button(const QString &label, bool inStrip = false) const;
    // The Notes/Studies strip, while one of them shows.
    [[nodiscard]] QWidget *strip() const { return _strip; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_rows;
    QWidget *_strip = nullptr;
};

// The topic's colour at 12 % with a 50 % border, a dot, its name and "×N" above one verse.
class RangeTopicChip final : public TapSurface {
    Q_OBJECT
public:
    RangeTopicChip(Topic topic, int verses, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const Topic &topic() const { return _topic; }
    // "×3", or empty for one verse.
    [[nodiscard]] QString countLabel() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic _topic;
    int _verses;
};

// A note's title, its passage's reference (or "Study") and two lines of its text.
class RangeNoteRow final : public TapSurface {
    Q_OBJECT
public:
    RangeNoteRow(StudyNote note, std::optional<BiblePassage> passage, std::function<void()> onTap,
                 QWidget *parent = nullptr);
    [[nodiscard]] const StudyNote &note() const { return _note; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StudyNote _note;
};

} // namespace lectorio
