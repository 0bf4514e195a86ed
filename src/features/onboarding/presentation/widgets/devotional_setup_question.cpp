/*
 * Lays out one question as a scrolling column of icon, title, subtitle and one card per option,
 * each wrapped in a reveal with its own delay. A tap on a card reports the option's index through
 * onChoose and changes nothing here; the owner answers with setSelected, which updates the cards.
 */
#include "features/onboarding/presentation/widgets/devotional_setup_question.h"

#include "features/onboarding/presentation/widgets/devotional_setup_option_card.h"
#include "features/onboarding/presentation/widgets/devotional_setup_reveal.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

using std::chrono::milliseconds;

constexpr int kQuestionMaxWidth = 480;
constexpr int kIconBox = 72;
constexpr int kIconSize = 34;
constexpr milliseconds kRevealLength{380};

// The question's icon on a 72 px rounded square of the primary colour.
class SetupIconBadge final : public QWidget {
public:
    explicit SetupIconBadge(QString icon) : _icon(std::move(icon)) { setFixedSize(kIconBox, kIconBox); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(withAlpha(AppColors::primary(), 0.4), 1));
        painter.setBrush(withAlpha(AppColors::primary(), 0.16));
        // Half a pixel of inset keeps the 1 px outline within the badge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        // Centres the icon: (72 - 34) / 2 = 19 px on each side.
        const double at = (kIconBox - kIconSize) / 2.0;
        paintIcon(painter, QRectF(at, at, kIconSize, kIconSize), _icon, std::nullopt, AppColors::primary(), kIconSize);
    }

private:
    QString _icon;
};

} // namespace

DevotionalSetupQuestion::DevotionalSetupQuestion(const DevotionalSetupQ &question, int selected,
                                                 std::function<void(int)> onChoose, QWidget *parent)
    : QWidget(parent), _question(question), _selected(selected)
{
    setObjectName(QStringLiteral("DevotionalSetupQuestion"));
    auto *column = new QWidget;
    auto *layout = flushColumn(column, 0);
    // Built before the cards, so _reveals runs icon, title, subtitle and then the cards: card k is
    // at index 3 + k.
    layout->addWidget(_header());
    layout->addSpacing(24);
    // The cards share one callback instead of each holding a copy of it.
    auto choose = std::make_shared<std::function<void(int)>>(std::move(onChoose));
    for (int k = 0; k < _question.options.size(); ++k) {
        if (k > 0)
            layout->addSpacing(12);
        auto *card = new DevotionalSetupOptionCard(_question.options[k], &AppColors::primary, k == selected,
                                                   [choose, k] {
                                                       // Calling an empty std::function throws, so a
                                                       // question without a callback ignores the tap.
                                                       if (*choose)
                                                           (*choose)(k);
                                                   });
        _cards.append(card);
        // The cards follow the subtitle, which starts at 160 ms, in steps of 60 ms. The third card
        // starts at 220 + 2 × 60 = 340 ms and is in place at 720 ms.
        auto *reveal = new DevotionalSetupReveal(card, milliseconds(220 + 60 * k), kRevealLength);
        _reveals.append(reveal);
        layout->addWidget(reveal);
    }
    TourSlideScroll::filling(this, column, kQuestionMaxWidth, QMargins(24, 8, 24, 8));
}

// Creates the three blocks above the cards and sets _title and _subtitle, which are null until it
// has run. The delays of 0, 90 and 160 ms overlap the 380 and 460 ms durations, so a block starts
// while the one before it is still moving. The icon alone uses the pop.
QWidget *DevotionalSetupQuestion::_header()
{
    auto *header = new QWidget;
    auto *layout = flushColumn(header, 0);
    auto *icon = new DevotionalSetupReveal(new SetupIconBadge(_question.icon), milliseconds(0), milliseconds(460), true);
    _reveals.append(icon);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    _title = new KitText(_question.title, {.font = kitFont(22, 800), .lineHeight = 1.2,
                                           .alignment = Qt::AlignHCenter | Qt::AlignTop});
    _title->setObjectName(QStringLiteral("DevotionalSetupTitle"));
    auto *title = new DevotionalSetupReveal(_title, milliseconds(90), kRevealLength);
    _reveals.append(title);
    layout->addWidget(title);
    layout->addSpacing(8);
    _subtitle = new KitText(_question.subtitle, {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                                 .lineHeight = 1.4, .alignment = Qt::AlignHCenter | Qt::AlignTop});
    auto *subtitle = new DevotionalSetupReveal(_subtitle, milliseconds(160), kRevealLength);
    _reveals.append(subtitle);
    layout->addWidget(subtitle);
    return header;
}

// Selects at most one card. An index that matches no option, such as -1, clears them all and is
// still what selected() returns.
void DevotionalSetupQuestion::setSelected(int index)
{
    _selected = index;
    for (int k = 0; k < _cards.size(); ++k)
        _cards[k]->setSelected(k == index);
}

} // namespace lectorio
