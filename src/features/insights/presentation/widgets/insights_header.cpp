/*
 * Builds the fixed top of the insights pages: a title row with an optional back button, and a bar
 * that switches between the whole book and one chapter. Taps in the bar do not touch its stored
 * scope or chapter; they go out through the callbacks, and setScope() is the one place that writes
 * both. That call also refreshes the toggle's options, the visibility of the steps and the chapter
 * each step leads to, so it has to follow every change of scope or chapter.
 */
#include "features/insights/presentation/widgets/insights_header.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

PaintedIconLook insightsStepLook(const QString &icon, bool enabled)
{
    return {.icon = icon, .iconSize = 22, .iconColour = enabled ? AppColors::text() : AppColors::textMuted()};
}

} // namespace

// The button holds the router weakly, so a click after the router is gone does nothing. When there
// is no page to pop, for example when an insights page is the first one opened, it goes to the
// reader instead of leaving the click without effect.
QWidget *insightsBackButton(Router &router, int diameter)
{
    return new RoundIconButton(QStringLiteral("arrow_back"), 24, diameter, QStringLiteral("Back"), true,
                               [router = QPointer<Router>(&router)] {
                                   if (!router)
                                       return;
                                   if (router->canPop())
                                       router->pop();
                                   else
                                       router->go(QStringLiteral("/bible"));
                               });
}

// Without a router _back stays null, so callers of backButton() have to check it. The text column
// takes all the stretch and the title is kept to one line.
InsightsHeader::InsightsHeader(QString title, Router *router, QWidget *parent)
    : QWidget(parent), _title(new KitText(std::move(title), {.font = kitFont(24, 700), .maxLines = 1, .wrap = false}))
{
    setObjectName(QStringLiteral("InsightsHeader"));
    auto *row = flushRow(this, 8);
    if (router) {
        _back = insightsBackButton(*router, 40);
        _back->setObjectName(QStringLiteral("InsightsBack"));
        row->addWidget(_back, 0, Qt::AlignVCenter);
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    _title->setObjectName(QStringLiteral("InsightsTitle"));
    column->addWidget(_title);
    auto *word = new KitText(QStringLiteral("INSIGHTS"), {.font = kitFont(11, 600, 2.2), .colour = &AppColors::primary, .wrap = false});
    column->addWidget(word);
    row->addLayout(column, 1);
}

void InsightsHeader::setTitle(const QString &title) { _title->setText(title); }

QString InsightsHeader::title() const { return _title->text(); }

// The toggle starts without options and both steps without an action, so the bar is of use only
// after the first setScope(). The toggle's callback reads the members at the time of the tap, not
// at construction.
InsightsScopeBar::InsightsScopeBar(Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _callbacks(std::move(callbacks)),
      _toggle(new InsightsToggle({}, QString(), [this](const QString &value) {
          if (!_callbacks.onScope)
              return;
          // The remembered chapter lets the toggle return from the whole book: after setScope()
          // with chapter 5, choosing the chapter option asks for chapter 5 again.
          _callbacks.onScope(value == QLatin1String("book") ? _scope.book() : _scope.withChapter(_chapter));
      })),
      _previous(new PaintedIconButton(QSize(36, 36), insightsStepLook(QStringLiteral("chevron_left"), false))),
      _next(new PaintedIconButton(QSize(36, 36), insightsStepLook(QStringLiteral("chevron_right"), false)))
{
    setObjectName(QStringLiteral("InsightsScopeBar"));
    // The same height with or without the steps.
    setFixedHeight(36);
    _previous->setObjectName(QStringLiteral("InsightsPreviousChapter"));
    _next->setObjectName(QStringLiteral("InsightsNextChapter"));
    _previous->setSpokenLabel(QStringLiteral("Previous chapter"));
    _next->setSpokenLabel(QStringLiteral("Next chapter"));
    auto *row = flushRow(this, 4);
    row->addWidget(_toggle, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(_previous);
    row->addWidget(_next);
}

// Chapters count from 1. With 50 chapters, chapter 1 enables only the next step, to 2, and chapter
// 50 only the previous one, to 49; a book of one chapter disables both.
void InsightsScopeBar::setScope(const InsightsScope &scope, int chapter, int chapterCount)
{
    _scope = scope;
    _chapter = chapter;
    _toggle->setOptions({{QStringLiteral("book"), QStringLiteral("Whole book")},
                         {QStringLiteral("chapter"), QStringLiteral("Chapter ") + QString::number(chapter)}},
                        scope.isWholeBook() ? QStringLiteral("book") : QStringLiteral("chapter"));
    _previous->setVisible(!scope.isWholeBook());
    _next->setVisible(!scope.isWholeBook());
    _setStep(_previous, chapter > 1, chapter - 1);
    _setStep(_next, chapter < chapterCount, chapter + 1);
}

// The target chapter is captured by value, so a step keeps its old target until setScope() runs
// again. A disabled step gets an empty action as well as the muted icon.
void InsightsScopeBar::_setStep(PaintedIconButton *button, bool enabled, int chapter)
{
    const QString icon = button == _previous ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
    button->setLook(insightsStepLook(icon, enabled));
    button->setAction(enabled ? std::function<void()>([this, chapter] {
        if (_callbacks.onChapter)
            _callbacks.onChapter(chapter);
    })
                              : std::function<void()>());
}

} // namespace lectorio
