#pragma once

// The entries of a dictionary result, each under its header (headword,
// syllables and pronunciation, part of speech), and one credit line chosen
// by the first entry's source.

#include "services/dictionary/dictionary_entry.h"

#include <QWidget>

namespace lectorio {

class DictionaryEntriesBody final : public QWidget {
    Q_OBJECT
public:
    explicit DictionaryEntriesBody(const DictionaryResult &result, QWidget *parent = nullptr);

    [[nodiscard]] static QString creditFor(const QString &source);
};

} // namespace lectorio
