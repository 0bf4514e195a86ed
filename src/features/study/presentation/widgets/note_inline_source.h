#pragma once

// Which note an editor edits and how it is read and saved: a passage's note,
// a verse note, or the note of a verse range whose passage may not exist yet.

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleStudyStore;

class InlineNoteSource {
public:
    virtual ~InlineNoteSource() = default;
    // The stored content, empty when there is no note.
    [[nodiscard]] virtual QString readContent(const BibleStudyStore &store) const = 0;
    // A blank content removes the note (the store's rule).
    virtual QCoro::Task<> save(QPointer<BibleStudyStore> store, QString content, std::optional<QString> title) = 0;
};

class PassageNoteSource final : public InlineNoteSource {
public:
    explicit PassageNoteSource(QString passageId) : passageId(std::move(passageId)) {}
    [[nodiscard]] QString readContent(const BibleStudyStore &store) const override;
    QCoro::Task<> save(QPointer<BibleStudyStore> store, QString content, std::optional<QString> title) override;

    QString passageId;
};

class VerseNoteSource final : public InlineNoteSource {
public:
    VerseNoteSource(QString bookId, int chapter, int verse) : bookId(std::move(bookId)), chapter(chapter), verse(verse) {}
    [[nodiscard]] QString readContent(const BibleStudyStore &store) const override;
    QCoro::Task<> save(QPointer<BibleStudyStore> store, QString content, std::optional<QString> title) override;

    QString bookId;
    int chapter;
    int verse;
};

class RangeNoteSource final : public InlineNoteSource {
public:
    RangeNoteSource(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId)
        : bookId(std::move(bookId)), chapter(chapter), firstVerse(firstVerse), lastVerse(lastVerse),
          translationId(std::move(translationId))
    {
    }
    [[nodiscard]] QString readContent(const BibleStudyStore &store) const override;
    // No passage is made for an empty note; the first text makes it in the source's translation.
    QCoro::Task<> save(QPointer<BibleStudyStore> store, QString content, std::optional<QString> title) override;

    QString bookId;
    int chapter;
    int firstVerse;
    int lastVerse;
    QString translationId;
};

} // namespace lectorio
