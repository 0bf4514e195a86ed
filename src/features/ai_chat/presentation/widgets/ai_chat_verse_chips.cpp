/*
 * Detects the verse references of a reply once, at construction, and builds a header above a
 * wrapping row of chips from them. Tapping a chip starts the verse actions sheet for its verse.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_verse_chips.h"

#include "features/ai_chat/presentation/widgets/ai_chat_section_header.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/verse_chip.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "utils/async.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kVerseChipSpacing = 6;

} // namespace

AiChatVerseChips::AiChatVerseChips(const QString &replyText, VerseActionsServices services, QWidget *parent)
    : QWidget(parent), _references(detectVerseReferences(replyText))
{
    // Without references no child is built, so chips() is empty too.
    if (_references.isEmpty()) {
        hide();
        // Ignored both ways, the size hint has no say in a layout even if something shows the
        // widget again.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    auto *column = paddedColumn(this, QMargins(0, 10, 0, 0), 6);
    column->addWidget(new AiChatSectionHeader(QStringLiteral("menu_book"), QStringLiteral("VERSES MENTIONED"), this));
    auto *chips = new QWidget(this);
    auto *wrap = new WrapLayout(kVerseChipSpacing, kVerseChipSpacing, Qt::AlignLeft, chips);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const DetectedVerse &verse : _references) {
        QPointer<QWidget> self(this);
        // Each chip holds its own copy of the services and the verse, and a guarded pointer that
        // turns null once this widget is destroyed.
        auto open = [self, services, verse] { startDetached(showVerseActionsSheet(self, services, verse)); };
        wrap->addWidget(new VerseChip(verse.label, std::move(open), chips));
    }
    column->addWidget(chips);
}

QList<VerseChip *> AiChatVerseChips::chips() const { return findChildren<VerseChip *>(); }

} // namespace lectorio
