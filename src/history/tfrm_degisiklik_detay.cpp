/*
 * Shows a read-only table with one row per HistoryDetail, in the order given, under the heading in
 * bold, with a KAPAT button that accepts the dialog.
 */
#include "history/tfrm_degisiklik_detay.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrm_Degisiklik_Detay::TFrm_Degisiklik_Detay(const QList<data::HistoryDetail>& details,
                                             const QString& heading, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"TFrm_Degisiklik_Detay"_s);
    setWindowTitle(u"Değişiklik Ayrıntısı"_s);
    resize(900, 520);

    auto* title = new QLabel(heading, this);
    title->setObjectName(u"baslik"_s);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);

    // The row count comes from the list up front. The six cells of each row follow the header
    // labels in order (kind, record, action, column, old value, new value), so the labels and the
    // cells array must stay in step.
    m_table = new QTableWidget(static_cast<int>(details.size()), 6, this);
    m_table->setObjectName(u"tblAyrinti"_s);
    m_table->setHorizontalHeaderLabels(
        {u"Kayıt Türü"_s, u"Kayıt"_s, u"İşlem"_s, u"Alan"_s, u"Eski Değer"_s, u"Yeni Değer"_s});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->setVisible(false);
    for (int row = 0; row < details.size(); ++row) {
        const data::HistoryDetail& detail = details.at(row);
        const QString cells[] = {detail.kind,   detail.record,   detail.action,
                                 detail.column, detail.oldValue, detail.newValue};
        for (int column = 0; column < 6; ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Columns are first fitted to their contents, and then the last one, the new value, stretches
    // to fill the remaining width.
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto* close = new QPushButton(u"KAPAT"_s, this);
    close->setObjectName(u"btnKapat"_s);
    close->setMinimumHeight(30);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_table, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}
