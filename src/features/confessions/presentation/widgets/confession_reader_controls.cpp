/*
 * Lays out the reader's controls and passes what the user does to the callbacks given at
 * construction. The search field reports edits and clearing through one callback, while the
 * chapter picker maps its item values back to chapters and keeps 0 for the continuous view. The
 * two related strips are built once from their lists and hide themselves when the list is empty.
 * Callbacks may be empty, as they are tested before each call.
 */
#include "features/confessions/presentation/widgets/confession_reader_controls.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/confession_serif.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

KitText *relatedStripLabel(const QString &text)
{
    return new KitText(text.toUpper(), {.font = kitFont(11, 800, 1.2), .colour = &AppColors::textMuted});
}

QString readerFieldSheet()
{
    return QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; font-size: 15px; }")
        .arg(AppColors::text().name());
}

} // namespace

// `field` is supplied by the caller and must not be null, since it is styled and placed in the row
// at once. Its placeholder, style sheet and frame setting are overwritten here.
ConfessionReaderSearchField::ConfessionReaderSearchField(QLineEdit *field, const QString &hint,
                                                         std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent), _field(field)
{
    setObjectName(QStringLiteral("ConfessionReaderSearchField"));
    setMinimumHeight(48);
    auto *row = paddedRow(this, QMargins(14, 2, 4, 2), 8);
    row->addWidget(new KitIcon(QStringLiteral("search"), 20, &AppColors::textMuted), 0, Qt::AlignVCenter);
    _field->setPlaceholderText(hint);
    _field->setStyleSheet(readerFieldSheet());
    _field->setFrame(false);
    // Focus events go to the line edit and not to this widget, which draws the border, so they
    // have to be watched from here.
    _field->installEventFilter(this);
    row->addWidget(_field, 1);
    // Emptied by the clear button, the query is empty too.
    row->addWidget(new SearchClearButton(_field,
                                         [onChanged] {
                                             if (onChanged)
                                                 onChanged(QString());
                                         }),
                   0, Qt::AlignVCenter);
    // textEdited is sent for the user's typing but not for setText() or clear(), so filling the
    // field from code doesn't report a new query, and the clear button needs its own callback.
    // `onChanged` is moved only here, after that button has taken its copy.
    connect(_field, &QLineEdit::textEdited, this, [onChanged = std::move(onChanged)](const QString &text) {
        if (onChanged)
            onChanged(text);
    });
}

// Only schedules a repaint and then passes the event to the base class, so the line edit still
// handles its own focus change.
bool ConfessionReaderSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void ConfessionReaderSearchField::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset keeps a 1 px stroke on whole pixels inside the widget: at 200 by 48 the
    // box is 199 by 47, starting at 0.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Read at paint time, so the border follows the field's current focus with no flag to keep in
    // step.
    const bool focused = _field->hasFocus();
    painter.setPen(QPen(focused ? AppColors::primary() : AppColors::border(), focused ? 1.6 : 1.0));
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(box, 14, 14);
}

// Each item carries its chapter number as data, and choose() works from that number rather than
// from the row. This lets the continuous entry sit first without shifting the chapters.
ConfessionReaderDivisionPicker::ConfessionReaderDivisionPicker(const QList<ConfessionChapter> &chapters,
                                                               int currentChapter, bool continuous,
                                                               std::function<void(const ConfessionChapter &)> onChapter,
                                                               std::function<void()> onContinuous, QWidget *parent)
    : QWidget(parent), _chapters(chapters), _onChapter(std::move(onChapter)), _onContinuous(std::move(onContinuous)),
      _box(new QComboBox(this))
{
    setObjectName(QStringLiteral("ConfessionReaderDivisionPicker"));
    auto *row = flushRow(this);
    row->addWidget(_box);
    _box->setMinimumHeight(44);
    _box->setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 12px;"
                                       " padding: 6px 14px; font-size: 14px; font-weight: 600; }")
                            .arg(AppColors::surfaceLight().name(), AppColors::text().name(), AppColors::border().name()));
    // The value 0 is reserved for this entry. A chapter numbered 0 would be taken for it in
    // choose().
    _box->addItem(QStringLiteral("All chapters · continuous"), 0);
    for (const ConfessionChapter &chapter : _chapters)
        _box->addItem(chapter.label + QStringLiteral(" · ") + chapter.title, chapter.number);
    const int selected = continuous ? 0 : currentChapter;
    // findData() gives -1 when no item has the value. With chapters 1 to 3 and a current chapter
    // of 7, the -1 becomes 0 and the box shows the continuous entry instead of a blank; no
    // callback runs.
    _box->setCurrentIndex(std::max(0, _box->findData(selected)));
    // activated is sent for the user's picks only, so the setCurrentIndex() call above doesn't
    // trigger a callback. It is also sent when the current item is picked again.
    connect(_box, &QComboBox::activated, this, [this](int index) { choose(_box->itemData(index).toInt()); });
}

QStringList ConfessionReaderDivisionPicker::itemTexts() const
{
    QStringList out;
    for (int i = 0; i < _box->count(); ++i)
        out.append(_box->itemText(i));
    return out;
}

// Runs the callback without moving the box's own selection. A value that matches no chapter does
// nothing.
void ConfessionReaderDivisionPicker::choose(int value)
{
    if (value == 0) {
        if (_onContinuous)
            _onContinuous();
        return;
    }
    for (const ConfessionChapter &chapter : _chapters)
        if (chapter.number == value) {
            if (_onChapter)
                _onChapter(chapter);
            // Stops at the first match, so if two chapters shared a number only the earlier one
            // would be reported.
            return;
        }
}

// With no topics the widget hides before any layout or heading is made, so an empty list leaves no
// bare heading behind.
ConfessionRelatedTopics::ConfessionRelatedTopics(const QStringList &topics, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionRelatedTopics"));
    if (topics.isEmpty()) {
        hide();
        return;
    }
    auto *column = flushColumn(this, 10);
    column->addWidget(relatedStripLabel(QStringLiteral("Related Topics")));
    // The chips get a host of their own, so that they wrap among themselves below the heading.
    // Chip texts don't wrap, which makes the line breaks fall between topics.
    auto *chips = new QWidget;
    auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft, chips);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const QString &topic : topics) {
        auto *chip = new DecoratedBox([] {
            return BoxDecoration{.color = withAlpha(AppColors::primary(), 0.1),
                                 .borderColor = withAlpha(AppColors::primary(), 0.3),
                                 .radii = CornerRadii::all(999)};
        });
        auto *chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(12, 6, 12, 6);
        chipRow->addWidget(new KitText(topic, {.font = kitFont(12.5, 600), .colour = &AppColors::primary, .wrap = false}));
        wrap->addWidget(chip);
    }
    column->addWidget(chips);
}

// Adds one row per document in the order given, and records the titles in that same order for
// titles(). With no documents the widget hides and titles() stays empty.
ConfessionRelatedConfessions::ConfessionRelatedConfessions(const QList<ConfessionDocument> &documents, Action onOpen,
                                                           Action onCompare, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionRelatedConfessions"));
    if (documents.isEmpty()) {
        hide();
        return;
    }
    auto *column = flushColumn(this, 10);
    column->addWidget(relatedStripLabel(QStringLiteral("Related Confessions")));
    for (const ConfessionDocument &document : documents) {
        _titles.append(document.meta.title);
        auto *row = new DecoratedBox([] {
            // The surface colour is the fallback fill for when the card decoration comes without a
            // gradient; otherwise the decoration is used as it is.
            BoxDecoration dress = stainedGlassCardDecoration(16);
            if (!dress.gradient)
                dress.color = AppColors::surface();
            return dress;
        });
        // The id in the name tells the rows apart, as titles need not be unique.
        row->setObjectName(QStringLiteral("ConfessionRelatedRow:") + document.meta.id);
        auto *line = paddedRow(row, QMargins(12, 10, 6, 10), 12);
        line->addWidget(new ConfessionEmblem(document.meta, 40), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        KitTextStyle title = confessionSerif(16, {.fontWeight = 600});
        title.wrap = false;
        texts->addWidget(new KitText(document.meta.title, title));
        const QString date = ConfessionDisplayMeta::forMeta(document.meta).dateLabel;
        // Without a date the title stands alone, and no empty label takes up height beneath it.
        if (!date.isEmpty())
            texts->addWidget(new KitText(date, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
        line->addLayout(texts, 1);
        // The handler keeps its own copy of the document, because `document` refers into the
        // caller's list and a click comes long after this constructor has returned. The open
        // button below does the same.
        auto *compare = new PaintedIconButton(QSize(36, 36), {.icon = QStringLiteral("compare_arrows"), .iconSize = 20,
                                                              .iconColour = AppColors::primary()},
                                              [onCompare, document] {
                                                  if (onCompare)
                                                      onCompare(document);
                                              });
        compare->setTip(QStringLiteral("Compare"));
        line->addWidget(compare, 0, Qt::AlignVCenter);
        auto *open = new PaintedIconButton(QSize(36, 36), {.icon = QStringLiteral("chevron_right"), .iconSize = 22,
                                                           .iconColour = AppColors::textMuted()},
                                           [onOpen, document] {
                                               if (onOpen)
                                                   onOpen(document);
                                           });
        open->setTip(QStringLiteral("Open"));
        line->addWidget(open, 0, Qt::AlignVCenter);
        column->addWidget(row);
    }
}

} // namespace lectorio
