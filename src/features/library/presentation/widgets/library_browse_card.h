#pragma once

// One card of the Library tab's "Browse" view: the kind's icon, name and
// count, what it is for, up to four sample names and the call to action;
// a tap anywhere opens the kind's catalogue.

#include "features/library/application/library_browse_cards.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class LibraryBrowseCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kBelow = 12;

    LibraryBrowseCard(LibraryBrowseCardData data, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const LibraryBrowseCardData &data() const { return _data; }
    // The sample labels shown (the first four).
    [[nodiscard]] QStringList shownSamples() const;
    void tap() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    LibraryBrowseCardData _data;
    std::function<void()> _onTap;
    QWidget *_body = nullptr;
};

} // namespace lectorio
