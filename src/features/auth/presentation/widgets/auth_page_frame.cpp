/*
 * Builds a scroll area around a centred column whose first row is the header; pages add their
 * content through the column afterwards. The header button exists only if it was given an action,
 * which backWhenPoppable supplies when the router can pop at the time of the call.
 */
#include "features/auth/presentation/widgets/auth_page_frame.h"

#include "shared/navigation/router.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kAuthHeaderButtonSide = 44;
constexpr double kAuthTitleSize = 26;

} // namespace

AuthPageFrame::HeaderButton AuthPageFrame::backWhenPoppable(Router &router)
{
    HeaderButton back{QStringLiteral("arrow_back"), QStringLiteral("Back"), {}};
    // An empty onTap is what leaves the button out. The guarded pointer turns a tap into nothing
    // once the router is gone.
    if (router.canPop())
        back.onTap = [guarded = QPointer<Router>(&router)] {
            if (guarded)
                guarded->pop();
        };
    return back;
}

AuthPageFrame::AuthPageFrame(const QString &title, HeaderButton button, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(20, 24, 20, 24);
    auto *columnWidget = new QWidget;
    columnWidget->setMaximumWidth(kMaxColumnWidth);
    outer->addStretch(1);
    // In 408 pixels the stretches give the column about 400; in 1000 it stops at 480 and each side
    // gets 260.
    outer->addWidget(columnWidget, 100);
    outer->addStretch(1);
    _column = flushColumn(columnWidget, 16);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    if (button.onTap) {
        _headerButton = new RoundIconButton(button.icon, 24, kAuthHeaderButtonSide, button.tooltip, true,
                                            std::move(button.onTap));
        header->addWidget(_headerButton, 0, Qt::AlignVCenter);
    }
    header->addWidget(new KitText(title, {.font = kitFont(kAuthTitleSize, 700), .wrap = false}), 1, Qt::AlignVCenter);
    _column->addLayout(header);
    setWidget(page);
}

} // namespace lectorio
