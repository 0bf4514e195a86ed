#pragma once

// What the reader offers a selection without a lexicon entry to study: the
// Word/Verse toggle, the assistant, and the Mark and Copy (and, for verses
// of a range beside the text, Share) actions, then the word's dictionary and
// encyclopedia cards when it has entries; "Mark" shows the word mark picker
// in their place until it is done.

#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/word_study/presentation/widgets/bible_inspector_surface_frame.h"
#include "shared/widgets/gestures/icon_label_surface.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class DictionaryPanel;
class IsbePanel;

// An equal-width tile of an action row: an icon over its label.
class SheetActionTile final : public IconLabelSurface {
    Q_OBJECT
public:
    SheetActionTile(QString icon, QString label, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {96, 64}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QString _label;
};

// A word of the verse that opens a study.
struct WordActionsStudiedWord {
    QString word;
    std::function<void()> open;
};

struct WordActionsInputs {
    BibleInspectorSurfaceMode mode = BibleInspectorSurfaceMode::bottomSheet;
    QString word;
    std::function<void()> onClose;
    std::function<void()> onSwitchToVerse; // none: the Verse segment is dimmed
    std::function<void()> onCopy;
    std::function<void()> onShare; // none: no Share tile
    std::function<void()> onAsk;   // none: no assistant button
    bool showToggle = true;
    WordMarkContext markContext;
    QString languageCode = QStringLiteral("en");
    // One word without a study of its own: why, and the words of its verse that have one.
    QString untaggedNote;
    QList<WordActionsStudiedWord> studiedWords;
};

class WordActionsBody final : public QWidget {
    Q_OBJECT
public:
    explicit WordActionsBody(WordActionsInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] const WordActionsInputs &inputs() const { return _inputs; }
    [[nodiscard]] bool markPickerOpen() const { return _markPickerOpen; }
    void openMarkPicker();
    void closeMarkPicker();
    [[nodiscard]] DictionaryPanel *dictionaryPanel() const { return _dictionary; }
    [[nodiscard]] IsbePanel *isbePanel() const { return _isbe; }

private:
    void _rebuild();
    [[nodiscard]] QWidget *_buildActions();
    [[nodiscard]] QWidget *_buildUntaggedNote(QWidget *parent) const;

    WordActionsInputs _inputs;
    bool _markPickerOpen = false;
    QVBoxLayout *_column;
    QWidget *_shown = nullptr;
    QWidget *_panels;
    DictionaryPanel *_dictionary;
    IsbePanel *_isbe;
};

// The top row of a word sheet: the assistant (when it can be asked), the
// Word/Verse toggle centred (when given) and the close button at the end.
struct WordSheetTopBar {
    std::function<void()> onAsk;
    QString askTooltip;
    QString askLabel;
    QWidget *toggle = nullptr;
    std::function<void()> onClose;
};
[[nodiscard]] QWidget *buildWordSheetTopBar(const WordSheetTopBar &bar, QWidget *parent);

// Puts the text on the clipboard and says so for 2 seconds: Copied "text".
void copyWordToClipboard(QWidget *context, const QString &word);

} // namespace lectorio
