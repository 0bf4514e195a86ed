#pragma once

// A journal entry's notes as formatted text: headings, bullets and
// paragraphs in the reading font, Scripture and other embeds as cards, with
// the headings and Scripture embeds as the contents' anchors.

#include "features/journal/application/journal_note_reader.h"
#include "services/settings/reading_preferences_store.h"
#include "models/letters/letter_scripture_ref.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class JournalReaderScroll;
class TranslationStore;

inline const QString kJournalReadEmpty = QStringLiteral("Nothing here yet \u2014 switch to Edit to write.");

// What a tapped embed opens.
struct JournalEmbedActions {
    // A Bible embed's passage in the reading translation.
    std::function<void(const LetterScriptureRef &ref, const QString &translationId)> openScripture;
    // A saved analysis embed.
    std::function<void(const NoteBlock &block)> openAnalysis;
    QPointer<TranslationStore> translations;
};

// The reading font at the reading size times `scale` (17 and the platform's font without preferences).
[[nodiscard]] QFont journalReadingFont(const ReadingPreferencesStore *reading, double scale,
                                       std::optional<int> weight = std::nullopt);

// The passage a Bible embed names; none without its book, chapter or first verse.
[[nodiscard]] std::optional<LetterScriptureRef> journalEmbedScripture(const NoteBlock &block);
// The embed's label without a trailing " (KJV)" and the like.
[[nodiscard]] QString journalEmbedAnchorLabel(const QString &label);

class JournalReadEmbedCard final : public QWidget {
    Q_OBJECT
public:
    JournalReadEmbedCard(NoteBlock block, JournalEmbedActions actions, QFont smallFont, QWidget *parent = nullptr);

    [[nodiscard]] const NoteBlock &block() const { return _block; }
    // An image embed whose file was read and shown.
    [[nodiscard]] bool showsImage() const { return !_image.isNull(); }
    // The fallback box's text for an image not shown, else the label.
    [[nodiscard]] QString shownLabel() const;
    void activate();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

private:
    NoteBlock _block;
    JournalEmbedActions _actions;
    QImage _image;
};

class JournalSummaryReadView final : public QWidget {
    Q_OBJECT
public:
    JournalSummaryReadView(std::optional<QString> content, JournalEmbedActions actions,
                           QPointer<ReadingPreferencesStore> reading, QWidget *parent = nullptr);

    // A different text lays the view out anew.
    void setContent(const std::optional<QString> &content);
    [[nodiscard]] const QList<NoteReaderItem> &items() const { return _items; }
    // Null for a document without items.
    [[nodiscard]] JournalReaderScroll *reader() const { return _reader; }
    // The empty text when shown, else empty.
    [[nodiscard]] QString emptyText() const;

private:
    void rebuild();
    QWidget *itemView(const NoteReaderItem &item, bool firstHeading) const;

    std::optional<QString> _content;
    JournalEmbedActions _actions;
    QPointer<ReadingPreferencesStore> _reading;
    QList<NoteReaderItem> _items;
    QVBoxLayout *_slot;
    QWidget *_current = nullptr;
    JournalReaderScroll *_reader = nullptr;
};

} // namespace lectorio
