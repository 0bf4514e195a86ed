#include "features/letters/presentation/widgets/reader/letter_section_picker.h"

#include "features/letters/application/letter_section_links.h"
#include "services/letters/letter_data_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/buttons/sheet_action_button.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kReferenceSection = QStringLiteral("Reference this section");

// The preview of one section and its "Reference this section".
QWidget *letterSectionPreview(const QStringList &paragraphs, const QString &label, ModalSheet &sheet)
{
    QPointer<ModalSheet> host(&sheet);
    auto *content = new QWidget;
    auto *column = paddedColumn(content, QMargins(20, 0, 20, 16), 10);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new KitText(label, {.font = kitFont(18, 800)}), 1);
    auto *close = new PaintedIconButton(QSize(36, 36), {.icon = QStringLiteral("close"), .iconSize = 20,
                                                        .iconColour = AppColors::textMuted()},
                                        [host] {
                                            if (host)
                                                host->close();
                                        });
    close->setTip(QStringLiteral("Close"));
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    QStringList kept;
    for (const QString &paragraph : paragraphs)
        if (!paragraph.trimmed().isEmpty())
            kept.append(paragraph.trimmed());
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    auto *text = new KitText(kept.isEmpty() ? QStringLiteral("No text available for this section.") : kept.join(QStringLiteral("\n\n")),
                             {.font = kitFont(15), .colour = &AppColors::textSecondary, .lineHeight = 1.45});
    scroll->setWidget(text);
    text->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    auto *button = new SheetActionButton(QStringLiteral("add_link"), kReferenceSection, [host] {
        if (host)
            host->close(true);
    });
    button->setObjectName(QStringLiteral("LetterReferenceSectionButton"));
    column->addWidget(button);
    return content;
}

} // namespace

QWidget *letterSectionPickerTile(const QString &icon, std::function<void()> onTap, const QString &subtitle,
                                 const QString &title)
{
    auto *ground = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::background(), .borderColor = AppColors::border(),
                             .radii = CornerRadii::all(12)};
    });
    auto *row = paddedRow(ground, QMargins(12, 11, 12, 11), 12);
    row->addWidget(new KitIcon(icon, 18, &AppColors::primary));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(title, {.font = kitFont(14, 700), .wrap = false}));
    if (!subtitle.isEmpty())
        texts->addWidget(new KitText(subtitle, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted));
    auto *tile = new InteractiveCard(ground, std::move(onTap), CornerRadii::all(12));
    tile->setObjectName(QStringLiteral("LetterSectionPickerTile"));
    tile->setAccessibleName(title);
    return tile;
}

LetterSectionPicker::LetterSectionPicker(Letter letter, std::function<void(LetterSectionChoice)> choose, QWidget *parent)
    : QWidget(parent), _choose(std::move(choose)), _list(new QVBoxLayout), _spinner(new LoadingRing(nullptr, 22, 2))
{
    setObjectName(QStringLiteral("LetterSectionPicker"));
    auto *column = paddedColumn(this, QMargins(20, 0, 20, 12), 0);
    column->addWidget(new KitText(QStringLiteral("Reference which part?"), {.font = kitFont(18, 800)}));
    column->addSpacing(2);
    column->addWidget(new KitText(letter.title, {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false}));
    column->addSpacing(12);
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    auto *page = new QWidget;
    page->setLayout(_list);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(8);
    scroll->setWidget(page);
    page->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    QPointer<LetterSectionPicker> self(this);
    _titles.append(QStringLiteral("Whole letter"));
    _list->addWidget(letterSectionPickerTile(QStringLiteral("menu_book"), [self] {
        if (self)
            self->chooseWholeLetter();
    }, QStringLiteral("Link the entire letter"), QStringLiteral("Whole letter")));
    _list->addWidget(_spinner, 0, Qt::AlignHCenter);
    _list->addStretch(1);
    startDetached(_loadBody(self, std::move(letter)));
}

void LetterSectionPicker::chooseWholeLetter()
{
    if (_choose)
        _choose({});
}

QCoro::Task<> LetterSectionPicker::_loadBody(QPointer<LetterSectionPicker> self, Letter letter)
{
    std::optional<LetterBody> body;
    try {
        QCoro::Task<std::optional<LetterBody>> loading = LetterDataService::instance().loadBody(std::move(letter));
        body = co_await std::move(loading);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[Letters] sections not loaded: %1")
                                    .arg(describeException(std::current_exception()));
    }
    if (!self)
        co_return;
    self->_body = std::move(body);
    self->_loading = false;
    self->_showSections();
}

void LetterSectionPicker::_showSections()
{
    delete _spinner;
    _spinner = nullptr;
    const QList<LetterSection> sections = _body ? _body->sections : QList<LetterSection>{};
    int at = 1;
    if (sections.isEmpty()) {
        _emptyText = QStringLiteral("Couldn't load this letter's sections \u2014 link the whole letter above instead.");
        _list->insertWidget(at, new KitText(_emptyText, {.font = kitFont(13), .colour = &AppColors::textMuted}));
        return;
    }
    QPointer<LetterSectionPicker> self(this);
    for (int i = 0; i < sections.size(); ++i) {
        const QString title = letterSectionPickerLabel(sections[i], i);
        _titles.append(title);
        _list->insertWidget(at++, letterSectionPickerTile(QStringLiteral("notes"), [self, i] {
            if (self)
                self->previewSection(i);
        }, letterSectionSnippet(sections[i]), title));
    }
}

void LetterSectionPicker::previewSection(int index)
{
    if (!_body || index < 0 || index >= _body->sections.size())
        return;
    const LetterSection section = _body->sections[index];
    startDetached(_preview(this, section, letterSectionPickerLabel(section, index)));
}

QCoro::Task<> LetterSectionPicker::_preview(QPointer<LetterSectionPicker> self, LetterSection section, QString label)
{
    QCoro::Task<std::optional<bool>> previewing = showLetterSectionPreview(self.data(), section.paragraphs, label);
    const std::optional<bool> chosen = co_await std::move(previewing);
    if (chosen.value_or(false) && self && self->_choose)
        self->_choose({section.id, label});
}

QCoro::Task<std::optional<LetterSectionChoice>> showLetterSectionPicker(QPointer<QWidget> context, Letter letter)
{
    auto choice = std::make_shared<std::optional<LetterSectionChoice>>();
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(
        context,
        [letter, choice](ModalSheet &host) -> QWidget * {
            QPointer<ModalSheet> owner(&host);
            return new LetterSectionPicker(letter, [owner, choice](LetterSectionChoice chosen) {
                *choice = std::move(chosen);
                if (owner)
                    owner->close(true);
            });
        },
        ModalSheetOptions{.background = AppColors::surface(), .topRadius = 20, .maxHeightFraction = 0.7});
    co_await std::move(sheet);
    co_return *choice;
}

QCoro::Task<std::optional<bool>> showLetterSectionPreview(QPointer<QWidget> context, QStringList paragraphs, QString label)
{
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(
        context,
        [paragraphs, label](ModalSheet &host) -> QWidget * { return letterSectionPreview(paragraphs, label, host); },
        ModalSheetOptions{.background = AppColors::surface(), .topRadius = 20, .maxHeightFraction = 0.8});
    const std::optional<QVariant> answer = co_await std::move(sheet);
    if (answer && answer->toBool())
        co_return true;
    co_return std::nullopt;
}

} // namespace lectorio
