/*
 * Shows the commentary on one verse as a column of collapsible tiles, or a note or spinner in
 * their place. Two cells feed it, the verse's voices and the commentator directory; a change in
 * either rebuilds the whole column from their current values. Which voices are open is kept apart
 * from the widgets, in a set of author names, so it outlasts a rebuild. A tap on a header updates
 * that set and switches the existing tile in place. The lookup methods find tiles through a
 * property holding the author's name.
 */
#include "features/insights/presentation/widgets/verse_commentary_expansion.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/insights/presentation/widgets/insights_tap_block.h"
#include "shared/navigation/router.h"
#include "services/commentators/commentator_directory.h"
#include "shared/widgets/buttons/book_text_button.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QHash>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Larger than a real century, so an author without a directory entry sorts after the ones that
// have one.
constexpr int kVoiceUnknownCentury = 9999;
// Set on voice tiles with the author's name as value. Notes and the spinner lack it, which is how
// the lookups tell them apart.
const char *const kVoiceProperty = "verseVoice";

// The object name matters: noteText finds the note by it.
KitText *expansionNote(const QString &text)
{
    auto *note = new KitText(text, {.font = kitFont(12), .colour = &AppColors::textMuted, .lineHeight = 1.4});
    note->setContentsMargins(0, 10, 0, 10);
    note->setObjectName(QStringLiteral("VerseCommentaryNote"));
    return note;
}

// Names are compared exactly, and the first match wins, as it does for the centuries in
// chronological.
std::optional<Commentator> voiceCommentatorNamed(const CommentatorDirectory &directory, const QString &name)
{
    for (const Commentator &commentator : directory.all())
        if (commentator.name == name)
            return commentator;
    return std::nullopt;
}

// A voice's header line: the name and its source label share the free width
// in halves, the label taking no more of its half than it needs.
class VoiceHeader final : public InsightsTapBlock {
public:
    // The century is left out for an unknown commentator and for one whose century is 0. The name
    // takes the stretch, so it gives way first to the parts with their own width.
    VoiceHeader(const CommentaryVoice &voice, const std::optional<Commentator> &commentator, bool open,
                std::function<void()> onTap)
        : InsightsTapBlock(std::move(onTap), 6),
          _icon(new KitIcon(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 16,
                            &AppColors::textMuted)),
          _name(new KitText(voice.author, {.font = kitFont(12.5, 600), .wrap = false}))
    {
        auto *line = paddedRow(this, QMargins(4, 6, 4, 6), 0);
        line->addWidget(_icon);
        line->addSpacing(6);
        line->addWidget(_name, 1);
        if (commentator && commentator->century > 0) {
            line->addSpacing(6);
            line->addWidget(new KitText(commentator->centuryShort(),
                                        {.font = kitFont(10.5), .colour = &AppColors::textMuted, .wrap = false}));
        }
        if (const std::optional<QString> source = voice.sourceLabel()) {
            line->addSpacing(8);
            _label = new KitText(*source, {.font = kitFont(10.5),
                                           .colour = &AppColors::textMuted,
                                           .wrap = false,
                                           .alignment = Qt::AlignRight | Qt::AlignVCenter});
            line->addWidget(_label);
        }
    }

    void setOpen(bool open) { _icon->setName(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more")); }

protected:
    // At width 300 each half is (300 - 60) / 2 = 120. A label that needs 81.3 is capped at 82, one
    // that needs 150 at 120. Below width 60 the half becomes 0 instead of negative.
    void resizeEvent(QResizeEvent *event) override
    {
        if (_label) {
            const double needed = kitTextAdvance(_label->text(), _label->style().font) + 1;
            const int half = std::max(0, (width() - 60) / 2);
            _label->setMaximumWidth(std::min(int(std::ceil(needed)), half));
        }
        InsightsTapBlock::resizeEvent(event);
    }

private:
    KitIcon *_icon;
    KitText *_name;
    // Stays null when the voice has no source label, so resizeEvent tests it first.
    KitText *_label = nullptr;
};

} // namespace

// The key is built from the member _bookId, not the parameter, which has been moved from by then.
// This relies on _bookId being declared before _key in the class.
VerseCommentaryExpansion::VerseCommentaryExpansion(InsightsProviders &providers, Router *router, QString bookId,
                                                   int chapter, int verse, QWidget *parent)
    : QWidget(parent), _providers(providers), _router(router), _bookId(std::move(bookId)),
      _key(_bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse)),
      _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("VerseCommentaryExpansion"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(2);
    MemoCell<QList<CommentaryVoice>> &voices = _providers.verseCommentary(_key);
    MemoCell<CommentatorDirectory> &directory = _providers.commentatorDirectory();
    // Connected before priming, so a change signalled while priming is not missed. The final _show
    // draws whatever state the cells are in by then.
    connect(&voices, &MemoCellSignals::changed, this, [this] { _show(); });
    connect(&directory, &MemoCellSignals::changed, this, [this] { _show(); });
    voices.prime();
    directory.prime();
    _show();
}

// With centuries 5 for A, 16 for B and no entry for C, the order is A, B, C. Works on a copy,
// leaving the cell's own list untouched.
QList<CommentaryVoice> VerseCommentaryExpansion::chronological(const QList<CommentaryVoice> &voices,
                                                               const CommentatorDirectory &directory)
{
    QHash<QString, int> centuries;
    for (const Commentator &commentator : directory.all())
        if (!centuries.contains(commentator.name))
            centuries.insert(commentator.name, commentator.century);
    QList<CommentaryVoice> ordered = voices;
    // The sort is stable, so two voices with the same author keep the order they came in.
    std::stable_sort(ordered.begin(), ordered.end(), [&centuries](const CommentaryVoice &a, const CommentaryVoice &b) {
        const int left = centuries.value(a.author, kVoiceUnknownCentury);
        const int right = centuries.value(b.author, kVoiceUnknownCentury);
        if (left != right)
            return left < right;
        return a.author < b.author;
    });
    return ordered;
}

// Reads the layout rather than the cell, so it reports the tiles in the order they are shown.
QStringList VerseCommentaryExpansion::voiceNames() const
{
    QStringList names;
    for (int index = 0; index < _column->count(); ++index)
        if (QWidget *tile = _column->itemAt(index)->widget())
            if (tile->property(kVoiceProperty).isValid())
                names.push_back(tile->property(kVoiceProperty).toString());
    return names;
}

QString VerseCommentaryExpansion::noteText() const
{
    auto *note = findChild<KitText *>(QStringLiteral("VerseCommentaryNote"));
    return note ? note->text() : QString();
}

// Each tile is built with one header, so the first match inside it is the right one. Returns null
// when no tile has this name.
QWidget *VerseCommentaryExpansion::headerOf(const QString &voiceName) const
{
    for (int index = 0; index < _column->count(); ++index)
        if (QWidget *tile = _column->itemAt(index)->widget())
            if (tile->property(kVoiceProperty).toString() == voiceName)
                return tile->findChild<VoiceHeader *>();
    return nullptr;
}

QAbstractButton *VerseCommentaryExpansion::aboutButtonOf(const QString &voiceName) const
{
    for (int index = 0; index < _column->count(); ++index)
        if (QWidget *tile = _column->itemAt(index)->widget())
            if (tile->property(kVoiceProperty).toString() == voiceName) {
                // The button exists even in a closed tile, inside the hidden body.
                // isVisibleTo(this) checks visibility up to this widget only, so the answer does
                // not depend on whether the expansion itself is on screen.
                auto *about = tile->findChild<BookTextButton *>();
                return about && about->isVisibleTo(this) ? about : nullptr;
            }
    return nullptr;
}

// Rebuilds the column from scratch. The cases are tried in order: failure without a value, still
// loading, loaded but empty, then voices.
void VerseCommentaryExpansion::_show()
{
    // Taking an item out of the layout does not delete its widget, so both need deleting: the item
    // at once, the widget when control returns to the event loop.
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const MemoCell<QList<CommentaryVoice>> &voices = _providers.verseCommentary(_key);
    // A value that is already there outranks an error, so a failed reload does not replace
    // commentary with the note.
    if (voices.error() && !voices.value()) {
        _column->addWidget(expansionNote(QStringLiteral("Commentary could not be loaded.")));
        return;
    }
    if (!voices.value()) {
        auto *spinner = new LoadingRing(nullptr, 14, 2);
        spinner->setFixedSize(14, 38);
        _column->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (voices.value()->isEmpty()) {
        _column->addWidget(expansionNote(QStringLiteral("The commentators indexed for this verse are hosted — connect, "
                                                        "or install them from the Library, to read them here.")));
        return;
    }
    const std::optional<CommentatorDirectory> &loaded = _providers.commentatorDirectory().value();
    // Voices do not wait for the directory. Until it arrives an empty one stands in: authors all
    // count as unknown and sort by name, with no century or About button. Its change signal then
    // triggers a rebuild with the proper order.
    const CommentatorDirectory directory = loaded ? *loaded : CommentatorDirectory();
    for (const CommentaryVoice &voice : chronological(*voices.value(), directory))
        _column->addWidget(_voiceTile(voice, directory));
}

// Works on the existing widgets instead of calling _show, so the header being tapped stays alive
// and the other tiles are untouched.
void VerseCommentaryExpansion::_toggle(const QString &voiceName)
{
    const bool open = !_expandedVoices.contains(voiceName);
    if (open)
        _expandedVoices.insert(voiceName);
    else
        _expandedVoices.remove(voiceName);
    for (int index = 0; index < _column->count(); ++index) {
        QWidget *tile = _column->itemAt(index)->widget();
        // The loop does not stop at the first match: tiles sharing an author share one open state
        // and must switch together.
        if (!tile || tile->property(kVoiceProperty).toString() != voiceName)
            continue;
        if (auto *header = tile->findChild<VoiceHeader *>())
            header->setOpen(open);
        if (auto *body = tile->findChild<QWidget *>(QStringLiteral("VoiceBody")))
            body->setVisible(open);
    }
}

// Builds the whole tile even when closed and only hides the body, which lets _toggle open it
// without fetching anything. The open state comes from the set, so a rebuild restores it.
QWidget *VerseCommentaryExpansion::_voiceTile(const CommentaryVoice &voice, const CommentatorDirectory &directory)
{
    const std::optional<Commentator> commentator = voiceCommentatorNamed(directory, voice.author);
    const bool open = _expandedVoices.contains(voice.author);
    auto *tile = new QWidget;
    tile->setProperty(kVoiceProperty, voice.author);
    auto *column = flushColumn(tile, 0);
    const QString name = voice.author;
    // The name is captured by value because voice is a reference that does not outlive the loop in
    // _show.
    column->addWidget(new VoiceHeader(voice, commentator, open, [this, name] { _toggle(name); }));
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("VoiceBody"));
    auto *entries = paddedColumn(body, QMargins(22, 0, 4, 8), 6);
    for (const CommentaryEntry &entry : voice.entries)
        entries->addWidget(new KitText(
            entry.text.trimmed(),
            {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .maxLines = 10, .lineHeight = 1.45}));
    if (commentator) {
        auto *about = new BookTextButton(QStringLiteral("person"), &AppColors::primary);
        about->setText(QStringLiteral("About ") + commentator->name);
        // Worked out now and captured by value, so the click needs neither the commentator nor the
        // directory. Without a router the click does nothing.
        const QString location = BookCommentatorRoster::theologianLocation(commentator->id, _bookId);
        connect(about, &QAbstractButton::clicked, this, [this, location] {
            if (_router)
                _router->push(location);
        });
        entries->addWidget(about, 0, Qt::AlignLeft);
    }
    body->setVisible(open);
    column->addWidget(body);
    return tile;
}

} // namespace lectorio
