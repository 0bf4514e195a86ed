#pragma once

// Opens the verse sheet from the reader: a tap on a verse, an opened mark
// or a route with drawer=open. In the desktop inspector layout the body
// fills the inspector; elsewhere it is the reader's bottom sheet. Across a
// change between the two layouts it re-opens on the tab shown last.

#include "features/bible/presentation/screens/bible_screen_hooks.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_inputs.h"

#include <QObject>
#include <QPointer>

namespace lectorio {

class AppServices;
class BibleScreen;
class Router;

class VerseSheetOpener final : public QObject {
    Q_OBJECT
public:
    VerseSheetOpener(std::function<VerseSheetServices()> services, QObject *parent = nullptr);

    void open(const BibleVerseTarget &target, const std::optional<QString> &tabKey);
    [[nodiscard]] bool isOpen() const;
    // Closes whichever form shows.
    void close();
    // The reader changed between the inspector and the bottom sheet.
    void layoutChanged();

    [[nodiscard]] VerseSheetBody *body() const { return _body; }
    [[nodiscard]] ReaderBottomSheet *bottomSheet() const { return _sheet; }

private:
    void _openOn(BibleScreen &reader, const BibleVerseTarget &target, std::optional<VerseSheetTab> tab);

    std::function<VerseSheetServices()> _services;
    QPointer<VerseSheetBody> _body;
    QPointer<ReaderBottomSheet> _sheet;
    QPointer<BibleScreen> _reader;
    std::optional<BibleVerseTarget> _target;
};

// The reader's verse taps and drawer routes open the sheet; the reader's
// study surfaces count it.
void installVerseSheetOpener(BibleScreenHooks &hooks, Router &router, AppServices &services);

} // namespace lectorio
