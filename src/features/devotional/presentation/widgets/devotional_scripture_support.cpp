/*
 * Shows proof texts as a short list of cards that can be unfolded, with verse text that arrives
 * later. The list keeps its proofs and an expanded flag, and a change of the flag clears the
 * column and builds header, cards and toggle afresh. Each card shows its citation at once and
 * starts a detached coroutine that adds note and verse below it. Folding or unfolding therefore
 * discards the cards and starts their loads again, so pointers from cards() and toggle() are good
 * only until the next change.
 */
#include "features/devotional/presentation/widgets/devotional_scripture_support.h"

#include "constants/bible_translations.h"
#include "features/confessions/presentation/widgets/confession_proof_text_sheet.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kCardRadius = 12;

// A framed surface; the card's ripple is the interactive card's.
class ProofCardFace final : public DecoratedBox {
public:
    ProofCardFace()
        : DecoratedBox([] {
              BoxDecoration decoration;
              decoration.color = AppColors::surface();
              decoration.borderColor = withAlpha(AppColors::border(), 0.4);
              decoration.borderWidth = 0.8;
              decoration.radii = CornerRadii::all(kCardRadius);
              return decoration;
          })
    {
    }
};

QWidget *supportHeader(const QString &label)
{
    auto *row = new QWidget;
    auto *layout = flushRow(row);
    layout->addWidget(new KitText(QStringLiteral("SCRIPTURE SUPPORT"),
                                  {.font = kitFont(11, 700, 0.9), .colour = &AppColors::textMuted, .wrap = false}),
                      0, Qt::AlignBaseline);
    layout->addStretch(1);
    layout->addWidget(new KitText(label, {.font = kitFont(11, 600),
                                          .colour = &AppColors::textMuted,
                                          .wrap = false,
                                          .alignment = Qt::AlignRight | Qt::AlignTop}),
                      1, Qt::AlignBaseline);
    return row;
}

} // namespace

// The text service is a plain pointer that the card does not own. Both the load and the tap read
// it, so it must outlive the card.
DevotionalProofCard::DevotionalProofCard(ConfessionProofText proof, QString translationId, BibleJsonService *text,
                                         QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _proof(std::move(proof)), _translationId(std::move(translationId)), _text(text),
      _router(std::move(router))
{
    setObjectName(QStringLiteral("DevotionalProofCard"));
    auto *face = new ProofCardFace;
    _column = paddedColumn(face, QMargins(14, 12, 14, 12), 0);
    _column->addWidget(new KitText(_proof.citation, {.font = kitFont(13, 700), .colour = &AppColors::primary}));
    // A QPointer turns null when the card is destroyed, so a late tap or a finished load can
    // detect that instead of using a dangling pointer.
    QPointer<DevotionalProofCard> self(this);
    auto *card = new InteractiveCard(
        face,
        [self] {
            if (self)
                startDetached(showConfessionProofTextPreviewSheet(self.data(), self->_proof, self->_translationId,
                                                                  self->_text, self->_router));
        },
        CornerRadii::all(kCardRadius));
    auto *outer = flushColumn(this);
    outer->addWidget(card);
    // Comes last because the coroutine runs at once up to its first suspension. Without a text
    // service it never suspends and reaches _showPreview() inside this constructor, so _column
    // must already hold the citation.
    startDetached(_load(self));
}

// Static, with the card passed as a QPointer by value: the coroutine keeps its own copy, whereas a
// member coroutine would be left with a dangling this if the card went away during the wait.
QCoro::Task<> DevotionalProofCard::_load(QPointer<DevotionalProofCard> self)
{
    ProofTextPreview preview;
    // Without a service the default preview is still stored below, which tells a finished load
    // with nothing to show from one still running.
    if (self->_text) {
        QCoro::Task<ProofTextPreview> loading =
            loadProofTextCardPreview(*self->_text, self->_proof, self->_translationId);
        preview = co_await std::move(loading);
    }
    // The card may have been deleted during the wait, so the pointer is tested again before any
    // member is touched.
    if (!self)
        co_return;
    // Must be stored first, since _showPreview() dereferences the optional without a test.
    self->_preview = preview;
    self->_showPreview();
}

// Appends to the column and removes nothing, so it may run only once per card; a second call would
// repeat the note and the verse.
void DevotionalProofCard::_showPreview()
{
    if (_preview->note) {
        _column->addSpacing(3);
        _column->addWidget(new KitText(*_preview->note, {.font = kitFont(11.5, 600), .colour = &AppColors::textMuted}));
    }
    if (_preview->text) {
        _column->addSpacing(6);
        _column->addWidget(new KitText(*_preview->text, {.font = kitFont(14.5), .lineHeight = 1.45}));
    }
}

QStringList DevotionalProofCard::texts() const
{
    QStringList shown{_proof.citation};
    // _preview is empty until the load ends, so it is tested before its fields; until then the
    // citation stands alone.
    if (_preview && _preview->note)
        shown << *_preview->note;
    if (_preview && _preview->text)
        shown << *_preview->text;
    return shown;
}

DevotionalScriptureSupport::DevotionalScriptureSupport(QList<ConfessionProofText> proofs, QString translationId,
                                                       BibleJsonService *text, QPointer<Router> router,
                                                       int collapsedCount, QWidget *parent)
    : QWidget(parent), _proofs(std::move(proofs)), _translationId(std::move(translationId)), _text(text),
      _router(std::move(router)), _collapsedCount(collapsedCount)
{
    setObjectName(QStringLiteral("DevotionalScriptureSupport"));
    _column = flushColumn(this, 0);
    _rebuild();
}

QString DevotionalScriptureSupport::translationLabel(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    return translation ? translation->name : translationId.toUpper();
}

QString DevotionalScriptureSupport::toggleText() const
{
    if (_expanded)
        return QStringLiteral("Show less");
    // The minimum keeps the count from going negative. With a limit of 3, 5 proofs hide 2 and give
    // "Show 2 more", while 2 proofs hide none and give an empty string, on which _rebuild() leaves
    // the toggle out.
    const qsizetype hidden = _proofs.size() - std::min<qsizetype>(_proofs.size(), _collapsedCount);
    return hidden > 0 ? QStringLiteral("Show %1 more").arg(hidden) : QString();
}

void DevotionalScriptureSupport::setExpanded(bool expanded)
{
    // Setting the present state again skips the rebuild and so keeps the cards with their loaded
    // texts.
    if (_expanded == expanded)
        return;
    _expanded = expanded;
    _rebuild();
}

void DevotionalScriptureSupport::_rebuild()
{
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately. Spacings have no widget and only their item is deleted.
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            // A tap on the toggle arrives here from the toggle's own callback, so deleting it at
            // once would destroy an object still in use. hide() takes the old widget off the
            // screen until the event loop deletes it.
            widget->deleteLater();
        }
        delete item;
    }
    // The old pointers lead to widgets due for deletion, so both members are reset before the
    // early return for an empty list.
    _cards.clear();
    _toggle = nullptr;
    if (_proofs.isEmpty())
        return;
    _column->addWidget(supportHeader(translationLabel(_translationId)));
    _column->addSpacing(10);
    const qsizetype shown = _expanded ? _proofs.size() : std::min<qsizetype>(_proofs.size(), _collapsedCount);
    for (qsizetype i = 0; i < shown; ++i) {
        auto *card = new DevotionalProofCard(_proofs.at(i), _translationId, _text, _router);
        _cards << card;
        _column->addWidget(card);
        _column->addSpacing(8);
    }
    const QString label = toggleText();
    if (label.isEmpty())
        return;
    // The handler can hold a bare this, because the toggle becomes a child of this widget and is
    // destroyed with it.
    _toggle = new TapSurface([this] { setExpanded(!_expanded); });
    _toggle->setObjectName(QStringLiteral("DevotionalScriptureSupportToggle"));
    auto *row = paddedRow(_toggle, QMargins(0, 4, 8, 4), 4);
    row->addWidget(new KitIcon(_expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                               16, [] { return AppColors::primary(); }));
    row->addWidget(new KitText(label, {.font = kitFont(13, 700), .colour = &AppColors::primary, .wrap = false}));
    _column->addWidget(_toggle, 0, Qt::AlignLeft);
}

} // namespace lectorio
