#pragma once

// The panel under the letter's masthead: the passages it cites ("Scripture
// references", first 12) and its built-in topics ("Topics", first 8), each
// list with a toggle that shows all or fewer.

#include "features/letters/presentation/widgets/reader/letter_reader_context.h"
#include "models/letters/letter_scripture_ref.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class LetterReaderChip;

// The reference chip; a tap opens the passage's preview in the reading translation.
[[nodiscard]] LetterReaderChip *letterScriptureChip(const LetterScriptureRef &ref, const LetterReaderContext &context,
                                                    bool pill);
// A topic's colour text as a colour; the primary colour when it does not read.
[[nodiscard]] QColor letterTopicColour(const QString &text);

class LetterReaderReferences final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRefLimit = 12;
    static constexpr int kTopicLimit = 8;

    LetterReaderReferences(QList<LetterScriptureRef> refs, QStringList topicIds, LetterReaderContext context,
                           QWidget *parent = nullptr);

    [[nodiscard]] QStringList refChipTexts() const;
    [[nodiscard]] QStringList topicChipTexts() const;
    // The toggle's text of the list ("+1", "Show less"); empty without one.
    [[nodiscard]] QString refToggleText() const;
    [[nodiscard]] QString topicToggleText() const;
    void toggleRefs();
    void toggleTopics();
    [[nodiscard]] bool isEmpty() const;

private:
    void _rebuild();

    QList<LetterScriptureRef> _refs;
    QStringList _topicIds;
    LetterReaderContext _context;
    bool _refsExpanded = false;
    bool _topicsExpanded = false;
    QWidget *_card = nullptr;
    QList<LetterReaderChip *> _refChips;
    QList<LetterReaderChip *> _topicChips;
    LetterReaderChip *_refToggle = nullptr;
    LetterReaderChip *_topicToggle = nullptr;
};

} // namespace lectorio
