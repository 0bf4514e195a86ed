/*
 * Shows a bottom sheet over a whole window, where the reader picks the font for reading.
 * showReadingFontPicker hangs the sheet on the window, and the constructor builds a panel with a
 * title row and one row per catalogue font. A left click released on a row goes to choose, which
 * hands the family to selectReadingFont and closes the sheet; the close button, Escape and a press
 * outside the panel close it without a choice. An event filter on the host keeps the sheet as
 * large as the window, and closing deletes it.
 */
#include "features/settings/presentation/widgets/reading_font_picker.h"

#include "constants/reading_fonts.h"
#include "features/settings/application/reading_font_selection.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kSheetCornerRadius = 16;
constexpr int kSheetTitlePointSize = 16;
constexpr int kFontLabelPointSize = 18;
constexpr int kFontSamplePointSize = 15;
constexpr int kSheetBottomSpace = 8;
constexpr int kSheetSidePadding = 20;
constexpr int kFontRowVerticalPadding = 10;
constexpr int kFontCheckSize = 22;
constexpr double kSheetScrimAlpha = 0.4;
constexpr int kCloseButtonSize = 36;

// The sheet's panel: the surface colour with its top corners rounded.
class FontSheetPanel final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath path;
        // The two shapes below overlap, and the default odd-even rule would leave the overlap
        // unpainted.
        path.setFillRule(Qt::WindingFill);
        const QRectF r = rect();
        path.addRoundedRect(r, kSheetCornerRadius, kSheetCornerRadius);
        // Starts one radius down and fills in the round bottom corners, so just the top two stay
        // round.
        path.addRect(r.adjusted(0, kSheetCornerRadius, 0, 0));
        painter.fillPath(path, AppColors::surface());
    }
};

// The check mark at the end of the chosen row.
class FontCheckMark final : public QWidget {
public:
    explicit FontCheckMark(QWidget *parent) : QWidget(parent) { setFixedSize(kFontCheckSize, kFontCheckSize); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPen pen(AppColors::primary(), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        // The points are fractions of the width, which serves for both axes because the widget is
        // square. At 22 the stroke runs from about (4.0, 11.4) through (9.2, 16.3) to (18.5, 6.2).
        const double s = width();
        painter.drawPolyline(QPolygonF{{s * 0.18, s * 0.52}, {s * 0.42, s * 0.74}, {s * 0.84, s * 0.28}});
    }
};

// One catalogue entry; the whole row takes the tap.
class FontRow final : public QWidget {
public:
    FontRow(const ReadingFont &font, bool chosen, ReadingFontPickerSheet *sheet, QWidget *parent)
        : QWidget(parent), _family(font.family), _sheet(sheet)
    {
        setObjectName(QStringLiteral("fontRow_") + font.family);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(kSheetSidePadding, kFontRowVerticalPadding, kSheetSidePadding, kFontRowVerticalPadding);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(textLabel(font.label, font.family, kFontLabelPointSize, AppColors::text(),
                                   QStringLiteral("label")));
        if (font.sample)
            texts->addWidget(textLabel(*font.sample, font.family, kFontSamplePointSize, AppColors::textSecondary(),
                                       QStringLiteral("sample")));
        row->addLayout(texts, 1);
        if (chosen) {
            auto *check = new FontCheckMark(this);
            check->setObjectName(QStringLiteral("checkMark"));
            row->addWidget(check, 0, Qt::AlignVCenter);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _sheet->choose(_family);
    }

private:
    QLabel *textLabel(const QString &text, const QString &family, int pointSize, const QColor &colour,
                      const QString &name)
    {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        QFont base = label->font();
        base.setPointSize(pointSize);
        label->setFont(applyReadingFont(family, base));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        return label;
    }

    QString _family;
    ReadingFontPickerSheet *_sheet;
};

} // namespace

ReadingFontPickerSheet::ReadingFontPickerSheet(QWidget *host, ReadingPreferencesStore &store)
    : QWidget(host), _store(store)
{
    setObjectName(QStringLiteral("readingFontPicker"));
    // close() also deletes the sheet, so a pointer kept from showReadingFontPicker must not be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    _panel = new FontSheetPanel(this);
    auto *column = paddedColumn(_panel, QMargins(0, kSheetSidePadding, 0, kSheetBottomSpace), 8);

    auto *title = _title = new QLabel(QStringLiteral("Reading font"), _panel);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setPointSize(kSheetTitlePointSize);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, AppColors::text());
    title->setPalette(titlePalette);
    auto *titleRow = new QHBoxLayout;
    // The 36 wide button leaves 8 on each side of a centred 20 wide icon. Taking 8 off the margin
    // brings the icon's edge to 20 from the panel's, in line with the check marks below.
    titleRow->setContentsMargins(kSheetSidePadding, 0, kSheetSidePadding - 8, 0);
    titleRow->addWidget(title, 1);
    auto *dismiss = new PaintedIconButton(
        QSize(kCloseButtonSize, kCloseButtonSize), {.icon = QStringLiteral("close"), .iconSize = 20, .iconColour = AppColors::textMuted()},
        [this] { close(); }, _panel);
    dismiss->setObjectName(QStringLiteral("readingFontPickerClose"));
    dismiss->setTip(QStringLiteral("Close"));
    titleRow->addWidget(dismiss);
    column->addLayout(titleRow);

    auto *scroll = new QScrollArea(_panel);
    makeFramelessVerticalScroll(*scroll);
    // The list shows the panel's surface through it.
    QPalette clear = scroll->palette();
    // QScrollArea::setWidget turns on background filling for the widget it takes, so the list
    // depends on inheriting these transparent colours.
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    scroll->setPalette(clear);
    scroll->viewport()->setPalette(clear);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = _list = new QWidget(scroll);
    list->setAutoFillBackground(false);
    auto *rows = flushColumn(list, 0);
    // The mark is worked out once, here, which is enough because choosing a row closes the sheet.
    for (const ReadingFont &font : readingFonts())
        rows->addWidget(new FontRow(font, font.family == store.fontFamily(), this, list));
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    // A child does not follow its parent's size by itself, so the host's resizes are watched.
    host->installEventFilter(this);
    _layoutOnHost();
}

void ReadingFontPickerSheet::_layoutOnHost()
{
    QWidget *host = parentWidget();
    setGeometry(host->rect());
    // As tall as the content, up to 9/16 of the window as a modal sheet stands, so the scrim above
    // is left to tap away; the list scrolls beyond that.
    const int titleHeight = std::max(_title->sizeHint().height(), kCloseButtonSize);
    // Adds up the column's own margins, spacing and rows, so these terms must follow any change to
    // the layout built in the constructor.
    const int wanted = kSheetSidePadding + titleHeight + _panel->layout()->spacing() +
                       _list->sizeHint().height() + kSheetBottomSpace;
    // With a spacing of 8 and a 36 high title row, a 300 high list wants 372. A window 800 high
    // allows 450, so the panel gets 372 and starts at y 428; a 600 high list wants 672 and is held
    // to 450.
    const int height = std::min(wanted, host->height() * 9 / 16);
    _panel->setGeometry(0, host->height() - height, host->width(), height);
}

void ReadingFontPickerSheet::choose(const QString &family)
{
    selectReadingFont(_store, family);
    // Deletion waits for the event loop, so the row whose mouse handler called this is still alive
    // when control returns to it.
    close();
}

bool ReadingFontPickerSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        _layoutOnHost();
    return QWidget::eventFilter(watched, event);
}

// Presses that the title or a row leaves unhandled travel up to here too, mapped to the sheet's
// coordinates, so the geometry test is what stops them from closing it.
void ReadingFontPickerSheet::mousePressEvent(QMouseEvent *event)
{
    // A tap on the scrim dismisses the sheet.
    if (!_panel->geometry().contains(event->position().toPoint()))
        close();
}

void ReadingFontPickerSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void ReadingFontPickerSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor scrim(Qt::black);
    scrim.setAlphaF(kSheetScrimAlpha);
    painter.fillRect(rect(), scrim);
}

ReadingFontPickerSheet *showReadingFontPicker(QWidget *context, ReadingPreferencesStore &store)
{
    QWidget *host = context->window();
    auto *sheet = new ReadingFontPickerSheet(host, store);
    sheet->show();
    sheet->raise();
    // Key presses go to the focused widget; without this, Escape would still go to whatever had
    // the focus before.
    sheet->setFocus();
    return sheet;
}

} // namespace lectorio
