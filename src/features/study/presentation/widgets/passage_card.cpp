/*
 * Builds the list card of a saved study in two layers. The outer widget gathers a digest of
 * topics, links, notes and topic weight from the study source, and the inner view lays out those
 * values without reading any data itself. Each change notice from the source makes a new digest
 * and a whole new view that takes the old one's place in the layout. The passage is a copy taken
 * at construction, so a rebuild refreshes the study data around it but not its reference or
 * excerpt.
 */
#include "features/study/presentation/widgets/passage_card.h"

#include "shared/navigation/router.h"
#include "services/analysis/topic_verse_weight_service.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/cards/study_card_insights.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/reference_format.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kCardRadius = 12;
constexpr int kCardInset = 12;
constexpr int kGlyph = 28;
constexpr int kDeleteBox = 32;

// A compact 32 × 32 icon button that keeps its press from the card.
class DeleteStudyButton final : public TapSurface {
public:
    DeleteStudyButton(std::function<void()> onDelete, QWidget *parent) : TapSurface(std::move(onDelete), parent)
    {
        setFixedSize(kDeleteBox, kDeleteBox);
        setToolTip(QStringLiteral("Delete study"));
        setSemantics(this, QStringLiteral("Delete study"), true);
        auto *layout = flushRow(this);
        layout->addWidget(new KitIcon(QStringLiteral("delete_outline"), 20, &AppColors::textMuted, this), 0,
                          Qt::AlignCenter);
    }
};

} // namespace

PassageCardView::PassageCardView(BiblePassage passage, QList<Topic> topics, QList<ReferenceLink> references,
                                 int noteCount, qint64 lastActivity, std::optional<TopicVerseWeight> topicWeight,
                                 std::function<void()> onTap, std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent)
{
    auto *box = new DecoratedBox([] { return gradientCardDecoration(kCardRadius, {.shadow = false}); });
    auto *row = paddedRow(box, QMargins(kCardInset, kCardInset, kCardInset, kCardInset), 12);
    row->addWidget(KitIcon::svg(QStringLiteral("assets/icons/notes_3.svg"), kGlyph, &AppColors::primary, box), 0,
                   Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(new KitText(formatReference(passage),
                                  {.font = kitFont(14, 700), .colour = &AppColors::text, .wrap = false}, box));
    // Text that is only whitespace counts as empty, and then both the line and its 4 pixel gap are
    // left out.
    const QString excerpt = passage.text.trimmed();
    if (!excerpt.isEmpty()) {
        titles->addSpacing(4);
        titles->addWidget(new KitText(excerpt,
                                      {.font = kitFont(13), .colour = &AppColors::textMuted, .maxLines = 2, .lineHeight = 1.3},
                                      box));
    }
    // The stretch of 1 gives the titles all spare width, which pushes the chevron and delete
    // button to the right edge.
    header->addLayout(titles, 1);
    header->addSpacing(8);
    header->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted, box), 0, Qt::AlignVCenter);
    // Without a callback no button is made and deleteButton() stays null, so callers have to check
    // it.
    if (onDelete) {
        _delete = new DeleteStudyButton(std::move(onDelete), box);
        header->addWidget(_delete, 0, Qt::AlignVCenter);
    }
    column->addLayout(header);
    const auto referenceCount = int(references.size());
    column->addWidget(new StudyCardBody(topics, references, referenceCount, noteCount, lastActivity, topicWeight, box));
    row->addLayout(column, 1);

    _card = new InteractiveCard(box, std::move(onTap), CornerRadii::all(kCardRadius), this);
    auto *layout = flushColumn(this);
    layout->addWidget(_card);
}

PassageCard::PassageCard(BiblePassage passage, PassageStudySource &study, Router &router, std::optional<QString> mode,
                         std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent), _passage(std::move(passage)), _study(study), _router(router), _mode(std::move(mode)),
      _onDelete(std::move(onDelete))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Subscribed before the first rebuild; that call creates the first view, so view() is set once
    // the constructor ends.
    _study.onChanged(this, [this] { rebuild(); });
    rebuild();
}

// Static and free of widget state, so the digest can be computed without building a card.
PassageCard::Digest PassageCard::digestFor(const BiblePassage &passage, const PassageStudySource &study)
{
    Digest digest;
    digest.topics = study.getTopicsForPassage(passage.id);
    for (const ReferenceLink &link : study.getReferencesForPassage(passage.id)) {
        // A link can name this passage at either end, so the other end is whichever id is not
        // ours. For passage A, the links A→B and C→A yield B and C; if C can't be found, the
        // second link is dropped and counts neither in the references nor in the activity time.
        const QString other = link.fromPassageId == passage.id ? link.toPassageId : link.fromPassageId;
        if (study.getPassageById(other))
            digest.references.append(link);
    }
    const QList<StudyNote> notes = study.getNotesForPassage(passage.id);
    digest.noteCount = int(notes.size());
    // The latest of the notes' update times and the kept links' creation times. Notes at 100 and
    // 250 with a link at 300 give 300; with no notes and no links it stays 0. Topics don't affect
    // it.
    for (const StudyNote &note : notes)
        digest.lastActivity = std::max(digest.lastActivity, note.updatedAt);
    for (const ReferenceLink &link : std::as_const(digest.references))
        digest.lastActivity = std::max(digest.lastActivity, link.createdAt);
    // Looked up by the formatted reference text, not by passage id, so it depends on
    // formatReference giving the same wording the weights were stored under.
    digest.topicWeight = TopicVerseWeightService::instance().latestForReference(formatReference(passage));
    return digest;
}

std::optional<QString> PassageCard::tapLocation() const
{
    // The query stays empty without a mode; a mode that is set but empty still adds the item.
    QueryItems query;
    if (_mode)
        query.append({QStringLiteral("mode"), *_mode});
    return _router.namedLocation(QStringLiteral("diagram"), {{QStringLiteral("id"), _passage.id}}, query);
}

void PassageCard::openStudy()
{
    // Without a location the tap does nothing.
    if (const auto location = tapLocation())
        _router.push(*location);
}

void PassageCard::rebuild()
{
    const Digest digest = digestFor(_passage, _study);
    // The delete callback is copied, not moved, because the next rebuild needs it again.
    auto *next = new PassageCardView(
        _passage, digest.topics, digest.references, digest.noteCount, digest.lastActivity, digest.topicWeight,
        [this] { openStudy(); }, _onDelete, this);
    if (_view) {
        // replaceWidget hands back the old layout item, which the caller owns; deleting it leaves
        // the widget alive. The old view goes through deleteLater because a rebuild may be set off
        // from one of its own tap handlers, which must be able to return first.
        delete layout()->replaceWidget(_view, next);
        _view->deleteLater();
    } else {
        layout()->addWidget(next);
    }
    _view = next;
}

} // namespace lectorio
