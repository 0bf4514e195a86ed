/*
 * Turns a typed verse reference or a picked library item into one note embed. The constructor
 * connects the widgets to free coroutines, which hold the sheet through a QPointer and refuse to
 * start while it is busy. They wait on a picker, a dialog or a resolver and report through
 * finish(), which puts the block into a shared result and closes the sheet, or shows a message and
 * leaves it open. showInsertReferenceSheet() holds the other end of that result and returns it
 * once the modal is done. What is shown and enabled is derived in rebuild() from the field's text,
 * the busy flag and the supplied pickers.
 */
#include "features/study/presentation/widgets/note_ref_typeahead.h"

#include "services/study/bible_study_store.h"
#include "services/study/notes/note_ref_resolvers.h"
#include "services/study/notes/note_ref_resolvers_sources.h"
#include "features/study/presentation/widgets/note_ref_pickers.h"
#include "services/bible/bible_reference_parser.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The sheet steps aside while a picker page is shown, and comes back when
// the page is left without a choice.
class SheetSteppingAside final {
public:
    explicit SheetSteppingAside(QWidget *content)
    {
        // The search starts at the widget itself and stops at the nearest modal sheet. With none
        // above it nothing is hidden, and back() does nothing.
        for (QWidget *widget = content; widget; widget = widget->parentWidget())
            if (auto *sheet = qobject_cast<ModalSheet *>(widget)) {
                _sheet = sheet;
                sheet->hide();
                return;
            }
    }
    // Has to be called by hand when the picker gives nothing: no destructor brings the sheet back.
    // The guarded pointer covers a sheet destroyed while the picker was open.
    void back()
    {
        if (_sheet)
            _sheet->show();
    }

private:
    QPointer<ModalSheet> _sheet;
};

// Shared by the preview and the insert action, so both read the field the same way. Blank text
// counts as no reference and never reaches the parser.
std::optional<ParsedBibleReference> parsedField(const QLineEdit *field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return BibleReferenceParser::parse(text);
}

QIcon bookIcon()
{
    // 36 device pixels at ratio 2 give 18 logical units, which the 18 by 18 rectangle below fills
    // exactly. The ratio is set before the painter opens, as the painter takes its scale from it.
    QPixmap pixmap(36, 36);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap has undefined contents, so it must be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, 18, 18), QStringLiteral("menu_book"), std::nullopt, AppColors::textMuted(), 18);
    return QIcon(pixmap);
}

} // namespace

InsertReferenceSheet::InsertReferenceSheet(ModalSheet &sheet, QString translationId, std::optional<NoteVerseContext> verse,
                                           NoteInsertServices services, std::shared_ptr<std::optional<NoteBlock>> result)
    : _sheet(&sheet), _translationId(std::move(translationId)), _verse(std::move(verse)), _services(std::move(services)),
      _result(std::move(result)), _field(new QLineEdit(this)), _preview(new InsertPreviewRow(this))
{
    setObjectName(QStringLiteral("insert-reference-sheet"));
    auto *column = paddedColumn(this, QMargins(20, 4, 20, 20), 10);
    column->addWidget(new KitText(QStringLiteral("Insert reference"), {.font = kitFont(18, 700)}, this));
    _field->setObjectName(QStringLiteral("insert-reference-field"));
    _field->setPlaceholderText(QStringLiteral("e.g. John 3:16 or Romans 8:28-30"));
    _field->addAction(bookIcon(), QLineEdit::LeadingPosition);
    _field->setMinimumHeight(40);
    _field->installEventFilter(this);
    column->addWidget(_field);
    // The sheet is sized once: the preview keeps its room while hidden.
    QSizePolicy keep = _preview->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    _preview->setSizePolicy(keep);
    column->addWidget(_preview);
    auto *caption = new KitText(QStringLiteral("OR INSERT FROM"),
                                {.font = kitFont(12, 700, 0.8), .colour = [] { return AppColors::textMuted(); }}, this);
    column->addSpacing(6);
    column->addWidget(caption);
    // The row stays clickable without a verse; pickInsertCommentary() then answers with a message.
    const QString commentarySubtitle =
        _verse ? QStringLiteral("On ") + _verse->reference() : QStringLiteral("Open a verse to attach its commentary");
    // The order is fixed: the connections below and the pickers array in rebuild() address these
    // rows by index 0 to 3.
    _rows = {new InsertSourceRow(QStringLiteral("music_note"), {}, QStringLiteral("Hymns"),
                                 QStringLiteral("Pick a hymn from the library"), this),
             new InsertSourceRow(QStringLiteral("mail_outline"), {}, QStringLiteral("Letters"),
                                 QStringLiteral("Pick a letter from the library"), this),
             new InsertSourceRow(QStringLiteral("history_edu"), {}, QStringLiteral("Commentaries"), commentarySubtitle, this),
             new InsertSourceRow({}, QStringLiteral("assets/icons/alephalphasans.svg"), QStringLiteral("Lexicon"),
                                 QStringLiteral("Look up a Strong\u2019s number"), this)};
    for (InsertSourceRow *row : _rows)
        column->addWidget(row);
    // The coroutines receive this guarded pointer by value, since they can still be suspended when
    // the sheet is destroyed.
    QPointer<InsertReferenceSheet> self(this);
    connect(_rows[0], &QAbstractButton::clicked, this, [self] { startDetached(pickInsertHymn(self)); });
    connect(_rows[1], &QAbstractButton::clicked, this, [self] { startDetached(pickInsertLetter(self)); });
    connect(_rows[2], &QAbstractButton::clicked, this, [self] { startDetached(pickInsertCommentary(self)); });
    connect(_rows[3], &QAbstractButton::clicked, this, [self] { startDetached(pickInsertLexicon(self)); });
    connect(_preview, &QAbstractButton::clicked, this, [self] { startDetached(insertTypedBible(self)); });
    connect(_field, &QLineEdit::textChanged, this, &InsertReferenceSheet::rebuild);
    // Focus is set on a later turn of the event loop, after construction is over; the field may be
    // gone by then.
    QTimer::singleShot(0, _field, [field = QPointer<QLineEdit>(_field)] {
        if (field)
            field->setFocus();
    });
    // Sets the starting state: an empty field hides the preview, and rows without a picker become
    // inactive.
    rebuild();
}

InsertSourceRow *InsertReferenceSheet::row(const QString &title) const
{
    for (InsertSourceRow *row : _rows)
        if (row->title() == title)
            return row;
    return nullptr;
}

// Takes Return and keypad Enter before the line edit handles them. The key is consumed even when
// the text is no reference or the sheet is busy; insertTypedBible() then simply returns.
bool InsertReferenceSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            startDetached(insertTypedBible(this));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InsertReferenceSheet::rebuild()
{
    const std::optional<ParsedBibleReference> parsed = parsedField(_field);
    _preview->setVisible(parsed.has_value());
    // The old text may stay when parsing fails, because the preview is hidden then.
    if (parsed)
        _preview->setText(QStringLiteral("Insert ")
                          + bibleRefDisplay(parsed->bookId, parsed->chapter, _translationId, parsed->verseStart,
                                            parsed->verseEnd));
    _preview->setBusy(_busy);
    _field->setEnabled(!_busy);
    // Same order as _rows. Hymns and letters need their callback; commentaries and lexicon stay
    // enabled and report a missing source when clicked.
    const bool pickers[] = {bool(_services.pickHymn), bool(_services.pickLetter), true, true};
    for (qsizetype i = 0; i < _rows.size(); ++i)
        _rows[i]->setEnabled(!_busy && pickers[i]);
}

// Change the flag through here: writing _busy directly would leave the field and rows in their
// former state.
void InsertReferenceSheet::setBusy(bool busy)
{
    _busy = busy;
    rebuild();
}

// The message matters only without a block: the sheet then becomes usable again and stays open for
// another try. With a block, a busy flag already set stays set, so no second action starts while
// the sheet closes.
void InsertReferenceSheet::finish(std::optional<NoteBlock> block, const QString &message)
{
    if (!block) {
        setBusy(false);
        startDetached(showSnackBar(this, message));
        return;
    }
    *_result = std::move(block);
    // Closing comes after the result is stored, because showInsertReferenceSheet() reads it as
    // soon as its wait ends.
    if (_sheet)
        _sheet->close(QVariant(true));
}

QCoro::Task<> insertTypedBible(QPointer<InsertReferenceSheet> sheet)
{
    if (!sheet || sheet->_busy)
        co_return;
    const std::optional<ParsedBibleReference> parsed = parsedField(sheet->_field);
    if (!parsed)
        co_return;
    sheet->setBusy(true);
    // Copied into the coroutine frame, so the lookup does not depend on a member of a sheet that
    // may vanish meanwhile.
    const QString translation = sheet->_translationId;
    std::optional<NoteBlock> block =
        co_await resolveBibleEmbed(parsed->bookId, parsed->chapter, translation, parsed->verseStart, parsed->verseEnd);
    if (sheet)
        sheet->finish(std::move(block), kReferenceNotFound);
}

QCoro::Task<> pickInsertHymn(QPointer<InsertReferenceSheet> sheet)
{
    if (!sheet || sheet->_busy || !sheet->_services.pickHymn)
        co_return;
    // The callable is copied because a coroutine lambda keeps its captures in the closure: if the
    // sheet and its services went during the wait, the running picker would lose them.
    const auto pick = sheet->_services.pickHymn;
    SheetSteppingAside aside(sheet.get());
    const std::optional<Hymn> hymn = co_await pick(sheet.get());
    if (!hymn)
        aside.back();
    if (sheet && hymn)
        sheet->finish(resolveHymnEmbed(*hymn), {});
}

QCoro::Task<> pickInsertLetter(QPointer<InsertReferenceSheet> sheet)
{
    if (!sheet || sheet->_busy || !sheet->_services.pickLetter)
        co_return;
    const auto pick = sheet->_services.pickLetter;
    SheetSteppingAside aside(sheet.get());
    const std::optional<Letter> letter = co_await pick(sheet.get());
    if (!letter)
        aside.back();
    if (!sheet || !letter)
        co_return;
    // Read only after the guard above, as the picker's wait may have outlived the sheet.
    LetterBodySource *bodies = sheet->_services.letters;
    if (!bodies) {
        sheet->finish(std::nullopt, kLetterNotLoaded);
        co_return;
    }
    sheet->setBusy(true);
    std::optional<NoteBlock> block;
    // A failed load leaves the block empty, so finish() still runs, clears the busy state and
    // shows the message. An escaping exception would leave the sheet locked.
    try {
        block = co_await resolveLetterEmbed(*letter, *bodies);
    } catch (...) {
        logUncaught(std::current_exception());
    }
    if (sheet)
        sheet->finish(std::move(block), kLetterNotLoaded);
}

QCoro::Task<> pickInsertCommentary(QPointer<InsertReferenceSheet> sheet)
{
    if (!sheet || sheet->_busy)
        co_return;
    if (!sheet->_verse) {
        sheet->finish(std::nullopt, kNoVerseForCommentary);
        co_return;
    }
    const NoteVerseContext verse = *sheet->_verse;
    // A store that is already gone is treated like a verse without commentaries.
    const QList<CommentaryEntry> entries =
        sheet->_services.store ? sheet->_services.store->getCommentariesForVerse(verse.book, verse.chapter, verse.verse)
                               : QList<CommentaryEntry>();
    if (entries.isEmpty()) {
        sheet->finish(std::nullopt, QStringLiteral("No commentaries for ") + verse.reference() + QLatin1Char('.'));
        co_return;
    }
    const std::optional<int> chosen =
        co_await showCommentaryRefSheet(sheet.get(), entries, verse.reference(), sheet->_services.modernizeReferences);
    // The index must fall inside the list: with three entries 0 to 2 pass. A dismissed picker
    // gives no value and leaves the sheet as it was.
    if (sheet && chosen && *chosen >= 0 && *chosen < entries.size())
        sheet->finish(resolveCommentaryEmbed(entries[*chosen], verse.book), {});
}

QCoro::Task<> pickInsertLexicon(QPointer<InsertReferenceSheet> sheet)
{
    if (!sheet || sheet->_busy)
        co_return;
    const std::optional<QString> typed = co_await showLexiconRefDialog(sheet.get());
    // A cancelled dialog and an empty entry both end quietly, without a message.
    if (!sheet || !typed || typed->isEmpty())
        co_return;
    LexiconStrongLookup *lexicon = sheet->_services.lexicon;
    if (!lexicon) {
        sheet->finish(std::nullopt, kStrongNotFound);
        co_return;
    }
    sheet->setBusy(true);
    std::optional<NoteBlock> block = co_await resolveLexiconEmbed(*typed, *lexicon);
    if (sheet)
        sheet->finish(std::move(block), kStrongNotFound);
}

QCoro::Task<std::optional<NoteBlock>> showInsertReferenceSheet(QPointer<QWidget> context, QString translationId,
                                                               std::optional<NoteVerseContext> verse,
                                                               NoteInsertServices services)
{
    // Shared by this coroutine, the builder and the sheet, so it remains readable after the sheet
    // is destroyed. It stays empty unless finish() stores a block.
    auto result = std::make_shared<std::optional<NoteBlock>>();
    // Built before the wait: g++ 12 frees captures of temporaries in an awaited call twice.
    std::function<QWidget *(ModalSheet &)> build = [translationId, verse, services, result](ModalSheet &sheet) -> QWidget * {
        return new InsertReferenceSheet(sheet, translationId, verse, services, result);
    };
    co_await showModalBottomSheet(context, std::move(build));
    co_return *result;
}

} // namespace lectorio
