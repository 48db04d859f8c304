/*
 * Lays out the entry screen's second page as a form of five editors, each bound by name to one
 * field of the Tbl_Islem header, with right-aligned captions. The page keeps no pointers to its
 * editors and has no behaviour of its own after construction.
 */
#include "documents/islem_detail_page.h"

#include "data/tfrm_datamodule.h"
#include "ui/db_date_edit.h"
#include "ui/db_memo.h"
#include "ui/db_text_edit.h"

#include <QFormLayout>
#include <QLabel>

namespace documents {

IslemDetailPage::IslemDetailPage(TFrm_DataModule& company, QWidget* parent)
    : QWidget(parent) {
    // All five editors bind to this same header dataset.
    db::Dataset& header = company.Tbl_Islem;

    auto* gonderimTarihi = new ui::DbDateEdit(this);
    gonderimTarihi->setObjectName(QStringLiteral("ed_gonderim_tarihi"));
    gonderimTarihi->bind(header, QStringLiteral("GONDERIM_TARIHI"));
    auto* teslimTarihi = new ui::DbDateEdit(this);
    teslimTarihi->setObjectName(QStringLiteral("ed_teslim_tarihi"));
    teslimTarihi->bind(header, QStringLiteral("TESLIM_TARIHI"));
    auto* teslimSekli = new ui::DbTextEdit(this);
    teslimSekli->setObjectName(QStringLiteral("ed_teslim_sekli"));
    teslimSekli->bind(header, QStringLiteral("TESLIM_SEKLI"));
    auto* teslimYeri = new ui::DbMemo(this);
    teslimYeri->setObjectName(QStringLiteral("mm_teslim_yeri"));
    teslimYeri->bind(header, QStringLiteral("TESLIM_YERI"));
    // Tab is typed into the text instead of moving the focus; the notes below do the same.
    teslimYeri->setTabChangesFocus(false);
    // Capped at 90 pixels, while the notes below have no cap.
    teslimYeri->setMaximumHeight(90);
    auto* notlar = new ui::DbMemo(this);
    notlar->setObjectName(QStringLiteral("mm_notlar"));
    notlar->bind(header, QStringLiteral("NOTLAR"));
    notlar->setTabChangesFocus(false);

    auto* form = new QFormLayout(this);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Gönderim Tarihi :"), gonderimTarihi);
    form->addRow(QStringLiteral("Teslim Tarihi :"), teslimTarihi);
    form->addRow(QStringLiteral("Teslim Şekli :"), teslimSekli);
    form->addRow(QStringLiteral("Teslim Yeri :"), teslimYeri);
    form->addRow(QStringLiteral("Notlar :"), notlar);
}

} // namespace documents
