#pragma once

#include "documents/recent_entries.h"

#include <QWidget>

class TFrm_DataModule;

namespace documents {

class RecentEntryCombo;

// "Teslim Eden :" and "Teslim Alan :" of the entry screen's first page, each with its
// list of recently used names kept in the settings folder.
class IslemDeliveryPanel : public QWidget {
    Q_OBJECT
public:
    IslemDeliveryPanel(TFrm_DataModule& company, QWidget* parent = nullptr);

    // Reads both lists, "Teslim Alan :" first (a missing file is created empty).
    void loadLists();
    // Confirms what is being typed in either editor, as leaving it would, then writes
    // both lists whole, "Teslim Eden :" first. Throws RecentEntriesError when a file
    // cannot be written.
    void saveLists();

    const RecentEntries& teslimEden() const { return m_teslimEdenList; }
    const RecentEntries& teslimAlan() const { return m_teslimAlanList; }

private:
    RecentEntries m_teslimEdenList;
    RecentEntries m_teslimAlanList;
    RecentEntryCombo* m_teslimEden = nullptr;
    RecentEntryCombo* m_teslimAlan = nullptr;
};

} // namespace documents
