/*
 * Builds the source block under a commentary: a heading, the citation or its pending message, and
 * the address. The constructor decides everything once, from its arguments; paintEvent adds just
 * the rule on top. An address that may be opened becomes a CommentarySourceLink, which paints
 * itself and opens its address on a tap.
 */
#include "features/commentaries/presentation/widgets/commentary_citation_footer.h"

#include "features/commentaries/application/commentary_source_link.h"
#include "services/links/external_link.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kLinkIcon = 13;
constexpr double kLinkGap = 4;

// Shared by sizeHint and paintEvent, so the measured width fits the text as drawn.
QFont linkFont()
{
    QFont font = kitFont(11.5, 600);
    font.setUnderline(true);
    return font;
}

} // namespace

// The base class is built before _url, so the callback reads _url through this when tapped and not
// while the object is being made.
CommentarySourceLink::CommentarySourceLink(QUrl url, QWidget *parent)
    : TapSurface([this] { openWebLink(_url); }, parent), _url(std::move(url))
{
    setAccessibleName(QStringLiteral("Open the source at ") + label());
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString CommentarySourceLink::label() const { return commentaryHostLabel(_url); }

QSize CommentarySourceLink::sizeHint() const
{
    // A label 70.3 px wide gives 13 + 4 + 70.3 = 87.3, rounded up to 88, plus 2 px of slack: 90.
    // Rounding down could cut the last letter.
    const QFontMetricsF metrics(linkFont());
    return {int(std::ceil(kLinkIcon + kLinkGap + metrics.horizontalAdvance(label()))) + 2, int(std::ceil(metrics.height())) + 2};
}

void CommentarySourceLink::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    const double middle = height() / 2.0;
    // The icon is centred by height: in a link 20 px high it starts at 10 - 6.5 = 3.5.
    paintIcon(painter, QRectF(0, middle - kLinkIcon / 2, kLinkIcon, kLinkIcon), QStringLiteral("open_in_new"), std::nullopt,
              primary, kLinkIcon);
    painter.setFont(linkFont());
    painter.setPen(primary);
    painter.drawText(QRectF(kLinkIcon + kLinkGap, 0, width() - kLinkIcon - kLinkGap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label());
}

// _pending is declared before _citation and so is set first, which the choice of the citation
// relies on. A source that is absent, empty or only spaces counts as pending, so source is
// dereferenced just when it holds text.
CommentaryCitationFooter::CommentaryCitationFooter(std::optional<QString> source, std::optional<QUrl> sourceUrl,
                                                   const CommentaryCardTapClaim &claim, QWidget *parent)
    : QWidget(parent), _pending(source.value_or(QString()).trimmed().isEmpty()),
      _citation(_pending ? kCitationPendingMessage : source->trimmed())
{
    auto *column = new QVBoxLayout(this);
    // Room for the rule above.
    column->setContentsMargins(0, 1 + 8, 0, 0);
    column->setSpacing(0);
    const ColourRole muted = [] { return AppColors::textMuted(); };
    column->addWidget(new KitText(QStringLiteral("SOURCE"), {.font = kitFont(10, 700, 0.6), .colour = muted}, this));
    column->addSpacing(3);
    QFont citationFont = kitFont(12);
    citationFont.setItalic(_pending);
    auto *citation = new KitText(_citation, {.font = citationFont, .colour = muted, .lineHeight = 1.3}, this);
    citation->setObjectName(QStringLiteral("citation"));
    column->addWidget(citation);
    if (sourceUrl) {
        column->addSpacing(2);
        if (isOpenableWebLink(*sourceUrl)) {
            _link = new CommentarySourceLink(*sourceUrl, this);
            // The link gets the card's claim, so that a press on it is not also taken as a tap on
            // the card.
            CommentaryCardTapOwner::wrap(_link, claim);
            column->addWidget(_link, 0, Qt::AlignLeft);
        } else {
            column->addWidget(new KitText(sourceUrl->toString(), {.font = kitFont(11.5), .colour = muted}, this));
        }
    }
}

QString CommentaryCitationFooter::hostLabel(const QUrl &url) { return commentaryHostLabel(url); }

void CommentaryCitationFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The rule fills the first pixel row; the column's top margin of 9 leaves 8 px between it and
    // the heading.
    painter.fillRect(QRect(0, 0, width(), 1), AppColors::border());
}

} // namespace lectorio
