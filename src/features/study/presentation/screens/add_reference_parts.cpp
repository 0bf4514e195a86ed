/*
 * Builds the pieces of a screen that adds a Bible reference: painted type rows and pills, a
 * suggestion button and hint, a topics box, a note field, a filled button, and the dialogs around
 * them. The type pickers, the sheet and the dialog, draw on the same two ordered lists and the
 * same label and colour lookups, so a type looks alike in both. Each picker hands a builder to a
 * modal, which closes with the type stored as an int in a QVariant; the coroutine awaiting it
 * turns that back into a type, or gives nullopt when no value came. Callbacks that close a modal
 * hold a QPointer to it, so a late tap on a destroyed one does nothing. The look of the painted
 * buttons and pills is fixed when they are constructed, so another state needs a new widget.
 */
#include "features/study/presentation/screens/add_reference_parts.h"

#include "shared/widgets/sheets/modal_overlay.h"

#include "features/analytics/application/reference_type_display.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "features/study/presentation/widgets/topic_color.h"
#include "features/study/application/study_detail_model.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// The top byte is the alpha, which QColor::fromRgba keeps, so a new value here needs its leading
// FF to stay opaque.
constexpr QRgb kUnrelatedAmber = 0xFFF59E0B;

// A row of the narrow type sheet: dot and label; the chosen one bordered twice as thick with a check.
class AddRefTypeRow final : public TapSurface {
public:
    AddRefTypeRow(ReferenceType type, bool selected, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _type(type), _selected(selected)
    {
        setFixedHeight(52);
        setCursor(Qt::PointingHandCursor);
        // The label is painted by hand and not held in a child widget, so assistive tools can read
        // it only through this name.
        setAccessibleName(addReferenceTypeLabel(type));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = addReferenceTypeColor(_type);
        // A pen is centred on its path, so the box is inset by half the border. The chosen row's
        // 2-pixel border moves the path in by 1 pixel and the plain row's by 0.5; without this the
        // outer half of the stroke would be clipped at the widget's edge.
        const double border = _selected ? 2 : 1;
        const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        painter.setPen(QPen(_selected ? colour : AppColors::border(), border));
        painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
        painter.drawRoundedRect(box, 12, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(22, height() / 2.0), 6, 6);
        painter.setPen(AppColors::text());
        painter.setFont(kitFont(15, _selected ? 700 : 500));
        // The text keeps 40 pixels free on both sides: on the left for the dot, which spans 16 to
        // 28, and on the right for the check, whose 24-pixel slot starts at width - 40.
        painter.drawText(QRectF(40, 0, width() - 80, height()), Qt::AlignLeft | Qt::AlignVCenter, addReferenceTypeLabel(_type));
        if (_selected)
            paintIcon(painter, QRectF(width() - 40, 0, 24, height()), QStringLiteral("check_circle"), std::nullopt, colour, 22);
    }

private:
    ReferenceType _type;
    bool _selected;
};

// A pill of the desktop type dialog; the chosen one tinted in its colour and checked.
class AddRefTypePill final : public TapSurface {
public:
    AddRefTypePill(ReferenceType type, bool selected, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _type(type), _selected(selected)
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(addReferenceTypeLabel(type));
        // The size hint reads the type and the selected flag, both already set by the initialiser
        // list. The pill never resizes afterwards, which fits because neither value changes.
        setFixedSize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // The width repeats the geometry of paintEvent: 12 of padding, a 10-pixel dot and a gap of
        // 8 put the text at x = 30, and 14 follow at the end. The check adds 22, a gap of 4 and an
        // 18-pixel slot. A label 60 pixels wide gives 104, or 126 when chosen. Change both methods
        // together, or the text and check will no longer fit.
        const int text = QFontMetrics(kitFont(13, 600)).horizontalAdvance(addReferenceTypeLabel(_type));
        return {12 + 10 + 8 + text + (_selected ? 22 : 0) + 14, 34};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = addReferenceTypeColor(_type);
        const double border = _selected ? 1.5 : 1;
        const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        painter.setPen(QPen(_selected ? colour : AppColors::border(), border));
        painter.setBrush(_selected ? withAlpha(colour, 0.18) : (isPressed() ? AppColors::surfaceLight() : AppColors::background()));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(17, height() / 2.0), 5, 5);
        painter.setPen(AppColors::text());
        painter.setFont(kitFont(13, 600));
        // Measured with the same 13-pixel, 600-weight font as in sizeHint, so the check lands
        // right behind the label. The 2 extra pixels in the text rectangle give rounding some
        // room.
        const int textWidth = painter.fontMetrics().horizontalAdvance(addReferenceTypeLabel(_type));
        painter.drawText(QRectF(30, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, addReferenceTypeLabel(_type));
        if (_selected)
            paintIcon(painter, QRectF(30 + textWidth + 4, 0, 18, height()), QStringLiteral("check"), std::nullopt, colour, 16);
    }

private:
    ReferenceType _type;
    bool _selected;
};

// Returns a widget without a parent, which the caller must put into a layout to give it an owner.
// Each pill's callback takes its own copy of pick, so the function passed in need not outlive this
// call. If selected belongs to the other group, no pill here is checked.
QWidget *typeDialogGroup(const QString &label, const QList<ReferenceType> &types, ReferenceType selected,
                         const std::function<void(ReferenceType)> &pick)
{
    auto *group = new QWidget;
    auto *column = flushColumn(group, 8);
    column->addWidget(new KitText(label.toUpper(), {.font = kitFont(11, 700, 1.2),
                                                     .colour = [] { return AppColors::textMuted(); },
                                                     .wrap = false}));
    auto *pills = new QWidget;
    auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft, pills);
    for (const ReferenceType type : types)
        wrap->addWidget(new AddRefTypePill(type, type == selected, [pick, type] { pick(type); }));
    column->addWidget(pills);
    return group;
}

// The panel itself creates only "Not now"; the "Analyze" button is a different kind of widget and
// is appended to the panel's row of actions afterwards. The index passed to the panel's callback
// is ignored because that callback serves a single action.
QWidget *analyzePromptPanel(const QString &body, const std::function<void(bool)> &answer)
{
    auto *panel = new AlertDialogPanel(QStringLiteral("Reference added"), body, {{QStringLiteral("Not now")}},
                                       [answer](int) { answer(false); });
    // The last item of the panel's column is its row of actions.
    auto *column = static_cast<QVBoxLayout *>(panel->layout());
    // This depends on how the panel arranges its column. An item that is not a layout yields null
    // here, the cast passes the null on, and the prompt then offers just "Not now".
    if (auto *row = qobject_cast<QHBoxLayout *>(column->itemAt(column->count() - 1)->layout())) {
        auto *analyze = new AiSynthButton(QStringLiteral("Analyze"), true, [answer] { answer(true); });
        analyze->setObjectName(QStringLiteral("AnalyzeReference"));
        row->addWidget(analyze, 0, Qt::AlignVCenter);
        // The default mark is taken from "Not now" before "Analyze" receives it, so the two
        // buttons do not both carry it.
        markDefaultAction(panel->action(QStringLiteral("Not now")), false);
        markDefaultAction(analyze);
    }
    return panel;
}

} // namespace

const QList<ReferenceType> &coreReferenceTypes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it. The order written here is the order on screen.
    static const QList<ReferenceType> types{ReferenceType::parallel,    ReferenceType::contrast,  ReferenceType::quotation,
                                            ReferenceType::allusion,    ReferenceType::fulfillment, ReferenceType::typology,
                                            ReferenceType::explanation, ReferenceType::support,   ReferenceType::example,
                                            ReferenceType::related};
    return types;
}

const QList<ReferenceType> &moreReferenceTypes()
{
    // A type must stand in exactly one of the two lists: in both it would be offered twice, in
    // neither it could not be picked at all.
    static const QList<ReferenceType> types{
        ReferenceType::echo,         ReferenceType::causeEffect, ReferenceType::conditionPromise,
        ReferenceType::objectionResponse, ReferenceType::warningConsequence, ReferenceType::samePerson,
        ReferenceType::samePlace,    ReferenceType::sameEvent,   ReferenceType::symbolObject,
        ReferenceType::wordStudy,    ReferenceType::translationVariant, ReferenceType::otBackground,
        ReferenceType::disputed};
    return types;
}

// Joins the lists into a new one of 10 + 13 = 23 entries on each call, core types first, so the
// caller owns the result.
QList<ReferenceType> addReferenceTypeOrder() { return coreReferenceTypes() + moreReferenceTypes(); }

QString addReferenceTypeLabel(ReferenceType type) { return referenceTypeDisplayLabel(type); }
QColor addReferenceTypeColor(ReferenceType type) { return QColor::fromRgba(referenceTypeArgb(type)); }

// The busy state is set once and has no setter, so the owner swaps the button for a new one when a
// suggestion starts or ends. Blocking taps while busy keeps a second request from being started
// through this button.
SuggestTypeButton::SuggestTypeButton(bool busy, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _busy(busy)
{
    setObjectName(QStringLiteral("SuggestTypeButton"));
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setTappable(!busy);
    setFixedSize(sizeHint());
    // The ring is a child widget placed by hand in the 14-pixel slot that the sparkle otherwise
    // takes. The fixed size must be set first because the position uses height(): (28 - 14) / 2
    // puts the ring at y = 7. In the idle state _ring stays null.
    if (busy) {
        _ring = new LoadingRing(this, 12, 2);
        _ring->setColour(AppColors::primary());
        _ring->setGeometry(10, (height() - 14) / 2, 14, 14);
    }
}

QSize SuggestTypeButton::sizeHint() const
{
    // The text starts at 10 + 14 + 6 = 30, as in paintEvent, and 12 pixels follow it. A text 50
    // pixels wide gives 92. The busy flag plays no part, so the pill keeps its width when the ring
    // replaces the sparkle.
    return {10 + 14 + 6 + QFontMetrics(kitFont(12, 700)).horizontalAdvance(QStringLiteral("Suggest")) + 12, 28};
}

void SuggestTypeButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.45), 1));
    painter.setBrush(withAlpha(AppColors::primary(), isPressed() ? 0.2 : 0.1));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (!_busy)
        paintIcon(painter, QRectF(10, 0, 14, height()), QStringLiteral("auto_awesome"), std::nullopt, AppColors::primary(), 14);
    painter.setPen(AppColors::primary());
    painter.setFont(kitFont(12, 700));
    painter.drawText(QRectF(30, 0, width() - 30, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Suggest"));
}

TypeHintBox::TypeHintBox(QString text, TypeHintTone tone, QWidget *parent) : QWidget(parent), _tone(tone)
{
    setObjectName(QStringLiteral("TypeHint"));
    auto *row = paddedRow(this, QMargins(12, 10, 12, 10), 10);
    const QString icon = tone == TypeHintTone::suggestion ? QStringLiteral("auto_awesome")
                         : tone == TypeHintTone::unrelated ? QStringLiteral("link_off")
                                                           : QStringLiteral("error_outline");
    // Aligned to the top so that the icon stays beside the first line when the text wraps. The
    // colour function captures the tone by value and calls a static method, so it does not depend
    // on the box.
    row->addWidget(new KitIcon(icon, 18, [tone] { return toneColor(tone); }), 0, Qt::AlignTop);
    _text = new KitText(std::move(text), {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                                          .lineHeight = 1.35});
    row->addWidget(_text, 1);
}

QString TypeHintBox::text() const { return _text->text(); }

QColor TypeHintBox::toneColor(TypeHintTone tone)
{
    switch (tone) {
    case TypeHintTone::suggestion: return AppColors::primary();
    case TypeHintTone::unrelated: return QColor::fromRgba(kUnrelatedAmber);
    // The error tone leaves the switch and takes the muted colour below. With no default branch, a
    // compiler that checks enum switches can point out a newly added tone that is not handled
    // here.
    case TypeHintTone::error: break;
    }
    return AppColors::textMuted();
}

void TypeHintBox::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(withAlpha(toneColor(_tone), 0.35), 1));
    painter.setBrush(withAlpha(toneColor(_tone), 0.06));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

namespace {

// A topic's name on a pill tinted in its colour.
class TargetTopicChip final : public QWidget {
public:
    TargetTopicChip(QString name, QColor colour) : _name(std::move(name)), _colour(std::move(colour))
    {
        // Measured from the member because the parameter has already been moved from. The 24 extra
        // pixels leave 12 on each side of the centred name, so a 40-pixel name gives a chip 64
        // wide.
        setFixedSize(QFontMetrics(kitFont(12, 600)).horizontalAdvance(_name) + 24, 28);
    }
    [[nodiscard]] const QString &name() const { return _name; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
        painter.setPen(QPen(_colour, 1.4));
        painter.setBrush(withAlpha(_colour, 0.15));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(AppColors::text());
        painter.setFont(kitFont(12, 600));
        painter.drawText(rect(), Qt::AlignCenter, _name);
    }

private:
    QString _name;
    QColor _colour;
};

} // namespace

TargetTopicsBox::TargetTopicsBox(QString passageId, QPointer<BibleStudyStore> store, QWidget *parent)
    : DecoratedBox([] { return stainedGlassCardDecoration(12); }, parent), _passageId(std::move(passageId)),
      _store(std::move(store))
{
    setObjectName(QStringLiteral("TargetTopicsBox"));
    auto *column = paddedColumn(this, QMargins(12, 12, 12, 4), 8);
    _chips = new QWidget;
    // The layout is not stored in a field; present() reaches it through _chips->layout(), so
    // _chips must keep it for the life of the box.
    new WrapLayout(6, 6, Qt::AlignLeft, _chips);
    column->addWidget(_chips);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    fillBackground(*divider, AppColors::border());
    column->addWidget(divider);
    const QPointer<TargetTopicsBox> guard(this);
    // The box does not wait for the picker or use a result from it. Its chips are redrawn when the
    // store emits changed, so a topic added through the picker appears here by way of that signal.
    _addTopics = new TapSurface([guard] {
        if (guard)
            startDetached(openPassageTopicPicker(guard.data(), guard->_passageId, guard->_store));
    });
    _addTopics->setObjectName(QStringLiteral("AddTopics"));
    _addTopics->setCursor(Qt::PointingHandCursor);
    auto *row = paddedRow(_addTopics, QMargins(0, 8, 0, 8), 8);
    row->addWidget(new KitIcon(QStringLiteral("add"), 18, [] { return AppColors::primary(); }));
    row->addWidget(new KitText(QStringLiteral("Add topics"),
                               {.font = kitFont(14, 600), .colour = [] { return AppColors::primary(); }, .wrap = false}));
    row->addStretch(1);
    column->addWidget(_addTopics);
    // With the box as the receiver, Qt drops the connection when either side is destroyed. Without
    // a store there is nothing to follow, and the box shows its empty text.
    if (_store)
        connect(_store.data(), &BibleStudyStore::changed, this, &TargetTopicsBox::present);
    // The signal covers later changes only, so the first fill is done here, once _chips and its
    // layout exist.
    present();
}

// Reads the names back from the widgets rather than from the store, so it reports what the box has
// put up. The "No topics" text is not a chip and yields an empty list. Hidden chips are left out
// because a chip discarded by present() may still be a child for a while, and its old name would
// otherwise be listed too.
QStringList TargetTopicsBox::chipNames() const
{
    QStringList names;
    // The chip has no meta-object of its own, so a meta-object lookup would match any widget.
    for (QObject *child : _chips->children())
        if (auto *chip = dynamic_cast<TargetTopicChip *>(child); chip && !chip->isHidden())
            names.push_back(chip->name());
    return names;
}

// Rebuilds the whole content instead of comparing old and new topics. The old items go first, or
// the empty text would remain next to the first chip added. If the store has been destroyed, its
// QPointer is null and the passage counts as having no topics.
void TargetTopicsBox::present()
{
    QLayout *wrap = _chips->layout();
    hideAndDeleteLayoutItems(wrap);
    const QList<Topic> topics = _store ? _store->getTopicsForPassage(_passageId) : QList<Topic>{};
    if (topics.isEmpty())
        wrap->addWidget(new KitText(QStringLiteral("No topics on this passage"),
                                    {.font = kitFont(13), .colour = [] { return AppColors::textMuted(); }, .wrap = false}));
    for (const Topic &topic : topics)
        wrap->addWidget(new TargetTopicChip(topic.name, parseTopicColor(topic.color)));
    // The chips may now wrap onto more or fewer lines, so the cached layout sizes are dropped and
    // the parent layout is told to ask for the height again.
    wrap->invalidate();
    updateGeometry();
}

ReferenceNoteField::ReferenceNoteField(QTextDocument *document, int lines, QWidget *parent)
    : DecoratedBox(
          [] {
              BoxDecoration decoration;
              decoration.color = AppColors::surface();
              decoration.borderColor = AppColors::border();
              decoration.radii = CornerRadii::all(12);
              return decoration;
          },
          parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 6, 6);
    _editor = new QPlainTextEdit;
    _editor->setObjectName(QStringLiteral("ReferenceNote"));
    // The editor does not take ownership: the document belongs to the caller and must not be null,
    // since its margin is read below. It also needs a QPlainTextDocumentLayout, without which
    // QPlainTextEdit refuses it. Fields over the same document share its text and undo history, so
    // a note survives when one field is replaced by another.
    _editor->setDocument(document);
    _editor->setFrameShape(QFrame::NoFrame);
    // The box is the field: the theme's frame of text fields would draw a second border inside it.
    _editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; padding: 0; }"));
    _editor->setFont(kitFont(14));
    // Tab moves on to the next control instead of putting a tab character into the note.
    _editor->setTabChangesFocus(true);
    _editor->setPlaceholderText(QStringLiteral("Add context about this reference..."));
    _editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _editor->viewport()->setAutoFillBackground(false);
    QPalette palette = _editor->palette();
    palette.setColor(QPalette::Text, AppColors::text());
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    palette.setColor(QPalette::Base, Qt::transparent);
    _editor->setPalette(palette);
    const double line = QFontMetricsF(kitFont(14)).lineSpacing();
    // Room for the given lines, the document's margin above and below, and 4 pixels more. With 3
    // lines of 17.3 pixels and a margin of 4 that is 51.9 + 8 + 4 = 63.9, rounded up to 64 so that
    // the last line is not cut. The spacing must come from the same font as the editor's; longer
    // notes scroll.
    _editor->setFixedHeight(int(std::ceil(lines * line + 2 * document->documentMargin() + 4)));
    column->addWidget(_editor);
}

// Enabled here means tappable and drawn in the primary colour; QWidget's own enabled flag is left
// alone, so isEnabled() does not tell the two states apart and isEnabledLook() does.
ReferenceFilledButton::ReferenceFilledButton(QString label, bool enabled, std::function<void()> onTap, int height,
                                             QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _enabledLook(enabled)
{
    setTappable(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFixedHeight(height);
    setAccessibleName(_label);
}

QSize ReferenceFilledButton::sizeHint() const
{
    // Leaves 20 pixels on each side of the label, so an 80-pixel label asks for 120. The height is
    // the one fixed in the constructor.
    return {QFontMetrics(kitFont(15, 700)).horizontalAdvance(_label) + 40, height()};
}

void ReferenceFilledButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QColor fill = _enabledLook ? AppColors::primary() : AppColors::surfaceLight();
    // A factor of 112 divides the colour's brightness by 1.12, so a value of 224 becomes 200 while
    // the button is held down. The disabled look never darkens.
    if (_enabledLook && isPressed())
        fill = fill.darker(112);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    painter.setPen(_enabledLook ? QColor(Qt::white) : AppColors::textMuted());
    painter.setFont(kitFont(15, 700));
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

// Installs a layout on the owner, so call it once, on a widget that has none yet. The label takes
// the stretch and pushes the expand icon to the right edge. The line shows the type given and does
// not follow later changes.
void typeChoiceLine(ReferenceType type, QWidget *owner, int fontSize)
{
    auto *row = paddedRow(owner, QMargins(14, 0, 12, 0), 10);
    row->addWidget(new ColourDot(addReferenceTypeColor(type), 10));
    row->addWidget(new KitText(addReferenceTypeLabel(type), {.font = kitFont(fontSize, 600), .wrap = false}), 1);
    row->addWidget(new KitIcon(QStringLiteral("expand_more"), 20, [] { return AppColors::textSecondary(); }));
}

namespace {

// The parameters are taken by value so that they live in the coroutine's frame while the dialog is
// open. The index of the pressed button is dropped because "Close" has nothing to report.
QCoro::Task<> runReferenceErrorDialog(QPointer<QWidget> context, QString message)
{
    QCoro::Task<std::optional<int>> shown =
        showAlertDialog(std::move(context), QStringLiteral("Error"), std::move(message), {{QStringLiteral("Close")}});
    co_await std::move(shown);
}

// The dialog's surface, as tall as its page needs at a width (the barrier caps it).
class AddRefTypeDialogPanel final : public DecoratedBox {
public:
    AddRefTypeDialogPanel()
        : DecoratedBox([] {
              BoxDecoration decoration;
              decoration.color = AppColors::surface();
              decoration.borderColor = AppColors::border();
              decoration.radii = CornerRadii::all(16);
              return decoration;
          })
    {
    }
    // Null until the builder sets it. The scroll area owns the page, and both live inside the
    // panel, so this plain pointer lasts as long as the panel does.
    QWidget *page = nullptr;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // Asks the page's layout directly because a scroll area does not report the full height of
        // its content. A page needing 520 pixels at the given width makes the panel 522 high;
        // before a page is set the answer is 400.
        return page && page->layout() ? page->layout()->totalHeightForWidth(width) + 2 : 400;
    }
};

} // namespace

void showReferenceErrorDialog(QPointer<QWidget> context, const QString &message)
{
    // The message is copied into the coroutine here, so the caller's string may go away as soon as
    // this returns.
    startDetached(runReferenceErrorDialog(std::move(context), message));
}

QCoro::Task<bool> promptAnalyzeReference(QPointer<QWidget> context, QString targetLabel, QString sourceLabel)
{
    // Joined piece by piece rather than through arg(), so a percent sign in a label stays as it
    // is. "John 3:16" and "Romans 5:8" give "Analyze how John 3:16 connects to Romans 5:8?".
    const QString body = QStringLiteral("Analyze how ") + targetLabel + QStringLiteral(" connects to ") + sourceLabel +
                         QStringLiteral("?");
    std::function<QWidget *(BarrierDialog &)> builder = [body](BarrierDialog &dialog) -> QWidget * {
        const QPointer<BarrierDialog> owner(&dialog);
        return analyzePromptPanel(body, [owner](bool yes) {
            if (owner)
                owner->close(yes);
        });
    };
    BarrierDialogOptions options{.maxWidth = 420, .inset = 32};
    QCoro::Task<std::optional<QVariant>> shown = showBarrierDialog(std::move(context), std::move(builder), std::move(options));
    const std::optional<QVariant> answer = co_await std::move(shown);
    // A prompt closed without an answer counts as "Not now": a missing value and a stored false
    // both give false.
    co_return answer && answer->toBool();
}

// The selected type only decides which row is checked. Tapping that row again still closes the
// sheet with the type, so the caller can tell confirming the old choice from dismissing the sheet,
// which gives nullopt.
QCoro::Task<std::optional<ReferenceType>> openAddReferenceTypeSheet(QPointer<QWidget> context, ReferenceType selected)
{
    std::function<QWidget *(ModalSheet &)> builder = [selected](ModalSheet &sheet) -> QWidget * {
        const QPointer<ModalSheet> owner(&sheet);
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("AddReferenceTypeSheet"));
        // The content takes 85 % of the parent's height less the handle area, so for a parent 800
        // high it is 680 less that area. It falls back to 600 without a parent and is never below
        // 240. The factor must stay equal to maxHeightFraction below, or the content and the
        // sheet's limit drift apart.
        const int height = sheet.parentWidget() ? int(sheet.parentWidget()->height() * 0.85) - ModalSheet::kHandleArea : 600;
        content->setFixedHeight(std::max(240, height));
        auto *column = paddedColumn(content, QMargins(16, 0, 16, 16), 12);
        column->addWidget(new KitText(QStringLiteral("Reference type"), {.font = kitFont(18, 700), .wrap = false}));
        auto *page = new QWidget;
        auto *list = flushColumn(page, 8);
        for (const ReferenceType type : addReferenceTypeOrder())
            list->addWidget(new AddRefTypeRow(type, type == selected, [owner, type] {
                if (owner)
                    owner->close(QVariant(int(type)));
            }));
        // Takes up the spare height, so the rows stay together at the top when the page is taller
        // than the list.
        list->addStretch(1);
        auto *scroll = new QScrollArea;
        makePlainVerticalScroll(*scroll);
        scroll->setWidget(page);
        // QScrollArea::setWidget turns the page's background fill on, so it has to be switched off
        // after that call for the sheet's own surface to show through.
        page->setAutoFillBackground(false);
        column->addWidget(scroll, 1);
        return content;
    };
    ModalSheetOptions options;
    options.maxHeightFraction = 0.85;
    QCoro::Task<std::optional<QVariant>> shown = showModalBottomSheet(std::move(context), std::move(builder), options);
    const std::optional<QVariant> chosen = co_await std::move(shown);
    if (!chosen)
        co_return std::nullopt;
    co_return ReferenceType(chosen->toInt());
}

QCoro::Task<std::optional<ReferenceType>> openAddReferenceTypeDialog(QPointer<QWidget> context, ReferenceType selected)
{
    std::function<QWidget *(BarrierDialog &)> builder = [selected](BarrierDialog &dialog) -> QWidget * {
        const QPointer<BarrierDialog> owner(&dialog);
        // Both groups get a copy of this callback, so the pills of "Core" and "More" end the
        // dialog in the same way.
        auto pick = [owner](ReferenceType type) {
            if (owner)
                owner->close(QVariant(int(type)));
        };
        auto *panel = new AddRefTypeDialogPanel;
        panel->setObjectName(QStringLiteral("AddReferenceTypeDialog"));
        auto *outer = flushColumn(panel);
        auto *page = new QWidget;
        // The panel measures itself through this pointer, so it is set while the dialog is still
        // being built; otherwise the panel would ask for its fallback height.
        panel->page = page;
        auto *column = paddedColumn(page, QMargins(24, 18, 16, 24), 14);
        auto *head = new QHBoxLayout;
        head->addWidget(new KitText(QStringLiteral("Reference type"), {.font = kitFont(19, 700), .wrap = false}), 1);
        auto *close = new RoundIconButton(QStringLiteral("close"), 20, 36, QStringLiteral("Close"), true, [owner] {
            if (owner)
                owner->close();
        });
        close->setObjectName(QStringLiteral("TypeDialogClose"));
        head->addWidget(close);
        column->addLayout(head);
        column->addWidget(new KitText(QStringLiteral("Name how the target passage relates to the source."),
                                      {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }}));
        column->addWidget(typeDialogGroup(QStringLiteral("Core"), coreReferenceTypes(), selected, pick));
        column->addWidget(typeDialogGroup(QStringLiteral("More"), moreReferenceTypes(), selected, pick));
        auto *scroll = new QScrollArea;
        makePlainVerticalScroll(*scroll);
        scroll->setWidget(page);
        // As in the sheet, this must come after setWidget, which would switch the fill on again
        // and cover the panel's surface.
        page->setAutoFillBackground(false);
        keepPageFittedToViewport(*scroll);
        outer->addWidget(scroll);
        return panel;
    };
    BarrierDialogOptions options{.maxWidth = 600, .inset = 32};
    QCoro::Task<std::optional<QVariant>> shown = showBarrierDialog(std::move(context), std::move(builder), std::move(options));
    const std::optional<QVariant> chosen = co_await std::move(shown);
    if (!chosen)
        co_return std::nullopt;
    // The int comes from the pick callback above, so the cast gives back the same enumerator. It
    // only travels within this call, so renumbering the enum does no harm here.
    co_return ReferenceType(chosen->toInt());
}

} // namespace lectorio
