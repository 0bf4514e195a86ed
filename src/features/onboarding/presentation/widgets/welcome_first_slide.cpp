#include "features/onboarding/presentation/widgets/welcome_first_slide.h"

#include "features/onboarding/presentation/widgets/welcome_orbit.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/controls/social_links_bar.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Never shorter than 240 + 190 × the text scale (1 here).
constexpr int kFirstSlideMinimumHeight = 240 + 190;

} // namespace

WelcomeFirstSlide::WelcomeFirstSlide(QWidget *parent)
    : QScrollArea(parent), _column(new QWidget), _orbit(new WelcomeOrbit), _social(new SocialLinksBar({.lightOnDark = true, .singleRow = true}))
{
    setObjectName(QStringLiteral("WelcomeFirstSlide"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = paddedColumn(_column, QMargins(24, 0, 24, 8), 0);
    layout->addWidget(_orbit, 1);
    layout->addSpacing(8);
    layout->addWidget(new KitText(QStringLiteral("Welcome to Lectorio"),
                                  {.font = kitFont(28, 700), .colour = [] { return QColor(Qt::white); },
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    layout->addSpacing(8);
    layout->addWidget(new KitText(
        QStringLiteral("Deep Bible study grounded in exegetical teaching and the magisterial tradition."),
        {.font = kitFont(16), .colour = [] { return QColor(255, 255, 255, 217); }, .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    layout->addSpacing(16);
    layout->addWidget(_social, 0, Qt::AlignHCenter);
    // The column fills the slide and scrolls only below its least height.
    setWidget(_column);
    setWidgetResizable(true);
    // After setWidget, which turns the fill on: the dark stage behind shows through.
    viewport()->setAutoFillBackground(false);
    _column->setAutoFillBackground(false);
}

void WelcomeFirstSlide::resizeEvent(QResizeEvent *event)
{
    // Wrapped lines ask for more than they need; the bar shows only below the least height.
    setVerticalScrollBarPolicy(height() < kFirstSlideMinimumHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QScrollArea::resizeEvent(event);
    // The scroll area would size the column for the orbit's full height, as
    // its wrapped text asks, and cut the greeting off below: the column is
    // the slide's height instead, and the orbit gives way.
    auto *column = static_cast<QBoxLayout *>(_column->layout());
    _column->setFixedHeight(std::max({viewport()->height(), kFirstSlideMinimumHeight,
                                      column->minimumHeightForWidth(viewport()->width())}));
}

} // namespace lectorio
