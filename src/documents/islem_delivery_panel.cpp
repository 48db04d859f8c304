/*
 * Builds the two delivery-name editors of the document header, each bound to its own Tbl_Islem
 * field and fed from its own recent-entries list, and reads and writes both lists on request.
 * loadLists refreshes each editor only after its list has been read, and saveLists commits any
 * half-typed name into its list before both files are written.
 */
#include "documents/islem_delivery_panel.h"

#include "data/tfrm_datamodule.h"
#include "documents/recent_entry_combo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace documents {

IslemDeliveryPanel::IslemDeliveryPanel(TFrm_DataModule& company, QWidget* parent)
    : QWidget(parent)
    , m_teslimEdenList(RecentEntries::teslimEdenPath())
    , m_teslimAlanList(RecentEntries::teslimAlanPath()) {
    m_teslimEden = new RecentEntryCombo(this);
    m_teslimEden->setObjectName(QStringLiteral("cb_teslim_eden"));
    m_teslimEden->bind(company.Tbl_Islem, QStringLiteral("TESLIM_EDEN"));
    // The editor is handed a pointer to this member list.
    m_teslimEden->setEntries(&m_teslimEdenList);
    m_teslimAlan = new RecentEntryCombo(this);
    m_teslimAlan->setObjectName(QStringLiteral("cb_teslim_alan"));
    m_teslimAlan->bind(company.Tbl_Islem, QStringLiteral("TESLIM_ALAN"));
    m_teslimAlan->setEntries(&m_teslimAlanList);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Teslim Eden :"), this));
    layout->addWidget(m_teslimEden, 1);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Teslim Alan :"), this));
    layout->addWidget(m_teslimAlan, 1);
}

void IslemDeliveryPanel::loadLists() {
    m_teslimAlanList.load();
    m_teslimEdenList.load();
    // Each editor reloads only after its list has been read, so it offers the fresh entries.
    m_teslimAlan->reloadEntries();
    m_teslimEden->reloadEntries();
}

void IslemDeliveryPanel::saveLists() {
    // "Kaydet" is a click: the editor being typed in has not been left yet.
    QWidget* focus = QApplication::focusWidget();
    for (RecentEntryCombo* editor : {m_teslimEden, m_teslimAlan}) {
        // An editor counts as being typed in when it, or a child of it such as its line edit, has
        // the focus; with no focused widget in the application, neither editor is confirmed.
        if (focus && (focus == editor || editor->isAncestorOf(focus)))
            editor->confirm();
    }
    m_teslimEdenList.save();
    m_teslimAlanList.save();
}

} // namespace documents
