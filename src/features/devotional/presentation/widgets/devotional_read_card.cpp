/*
 * Chooses what a devotional step card shows. The read card asks _kindView for a widget built from
 * the step's kind and route; when that returns null it falls back to a centred preview with an
 * optional button to open the step. A header is placed above the view, except for the kinds that
 * bring their own heading. The preview is assembled once, in its constructor, and keeps only a
 * pointer to its button.
 */
#include "features/devotional/presentation/widgets/devotional_read_card.h"

#include "shared/navigation/router.h"

#include "services/devotional/progress/devotional_route_coords.h"
#include "features/devotional/presentation/widgets/devotional_card_scroll.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_step_header.h"
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kPreviewTile = 64;
constexpr double kOpenIcon = 16;

// Shared by sizeHint and paintEvent, so that the label is measured in the font it is drawn in.
QFont readPreviewOpenFont() { return kitFont(14, 700); }

// The icon on its rounded tile of the primary colour.
class DevotionalPreviewIconTile final : public QWidget {
public:
    explicit DevotionalPreviewIconTile(QString icon) : _icon(std::move(icon))
    {
        setFixedSize(int(kPreviewTile), int(kPreviewTile));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(18)), withAlpha(AppColors::primary(), 0.14));
        paintIcon(painter, rect().toRectF(), _icon, std::nullopt, AppColors::primary(), 30);
    }

private:
    QString _icon;
};

// "Open in app" as a text button with its open-in-new icon.
class DevotionalOpenInAppButton final : public TapSurface {
public:
    explicit DevotionalOpenInAppButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    static QString label() { return QStringLiteral("Open in app"); }
    // The width is padding, icon, gap, text and padding: a label 80.3 wide gives 12 + 16 + 6 +
    // 80.3 + 12 = 126.3, rounded up to 127 so the text isn't cut. The height takes the taller of
    // icon and text plus 16. The fixed size policy holds the button to this size, so these numbers
    // must change together with the offsets in paintEvent.
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF metrics(readPreviewOpenFont());
        return {int(std::ceil(12 + kOpenIcon + 6 + metrics.horizontalAdvance(label()) + 12)),
                int(std::ceil(std::max(kOpenIcon, metrics.height()) + 16))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        if (isPressed())
            painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(8)), withAlpha(AppColors::primary(), 0.1));
        // Centres the icon on the height: at 36 the middle is 18 and the icon runs from 10 to 26.
        const double mid = height() / 2.0;
        paintIcon(painter, QRectF(12, mid - kOpenIcon / 2, kOpenIcon, kOpenIcon), QStringLiteral("open_in_new"),
                  std::nullopt, AppColors::primary(), kOpenIcon);
        painter.setFont(readPreviewOpenFont());
        painter.setPen(AppColors::primary());
        // The text starts at 34, which is the left padding, icon and gap counted in sizeHint.
        painter.drawText(QRectF(12 + kOpenIcon + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, label());
    }
};

// Overrides any alignment in the style passed in, so every preview text is centred the same way.
KitText *previewText(const QString &text, KitTextStyle style)
{
    style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    return new KitText(text, style);
}

} // namespace

// A step titled "Psalm 23" with the tool label "Reader" reads "Psalm 23 · Reader"; without a label
// the separator is dropped too.
QString DevotionalReadCard::headerLabel(const DevotionalStep &step)
{
    return step.toolLabel.isEmpty() ? step.title : step.title + QStringLiteral(" · ") + step.toolLabel;
}

QString DevotionalReadCard::headerTag(DevotionalStepKind kind)
{
    switch (kind) {
    case DevotionalStepKind::topicQuiz:
    case DevotionalStepKind::lexiconQuiz:
    case DevotionalStepKind::confession:
        return QStringLiteral("QUIZ");
    // A kind added later reads "READ" unless it is listed above.
    default:
        return QStringLiteral("READ");
    }
}

DevotionalReadCard::DevotionalReadCard(DevotionalScriptureServices services, DevotionalStep step,
                                       DevotionalStepActions actions, QWidget *parent)
    : QWidget(parent), _step(std::move(step))
{
    auto *column = flushColumn(this, 0);
    // _kindView reads _step, which the initialiser list has already filled. A null result is the
    // one signal for the preview, and it leaves kindView() null and the shown tag empty.
    _view = _kindView(services, actions);
    if (!_view) {
        _preview = new DevotionalReadPreview(_step, actions.open);
        column->addWidget(_preview, 1);
        return;
    }
    // The tag is stored only when a header is built, so shownTag() stays empty for scripture and
    // hymn steps as well.
    if (_step.kind != DevotionalStepKind::scripture && _step.kind != DevotionalStepKind::hymn) {
        _shownTag = headerTag(_step.kind);
        column->addWidget(new DevotionalStepHeader(headerLabel(_step), _shownTag));
        column->addSpacing(10);
    }
    column->addWidget(_view, 1);
}

// Returns a widget for the caller to place in its layout, or null when the kind has no view here
// or the route lacks the coordinates it needs.
QWidget *DevotionalReadCard::_kindView(const DevotionalScriptureServices &services,
                                       const DevotionalStepActions &actions) const
{
    switch (_step.kind) {
    case DevotionalStepKind::scripture: {
        const std::optional<DevotionalBookChapter> chapter = devotionalBookChapterOf(_step.route);
        if (!chapter)
            return nullptr;
        // The focus range is read separately from the chapter; only a missing chapter sends the
        // step to the preview.
        const DevotionalFocusRange focus = devotionalScriptureFocusOf(_step.route);
        return new DevotionalPassageView(services, {.bookId = chapter->bookId,
                                                    .chapter = chapter->chapter,
                                                    .firstVerse = focus.first,
                                                    .lastVerse = focus.last,
                                                    .headerLabel = headerLabel(_step)});
    }
    case DevotionalStepKind::wordStudy: {
        const std::optional<DevotionalVerseCoords> verse = devotionalVerseCoordsOf(_step.route);
        if (!verse)
            return nullptr;
        return new DevotionalWordStudyView(services, verse->bookId, verse->chapter, verse->verse);
    }
    // These kinds go to the preview without the factory being asked.
    case DevotionalStepKind::reflect:
    case DevotionalStepKind::practice:
        return nullptr;
    default:
        break;
    }
    // Every remaining kind is looked up by factory. Both a missing factory and a factory that
    // returns null end in the preview.
    const DevotionalStepViewFactory factory = devotionalStepView(_step.kind);
    // The caller's actions are const, so the router is set on a copy; the factory thus gets the
    // router from the services, whatever the actions held before.
    DevotionalStepActions routed = actions;
    routed.router = services.router();
    return factory ? factory(_step, routed) : nullptr;
}

DevotionalReadPreview::DevotionalReadPreview(DevotionalStep step, std::function<void()> open, QWidget *parent)
    : QWidget(parent)
{
    auto *page = new QWidget;
    auto *column = paddedColumn(page, QMargins(16, 16, 16, 16), 0);
    // Paired with the stretch at the end, this centres the content when there is height to spare.
    column->addStretch(1);
    column->addWidget(previewText(QStringLiteral("READ & Write"),
                                  {.font = kitFont(12, 700, 0.8), .colour = &AppColors::primary, .wrap = false}));
    column->addSpacing(16);
    column->addWidget(new DevotionalPreviewIconTile(step.icon), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(previewText(step.title, {.font = kitFont(22, 800)}));
    column->addSpacing(8);
    column->addWidget(previewText(step.toolLabel, {.font = kitFont(14), .colour = &AppColors::textSecondary}));
    // A body that is absent or empty adds neither text nor gap; a longer one is held to six lines.
    if (step.body && !step.body->isEmpty()) {
        column->addSpacing(14);
        column->addWidget(previewText(
            *step.body, {.font = kitFont(14), .colour = &AppColors::textMuted, .maxLines = 6, .lineHeight = 1.45}));
    }
    // Without an open action no button is made and _open stays null, which texts() relies on. The
    // test has to come before the action is moved into the button.
    if (open) {
        column->addSpacing(18);
        _open = new DevotionalOpenInAppButton(std::move(open));
        column->addWidget(_open, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);

    auto *outer = flushColumn(this);
    outer->addWidget(devotionalCardScroll(page));
}

// findChildren searches the whole subtree, so it reaches the texts inside the scroll area. The
// button paints its label itself and holds no KitText, so its text is added separately.
QStringList DevotionalReadPreview::texts() const
{
    QStringList shown;
    for (const KitText *text : findChildren<KitText *>())
        shown << text->text();
    if (_open)
        shown << DevotionalOpenInAppButton::label();
    return shown;
}

} // namespace lectorio
