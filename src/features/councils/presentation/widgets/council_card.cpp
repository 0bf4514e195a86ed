/*
 * Builds the cards of the councils list and the row of reception pills above it. A card sets a
 * numeral column beside the council's name, place, question and chips, and hands taps from its
 * InteractiveCard to the callback it was given. The pill row asks councilFilterPills which filters
 * apply, makes a CouncilPill for each and reports the chosen one through onSelect. Nothing updates
 * in place: the offline count and the selected pill are fixed at construction, so a change needs
 * new widgets.
 */
#include "features/councils/presentation/widgets/council_card.h"

#include "features/councils/presentation/widgets/council_panels.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/council_serif.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kCouncilPillHeight = 34;

// Used for measuring in sizeHint and for drawing in paintEvent; if the two fonts differed, the
// text would no longer fit its pill.
QFont councilPillFont() { return kitFont(13, 600); }

// The numeral column, set off by a rule on its right.
class CouncilNumeralColumn final : public QWidget {
public:
    explicit CouncilNumeralColumn(const QString &numeral)
    {
        setFixedWidth(58);
        auto *layout = new QVBoxLayout(this);
        // With the fixed 58 px width, the 10 px right margin centres the numeral in the first 48
        // px, clear of the rule painted at x = 57.
        layout->setContentsMargins(0, 2, 10, 0);
        KitTextStyle style = councilSerif(24, {.color = &AppColors::accent, .fontWeight = 700});
        style.alignment = Qt::AlignHCenter | Qt::AlignTop;
        layout->addWidget(new KitText(numeral, style));
        layout->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(width() - 1, 0, 1, height()), AppColors::border()); }
};

} // namespace

CouncilCard::CouncilCard(Council council, int offline, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _council(std::move(council)), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("CouncilCard:") + _council.id);
    auto *face = new DecoratedBox([] { return gradientCardDecoration(16, {.shadow = false}); });
    auto *row = paddedRow(face, QMargins(12, 14, 16, 14), 14);
    row->addWidget(new CouncilNumeralColumn(_council.numeral));
    auto *body = new QVBoxLayout;
    body->setSpacing(4);
    body->addWidget(new KitText(_council.name, councilSerif(19, {.fontWeight = 600})));
    body->addWidget(new KitText(_council.whereAndWhen(), {.font = kitFont(12.5, 500), .colour = &AppColors::textMuted}));
    body->addWidget(new KitText(_council.question, councilSerif(14.5, {.color = &AppColors::textSecondary, .italic = true,
                                                                         .fontWeight = 400, .height = 1.4})));
    // The chips are added in a fixed order that chipTexts repeats: first condemned name, stance,
    // document count, offline count. The first and last are left out when nobody is condemned or
    // nothing is offline, so a chip's index is not fixed.
    if (!_council.condemned.isEmpty())
        _chips.append(new CouncilChip(QStringLiteral("vs. ") + _council.condemned.first(), {}));
    _chips.append(new CouncilChip(councilStanceWord(_council.receptionStance),
                                  {.colour = councilStanceColor(_council.receptionStance), .filled = true}));
    _chips.append(new CouncilChip(councilDocumentCount(int(_council.documents.size())), {}));
    if (offline > 0)
        _chips.append(new CouncilChip(QString::number(offline) + QStringLiteral(" offline"), {.colour = AppColors::primary()}));
    QList<QWidget *> chips(_chips.cbegin(), _chips.cend());
    body->addSpacing(6);
    body->addWidget(councilChipWrap(chips));
    row->addLayout(body, 1);
    auto *layout = new QVBoxLayout(this);
    // The 12 px gap below lies outside the InteractiveCard, so it separates cards in the list
    // without being part of the tap area.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(new InteractiveCard(face, [this] { tap(); }, CornerRadii::all(16)));
}

QStringList CouncilCard::chipTexts() const
{
    QStringList texts;
    for (const CouncilChip *chip : _chips)
        texts.append(chip->text());
    return texts;
}

void CouncilCard::tap()
{
    if (_onTap)
        _onTap();
}

CouncilPill::CouncilPill(QString text, bool selected, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _selected(selected), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("CouncilPill:") + _text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CouncilPill::sizeHint() const
{
    // Leaves 16 px on each side of the text: an advance of 61.3 rounds up to 62 and gives a pill
    // of 94 by 34. The size policy is fixed, so layouts keep to this size.
    return {int(std::ceil(QFontMetricsF(councilPillFont()).horizontalAdvance(_text))) + 32, int(kCouncilPillHeight)};
}

void CouncilPill::tap()
{
    if (_onTap)
        _onTap();
}

void CouncilPill::mouseReleaseEvent(QMouseEvent *event)
{
    // The release can arrive with the pointer outside, as the press holds the mouse; dragging off
    // the pill before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void CouncilPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    // The half pixel inset keeps the 1 px outline inside the widget and on whole pixels. A pill 34
    // high gets a box 33 high and a radius of 16.5, which makes the ends half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(_selected ? primary : AppColors::border(), 1));
    painter.setBrush(_selected ? primary : QColor(Qt::transparent));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(councilPillFont());
    painter.setPen(_selected ? legibleOn(primary) : AppColors::textSecondary());
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

CouncilsFilterPills::CouncilsFilterPills(CouncilStanceFilter chosen, std::function<void(CouncilStanceFilter)> onSelect,
                                         const std::set<CouncilReceptionStance> &stances, int councilCount, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilsFilterPills"));
    auto *layout = flushColumn(this);
    const QList<CouncilFilterPill> pills = councilFilterPills(stances, councilCount);
    if (pills.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    auto *strip = new QWidget;
    auto *row = flushRow(strip, 8);
    for (const CouncilFilterPill &pill : pills) {
        const CouncilStanceFilter filter = pill.filter;
        auto *shown = new CouncilPill(pill.text, filter == chosen, [onSelect, filter] {
            if (onSelect)
                onSelect(filter);
        });
        _pills.append(shown);
        row->addWidget(shown);
    }
    row->addStretch(1);
    // The strip is filled first, since a QScrollArea sizes its widget from the size hint when it
    // is set.
    layout->addWidget(councilSideScroll(strip, int(kCouncilPillHeight)));
}

} // namespace lectorio
