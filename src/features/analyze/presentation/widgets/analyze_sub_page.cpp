/*
 * Builds a page with a fixed top bar and one replaceable body below it. Loading rings, centred
 * lines and a subclass's or caller's own content all pass through setBody, which discards the
 * previous body and forgets the centred line that lived in it. The back button pops the router the
 * page was given.
 */
#include "features/analyze/presentation/widgets/analyze_sub_page.h"

#include "shared/navigation/router.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "shared/widgets/layout/discard_later.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

AnalyzeSubPage::AnalyzeSubPage(const QString &title, Router &router, QWidget *parent)
    : QWidget(parent), _router(&router), _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("AnalyzeSubPageBar"));
    bar->setFixedHeight(56);
    auto *row = paddedRow(bar, QMargins(4, 0, 16, 0), 4);
    // The lambda captures a guarded pointer, so a tap after the router is destroyed does nothing.
    _back = new RoundIconButton(QStringLiteral("arrow_back"), 24, 48, QStringLiteral("Back"), true, [router = _router] {
        if (router)
            router->pop();
    });
    _back->setObjectName(QStringLiteral("AnalyzeSubPageBack"));
    row->addWidget(_back, 0, Qt::AlignVCenter);
    _title = new KitText(title, {.font = kitFont(20, 800), .colour = &AppColors::text, .wrap = false});
    _title->setObjectName(QStringLiteral("AnalyzeSubPageTitle"));
    row->addWidget(_title, 1, Qt::AlignVCenter);
    _layout->addWidget(bar);
}

QString AnalyzeSubPage::title() const { return _title->text(); }

// Pass a widget other than the current body, since the current one is handed over for deletion
// first.
void AnalyzeSubPage::setBody(QWidget *body)
{
    discardWidgetLater(_body);
    // The centred line is a child of the body being discarded; clearing it here keeps centredText
    // from reading a deleted label.
    _centred = nullptr;
    _body = body;
    // The stretch gives the body all the height left under the 56 pixel bar.
    _layout->addWidget(body, 1);
}

void AnalyzeSubPage::showLoading()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->addWidget(new LoadingRing, 0, Qt::AlignCenter);
    setBody(body);
}

// Searches the body's children instead of keeping a flag, so it turns false by itself once another
// body is set.
bool AnalyzeSubPage::showsLoading() const { return _body && _body->findChild<LoadingRing *>(); }

void AnalyzeSubPage::showCentredText(const QString &text)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 0, 24, 0);
    auto *line = new KitText(text, {.font = kitFont(13.5), .colour = &AppColors::textMuted, .alignment = Qt::AlignHCenter});
    layout->addStretch(1);
    layout->addWidget(line);
    layout->addStretch(1);
    setBody(body);
    // Must follow setBody, which resets this pointer.
    _centred = line;
}

QString AnalyzeSubPage::centredText() const { return _centred ? _centred->text() : QString(); }

void AnalyzeSubPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::scaffold());
}

} // namespace lectorio
