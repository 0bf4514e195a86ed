#pragma once

// Five studies made from the KJV text the way the picker makes them, two
// topics and links of two types, over a loaded study store.

#include "study_store_harness.h"

namespace lectorio::test {

struct StudiesFixture {
    // Genesis 1:1 and Acts 2:1 carry "Creation"; 1 John 3:16 carries "Love".
    // Genesis 1:1 → 1 John 3:16 is a typology link, Acts 2:1 → 1 Corinthians
    // 13:4 a fulfillment.
    StudiesFixture();

    StudyStoreHarness harness;
    Topic creation;
    Topic love;
};

inline const QString kGenesis1 = QStringLiteral("genesis_1_1");
inline const QString kGenesis10 = QStringLiteral("genesis_10_1");
inline const QString kFirstJohn = QStringLiteral("1-john_3_16");
inline const QString kActs = QStringLiteral("acts_2_1");
inline const QString kFirstCorinthians = QStringLiteral("1-corinthians_13_4");

// Loads the KJV book list once (the picker and the testament filter read it).
void loadKjv();

} // namespace lectorio::test
