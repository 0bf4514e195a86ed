// The Creeds tab: the confessions, creeds and catechisms whose proof texts
// cite the verse, each section a chip with its citations of the verse that
// opens the section in the confession reader.

#include "features/verse_sheet/application/confession_citations.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/uri_encoding.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kCreedCardRadius = 10;
constexpr double kCreedChipRadius = 8;

// One section of a document citing the verse.
class CreedSectionChip final : public TapSurface {
public:
    // The accessible label is the section's alone, without the citations. Neither line wraps, so a
    // chip is as wide as its longer line and the wrap layout moves whole chips to the next row.
    CreedSectionChip(const QString &label, const QString &citations, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent)
    {
        setSemantics(this, label, true);
        auto *column = paddedColumn(this, QMargins(10, 8, 10, 8), 3);
        column->addWidget(new KitText(label, {.font = kitFont(13, 600), .wrap = false}));
        // Without citations the chip has one line; an empty second one would still add its height
        // and the spacing.
        if (!citations.isEmpty()) {
            auto *cited = new KitText(citations, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false});
            cited->setObjectName(QStringLiteral("CreedChipCitations"));
            column->addWidget(cited);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath path;
        // The half-pixel inset keeps the 1 px outline inside the widget: a pen is centred on its
        // path, so on the bare rect half the stroke would be clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCreedChipRadius, kCreedChipRadius);
        // darker(106) divides the colour's brightness by 1.06, a slight dimming while the chip is
        // held.
        painter.fillPath(path, isPressed() ? AppColors::background().darker(106) : AppColors::background());
        painter.setPen(QPen(AppColors::borderLight(), 1));
        painter.drawPath(path);
    }
};

// Document "abc" and section "2.1" give "/confessions/abc?section=2.1". Both ids are encoded, so a
// slash or an ampersand inside one cannot change the shape of the location.
QString confessionSectionLocation(const QString &documentId, const QString &sectionId)
{
    return QStringLiteral("/confessions/") + encodeUriComponent(documentId) + QLatin1Char('?')
           + encodeQuery({{QStringLiteral("section"), sectionId}});
}

void openConfessionSection(QPointer<VerseSheetBody> body, const QString &documentId, const QString &sectionId)
{
    openFromVerseSheet(std::move(body), confessionSectionLocation(documentId, sectionId));
}

QWidget *creedsMutedLine(const QString &text)
{
    auto *line = new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted});
    line->setObjectName(QStringLiteral("VerseCreedsMessage"));
    return line;
}

// One card for all the documents: for each hit a line with its abbreviation and title, then a
// wrapping row of its section chips. It is called only with at least one hit; with none it would
// be a bare heading.
QWidget *creedsCard(VerseSheetBody &body)
{
    const VerseSheetInputs &inputs = body.inputs();
    // The look is a function, not a value, so the theme's colours are read when it is called.
    auto *card = new DecoratedBox([] {
        BoxDecoration look = stainedGlassCardDecoration(kCreedCardRadius, AppColors::border());
        // Replaces only the fill; the rest of the stained-glass look stays.
        look.color = AppColors::surfaceLight();
        return look;
    });
    card->setObjectName(QStringLiteral("VerseCreedsCard"));
    auto *column = paddedColumn(card, QMargins(12, 12, 12, 12), 0);
    column->addWidget(new KitText(QStringLiteral("Creeds"), {.font = kitFont(15, 700)}));
    // A chip's tap may come after the body is gone, hence the weak pointer in each callback.
    QPointer<VerseSheetBody> owner(&body);
    for (const ConfessionVerseHit &hit : body.confessionLookup().hits) {
        column->addSpacing(10);
        column->addWidget(new KitText(hit.document.meta.abbreviation + QStringLiteral(" \u00B7 ") + hit.document.meta.title,
                                      {.font = kitFont(13, 600), .colour = &AppColors::textSecondary}));
        column->addSpacing(8);
        auto *chips = new QWidget;
        auto *wrap = flushWrap(chips, 8, 8);
        for (const ConfessionSection &section : hit.sections) {
            // Copied for the callback: the hit and its section belong to the lookup, which need
            // not last until the tap.
            const QString documentId = hit.document.meta.id;
            const QString sectionId = section.id;
            // The chip lists just those of the section's citations that match this verse.
            wrap->addWidget(new CreedSectionChip(
                section.label,
                matchingConfessionCitations(section, inputs.bookId, inputs.chapter, inputs.verse),
                [owner, documentId, sectionId] { openConfessionSection(owner, documentId, sectionId); }, chips));
        }
        column->addWidget(chips);
    }
    return card;
}

} // namespace

// The header is shown in each state and the lookup's status picks what goes under it. A ready
// lookup with no hits gets its own message, so "found nothing" is told apart from "could not
// load".
QWidget *buildVerseCreedsTab(VerseSheetTabContext &context)
{
    VerseSheetBody &body = context.body;
    auto *inner = new QWidget;
    auto *column = flushColumn(inner, 0);
    column->addWidget(bareVerseTabHeader(VerseSheetTab::confessions, context));
    const VerseConfessionLookup &lookup = body.confessionLookup();
    switch (lookup.status) {
    case VerseConfessionLookup::Status::failed:
        column->addWidget(creedsMutedLine(QStringLiteral("Unable to load confession links for this verse.")));
        break;
    case VerseConfessionLookup::Status::pending:
        // Shares the spare height with the closing stretch below, so the ring sits above the
        // middle of the free space.
        column->addWidget(new LoadingRing, 1, Qt::AlignCenter);
        break;
    case VerseConfessionLookup::Status::ready:
        if (lookup.hits.isEmpty())
            column->addWidget(creedsMutedLine(QStringLiteral("No confessional proof-text links found for this verse.")));
        else
            column->addWidget(creedsCard(body));
        column->addSpacing(12);
        break;
    }
    // Keeps a short card or message at the top instead of letting the column spread it over the
    // height.
    column->addStretch(1);
    return verseTabScroll(inner, QStringLiteral("VerseCreedsTab"));
}

} // namespace lectorio
