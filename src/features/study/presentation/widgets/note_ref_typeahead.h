#pragma once

// The "Insert reference" sheet: a typed verse reference as a Bible embed, or
// a hymn, letter, commentary comment or lexicon entry. It returns one embed
// block, or none when dismissed.

#include "services/study/notes/note_document.h"
#include "features/study/presentation/widgets/note_verse_context.h"
#include "models/hymns/hymn.h"
#include "models/letters/letter.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLineEdit;

namespace lectorio {

class BibleStudyStore;
class InsertPreviewRow;
class InsertSourceRow;
class LetterBodySource;
class LexiconStrongLookup;
class ModalSheet;

// What the sheet reaches beyond the Bible text. The lookups must outlive
// every sheet; a picker left empty draws its row inactive.
struct NoteInsertServices {
    QPointer<BibleStudyStore> store;
    LexiconStrongLookup *lexicon = nullptr;
    LetterBodySource *letters = nullptr;
    std::function<QCoro::Task<std::optional<Hymn>>(QPointer<QWidget> context)> pickHymn;
    std::function<QCoro::Task<std::optional<Letter>>(QPointer<QWidget> context)> pickLetter;
    // Old references in commentary previews made modern; shown as stored when empty.
    std::function<QString(const QString &)> modernizeReferences;
};

inline const QString kReferenceNotFound = QStringLiteral("Couldn't find that reference.");
inline const QString kLetterNotLoaded = QStringLiteral("Couldn't load that letter.");
inline const QString kNoVerseForCommentary = QStringLiteral("Open a verse to insert its commentary.");
inline const QString kStrongNotFound = QStringLiteral("Couldn't find that Strong's number.");

class InsertReferenceSheet final : public QWidget {
    Q_OBJECT
public:
    InsertReferenceSheet(ModalSheet &sheet, QString translationId, std::optional<NoteVerseContext> verse,
                         NoteInsertServices services, std::shared_ptr<std::optional<NoteBlock>> result);

    [[nodiscard]] QLineEdit *field() const { return _field; }
    [[nodiscard]] InsertPreviewRow *preview() const { return _preview; }
    [[nodiscard]] InsertSourceRow *row(const QString &title) const;
    [[nodiscard]] bool isBusy() const { return _busy; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend QCoro::Task<> insertTypedBible(QPointer<InsertReferenceSheet> sheet);
    friend QCoro::Task<> pickInsertHymn(QPointer<InsertReferenceSheet> sheet);
    friend QCoro::Task<> pickInsertLetter(QPointer<InsertReferenceSheet> sheet);
    friend QCoro::Task<> pickInsertCommentary(QPointer<InsertReferenceSheet> sheet);
    friend QCoro::Task<> pickInsertLexicon(QPointer<InsertReferenceSheet> sheet);

    void rebuild();
    void setBusy(bool busy);
    void finish(std::optional<NoteBlock> block, const QString &message);

    QPointer<ModalSheet> _sheet;
    QString _translationId;
    std::optional<NoteVerseContext> _verse;
    NoteInsertServices _services;
    std::shared_ptr<std::optional<NoteBlock>> _result;
    QLineEdit *_field;
    InsertPreviewRow *_preview;
    QList<InsertSourceRow *> _rows;
    bool _busy = false;
};

// The sheet's actions; each checks after every wait that the sheet still exists.
QCoro::Task<> insertTypedBible(QPointer<InsertReferenceSheet> sheet);
QCoro::Task<> pickInsertHymn(QPointer<InsertReferenceSheet> sheet);
QCoro::Task<> pickInsertLetter(QPointer<InsertReferenceSheet> sheet);
QCoro::Task<> pickInsertCommentary(QPointer<InsertReferenceSheet> sheet);
QCoro::Task<> pickInsertLexicon(QPointer<InsertReferenceSheet> sheet);

QCoro::Task<std::optional<NoteBlock>> showInsertReferenceSheet(QPointer<QWidget> context, QString translationId,
                                                               std::optional<NoteVerseContext> verse,
                                                               NoteInsertServices services);

} // namespace lectorio
