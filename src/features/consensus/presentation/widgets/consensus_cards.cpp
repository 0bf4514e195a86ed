/*
 * Builds the foldable cards for points the commentators share and questions they split over, along
 * with the evidence rows, quotes and source lines inside an opened card. A card receives builder
 * functions instead of finished widgets: its header is built once, its body afresh whenever it
 * opens or closes. PressSurface drives the tint and the toggle, and the claim it hands over is
 * kept so that later bodies can pass it down to name lines and source links. Voice numbers count
 * from 1 within the context's voice list. Quotes are measured and painted through one shared
 * layout routine, so the height they ask for fits the lines they draw.
 */
#include "features/consensus/presentation/widgets/consensus_cards.h"

#include "features/commentaries/application/commentary_source_link.h"
#include "features/commentaries/presentation/widgets/commentary_citation_footer.h"
#include "shared/widgets/controls/press_surface.h"
#include "services/links/external_link.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// Kept as a function so that the colour is read from AppColors when it is needed, not fixed at
// static initialisation.
const ColourRole kCardsMuted = [] { return AppColors::textMuted(); };
// Left space for a quote's bar and the gap after it. Measuring and painting both subtract it,
// otherwise lines would wrap differently from the height reserved for them.
constexpr double kQuoteInset = 12;
constexpr int kCardResizeMs = 220;

QColor cardsAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// The card's box: background, border, radius 12, and the primary tint of its press.
class ConsensusCardBox final : public QWidget {
public:
    explicit ConsensusCardBox(QWidget *parent = nullptr) : QWidget(parent) {}
    void setTint(double tint)
    {
        _tint = tint;
        update();
    }
    // A plain field: changing it repaints nothing, so the card's fill step calls update()
    // afterwards.
    bool expandedChevron = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The half-pixel inset centres the 1px border on whole pixels. The extra 8 at the bottom
        // stays unpainted as a gap below the card, so a widget 100 high draws its box from 0.5 to
        // 91.5. The layout's bottom margin of 12 + 8 must keep matching it.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - 8);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(AppColors::background());
        painter.drawRoundedRect(box, 12, 12);
        if (_tint > 0) {
            painter.setBrush(cardsAlpha(AppColors::primary(), _tint));
            painter.drawRoundedRect(box, 12, 12);
        }
        // Sits 12 from the right edge: in a card 300 wide it covers x 264 to 288. The header keeps
        // its title clear of it with a right margin of 30 inside the card's own 12, so text ends
        // at 258.
        const QRectF disc(width() - 12 - 24, 10, 24, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(cardsAlpha(AppColors::primary(), expandedChevron ? 0.16 : 0.10));
        painter.drawEllipse(disc);
        painter.save();
        // Moving the origin to the disc's centre first makes the half turn spin the icon in place;
        // without it the icon would swing away from the disc.
        painter.translate(disc.center());
        if (expandedChevron)
            painter.rotate(180);
        paintIcon(painter, QRectF(-9, -9, 18, 18), QStringLiteral("expand_more"), std::nullopt, AppColors::primary(), 18);
        painter.restore();
    }

private:
    double _tint = 0;
};

// "In their words" and a chevron, on a faint primary pill.
class ConsensusWordsPill final : public QWidget {
public:
    explicit ConsensusWordsPill(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ConsensusWordsPill"));
        // Adds up left padding, text, gap, icon and right padding, rounded up so that a fractional
        // text width never clips. The font must be the one used in paintEvent.
        setFixedSize(int(std::ceil(9 + QFontMetricsF(kitFont(11, 600)).horizontalAdvance(text()) + 2 + 14 + 5)), 20);
    }
    static QString text() { return QStringLiteral("In their words"); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(cardsAlpha(AppColors::primary(), 0.08));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setPen(AppColors::primary());
        painter.setFont(kitFont(11, 600));
        painter.drawText(QRectF(9, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        paintIcon(painter, QRectF(width() - 5 - 14, 3, 14, 14), QStringLiteral("expand_more"), std::nullopt,
                  AppColors::primary(), 14);
    }
};

// The 16px icon and the 8px gap put the title at x 24, the indent that the agreement bodies and
// the rule beside each side repeat to line up with it.
QWidget *cardHeader(const QString &icon, const QString &text)
{
    auto *header = new QWidget;
    auto *row = paddedRow(header, QMargins(0, 0, 30, 0), 8);
    auto *mark = new KitIcon(icon, 16, kCardsMuted, header);
    row->addWidget(mark, 0, Qt::AlignTop);
    auto *title = new KitText(text, {.font = kitFont(14, 600), .lineHeight = 1.35}, header);
    title->setObjectName(QStringLiteral("ConsensusCardTitle"));
    row->addWidget(title, 1);
    return header;
}

// Serves both states of a disagreement card: each side always shows its view, followed by a stack
// of voices when closed or the evidence list when open. A side without voices shows its view
// alone.
QWidget *consensusSides(const ConsensusDisagreement &disagreement, const ConsensusCardContext &context, bool open,
                        const std::function<void()> &claim)
{
    auto *sides = new QWidget;
    auto *column = flushColumn(sides, 0);
    for (const ConsensusSide &side : disagreement.sides) {
        column->addSpacing(8);
        auto *block = new QWidget(sides);
        block->setObjectName(QStringLiteral("ConsensusSide"));
        // Indent to the title (24), the rule (2) and a gap (10), so the text starts at x 36.
        auto *inner = paddedColumn(block, QMargins(24 + 2 + 10, 0, 0, 0), 6);
        inner->addWidget(new KitText(side.view, {.font = kitFont(13), .lineHeight = 1.4}, block));
        if (!side.voices.isEmpty()) {
            if (open)
                inner->addWidget(new ConsensusEvidenceList(side.voices, side.quotes, side.view, context, claim, block));
            else
                inner->addWidget(new ConsensusVoiceStack(side.voices, context.voices, context.senseOf, block));
        }
        // The side's left rule.
        auto *rule = new QWidget(block);
        rule->setAttribute(Qt::WA_TransparentForMouseEvents);
        fillBackground(*rule, AppColors::border());
        // The rule is outside the layout and far taller than needed. The block clips its children,
        // so the line fills whatever height the block gets without following resizes.
        rule->setGeometry(24, 0, 2, 10000);
        column->addWidget(block);
    }
    return sides;
}

// One voice's proof for a claim, falling back in steps: a quote if evidence was found, else a
// non-empty reading of the voice, else a caption saying that no line states it. The caption under
// a quote appears only when the match is not exact.
class ConsensusEvidenceRow final : public QWidget {
public:
    ConsensusEvidenceRow(const CommentaryVoice &voice, std::optional<QString> sense, std::optional<QString> reading,
                         std::optional<ConsensusEvidence> evidence, const std::function<void()> &claim, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("ConsensusEvidenceRow"));
        auto *row = flushRow(this, 8);
        row->addWidget(new ConsensusAvatar(voice, std::move(sense), 26, this), 0, Qt::AlignTop);
        // Has no parent widget yet; the name line added without one is adopted when addLayout
        // places this column in the row.
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(consensusNameLine(voice, 13, claim));
        column->addSpacing(4);
        const auto caption = [this, column](const QString &text) {
            column->addSpacing(3);
            auto *note = new KitText(text, {.font = kitFont(11), .colour = kCardsMuted}, this);
            note->setObjectName(QStringLiteral("ConsensusEvidenceCaption"));
            column->addWidget(note);
        };
        if (evidence) {
            column->addWidget(new ConsensusQuote(*evidence, this));
            if (!evidence->exact)
                caption(QStringLiteral("Closest line in their commentary"));
        } else if (reading && !reading->isEmpty()) {
            QFont italic = kitFont(13);
            italic.setItalic(true);
            column->addWidget(new KitText(*reading, {.font = italic, .colour = [] { return AppColors::textSecondary(); },
                                                     .lineHeight = 1.4},
                                          this));
            caption(QStringLiteral("How the comparison read them"));
        } else {
            caption(QStringLiteral("No single line of theirs states it."));
        }
        column->addWidget(new ConsensusSourceLine(voice, claim, this));
        row->addLayout(column, 1);
    }
};

// Fills the caller's layout and returns its address, so the layout must outlive the use of the
// result. Sharing this between measuring and painting matters because the heavier highlight weight
// can change where lines wrap.
QTextLayout *quoteLayout(const ConsensusEvidence &evidence, double width, QTextLayout &layout)
{
    layout.setText(evidence.text);
    layout.setFont(kitFont(13));
    QList<QTextLayout::FormatRange> formats;
    // Equal start and end mean there is nothing to highlight, so no format is added.
    if (evidence.highlightStart < evidence.highlightEnd) {
        QTextLayout::FormatRange highlight;
        highlight.start = evidence.highlightStart;
        highlight.length = evidence.highlightEnd - evidence.highlightStart;
        highlight.format.setFontWeight(600);
        highlight.format.setForeground(AppColors::text());
        highlight.format.setBackground(textHighlightColor(AppColors::primary(), 0.22));
        formats.append(highlight);
    }
    layout.setFormats(formats);
    QTextOption option;
    // Breaks inside a word when it is too long for a line, so nothing runs past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    const double lineHeight = 13 * 1.45;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A widget narrower than the inset yields a negative width; the floor of 1 keeps the
        // layout valid.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition({0, y + (lineHeight - line.height()) / 2});
        y += lineHeight;
    }
    layout.endLayout();
    return &layout;
}

} // namespace

ConsensusExpandableCard::ConsensusExpandableCard(Build header, Build collapsed, Build expanded, std::optional<QString> pill,
                                                 QWidget *parent)
    : QWidget(parent), _buildHeader(std::move(header)), _buildCollapsed(std::move(collapsed)),
      _buildExpanded(std::move(expanded)), _pill(std::move(pill)), _surface(nullptr)
{
    setObjectName(QStringLiteral("ConsensusExpandableCard"));
    auto *column = flushColumn(this);
    auto *box = new ConsensusCardBox;
    auto *inner = paddedColumn(box, QMargins(12, 12, 12, 12 + 8), 0);
    // Shared because both lambdas outlive this constructor: the surface's builder stores the
    // claim, and each later fill reads it.
    std::shared_ptr<std::function<void()>> claimed = std::make_shared<std::function<void()>>();
    _surface = new PressSurface(
        [this, box, inner, claimed](bool pressed, bool hovered, const CommentaryCardTapClaim &claim) -> QWidget * {
            box->setTint(pressed ? 0.06 : hovered ? 0.03 : 0);
            // The builder can run again for press and hover changes. Only the first run adds the
            // header and body; later ones just change the tint, so an open body survives hovering.
            if (inner->count() == 0) {
                *claimed = claim;
                inner->addWidget(_buildHeader(claim));
                // Opening and closing ease the card's height from one part to the other.
                auto *body = new AnimatedHeightBox(std::chrono::milliseconds(kCardResizeMs), box);
                body->setObjectName(QStringLiteral("ConsensusCardBody"));
                body->setCurve(QEasingCurve::Linear);
                inner->addWidget(body);
            }
            return box;
        },
        [this] { toggle(); }, true, this);
    column->addWidget(_surface);
    // Rebuilds the body from the current _expanded. It finds the body by object name and uses the
    // stored claim, so the surface's builder must have run before the first call.
    _fill = [this, box, claimed] {
        auto *body = box->findChild<AnimatedHeightBox *>(QStringLiteral("ConsensusCardBody"), Qt::FindDirectChildrenOnly);
        box->expandedChevron = _expanded;
        if (_expanded) {
            body->setChild(_buildExpanded(*claimed));
        } else {
            auto *row = new QWidget;
            auto *line = flushRow(row, 8);
            line->addWidget(_buildCollapsed(*claimed), 1, Qt::AlignBottom);
            // Only the presence of _pill counts here; the words drawn come from
            // ConsensusWordsPill::text().
            if (_pill)
                line->addWidget(new ConsensusWordsPill(row), 0, Qt::AlignBottom);
            body->setChild(row);
        }
        _surface->setAccessibleDescription(_expanded ? QStringLiteral("Hide their words")
                                                     : QStringLiteral("Show who holds it, in their words"));
        box->update();
    };
    _fill();
}

// The path of a user's tap. The callback fires after the body has been rebuilt, with the new
// state.
void ConsensusExpandableCard::toggle()
{
    setExpanded(!_expanded);
    if (_onToggled)
        _onToggled(_expanded);
}

// Changes the state without calling _onToggled, so code can restore a card without an echo. An
// unchanged state returns early and spares a rebuild; _expanded must be set before _fill, which
// reads it.
void ConsensusExpandableCard::setExpanded(bool expanded)
{
    if (expanded == _expanded)
        return;
    _expanded = expanded;
    _fill();
}

// The builders capture copies of the agreement and context, since they run again at each toggle,
// when the caller's references may be gone. An agreement without voices gets an empty closed body
// and no pill.
ConsensusExpandableCard *consensusAgreementCard(const ConsensusAgreement &agreement, const ConsensusCardContext &context)
{
    return new ConsensusExpandableCard(
        [point = agreement.point](const auto &) { return cardHeader(QStringLiteral("check_circle_outline"), point); },
        [agreement, context](const auto &) -> QWidget * {
            if (agreement.voices.isEmpty())
                return new QWidget;
            auto *holder = new QWidget;
            auto *column = new QVBoxLayout(holder);
            column->setContentsMargins(24, 8, 0, 0);
            column->addWidget(new ConsensusVoiceStack(agreement.voices, context.voices, context.senseOf, holder));
            return holder;
        },
        [agreement, context](const std::function<void()> &claim) -> QWidget * {
            auto *holder = new QWidget;
            auto *column = new QVBoxLayout(holder);
            column->setContentsMargins(24, 8, 0, 0);
            column->addWidget(
                new ConsensusEvidenceList(agreement.voices, agreement.quotes, agreement.point, context, claim, holder));
            return holder;
        },
        agreement.voices.isEmpty() ? std::nullopt : std::optional(ConsensusWordsPill::text()));
}

ConsensusExpandableCard *consensusDisagreementCard(const ConsensusDisagreement &disagreement,
                                                   const ConsensusCardContext &context)
{
    return new ConsensusExpandableCard(
        [question = disagreement.question](const auto &) { return cardHeader(QStringLiteral("call_split"), question); },
        [disagreement, context](const auto &claim) { return consensusSides(disagreement, context, false, claim); },
        [disagreement, context](const auto &claim) { return consensusSides(disagreement, context, true, claim); },
        ConsensusWordsPill::text());
}

// Adds a row per listed number, in the given order. The claim is the agreement's point or the
// side's view, against which each voice's evidence is sought.
ConsensusEvidenceList::ConsensusEvidenceList(const QList<int> &voiceNumbers, const ConsensusQuotes &quotes,
                                             const QString &claim, const ConsensusCardContext &context,
                                             const std::function<void()> &tapClaim, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConsensusEvidenceList"));
    auto *column = flushColumn(this, 10);
    for (int number : voiceNumbers) {
        // Numbers outside the list are skipped: with three voices, 0 and 4 add no row, while 3
        // reads index 2.
        if (number < 1 || number > context.voices.size())
            continue;
        const CommentaryVoice &voice = context.voices.at(number - 1);
        // Quotes are keyed by the same 1-based number; a missing one is passed on as nullopt, so a
        // row still appears.
        const std::optional<QString> quote = quotes.contains(number) ? std::optional(quotes.value(number)) : std::nullopt;
        column->addWidget(new ConsensusEvidenceRow(voice, context.senseOf ? context.senseOf(number) : std::nullopt,
                                                   context.readingOf ? context.readingOf(number) : std::nullopt,
                                                   consensusEvidenceFor(voice, claim, quote), tapClaim, this));
    }
}

// A missing or blank source shows the pending message in italics instead.
ConsensusSourceLine::ConsensusSourceLine(const CommentaryVoice &voice, const std::function<void()> &claim, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConsensusSourceLine"));
    auto *row = paddedRow(this, QMargins(0, 4, 0, 0), 6);
    const QString source = voice.source.value_or(QString()).trimmed();
    QFont font = kitFont(10.5);
    font.setItalic(source.isEmpty());
    auto *text = new KitText(source.isEmpty() ? kCitationPendingMessage : source,
                             {.font = font, .colour = kCardsMuted, .wrap = false, .lineHeight = 1.3}, this);
    text->setObjectName(QStringLiteral("ConsensusSourceText"));
    // Ignoring the text's own width keeps a long unwrapped source from widening the card; it takes
    // the space left beside the link.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(text, 1);
    if (const std::optional<QUrl> uri = commentarySourceUri(voice); uri && isOpenableWebLink(*uri))
        row->addWidget(CommentaryCardTapOwner::wrap(new ConsensusSourceLink(*uri, this), claim));
}

// The height-for-width flag makes layouts ask heightForWidth for the real width instead of relying
// on the size hint.
ConsensusQuote::ConsensusQuote(ConsensusEvidence evidence, QWidget *parent) : QWidget(parent), _evidence(std::move(evidence))
{
    setObjectName(QStringLiteral("ConsensusQuote"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString ConsensusQuote::highlighted() const
{
    return _evidence.text.mid(_evidence.highlightStart, _evidence.highlightEnd - _evidence.highlightStart);
}

// Three lines need 3 × 18.85 = 56.55, reported as 57, so the last line is not cut.
int ConsensusQuote::heightForWidth(int width) const
{
    QTextLayout layout;
    quoteLayout(_evidence, width - kQuoteInset, layout);
    return int(std::ceil(layout.lineCount() * 13 * 1.45));
}

QSize ConsensusQuote::sizeHint() const { return {240, heightForWidth(240)}; }

void ConsensusQuote::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.fillRect(QRectF(0, 0, 2, height()), cardsAlpha(AppColors::primary(), 0.6));
    QTextLayout layout;
    quoteLayout(_evidence, width() - kQuoteInset, layout);
    // Colours only the text outside the highlight, whose format carries its own foreground.
    painter.setPen(AppColors::textSecondary());
    layout.draw(&painter, {kQuoteInset, 0});
}

} // namespace lectorio
